// POSIX implementation of the platform services (Linux builds).
#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Platform.h"
#include "platform/TextCodec.h"

#ifndef KORVEL_ANSI_CODEPAGE
#define KORVEL_ANSI_CODEPAGE "CP932"
#endif
#ifndef KORVEL_ANSI_KEEPS_ASCII
#define KORVEL_ANSI_KEEPS_ASCII 0
#endif

namespace platform {

namespace {

std::string ToUtf8(const Path& path) { return EncodeUtf8(path); }

Path FromUtf8(const std::string& s) { return DecodeUtf8(s); }

// Windows' default characters for the Japanese code page, used for what the
// code page cannot hold in either direction.
const char kAnsiDefaultChar = '?';
const char16_t kTextDefaultChar = u'\u30FB';

}  // namespace

Path ExecutablePath() {
  std::string buf(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return Path();
  buf.resize(static_cast<size_t>(n));
  return FromUtf8(buf);
}

bool IsRegularFile(const Path& path) {
  if (path.empty()) return false;
  struct stat st;
  if (stat(ToUtf8(path).c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode);
}

bool RemoveFile(const Path& path) {
  if (path.empty()) return false;
  std::string p = ToUtf8(path);
  struct stat st;
  if (lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return unlink(p.c_str()) == 0;
}

std::optional<std::string> ReadFileBytes(const Path& path) {
  int fd = open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  std::string data;
  // One byte beyond the size, so the end shows without growing the buffer.
  data.reserve(BytesFillingLargePages(static_cast<size_t>(st.st_size) + 1) - 1);
  AdviseLargePages(data.data(), data.capacity());
  data.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == data.size()) data.resize(data.size() + 65536);
    ssize_t n = read(fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  data.resize(got);
  return data;
}

FileView::~FileView() { Unmap(); }

FileView::FileView(FileView&& other) noexcept
    : mapped_(other.mapped_), mappedBytes_(other.mappedBytes_), copy_(std::move(other.copy_)) {
  other.mapped_ = nullptr;
  other.mappedBytes_ = 0;
}

FileView& FileView::operator=(FileView&& other) noexcept {
  if (this != &other) {
    Unmap();
    mapped_ = other.mapped_;
    mappedBytes_ = other.mappedBytes_;
    copy_ = std::move(other.copy_);
    other.mapped_ = nullptr;
    other.mappedBytes_ = 0;
  }
  return *this;
}

void FileView::Unmap() {
  if (mapped_ != nullptr) munmap(mapped_, mappedBytes_);
  mapped_ = nullptr;
  mappedBytes_ = 0;
}

std::optional<FileView> ViewFile(const Path& path) {
  int fd = open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  FileView view;
  if (st.st_size > 0) {
    // The pages are the system's cache of the file, mapped all at once
    // rather than one fault each as they are read.
    void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p != MAP_FAILED) {
      view.mapped_ = p;
      view.mappedBytes_ = static_cast<size_t>(st.st_size);
    }
  }
  close(fd);
  if (view.mapped_ != nullptr) return view;
  // Empty, or a file the system cannot map: its bytes as they read.
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  view.copy_ = std::move(*bytes);
  return view;
}

namespace {
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

bool WriteFileBytes(const Path& path, std::string_view bytes) { return WriteFileBytes(path, {bytes}); }

bool WriteFileBytes(const Path& path, std::initializer_list<std::string_view> pieces) {
  if (path.empty()) return false;
  int fd = open(ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (std::string_view piece : pieces) ok = ok && WriteAll(fd, piece);
  if (close(fd) != 0) ok = false;
  return ok;
}

bool WriteFileInPieces(const Path& path, const std::function<bool(std::string& piece)>& fill) {
  if (path.empty()) return false;
  int fd = open(ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  std::string piece;
  for (;;) {
    piece.clear();
    if (!fill(piece)) {
      ok = false;
      break;
    }
    if (piece.empty()) break;
    if (!WriteAll(fd, piece)) {
      ok = false;
      break;
    }
  }
  if (close(fd) != 0) ok = false;
  return ok;
}

namespace {
WriteResult WriteResultOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return WriteResult::ReadOnly;
    case ETXTBSY:
    case EBUSY:
      return WriteResult::InUse;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return WriteResult::DiskFull;
    default:
      return WriteResult::Failed;
  }
}
}  // namespace

WriteResult ReplaceFileBytes(const Path& path, std::string_view bytes) {
  if (path.empty()) return WriteResult::Failed;
  std::string target = ToUtf8(path);
  std::string temp = target + ".new";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return WriteResultOf(errno);
  int error = 0;
  if (!WriteAll(fd, bytes)) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error == 0) return WriteResult::Written;
  unlink(temp.c_str());
  return WriteResultOf(error);
}

namespace {
// Converts with iconv, replacing what cannot be converted by `fallback` and
// skipping one input unit of `unit` bytes. Nothing when iconv has no
// converter between the two.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in, std::string_view fallback,
                                   size_t unit) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.reserve(in.size() * 2 + 16);
  char* inp = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  std::string buf(4096, '\0');
  while (inLeft > 0) {
    char* outp = buf.data();
    size_t outLeft = buf.size();
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    out.append(buf.data(), buf.size() - outLeft);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // Invalid or incomplete input: substitute and step over one unit.
      out.append(fallback);
      size_t skip = unit;
      if (unit == 2 && inLeft >= 4) {
        unsigned hi = static_cast<unsigned char>(inp[0]) | (static_cast<unsigned char>(inp[1]) << 8);
        unsigned lo = static_cast<unsigned char>(inp[2]) | (static_cast<unsigned char>(inp[3]) << 8);
        // A pair the code page lacks is one character; a lone half is one unit.
        if (hi >= 0xD800 && hi <= 0xDBFF && lo >= 0xDC00 && lo <= 0xDFFF) skip = 4;
      }
      if (skip > inLeft) skip = inLeft;
      inp += skip;
      inLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* outp = buf.data();
  size_t outLeft = buf.size();
  iconv(cd, nullptr, nullptr, &outp, &outLeft);
  out.append(buf.data(), buf.size() - outLeft);
  iconv_close(cd);
  return out;
}
}  // namespace

std::optional<std::string> ConvertToAnsi(std::u16string_view text) {
  if (text.empty()) return std::string();
  std::string_view in(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  return Convert(KORVEL_ANSI_CODEPAGE, "UTF-16LE", in, std::string_view(&kAnsiDefaultChar, 1), 2);
}

std::optional<std::u16string> ConvertFromAnsi(std::string_view bytes) {
  if (bytes.empty()) return std::u16string();
  char16_t fb = kTextDefaultChar;
  std::string_view fallback(reinterpret_cast<const char*>(&fb), 2);
  std::optional<std::string> raw = Convert("UTF-16LE", KORVEL_ANSI_CODEPAGE, bytes, fallback, 1);
  if (!raw) return std::nullopt;
  std::u16string out(raw->size() / 2, u'\0');
  std::memcpy(out.data(), raw->data(), out.size() * 2);
  return out;
}

std::string TextToAnsi(std::u16string_view text) { return ConvertToAnsi(text).value_or(std::string()); }

std::u16string AnsiToText(std::string_view bytes) { return ConvertFromAnsi(bytes).value_or(std::u16string()); }

bool AnsiIsUtf8() {
  std::string cp = KORVEL_ANSI_CODEPAGE;
  return cp == "UTF-8" || cp == "UTF8" || cp == "utf-8" || cp == "utf8";
}

// Checked when the build was configured (cmake/check-ansi-codepage.cmake).
bool AnsiKeepsAscii() { return KORVEL_ANSI_KEEPS_ASCII != 0; }

namespace {
constexpr size_t kLargePage = size_t{2} << 20;
// Blocks from here on are mapped directly, in whole large pages.
constexpr size_t kMapFrom = size_t{1} << 20;

size_t InLargePages(size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }
}  // namespace

// The heap's own bytes before and after a large block it maps for itself.
constexpr size_t kHeapBlockOverhead = 32;

void AdviseLargePages(void* p, size_t bytes) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
#ifdef MADV_HUGEPAGE
  // A block that starts in the first small page after a boundary was placed
  // there with its heap header, and one that ends in the last small page
  // before a boundary was sized to fill its last large page
  // (BytesFillingLargePages, less what a whole number of entries leaves
  // over): those large pages are its own.
  const uintptr_t begin = at % kLargePage < 4096 ? at / kLargePage * kLargePage
                                                   : (at + kLargePage - 1) / kLargePage * kLargePage;
  const uintptr_t end = (at + bytes + 4096) / kLargePage * kLargePage;
  if (end <= begin) return;
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  // The system gives a large page on a fault only where none of its small
  // pages is there yet, and the heap has already written its header into the
  // first one: without this, the block's first large page would be mapped as
  // 512 small pages, one fault each. Systems before Linux 6.1 refuse it.
  constexpr int kCollapse = 25;  // MADV_COLLAPSE
  if (begin < at) madvise(reinterpret_cast<void*>(begin), kLargePage, kCollapse);
#else
  (void)at, (void)bytes;
#endif
}

void MapForWriting(void* p, size_t bytes) {
  // Systems before Linux 5.14 refuse this and map the pages as they are touched.
  constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
  const uintptr_t first = at / 4096 * 4096;
  if (bytes > 0) madvise(reinterpret_cast<void*>(first), at + bytes - first, kPopulateWrite);
}

size_t BytesFillingLargePages(size_t bytes) {
  // From half a large page up, the room one more large page adds costs less
  // than the faults of its small pages.
  if (bytes < kLargePage / 2) return bytes;
  return InLargePages(bytes + kHeapBlockOverhead) - kHeapBlockOverhead;
}

bool ResizeBlock(MemoryBlock& block, size_t bytes) {
  if (bytes == 0) {
    FreeBlock(block);
    return true;
  }
  if (!block.mapped && bytes < kMapFrom) {
    void* grown = std::realloc(block.data, bytes);
    if (grown == nullptr) return false;
    block.data = grown;
    block.bytes = bytes;
    return true;
  }
  const size_t mapped = InLargePages(bytes);
  void* moved = MAP_FAILED;
  if (block.mapped) {
    moved = mremap(block.data, block.bytes, mapped, MREMAP_MAYMOVE);
  } else {
    moved = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (moved != MAP_FAILED && block.data != nullptr) {
      std::memcpy(moved, block.data, std::min(block.bytes, bytes));
      std::free(block.data);
    }
  }
  if (moved == MAP_FAILED) return false;
  AdviseLargePages(moved, mapped);
  block = MemoryBlock{moved, mapped, true};
  return true;
}

void FreeBlock(MemoryBlock& block) {
  if (block.mapped)
    munmap(block.data, block.bytes);
  else
    std::free(block.data);
  block = MemoryBlock{};
}

bool EscapeKeyFromSystem() { return false; }

void ReportToConsole(std::string_view utf8Line) {
  std::fwrite(utf8Line.data(), 1, utf8Line.size(), stderr);
  std::fputc('\n', stderr);
}

void ShowMessage(std::u16string_view, std::u16string_view text) { ReportToConsole(EncodeUtf8(text)); }

}  // namespace platform
