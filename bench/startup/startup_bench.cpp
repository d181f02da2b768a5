// Whole headless runs of the tool ("1" on a typical exchange file, in a folder
// of its own) against starting a program of the same build that does nothing.
// The tool's own work should vanish beside starting a process.
//
//   cmake --preset release && cmake --build --preset release --target startup_bench
//   build/release/startup_bench [runs]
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
double TimeRun(const std::string& exe, const char* arg) {
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  if (arg) argv.push_back(const_cast<char*>(arg));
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
  fs::copy_file(KORVEL_TRIVIAL_EXE, dir / "trivial");
  fs::permissions(dir / "korvel", fs::perms::owner_all, fs::perm_options::add);
  std::string exchange = Slurp(fs::path(KORVEL_EXAMPLES) / "JWC_TEMP.TXT");
  fs::copy_file(fs::path(KORVEL_EXAMPLES) / "korvel.dat", dir / "korvel.dat");

  std::string tool = (dir / "korvel").string(), trivial = (dir / "trivial").string();
  std::vector<double> toolTimes, floorTimes;
  for (int i = 0; i < runs + 10; ++i) {
    Spit(dir / "JWC_TEMP.TXT", exchange);  // every run answers over its input
    double t = TimeRun(tool, "1");
    double f = TimeRun(trivial, nullptr);
    if (i >= 10) {  // warm the caches first
      toolTimes.push_back(t);
      floorTimes.push_back(f);
    }
  }
  double tm = Median(toolTimes), fm = Median(floorTimes);
  std::printf("exchange file: %zu bytes, %d runs each\n", exchange.size(), runs);
  std::printf("headless run \"1\":     median %8.1f us\n", tm * 1e6);
  std::printf("empty program:        median %8.1f us\n", fm * 1e6);
  std::printf("ratio run / start-up: %.2f\n", tm / fm);
  std::printf("answer: %zu bytes\n", Slurp(dir / "JWC_TEMP.TXT").size());
  fs::remove_all(dir);
  return 0;
}
