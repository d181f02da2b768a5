# Checks that the Windows executable runs from a folder of its own: a GUI
# program that imports nothing but DLLs every Windows system has, so no
# runtime DLL must be shipped beside it; and that it carries its manifest.
#   cmake -DEXE=build/windows/korvel.exe [-DOBJDUMP=...] -P cmake/check-windows-exe.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT OBJDUMP)
  set(OBJDUMP x86_64-w64-mingw32-objdump)
endif()
execute_process(COMMAND ${OBJDUMP} -p "${EXE}" OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed: ${rc}")
endif()

set(system_dlls
  advapi32 comctl32 comdlg32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32 uxtheme version)

set(failed FALSE)
if(NOT headers MATCHES "Subsystem[ \t]+0+2[ \t]+\\(Windows GUI\\)")
  message(SEND_ERROR "${EXE} is not a GUI-subsystem program")
  set(failed TRUE)
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(names "")
foreach(line ${imports})
  string(REGEX REPLACE "DLL Name: ([^\n]+)\\.[dD][lL][lL]" "\\1" name "${line}")
  string(TOLOWER "${name}" name)
  list(APPEND names ${name})
  if(NOT name IN_LIST system_dlls)
    message(SEND_ERROR "${EXE} needs ${name}.dll, which Windows does not bring")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${EXE} cannot run alone")
endif()

# The manifest it is created with: per-monitor DPI awareness (v2) and the
# common controls of version 6, which draw the current look.
file(STRINGS "${EXE}" manifest REGEX "PerMonitorV2|Microsoft\\.Windows\\.Common-Controls")
foreach(want "PerMonitorV2" "Microsoft.Windows.Common-Controls")
  string(FIND "${manifest}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${EXE} has no manifest declaring ${want}")
  endif()
endforeach()
list(JOIN names ", " names)
message(STATUS "${EXE}: GUI subsystem, imports only ${names}")
