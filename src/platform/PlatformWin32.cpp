// Win32 implementation of the platform services (the Windows product).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Platform.h"

namespace platform {

namespace {
// The cast copies nothing, so the pointer lasts only as long as `p` is alive and unchanged. It
// relies on wchar_t being 16 bits wide on Windows, like the units of a Path.
const wchar_t* W(const Path& p) { return reinterpret_cast<const wchar_t*>(p.c_str()); }

// WriteFile counts in a DWORD, so the bytes go out in chunks of at most 1 GiB: 2.5 GiB takes calls
// of 1, 1 and 0.5 GiB. Empty input succeeds without a call.
bool WriteAll(HANDLE h, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    // A call that succeeds but writes nothing counts as a failure; otherwise `done` would stand
    // still and the loop never end.
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}
}  // namespace

Path ExecutablePath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    // A buffer that is too small gets a truncated path and a return value equal to its size, so
    // only n < size proves the path whole. The buffer doubles until then: 260, 520, 1040 units.
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return Path();
    if (n < buf.size()) {
      buf.resize(n);
      break;
    }
    buf.resize(buf.size() * 2);
  }
  return Path(buf.begin(), buf.end());
}

bool IsRegularFile(const Path& path) {
  if (path.empty()) return false;
  DWORD a = GetFileAttributesW(W(path));
  // A path that does not exist, or whose attributes cannot be read, gives false just as a
  // directory does.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool RemoveFile(const Path& path) {
  if (path.empty()) return false;
  // False also when there was no such file, so a caller cannot take false to mean that the file is
  // still there.
  return DeleteFileW(W(path)) != 0;
}

std::optional<std::string> ReadFileBytes(const Path& path) {
  // Sharing for writing lets the open succeed while another program holds the file open to write;
  // without it that would be a sharing violation.
  HANDLE h = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(h, &size) || size.QuadPart < 0) {
    CloseHandle(h);
    return std::nullopt;
  }
  std::string data;
  // The size is a snapshot, as a writer may still be at work. Bytes added after this point are not
  // read, and a file that got shorter is handled by the zero read and the final resize.
  data.resize(static_cast<size_t>(size.QuadPart));
  size_t got = 0;
  while (got < data.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - got, 1u << 30));
    DWORD n = 0;
    if (!ReadFile(h, data.data() + got, chunk, &n, nullptr)) {
      CloseHandle(h);
      return std::nullopt;
    }
    // End of file came before the expected size: what was read so far is the result, not an error.
    if (n == 0) break;
    got += n;
  }
  CloseHandle(h);
  data.resize(got);
  return data;
}

FileView::~FileView() { Unmap(); }

FileView::FileView(FileView&& other) noexcept
    : mapped_(other.mapped_), mappedBytes_(other.mappedBytes_), copy_(std::move(other.copy_)) {
  // The source must forget the view, or both destructors would unmap the same address.
  other.mapped_ = nullptr;
  other.mappedBytes_ = 0;
}

FileView& FileView::operator=(FileView&& other) noexcept {
  if (this != &other) {
    // The view held until now is released first, since its address is about to be overwritten. The
    // self-check above matters here: a self-assignment would unmap the view it means to keep.
    Unmap();
    mapped_ = other.mapped_;
    mappedBytes_ = other.mappedBytes_;
    copy_ = std::move(other.copy_);
    other.mapped_ = nullptr;
    other.mappedBytes_ = 0;
  }
  return *this;
}

// Can be called repeatedly, because the pointer is cleared after the first time. The bytes in
// copy_ are left alone.
void FileView::Unmap() {
  if (mapped_ != nullptr) UnmapViewOfFile(mapped_);
  mapped_ = nullptr;
  mappedBytes_ = 0;
}

// Tries to map the file and falls back to reading it into memory. In the result a non-null mapped_
// means the bytes are in the mapping; otherwise they are in copy_. Nothing is returned only when
// the file cannot be opened, measured or read.
std::optional<FileView> ViewFile(const Path& path) {
  HANDLE h = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(h, &size) || size.QuadPart < 0) {
    CloseHandle(h);
    return std::nullopt;
  }
  FileView view;
  // Windows refuses to map an empty file, so size 0 goes straight to the fallback. The SIZE_MAX
  // test matters in a 32-bit process, where a file can be larger than the address space can
  // express.
  if (size.QuadPart > 0 && static_cast<uint64_t>(size.QuadPart) <= SIZE_MAX) {
    // The view keeps the mapping, and the mapping the file, open: both
    // handles can go. While it is mapped, no one can shorten the file.
    HANDLE mapping = CreateFileMappingW(h, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping != nullptr) {
      // Offset 0 and length 0 map the whole file.
      void* p = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
      CloseHandle(mapping);
      if (p != nullptr) {
        view.mapped_ = p;
        view.mappedBytes_ = static_cast<size_t>(size.QuadPart);
      }
    }
  }
  CloseHandle(h);
  if (view.mapped_ != nullptr) return view;
  // Empty, or a file the system cannot map: its bytes as they read.
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  view.copy_ = std::move(*bytes);
  return view;
}

// The braces select the overload that takes a list; without them this function would call itself.
bool WriteFileBytes(const Path& path, std::string_view bytes) { return WriteFileBytes(path, {bytes}); }

bool WriteFileBytes(const Path& path, std::initializer_list<std::string_view> pieces) {
  if (path.empty()) return false;
  // CREATE_ALWAYS empties an existing file at once, so a later failure leaves it cut short.
  // ReplaceFileBytes is the one that keeps the old content until the new is complete.
  HANDLE h = CreateFileW(W(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  // Once a piece fails, `ok` short-circuits and the remaining pieces are not written.
  for (std::string_view piece : pieces) ok = ok && WriteAll(h, piece);
  if (!CloseHandle(h)) ok = false;
  return ok;
}

// Asks `fill` for one piece after another, so the whole content need not be in memory at once.
// `fill` gets an empty string each time: true with bytes goes on, true with the string left empty
// ends the file, false gives up and makes the result false.
bool WriteFileInPieces(const Path& path, const std::function<bool(std::string& piece)>& fill) {
  if (path.empty()) return false;
  HANDLE h = CreateFileW(W(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  std::string piece;
  for (;;) {
    piece.clear();
    if (!fill(piece)) {
      ok = false;
      break;
    }
    if (piece.empty()) break;
    if (!WriteAll(h, piece)) {
      ok = false;
      break;
    }
  }
  if (!CloseHandle(h)) ok = false;
  return ok;
}

namespace {
// Windows refuses to replace a file another program holds open with the same
// error as one that is read-only: the file itself tells them apart.
WriteResult WriteResultOf(DWORD error, const Path& target) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return WriteResult::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return WriteResult::DiskFull;
    case ERROR_WRITE_PROTECT:
      return WriteResult::ReadOnly;
    case ERROR_ACCESS_DENIED: {
      // The attribute is checked first because it settles the matter without opening the file.
      const DWORD attributes = GetFileAttributesW(W(target));
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return WriteResult::ReadOnly;
      // Nothing is deleted here: the open only asks for the right to delete. It shares everything
      // itself, so a sharing violation can only come from a handle that another holder opened
      // without sharing deletion.
      HANDLE h = CreateFileW(W(target), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION ? WriteResult::InUse
                                                                                      : WriteResult::ReadOnly;
      CloseHandle(h);
      // The file could be opened for deletion, so no one is blocking it, and the refusal is
      // reported as ReadOnly.
      return WriteResult::ReadOnly;
    }
    default:
      return WriteResult::Failed;
  }
}
}  // namespace

// Writes a neighbour named path + ".new" and then renames it over the target, so the target keeps
// its old bytes until the new ones are all written. The neighbour is in the same directory because
// this move does not copy between volumes. A leftover ".new" file is overwritten.
WriteResult ReplaceFileBytes(const Path& path, std::string_view bytes) {
  if (path.empty()) return WriteResult::Failed;
  Path temp = path + u".new";
  HANDLE h = CreateFileW(W(temp), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // It was the temporary file that was refused, so that is the one to examine, not the target.
  if (h == INVALID_HANDLE_VALUE) return WriteResultOf(GetLastError(), temp);
  DWORD error = ERROR_SUCCESS;
  // WriteAll also fails when a call writes nothing, which need not set an error. The substitute
  // keeps `error` from staying ERROR_SUCCESS, which would let the incomplete file be moved over
  // the target.
  if (!WriteAll(h, bytes)) error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
  // An earlier write error is kept, as it says more than the failure to close.
  if (!CloseHandle(h) && error == ERROR_SUCCESS) error = GetLastError();
  if (error == ERROR_SUCCESS && !MoveFileExW(W(temp), W(path), MOVEFILE_REPLACE_EXISTING)) error = GetLastError();
  if (error == ERROR_SUCCESS) return WriteResult::Written;
  const WriteResult result = WriteResultOf(error, path);
  DeleteFileW(W(temp));
  return result;
}

// No best-fit mapping: a character the code page lacks must become its default
// character, never a look-alike that changes what the host reads. A system
// whose ANSI code page is UTF-8 refuses that flag (and every character fits).
std::optional<std::string> ConvertToAnsi(std::u16string_view text) {
  // WideCharToMultiByte reports failure for a length of 0, so empty text is answered here;
  // otherwise it would look like a failed conversion.
  if (text.empty()) return std::string();
  const wchar_t* src = reinterpret_cast<const wchar_t*>(text.data());
  int len = static_cast<int>(text.size());
  DWORD flags = AnsiIsUtf8() ? 0 : WC_NO_BEST_FIT_CHARS;
  // The first call only measures and the second fills. The length is passed explicitly, so no
  // terminator is counted and embedded zeros are converted like other characters.
  int n = WideCharToMultiByte(CP_ACP, flags, src, len, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::nullopt;
  std::string out(static_cast<size_t>(n), '\0');
  if (WideCharToMultiByte(CP_ACP, flags, src, len, out.data(), n, nullptr, nullptr) != n) return std::nullopt;
  return out;
}

std::optional<std::u16string> ConvertFromAnsi(std::string_view bytes) {
  if (bytes.empty()) return std::u16string();
  int len = static_cast<int>(bytes.size());
  int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), len, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::u16string out(static_cast<size_t>(n), u'\0');
  if (MultiByteToWideChar(CP_ACP, 0, bytes.data(), len, reinterpret_cast<wchar_t*>(out.data()), n) != n)
    return std::nullopt;
  return out;
}

// A failed conversion and empty text both give an empty string; callers that must tell them apart
// use ConvertToAnsi.
std::string TextToAnsi(std::u16string_view text) { return ConvertToAnsi(text).value_or(std::string()); }

std::u16string AnsiToText(std::string_view bytes) { return ConvertFromAnsi(bytes).value_or(std::u16string()); }

// Converts the 128 ASCII codes in both directions and demands the same values back. The views
// carry their length, so code 0 is tested too.
bool AnsiKeepsAscii() {
  char ascii[128];
  char16_t units[128];
  for (int c = 0; c < 128; ++c) {
    ascii[c] = static_cast<char>(c);
    units[c] = static_cast<char16_t>(c);
  }
  const std::optional<std::string> out = ConvertToAnsi(std::u16string_view(units, 128));
  const std::optional<std::u16string> in = ConvertFromAnsi(std::string_view(ascii, 128));
  return out && in && *out == std::string_view(ascii, 128) && *in == std::u16string_view(units, 128);
}

bool AnsiIsUtf8() { return GetACP() == CP_UTF8; }

// Large pages need a privilege that users do not hold: the heap serves.
bool ResizeBlock(MemoryBlock& block, size_t bytes) {
  // realloc with size 0 differs between libraries, so that case is an explicit free.
  if (bytes == 0) {
    FreeBlock(block);
    return true;
  }
  // The result is held apart because a failed realloc leaves the old block valid: `block` then
  // still describes it. Bytes added by growing are not initialised.
  void* grown = std::realloc(block.data, bytes);
  if (grown == nullptr) return false;
  block.data = grown;
  block.bytes = bytes;
  return true;
}

void FreeBlock(MemoryBlock& block) {
  std::free(block.data);
  // Resetting the block makes a second FreeBlock harmless, since free accepts null.
  block = MemoryBlock{};
}

void AdviseLargePages(void*, size_t) {}

void MapForWriting(void*, size_t) {}

size_t BytesFillingLargePages(size_t bytes) { return bytes; }

// The high bit says that the key is down now; the low bit, a press since an earlier call, is
// masked out.
bool EscapeKeyFromSystem() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

void ReportToConsole(std::string_view utf8Line) {
  // Written by length, because a string_view need not end in a zero.
  std::fwrite(utf8Line.data(), 1, utf8Line.size(), stderr);
  std::fputc('\n', stderr);
}

// A headless run has no window of its own: the box stands alone, brought to
// the front over the host's window, which started the run and is waiting.
void ShowMessage(std::u16string_view title, std::u16string_view text) {
  // The copies widen unit by unit and supply the terminating zero that MessageBoxW needs and a
  // view does not promise.
  const std::wstring w(text.begin(), text.end());
  const std::wstring t(title.begin(), title.end());
  MessageBoxW(nullptr, w.c_str(), t.c_str(), MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
}

}  // namespace platform
