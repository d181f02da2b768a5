// UTF-8 and UTF-16: the one codec of the system, for the files it reads and
// writes and for the paths it hands the operating system. It lives beside the
// ANSI code page conversions of Platform.h because both need it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A UTF-16 unit that is half of a pair without its other half.
enum class LoneSurrogates {
  // Written as U+FFFD; its three-byte form reads as U+FFFD, byte by byte.
  Replace,
  // Kept in the three-byte form of the generalised encoding and read back as
  // the unit itself: for bytes that the system itself made from UTF-16.
  Keep,
};

// The most bytes one UTF-16 unit can take in UTF-8.
inline constexpr size_t kUtf8BytesPerUnit = 3;

// Writes the UTF-8 form of `text` at `out`, which has room for
// kUtf8BytesPerUnit bytes a unit, and returns the end.
char* PutUtf8(std::u16string_view text, char* out, LoneSurrogates lone = LoneSurrogates::Replace);
void AppendUtf8(std::u16string_view text, std::string& out, LoneSurrogates lone = LoneSurrogates::Replace);
std::string EncodeUtf8(std::u16string_view text, LoneSurrogates lone = LoneSurrogates::Replace);

// The text of UTF-8 bytes. A byte that does not begin a valid, complete and
// shortest sequence of a character up to U+10FFFF (surrogates excluded, unless
// kept) gives one U+FFFD, and reading goes on at the next byte.
void AppendText(std::string_view utf8, std::u16string& out, LoneSurrogates lone = LoneSurrogates::Replace);
std::u16string DecodeUtf8(std::string_view utf8, LoneSurrogates lone = LoneSurrogates::Replace);

// True when every byte belongs to such a sequence (no U+FFFD would be made).
bool IsUtf8(std::string_view bytes);

}  // namespace platform
