// The operating-system services the portable core needs. One implementation per
// platform (Win32 or POSIX) is chosen at build time; nothing outside this folder
// talks to the operating system.
#pragma once

#include <functional>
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

// Creates or truncates the file and writes the bytes; false on any failure.
bool WriteFileBytes(const Path& path, std::string_view bytes);

// Writes the bytes beside `path` and moves them over it only once complete,
// so a failed write leaves the old file as it was.
bool ReplaceFileBytes(const Path& path, std::string_view bytes);

// The system's ANSI code page. A character the code page cannot hold becomes
// its default character.
std::string TextToAnsi(std::u16string_view text);
std::u16string AnsiToText(std::string_view bytes);
// True when the ANSI code page is UTF-8 itself.
bool AnsiIsUtf8();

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

}  // namespace platform
