# Installs the exchange library from a build tree into a fresh prefix, builds
# this example against the installed package alone, runs it on sample.txt the
# way the host does and compares its answer with expected.txt byte for byte.
#   cmake -DBUILD_DIR=... -DCONFIG=... -DWORK_DIR=... -DEXAMPLE_DIR=...
#         -DGENERATOR=... -DMAKE_PROGRAM=... -DCXX=... [-DCXX_FLAGS=...] [-DLINK_FLAGS=...]
#         -P check_installed.cmake
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
set(build "${WORK_DIR}/build")

set(config_args "")
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
run("install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" ${config_args} --component dev --prefix "${prefix}")

# The same compiler and flags as the library, sanitizers included.
run("configure" ${CMAKE_COMMAND} -S "${EXAMPLE_DIR}" -B "${build}" -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
  "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_BUILD_TYPE=${CONFIG}"
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run("build" ${CMAKE_COMMAND} --build "${build}" ${config_args})

file(GLOB_RECURSE exe LIST_DIRECTORIES false "${build}/move_selection" "${build}/move_selection.exe")
list(FILTER exe EXCLUDE REGEX "/CMakeFiles/")
list(LENGTH exe found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "expected one move_selection executable in ${build}, found: ${exe}")
endif()
get_filename_component(exe_dir "${exe}" DIRECTORY)

# Started from elsewhere: the exchange file is the one beside the program.
configure_file("${EXAMPLE_DIR}/sample.txt" "${exe_dir}/JWC_TEMP.TXT" COPYONLY)
run("move_selection" "${exe}" WORKING_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXAMPLE_DIR}/expected.txt" "${exe_dir}/JWC_TEMP.TXT"
  RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  file(READ "${exe_dir}/JWC_TEMP.TXT" answer)
  message(FATAL_ERROR "the answer differs from expected.txt:\n${answer}")
endif()
