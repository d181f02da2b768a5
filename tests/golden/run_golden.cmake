# Runs the tool once in a fresh folder, the way the host does, and compares the
# files it leaves there byte for byte.
#   CASE_DIR/args      the command-line arguments, one per line (may be empty)
#   CASE_DIR/in/       files laid beside the executable before the run
#   CASE_DIR/expected/ files that must be there afterwards, byte for byte
#   CASE_DIR/absent    names of files that must not be there afterwards
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
get_filename_component(exe_name "${EXE}" NAME)
file(COPY "${EXE}" DESTINATION "${WORK_DIR}")
if(EXISTS "${CASE_DIR}/in")
  file(COPY "${CASE_DIR}/in/" DESTINATION "${WORK_DIR}")
endif()

set(args "")
if(EXISTS "${CASE_DIR}/args")
  file(STRINGS "${CASE_DIR}/args" args)
endif()

# Run from another folder: the tool must find its files beside itself.
execute_process(
  COMMAND ${EMULATOR} "${WORK_DIR}/${exe_name}" ${args}
  WORKING_DIRECTORY "${CASE_DIR}"
  RESULT_VARIABLE rc
  TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${exe_name} ${args} exited with ${rc}")
endif()

set(failed FALSE)
file(GLOB_RECURSE expected_files RELATIVE "${CASE_DIR}/expected" "${CASE_DIR}/expected/*")
foreach(f ${expected_files})
  if(NOT EXISTS "${WORK_DIR}/${f}")
    message(SEND_ERROR "missing: ${f}")
    set(failed TRUE)
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${CASE_DIR}/expected/${f}" "${WORK_DIR}/${f}"
                  RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    file(READ "${WORK_DIR}/${f}" got HEX)
    file(READ "${CASE_DIR}/expected/${f}" want HEX)
    message(SEND_ERROR "differs: ${f}\n want ${want}\n got  ${got}")
    set(failed TRUE)
  endif()
endforeach()
if(EXISTS "${CASE_DIR}/absent")
  file(STRINGS "${CASE_DIR}/absent" absent_files)
  foreach(f ${absent_files})
    if(EXISTS "${WORK_DIR}/${f}")
      message(SEND_ERROR "must not exist: ${f}")
      set(failed TRUE)
    endif()
  endforeach()
endif()
if(failed)
  message(FATAL_ERROR "golden case ${CASE_DIR} failed")
endif()
