// Whole headless runs of the tool ("1" on a typical exchange file, in a folder
// of its own) against two programs of the same build: one that makes exactly
// the run's file-system calls and nothing else, and one that does nothing.
// The tool's own work should vanish beside its file-system calls.
//
//   cmake --preset release && cmake --build --preset release --target startup_bench
//   build/release/bench/startup_bench [runs]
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

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void Spit(const fs::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary);
  f << s;
}

// Seconds for one run of the program, waited for to its end.
double TimeRun(const std::string& exe, std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    std::perror("posix_spawn");
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 300;
  fs::path dir = fs::temp_directory_path() / "korvel-startup-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(KORVEL_EXE, dir / "korvel");
  fs::copy_file(KORVEL_FILE_CALLS_EXE, dir / "file_calls");
  fs::copy_file(KORVEL_TRIVIAL_EXE, dir / "trivial");
  std::string exchange = Slurp(fs::path(KORVEL_EXAMPLES) / "JWC_TEMP.TXT");
  fs::copy_file(fs::path(KORVEL_EXAMPLES) / "korvel.dat", dir / "korvel.dat");

  // The floor writes as many bytes as the tool does.
  Spit(dir / "JWC_TEMP.TXT", exchange);
  const std::string tool = (dir / "korvel").string(), calls = (dir / "file_calls").string(),
                    trivial = (dir / "trivial").string();
  TimeRun(tool, {"1"});
  const std::string answer = Slurp(dir / "JWC_TEMP.TXT");
  const std::vector<std::string> sizes{std::to_string(answer.size()),
                                       std::to_string(fs::file_size(dir / "korvel.pre"))};

  std::vector<double> toolTimes, callTimes, emptyTimes;
  for (int i = 0; i < runs + 10; ++i) {
    Spit(dir / "JWC_TEMP.TXT", exchange);  // every run answers over its input
    const double t = TimeRun(tool, {"1"});
    Spit(dir / "JWC_TEMP.TXT", exchange);
    const double c = TimeRun(calls, sizes);
    const double e = TimeRun(trivial, {});
    if (i >= 10) {  // warm the caches first
      toolTimes.push_back(t);
      callTimes.push_back(c);
      emptyTimes.push_back(e);
    }
  }
  const double tm = Median(toolTimes), cm = Median(callTimes), em = Median(emptyTimes);
  std::printf("exchange file %zu bytes, answer %zu bytes, %d runs each, medians:\n", exchange.size(), answer.size(),
              runs);
  std::printf("headless run \"1\"            %8.1f us\n", tm * 1e6);
  std::printf("its file-system calls alone  %8.1f us\n", cm * 1e6);
  std::printf("empty program                %8.1f us\n", em * 1e6);
  std::printf("run / file-system calls      %8.2f   (aim <= 1.2)\n", tm / cm);
  std::printf("run / empty program          %8.2f\n", tm / em);
  fs::remove_all(dir);
  return 0;
}
