# The project's layers as static libraries, and the warnings of its own code.
#
#   korvel_layer(TARGET LAYER SOURCE...)
# makes TARGET from the sources of src/LAYER. Its headers are reachable as
# "LAYER/Name.h" only through linking TARGET: each layer has an include root
# of its own in the build tree that holds that layer alone, so a source file
# that includes a layer its target does not link fails to compile.
#
#   korvel_warnings(TARGET)
# turns on the project's warnings for TARGET alone (never for GoogleTest or
# other code built beside it), as errors when KORVEL_WARNINGS_AS_ERRORS is ON.

function(korvel_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8)
    if(KORVEL_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
    if(KORVEL_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

function(korvel_layer target layer)
  add_library(${target} STATIC ${ARGN})
  korvel_warnings(${target})
  set(root ${PROJECT_BINARY_DIR}/layers/${layer})
  if(NOT IS_SYMLINK ${root}/${layer})
    # A layer inside another (app/walls) keeps its path below its own root.
    get_filename_component(parent ${root}/${layer} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC RESULT failed)
    if(failed)
      message(FATAL_ERROR "cannot link ${root}/${layer} to src/${layer}: ${failed}")
    endif()
  endif()
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${root}>
    $<INSTALL_INTERFACE:include/korvel>)
endfunction()

#   korvel_link_as_tool(TARGET)
# links TARGET the way the shipped executable is linked; the start-up
# benchmark's floors use it too, so that they measure the same start.
function(korvel_link_as_tool target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR WIN32 OR KORVEL_FUZZ)
    return()
  endif()
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    # The sanitizers need the C library's shared form.
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  else()
    # Every headless run is a process start: loading and binding shared
    # libraries at each start would cost more than the tool's own work.
    # iconv still loads its converters when a code page is first converted.
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
