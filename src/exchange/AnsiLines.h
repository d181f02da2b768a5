// Lines between the ANSI code page and UTF-8, both ways, for the exchange
// file and the answer. In the code pages the host runs in, every byte below
// 0x80 is the ASCII character it is, and no byte of a longer character is a
// line feed: a line's bytes up to its first one of 0x80 or more stand as they
// are, and only the rest of the line, where its texts are, needs converting.
// The rests of many lines are converted together, so the converter starts
// once for them all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exchange {

// The first byte from p on that is 0x80 or more, or `end`.
const char* FirstNonAscii(const char* p, const char* end);

// Texts are converted a piece of whole lines at a time, each of about 64 KB:
// where the piece that begins at `from` ends, just after a line break (a CR
// LF whole) or at the end of the text. No character is ever cut.
size_t EndOfPiece(std::string_view text, size_t from);

// Converts text from one encoding to the other, or gives nothing when it
// cannot.
using LineConverter = std::optional<std::string> (*)(std::string_view text);

// Appends `lines` to `out` as `convert` would give them whole: the rest of
// each line from its first byte of 0x80 or more through its line feed goes
// through `convert`, the rests of all lines in one call (the last one alone
// when no line feed ends it). Only for a code page that keeps ASCII. False,
// with `out` as it was, when `convert` fails.
bool AppendConvertedLines(std::string_view lines, LineConverter convert, std::string& out);

}  // namespace exchange
