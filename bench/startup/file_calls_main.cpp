// The floor of a headless run "1": a program of the same build that makes
// exactly the run's file-system calls, in the same order, and nothing else.
// The tool reads its settings file and the exchange file, writes the
// previous-run file beside the old one and moves it over it, and writes its
// answer over the exchange file.
//
//   file_calls ANSWER_BYTES PREVIOUS_RUN_BYTES   (in the tool's folder)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// As the tool reads a whole file: is it there, open, its size, read it and
// one byte beyond, close.
void ReadWhole(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return;
  }
  std::string data(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t got = 0;
  for (;;) {
    const ssize_t n = read(fd, data.data() + got, data.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
}

void WriteWhole(const std::string& path, size_t bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string data(bytes, 'x');
  if (write(fd, data.data(), data.size()) < 0) std::perror("write");
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  std::string dir(self, static_cast<size_t>(n));
  dir.resize(dir.rfind('/') + 1);

  ReadWhole(dir + "korvel.dat");
  ReadWhole(dir + "JWC_TEMP.TXT");
  WriteWhole(dir + "korvel.pre.new", std::strtoul(argv[2], nullptr, 10));
  std::rename((dir + "korvel.pre.new").c_str(), (dir + "korvel.pre").c_str());
  WriteWhole(dir + "JWC_TEMP.TXT", std::strtoul(argv[1], nullptr, 10));
  return 0;
}
