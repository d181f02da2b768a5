# POSIX builds stand in KORVEL_ANSI_CODEPAGE (an iconv name) for the Windows
# ANSI code page. A name this system cannot convert would make every answer
# in that code page unwritable, so it stops the configuration here.
#
# Sets KORVEL_ANSI_KEEPS_ASCII to 1 when the code page writes and reads every
# ASCII character as the same byte (true of every Windows ANSI code page), so
# that ASCII text may skip the conversion; else 0.
if(DEFINED KORVEL_ANSI_CHECKED AND KORVEL_ANSI_CHECKED STREQUAL KORVEL_ANSI_CODEPAGE)
  return()
endif()

set(probe_source ${PROJECT_BINARY_DIR}/check-ansi-codepage.c)
file(WRITE ${probe_source} [=[
#include <iconv.h>
#include <stdio.h>
#include <string.h>

/* Converts n bytes; returns the number of bytes written, or -1. */
static long convert(const char* to, const char* from, const char* in, size_t n, char* out, size_t room) {
  iconv_t cd = iconv_open(to, from);
  if (cd == (iconv_t)-1) return -1;
  char* inp = (char*)in;
  char* outp = out;
  size_t inLeft = n, outLeft = room;
  size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  return r == (size_t)-1 ? -1 : (long)(room - outLeft);
}

int main(void) {
  char ascii[128], units[256], back[512], bytes[512];
  for (int c = 0; c < 128; ++c) {
    ascii[c] = (char)c;
    units[2 * c] = (char)c;
    units[2 * c + 1] = 0;
  }
  long out = convert(CODEPAGE, "UTF-16LE", units, sizeof units, bytes, sizeof bytes);
  long in = convert("UTF-16LE", CODEPAGE, ascii, sizeof ascii, back, sizeof back);
  if (out < 0 || in < 0) {
    printf("unconvertible");
    return 1;
  }
  int same = out == 128 && memcmp(bytes, ascii, 128) == 0 && in == 256 && memcmp(back, units, 256) == 0;
  printf("%d", same);
  return 0;
}
]=])

try_run(run_result compile_result ${PROJECT_BINARY_DIR}/check-ansi-codepage ${probe_source}
  COMPILE_DEFINITIONS "-DCODEPAGE=\"${KORVEL_ANSI_CODEPAGE}\""
  COMPILE_OUTPUT_VARIABLE compile_output
  RUN_OUTPUT_VARIABLE run_output)
if(NOT compile_result)
  message(FATAL_ERROR "cannot build the code-page check with iconv:\n${compile_output}")
endif()
if(NOT run_result EQUAL 0 OR NOT run_output MATCHES "^[01]$")
  message(FATAL_ERROR "KORVEL_ANSI_CODEPAGE \"${KORVEL_ANSI_CODEPAGE}\" is no code page iconv can convert "
    "to and from UTF-16LE on this system (${run_output}); choose another with -DKORVEL_ANSI_CODEPAGE=...")
endif()
set(KORVEL_ANSI_KEEPS_ASCII ${run_output} CACHE INTERNAL "The ANSI code page keeps ASCII as it is")
set(KORVEL_ANSI_CHECKED ${KORVEL_ANSI_CODEPAGE} CACHE INTERNAL "The code page checked")
message(STATUS "ANSI code page ${KORVEL_ANSI_CODEPAGE}: converts; keeps ASCII: ${KORVEL_ANSI_KEEPS_ASCII}")
