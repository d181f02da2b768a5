// The floor of a headless run "1": a program of the same build that makes
// exactly the run's file-system calls, in the same order, and nothing else.
// The tool reads its settings file and the exchange file, writes the
// previous-run file beside the old one and moves it over it, and writes its
// answer over the exchange file.
// Given the sizes of the store's first blocks as well, it also writes that
// much new memory while it reads, as the store does for its first 1000
// entries of each kind the file holds, and gives it back at the end.
//
//   file_calls ANSWER_BYTES PREVIOUS_RUN_BYTES [BLOCK_BYTES...]   (in the tool's folder)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// As the store takes a block: new memory, mapped in one go, then written whole.
void* WriteNewBlock(size_t bytes) {
  void* p = std::malloc(bytes);
  if (p == nullptr) return nullptr;
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
  const uintptr_t first = at / 4096 * 4096;
  constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE
  madvise(reinterpret_cast<void*>(first), at + bytes - first, kPopulateWrite);
  std::memset(p, 0, bytes);
  return p;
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
  std::vector<void*> blocks;
  for (int i = 3; i < argc; ++i) blocks.push_back(WriteNewBlock(std::strtoul(argv[i], nullptr, 10)));
  WriteWhole(dir + "korvel.pre.new", std::strtoul(argv[2], nullptr, 10));
  std::rename((dir + "korvel.pre.new").c_str(), (dir + "korvel.pre").c_str());
  WriteWhole(dir + "JWC_TEMP.TXT", std::strtoul(argv[1], nullptr, 10));
  for (void* b : blocks) std::free(b);
  return 0;
}
