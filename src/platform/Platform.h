// The operating-system services the portable core needs. One implementation per
// platform (Win32 or POSIX) is chosen at build time; nothing outside this folder
// talks to the operating system.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Path = std::u16string;

// Full path of the running executable.
Path ExecutablePath();

// True when a regular file (not a folder) exists; a link counts by its target.
bool IsRegularFile(const Path& path);

// Deletes a file; every failure is absorbed and gives false.
bool RemoveFile(const Path& path);

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const Path& path);

// A file's bytes seen in place: mapped into memory where the system can, so
// that reading a large file costs neither copying it nor new memory, else
// read into memory. While mapped, the system keeps others from shortening the
// file on Windows; on POSIX a file shortened meanwhile would fault, so a view
// is for the file the host wrote and waits on.
class FileView {
 public:
  FileView() = default;
  ~FileView();
  FileView(FileView&& other) noexcept;
  FileView& operator=(FileView&& other) noexcept;
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;

  std::string_view Bytes() const {
    return mapped_ != nullptr ? std::string_view(static_cast<const char*>(mapped_), mappedBytes_)
                              : std::string_view(copy_);
  }

 private:
  friend std::optional<FileView> ViewFile(const Path& path);
  void Unmap();
  void* mapped_ = nullptr;
  size_t mappedBytes_ = 0;
  std::string copy_;
};

// The file's bytes in a view, or nothing when it cannot be opened or read.
std::optional<FileView> ViewFile(const Path& path);

// Creates or truncates the file and writes the bytes, or the pieces one after
// the other; false on any failure.
bool WriteFileBytes(const Path& path, std::string_view bytes);
bool WriteFileBytes(const Path& path, std::initializer_list<std::string_view> pieces);

// Creates or truncates the file and writes, one after the other, the pieces
// that `fill` puts into the buffer it is given (emptied before each call),
// until a call leaves it empty: a large text is written as it is made,
// without all of it in memory at once. False on any failure, and when `fill`
// returns false.
bool WriteFileInPieces(const Path& path, const std::function<bool(std::string& piece)>& fill);

// What came of writing a file, and why it could not be written.
enum class WriteResult {
  Written,
  ReadOnly,  // the file is read-only, or the folder or file may not be written
  InUse,     // another program holds the file open
  DiskFull,  // no room on the disk
  Failed,    // any other reason
};

// Writes the bytes beside `path` and moves them over it only once complete,
// so a failed write leaves the old file as it was.
WriteResult ReplaceFileBytes(const Path& path, std::string_view bytes);

// The system's ANSI code page. A character the code page cannot hold becomes
// its default character. Nothing when the code page cannot be converted at
// all (on POSIX, where iconv lacks the converter the build was checked with).
std::optional<std::string> ConvertToAnsi(std::u16string_view text);
std::optional<std::u16string> ConvertFromAnsi(std::string_view bytes);
// The same, with an empty result where the code page cannot be converted.
std::string TextToAnsi(std::u16string_view text);
std::u16string AnsiToText(std::string_view bytes);
// True when the ANSI code page is UTF-8 itself.
bool AnsiIsUtf8();
// True when the ANSI code page writes and reads each ASCII character as the
// same byte, so ASCII text needs no conversion.
bool AnsiKeepsAscii();

// Memory for a large array of plain values that grows at its end. Large
// blocks are backed by large pages where the system has them (each small page
// costs a fault when first touched) and move without being copied where the
// system can. A block of no bytes holds nothing.
struct MemoryBlock {
  void* data = nullptr;
  size_t bytes = 0;
  bool mapped = false;  // taken from the system directly rather than the heap
};
// Makes the block `bytes` long, keeping what the first bytes held; false, with
// the block unchanged, when there is no memory.
bool ResizeBlock(MemoryBlock& block, size_t bytes);
void FreeBlock(MemoryBlock& block);

// Asks the system to back [p, p + bytes) with large pages where it can: for
// large memory about to be filled.
void AdviseLargePages(void* p, size_t bytes);
// Maps [p, p + bytes), memory about to be written, in one go rather than a
// page at a time as each is first touched, each touch a fault of its own.
void MapForWriting(void* p, size_t bytes);
// The size to ask the heap for, at least `bytes`, so that a large block
// fills whole large pages and the system places it on their boundaries;
// `bytes` itself for a small block or where there are no large pages.
size_t BytesFillingLargePages(size_t bytes);

// Escape key held down right now, whichever window has the keyboard.
bool EscapeKeyDown();

// Test seam: while a probe is installed, EscapeKeyDown asks it instead of the
// keyboard, so a test can hold the key down at a chosen moment.
class ScopedEscapeProbe {
 public:
  explicit ScopedEscapeProbe(std::function<bool()> probe);
  ~ScopedEscapeProbe();
  ScopedEscapeProbe(const ScopedEscapeProbe&) = delete;
  ScopedEscapeProbe& operator=(const ScopedEscapeProbe&) = delete;

 private:
  std::function<bool()> previous_;
};

// Writes one line to the standard error stream, where there is one.
void ReportToConsole(std::string_view utf8Line);

// Tells the user something in a few sentences. On Windows: a message box
// with the title and an OK button alone, in front of every other window,
// that returns once OK is pressed. Where there is no window system: the text
// in UTF-8 as one line on the standard error stream, and no wait.
void ShowMessage(std::u16string_view title, std::u16string_view text);

}  // namespace platform
