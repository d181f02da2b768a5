# The exchange library for transformations of their own: the static library,
# its headers under include/korvel (so "exchange/JwwGaibu.h" resolves as it
# does here) and a package configuration, so that
#   find_package(korvel_exchange REQUIRED)
#   target_link_libraries(my_tool PRIVATE korvel::exchange)
# works against the installed tree. Component "dev", apart from what users of
# the two-line tool receive.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KORVEL_EXCHANGE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/korvel_exchange)

# The library comes with the two layers beneath it, which its users link too.
set_target_properties(korvel_exchange PROPERTIES EXPORT_NAME exchange)
set_target_properties(korvel_util PROPERTIES EXPORT_NAME util)
set_target_properties(korvel_platform PROPERTIES EXPORT_NAME platform)
# Users of the headers need the language level the library is built with.
target_compile_features(korvel_exchange PUBLIC cxx_std_20)
install(TARGETS korvel_exchange korvel_util korvel_platform EXPORT korvel_exchange_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/util ${PROJECT_SOURCE_DIR}/src/exchange
  DESTINATION include/korvel COMPONENT dev
  FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_SOURCE_DIR}/src/platform/Platform.h ${PROJECT_SOURCE_DIR}/src/platform/TextCodec.h
  DESTINATION include/korvel/platform COMPONENT dev)
install(EXPORT korvel_exchange_targets
  NAMESPACE korvel::
  FILE korvel_exchange-targets.cmake
  DESTINATION ${KORVEL_EXCHANGE_CMAKE_DIR} COMPONENT dev)

file(WRITE ${PROJECT_BINARY_DIR}/korvel_exchange-config.cmake.in [=[
@PACKAGE_INIT@
include("${CMAKE_CURRENT_LIST_DIR}/korvel_exchange-targets.cmake")
check_required_components(korvel_exchange)
]=])
configure_package_config_file(${PROJECT_BINARY_DIR}/korvel_exchange-config.cmake.in
  ${PROJECT_BINARY_DIR}/korvel_exchange-config.cmake
  INSTALL_DESTINATION ${KORVEL_EXCHANGE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/korvel_exchange-config-version.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/korvel_exchange-config.cmake
    ${PROJECT_BINARY_DIR}/korvel_exchange-config-version.cmake
  DESTINATION ${KORVEL_EXCHANGE_CMAKE_DIR} COMPONENT dev)

# The example transformation, built against the installed package in a
# folder of its own and run on a small exchange file.
if(KORVEL_TESTS AND NOT CMAKE_CROSSCOMPILING)
  enable_testing()
  set(example_dir ${PROJECT_SOURCE_DIR}/examples/move_selection)
  add_test(NAME install.move_selection
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DCONFIG=$<CONFIG>
      -DWORK_DIR=${PROJECT_BINARY_DIR}/install-check
      -DEXAMPLE_DIR=${example_dir}
      -DGENERATOR=${CMAKE_GENERATOR}
      -DMAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}
      -DCXX=${CMAKE_CXX_COMPILER}
      "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
      "-DLINK_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
      -P ${example_dir}/check_installed.cmake)
  set_tests_properties(install.move_selection PROPERTIES TIMEOUT 300)
endif()
