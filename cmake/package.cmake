# The release package: a folder users copy as it is, holding korvel.exe, the
# four batch files through which the host starts it, and the user guide.
if(WIN32)
  configure_file(${PROJECT_SOURCE_DIR}/src/app/version.rc.in ${PROJECT_BINARY_DIR}/version.rc @ONLY)
  target_sources(korvel PRIVATE ${PROJECT_BINARY_DIR}/version.rc)

  install(TARGETS korvel RUNTIME DESTINATION . COMPONENT app)
  install(FILES
      ${PROJECT_SOURCE_DIR}/dist/KORVEL1.BAT
      ${PROJECT_SOURCE_DIR}/dist/KORVEL2.BAT
      ${PROJECT_SOURCE_DIR}/dist/KORVEL3.BAT
      ${PROJECT_SOURCE_DIR}/dist/KORVELSET.BAT
      ${PROJECT_SOURCE_DIR}/dist/korvel-guide.txt
    DESTINATION . COMPONENT app)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME korvel)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME korvel-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
  # Only what users copy; the library's files belong to developers.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};app;/")
  include(CPack)
endif()
