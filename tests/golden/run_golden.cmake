# Runs the tool once in a fresh folder, the way the host does, and compares the
# files it leaves there byte for byte.
#   CASE_DIR/args      the command-line arguments, one per line, kept as they
#                      stand (leading spaces included); empty lines are skipped
#   CASE_DIR/in/       files laid beside the executable before the run
#   CASE_DIR/expected/ files that must be there afterwards, byte for byte
#   CASE_DIR/unchanged names of files from in/ that must still be as they were
#   CASE_DIR/absent    names of files that must not be there afterwards
#   CASE_DIR/cwd/      files laid in the working directory, which is always a
#                      folder of its own; they must stay as they were, and
#                      nothing may be added there
#   CASE_DIR/dialog    the run opens the settings dialog: where a window system
#                      exists it waits for the user, so it is stopped after a
#                      few seconds; the files are checked either way
# Beside the executable, every file afterwards must be the executable itself,
# one laid there from in/, or one named in expected/: a stray file fails.
# Called with -DEXE=... -DCASE_DIR=... -DWORK_DIR=... [-DEMULATOR=...]
cmake_minimum_required(VERSION 3.25)
get_filename_component(CASE_DIR "${CASE_DIR}" ABSOLUTE)

set(exe_dir "${WORK_DIR}/exe")
set(run_dir "${WORK_DIR}/cwd")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${exe_dir}" "${run_dir}")
get_filename_component(exe_name "${EXE}" NAME)
file(COPY "${EXE}" DESTINATION "${exe_dir}")
set(laid_files "")
if(EXISTS "${CASE_DIR}/in")
  file(COPY "${CASE_DIR}/in/" DESTINATION "${exe_dir}")
  file(GLOB_RECURSE laid_files RELATIVE "${CASE_DIR}/in" "${CASE_DIR}/in/*")
endif()
set(cwd_files "")
if(EXISTS "${CASE_DIR}/cwd")
  file(COPY "${CASE_DIR}/cwd/" DESTINATION "${run_dir}")
  file(GLOB_RECURSE cwd_files RELATIVE "${CASE_DIR}/cwd" "${CASE_DIR}/cwd/*")
endif()

set(args "")
if(EXISTS "${CASE_DIR}/args")
  file(STRINGS "${CASE_DIR}/args" args)
endif()

set(timeout 60)
if(EXISTS "${CASE_DIR}/dialog")
  set(timeout 4)
endif()

# Output goes to files, not pipes: a helper process that outlives the run
# (Wine's server) would otherwise hold the pipe open.
execute_process(
  COMMAND ${EMULATOR} "${exe_dir}/${exe_name}" ${args}
  WORKING_DIRECTORY "${run_dir}"
  RESULT_VARIABLE rc
  OUTPUT_FILE "${WORK_DIR}/stdout.txt"
  ERROR_FILE "${WORK_DIR}/stderr.txt"
  TIMEOUT ${timeout})

set(failed FALSE)
macro(fail text)
  message(SEND_ERROR "${text}")
  set(failed TRUE)
endmacro()

if(NOT rc EQUAL 0)
  if(NOT (EXISTS "${CASE_DIR}/dialog" AND rc MATCHES "timeout"))
    fail("${exe_name} ${args} exited with ${rc}")
  endif()
endif()

function(compare want got label)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${want}" "${got}" RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    file(READ "${got}" got_hex HEX)
    file(READ "${want}" want_hex HEX)
    message(SEND_ERROR "differs: ${label}\n want ${want_hex}\n got  ${got_hex}")
    set(failed TRUE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE expected_files RELATIVE "${CASE_DIR}/expected" "${CASE_DIR}/expected/*")
foreach(f ${expected_files})
  if(NOT EXISTS "${exe_dir}/${f}")
    fail("missing: ${f}")
  else()
    compare("${CASE_DIR}/expected/${f}" "${exe_dir}/${f}" "${f}")
  endif()
endforeach()

if(EXISTS "${CASE_DIR}/unchanged")
  file(STRINGS "${CASE_DIR}/unchanged" unchanged_files)
  foreach(f ${unchanged_files})
    if(NOT EXISTS "${exe_dir}/${f}")
      fail("gone: ${f}")
    else()
      compare("${CASE_DIR}/in/${f}" "${exe_dir}/${f}" "${f}")
    endif()
  endforeach()
endif()

if(EXISTS "${CASE_DIR}/absent")
  file(STRINGS "${CASE_DIR}/absent" absent_files)
  foreach(f ${absent_files})
    if(EXISTS "${exe_dir}/${f}")
      fail("must not exist: ${f}")
    endif()
  endforeach()
endif()

file(GLOB_RECURSE left_files RELATIVE "${exe_dir}" "${exe_dir}/*")
foreach(f ${left_files})
  if(NOT f STREQUAL exe_name AND NOT f IN_LIST laid_files AND NOT f IN_LIST expected_files)
    fail("unexpected file beside the executable: ${f}")
  endif()
endforeach()

file(GLOB_RECURSE run_dir_files RELATIVE "${run_dir}" "${run_dir}/*")
foreach(f ${run_dir_files})
  if(NOT f IN_LIST cwd_files)
    fail("written into the working directory: ${f}")
  endif()
endforeach()
foreach(f ${cwd_files})
  if(NOT EXISTS "${run_dir}/${f}")
    fail("removed from the working directory: ${f}")
  else()
    compare("${CASE_DIR}/cwd/${f}" "${run_dir}/${f}" "working directory: ${f}")
  endif()
endforeach()

if(failed)
  foreach(stream stdout stderr)
    file(READ "${WORK_DIR}/${stream}.txt" text)
    if(text)
      message("${stream} of the run:\n${text}")
    endif()
  endforeach()
  message(FATAL_ERROR "golden case ${CASE_DIR} failed")
endif()
