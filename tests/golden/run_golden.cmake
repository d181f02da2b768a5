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
#   CASE_DIR/dialog    the run opens the settings dialog. In the Windows build
#                      the driver (-DDRIVER=...) waits for it and closes it
#                      with Esc, or with OK when the file says "ok", and the
#                      run must end with status 0; expected/ is then what OK
#                      saved. Without a window system the run must end with
#                      status 0 at once, having said so in its one line on
#                      standard error, and write nothing: every file from in/
#                      stays as it was, and expected/ is not looked at
#   CASE_DIR/message   the one message the run shows (UTF-8, its lines as the
#                      box breaks them). In the Windows build the driver reads
#                      it from the message box and presses OK, and prints it
#                      on one line with each break as \n; elsewhere it is all
#                      the run writes on standard error. Without this file a run that opens no
#                      dialog shows no message and writes nothing there
# Beside the executable, every file afterwards must be the executable itself,
# one laid there from in/, or one named in expected/: a stray file fails.
# Called with -DEXE=... -DCASE_DIR=... -DWORK_DIR=... [-DEMULATOR=...] [-DDRIVER=...]
#
# With -DBATCH=NAME.BAT -DZIP=... instead of -DEXE, the run is the host's: the
# release zip is unpacked into a Windows folder whose path holds spaces and
# Japanese, and the batch file is run there with "cmd /c" from another folder.
cmake_minimum_required(VERSION 3.25)
get_filename_component(CASE_DIR "${CASE_DIR}" ABSOLUTE)

set(dialog_message "korvel: the settings dialog is part of the Windows build; this build draws with \"1\", \"2\" and \"3\" only.\n")
set(run_dir "${WORK_DIR}/cwd")
set(laid_files "")
if(BATCH)
  if(NOT EXISTS "${CASE_DIR}")
    message(FATAL_ERROR "${BATCH} is shipped but has no expected run: add ${CASE_DIR}")
  endif()
  # The folder as Windows and as this system name it; Wine keeps drive C: in
  # its prefix.
  get_filename_component(case_name "${CASE_DIR}" NAME)
  set(win_root "C:\\users\\Public\\外部変形 ツール\\${case_name}")
  if(EMULATOR)
    if(NOT DEFINED ENV{WINEPREFIX})
      message(FATAL_ERROR "WINEPREFIX is not set: run the tests through scripts/with-wine.sh")
    endif()
    set(root "$ENV{WINEPREFIX}/drive_c/users/Public/外部変形 ツール/${case_name}")
  else()
    set(root "$ENV{PUBLIC}/外部変形 ツール/${case_name}")
  endif()
  set(WORK_DIR "${root}")
  set(exe_dir "${root}/Korvel")
  set(run_dir "${root}/ホスト")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/zip" "${run_dir}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${ZIP}" WORKING_DIRECTORY "${root}/zip" RESULT_VARIABLE rc)
  file(GLOB top LIST_DIRECTORIES true "${root}/zip/*")
  list(LENGTH top count)
  if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cannot unpack ${ZIP} into one folder")
  endif()
  file(RENAME "${top}" "${exe_dir}")
  file(REMOVE_RECURSE "${root}/zip")
  file(GLOB_RECURSE laid_files RELATIVE "${exe_dir}" "${exe_dir}/*")
  if(NOT "${BATCH}" IN_LIST laid_files)
    message(FATAL_ERROR "the release zip does not hold ${BATCH}")
  endif()
  set(exe_name korvel.exe)
  set(program cmd /c "${win_root}\\Korvel\\${BATCH}")
else()
  set(exe_dir "${WORK_DIR}/exe")
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${exe_dir}" "${run_dir}")
  get_filename_component(exe_name "${EXE}" NAME)
  file(COPY "${EXE}" DESTINATION "${exe_dir}")
  set(program "${exe_dir}/${exe_name}")
  if(EMULATOR AND DRIVER)
    # Wine shows this system's root as drive Z:.
    set(program "Z:${exe_dir}/${exe_name}")
  endif()
endif()
if(EXISTS "${CASE_DIR}/in")
  file(COPY "${CASE_DIR}/in/" DESTINATION "${exe_dir}")
  file(GLOB_RECURSE in_files RELATIVE "${CASE_DIR}/in" "${CASE_DIR}/in/*")
  list(APPEND laid_files ${in_files})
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

set(dialog FALSE)
set(close esc)
if(EXISTS "${CASE_DIR}/dialog")
  set(dialog TRUE)
  file(READ "${CASE_DIR}/dialog" how)
  if(how MATCHES "^ok")
    set(close ok)
  endif()
endif()
set(want_message "")
if(EXISTS "${CASE_DIR}/message")
  file(READ "${CASE_DIR}/message" want_message)
  string(REGEX REPLACE "\r?\n$" "" want_message "${want_message}")
endif()

set(command ${EMULATOR} ${program} ${args})
if(dialog AND DRIVER)
  set(command ${EMULATOR} "${DRIVER}" --close-dialog=${close} -- ${program} ${args})
elseif(DRIVER)
  # A message box would wait for OK: the driver answers it and says what it read.
  set(command ${EMULATOR} "${DRIVER}" --answer-messages -- ${program} ${args})
endif()

# Output goes to files, not pipes: a helper process that outlives the run
# (Wine's server) would otherwise hold the pipe open. The files lie outside
# the folders that are checked.
set(out_dir "${WORK_DIR}/output")
file(MAKE_DIRECTORY "${out_dir}")
execute_process(
  COMMAND ${command}
  WORKING_DIRECTORY "${run_dir}"
  RESULT_VARIABLE rc
  OUTPUT_FILE "${out_dir}/stdout.txt"
  ERROR_FILE "${out_dir}/stderr.txt"
  TIMEOUT 60)

set(failed FALSE)
macro(fail text)
  message(SEND_ERROR "${text}")
  set(failed TRUE)
endmacro()

if(NOT rc EQUAL 0)
  fail("${command} exited with ${rc}")
endif()
file(READ "${out_dir}/stdout.txt" out)
file(READ "${out_dir}/stderr.txt" err)
set(native_dialog FALSE)
if(dialog AND NOT DRIVER)
  set(native_dialog TRUE)
  if(NOT out STREQUAL "" OR NOT err STREQUAL dialog_message)
    fail("a dialog run without a window system must say so in one line on standard error and nothing else")
  endif()
elseif(NOT dialog AND DRIVER)
  set(shown "")
  string(REGEX MATCHALL "korvel_driver: message: [^\r\n]*" lines "${out}")
  foreach(line ${lines})
    string(REPLACE "korvel_driver: message: " "" line "${line}")
    string(APPEND shown "${line}\n")
  endforeach()
  set(want "")
  if(want_message)
    string(REPLACE "\n" "\\n" flat "${want_message}")
    set(want "${flat}\n")
  endif()
  if(NOT shown STREQUAL want)
    fail("the message boxes said:\n${shown}\nexpected:\n${want}")
  endif()
elseif(NOT dialog)
  set(want "")
  if(want_message)
    set(want "${want_message}\n")
  endif()
  if(NOT out STREQUAL "" OR NOT err STREQUAL want)
    fail("standard error must hold the run's message and nothing else; expected:\n${want}")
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
if(native_dialog)
  # Nothing was saved: expected/ is what the dialog's OK writes.
  set(expected_files "")
  set(in_files_unchanged ${in_files})
endif()
foreach(f ${in_files_unchanged})
  compare("${CASE_DIR}/in/${f}" "${exe_dir}/${f}" "${f} (a dialog run without a window system writes nothing)")
endforeach()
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
    file(READ "${out_dir}/${stream}.txt" text)
    if(text)
      message("${stream} of the run:\n${text}")
    endif()
  endforeach()
  message(FATAL_ERROR "golden case ${CASE_DIR} failed")
endif()
if(BATCH)
  file(REMOVE_RECURSE "${WORK_DIR}")
endif()
