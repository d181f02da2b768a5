// Whole headless runs of the tool ("1" on a typical exchange file, in a folder
// of its own) against two programs of the same build: one that makes exactly
// the run's file-system calls and nothing else, and one that does nothing.
// The tool's own work should vanish beside its file-system calls. The
// file-system calls run once more writing as much new memory as the store's
// first blocks for the example take, which the run cannot do without.
//
//   cmake --preset release && cmake --build --preset release --target startup_bench
//   build/release/bench/startup_bench [runs]
#include <cstdio>
#include <cstdlib>

#include "FirstBlocks.h"
#include "StartupRuns.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 300;
  const std::vector<size_t> blocks =
      korvel_bench::FirstBlockBytes(Utf8ToText(std::string(KORVEL_EXAMPLES) + "/JWC_TEMP.TXT"));
  const korvel_bench::StartupFigures f = korvel_bench::MeasureStartup(KORVEL_EXE, KORVEL_FILE_CALLS_EXE,
                                                                      KORVEL_TRIVIAL_EXE, KORVEL_EXAMPLES, runs, blocks);
  std::printf("exchange file %zu bytes, answer %zu bytes, %d runs each, medians:\n", f.exchangeBytes, f.answerBytes,
              runs);
  std::printf("headless run \"1\"                    %8.1f us\n", f.run * 1e6);
  std::printf("its file-system calls alone         %8.1f us\n", f.fileCalls * 1e6);
  std::printf("the calls and the first blocks      %8.1f us   (%.1f KB of new memory, the store's first blocks)\n",
              f.fileCallsAndBlocks * 1e6, f.firstBlockBytes / 1e3);
  std::printf("empty program                       %8.1f us\n", f.empty * 1e6);
  std::printf("run / file-system calls             %8.2f   (aim <= 1.2)\n", f.run / f.fileCalls);
  std::printf("calls and first blocks / calls      %8.2f\n", f.fileCallsAndBlocks / f.fileCalls);
  std::printf("run / empty program                 %8.2f\n", f.run / f.empty);
  return 0;
}
