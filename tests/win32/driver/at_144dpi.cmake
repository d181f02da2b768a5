# Runs the driver's layout and end-to-end tests of both dialogs on a screen of 144 DPI
# (a display scaled to 150 %): under Wine in the prefix that the test scripts
# keep at that DPI, with a Japanese font linked to Tahoma.
# Called with -DDRIVER=... -DEMULATOR=... -DWORK_DIR=...
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ENV{KORVEL_WINEPREFIX_144DPI})
  message(FATAL_ERROR "KORVEL_WINEPREFIX_144DPI is not set: run the tests through scripts/with-wine.sh, "
                      "which prepares a Wine prefix at 144 DPI")
endif()
set(ENV{WINEPREFIX} "$ENV{KORVEL_WINEPREFIX_144DPI}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# Output goes to files: Wine's server would hold a pipe open.
execute_process(
  COMMAND ${EMULATOR} "${DRIVER}" --expect-dpi=144
    --gtest_filter=RealDialog.EveryControlFitsItsParentAndItsTextAtTheWindowsDpi:RealDialog.EnterSavesExactlyTheChangesMadeOnAnotherPreset:WallKinds.*
  RESULT_VARIABLE rc
  OUTPUT_FILE "${WORK_DIR}/stdout.txt"
  ERROR_FILE "${WORK_DIR}/stderr.txt"
  TIMEOUT 100)
file(READ "${WORK_DIR}/stdout.txt" out)
file(READ "${WORK_DIR}/stderr.txt" err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the dialog at 144 DPI: ${rc}")
endif()
