# Configuring with an ANSI code page that iconv cannot convert must stop with
# a message naming it, before anything is built.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DMAKE_PROGRAM=... -DCXX=... -DCC=... -P unconvertible-codepage.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
    "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_C_COMPILER=${CC}"
    -DKORVEL_ANSI_CODEPAGE=NO-SUCH-CODE-PAGE -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 100)
file(REMOVE_RECURSE "${WORK_DIR}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the configuration went through with an unconvertible code page:\n${out}")
endif()
if(NOT err MATCHES "NO-SUCH-CODE-PAGE\" is no code page iconv can convert")
  message(FATAL_ERROR "the configuration failed without naming the code page:\n${err}")
endif()
