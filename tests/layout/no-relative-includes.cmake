# Every include of the project's own headers names its layer ("app/walls/Plan.h",
# "util/Text.h"): an include that climbs out of its folder ("../...") would
# reach a layer past the target that is meant to guard it.
#   cmake -DSOURCE_DIR=... -P no-relative-includes.cmake
cmake_minimum_required(VERSION 3.25)
set(found "")
foreach(folder src tests bench fuzz tools examples)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]\\.\\.?/")
    foreach(line ${lines})
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
      string(APPEND found "  ${rel}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "relative includes; name the layer instead:\n${found}")
endif()
message(STATUS "no relative includes")
