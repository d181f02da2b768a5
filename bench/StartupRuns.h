// Timing whole headless runs of the tool against its floors: a program of the
// same build that makes exactly the run's file-system calls, and an empty
// one. Each program runs in a folder of its own copy, from a fresh process,
// waited for to its end; the medians of many alternating runs are compared.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace korvel_bench {

struct StartupFigures {
  size_t exchangeBytes = 0, answerBytes = 0, firstBlockBytes = 0;
  double run = 0, fileCalls = 0, empty = 0;  // median seconds
  double fileCallsAndBlocks = 0;              // 0 when no first blocks were given
};

namespace startup_detail {

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void Spit(const std::filesystem::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary);
  f << s;
}

// Seconds for one run of the program, waited for to its end.
inline double TimeRun(const std::string& exe, std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    std::perror("posix_spawn");
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace startup_detail

// `tool`, `fileCalls` and `empty` are the three executables; `examples` holds
// the exchange file and the settings file of a typical run. Given the sizes
// of the store's first blocks for that exchange file, the file-system calls
// run once more in each round, writing that much new memory as well.
inline StartupFigures MeasureStartup(const std::string& tool, const std::string& fileCalls, const std::string& empty,
                                     const std::filesystem::path& examples, int runs,
                                     const std::vector<size_t>& firstBlocks = {}) {
  namespace fs = std::filesystem;
  using namespace startup_detail;
  const fs::path dir = fs::temp_directory_path() / ("korvel-startup-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(tool, dir / "korvel");
  fs::copy_file(fileCalls, dir / "file_calls");
  fs::copy_file(empty, dir / "empty");
  const std::string exchange = Slurp(examples / "JWC_TEMP.TXT");
  fs::copy_file(examples / "korvel.dat", dir / "korvel.dat");

  // One run first: the floor writes as many bytes as the tool does.
  const std::string toolExe = (dir / "korvel").string(), callsExe = (dir / "file_calls").string(),
                    emptyExe = (dir / "empty").string();
  Spit(dir / "JWC_TEMP.TXT", exchange);
  TimeRun(toolExe, {"1"});
  StartupFigures f;
  f.exchangeBytes = exchange.size();
  f.answerBytes = fs::file_size(dir / "JWC_TEMP.TXT");
  const std::vector<std::string> sizes{std::to_string(f.answerBytes), std::to_string(fs::file_size(dir / "korvel.pre"))};
  std::vector<std::string> sizesAndBlocks = sizes;
  for (size_t b : firstBlocks) {
    sizesAndBlocks.push_back(std::to_string(b));
    f.firstBlockBytes += b;
  }

  std::vector<double> runTimes, callTimes, emptyTimes, blockTimes;
  for (int i = 0; i < runs + 10; ++i) {
    Spit(dir / "JWC_TEMP.TXT", exchange);  // every run answers over its input
    const double t = TimeRun(toolExe, {"1"});
    Spit(dir / "JWC_TEMP.TXT", exchange);
    const double c = TimeRun(callsExe, sizes);
    const double e = TimeRun(emptyExe, {});
    double b = 0;
    if (!firstBlocks.empty()) {
      Spit(dir / "JWC_TEMP.TXT", exchange);
      b = TimeRun(callsExe, sizesAndBlocks);
    }
    if (i >= 10) {  // the first runs warm the caches
      runTimes.push_back(t);
      callTimes.push_back(c);
      emptyTimes.push_back(e);
      blockTimes.push_back(b);
    }
  }
  f.run = Median(runTimes);
  f.fileCalls = Median(callTimes);
  f.empty = Median(emptyTimes);
  f.fileCallsAndBlocks = Median(blockTimes);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return f;
}

}  // namespace korvel_bench
