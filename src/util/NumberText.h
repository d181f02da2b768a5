// Numbers as they stand in every file of the tool: the one grammar that reads
// them and the one form that writes them, on UTF-16 texts and on bytes alike.
// TextToInt, TextToReal, IntToText and RealToText (Numbers.h) are these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace numbers {

// An optional run of leading spaces, an optional sign, then a decimal number
// that fits 32 bits, or a hexadecimal one after "$", "x", "X", "0x" or "0X"
// taken as the 32-bit pattern it spells. Anything else reads as 0.
int32_t ParseInt(std::string_view s);
int32_t ParseInt(std::u16string_view s);

// An optional run of leading spaces, an optional sign, digits with an optional
// "." and more digits (either part may be empty, not both), then an optional
// exponent. Anything else, and a value beyond the doubles, reads as 0.
double ParseReal(std::string_view s);
double ParseReal(std::u16string_view s);

// The same grammars, with nothing where the text is no number (or one beyond
// the doubles), so that a text of 0 can be told from one that is no number.
std::optional<int32_t> ReadInt(std::u16string_view s);
std::optional<double> ReadReal(std::u16string_view s);

// The form of nearly every number in the files, read in one sweep: an
// optional sign, digits, an optional point and more digits (19 digits at
// most, not none), with the value ParseReal gives it: the correctly rounded
// double, as the full grammar's conversion gives it too. Returns where the form
// ends, or nothing when the text at p does not begin with it or needs the
// full grammar (a longer number, an exponent): then ParseReal decides.
const char* ScanPlainReal(const char* p, const char* end, double& v);

// The room PutInt and PutReal need at `out`. PutInt writes at most 11
// characters, PutReal at most 22; PutReal may scribble past the end of what
// it writes, within its room.
inline constexpr size_t kIntRoom = 11;
inline constexpr size_t kRealRoom = 40;
inline constexpr size_t kMaxRealChars = 22;

// Plain decimal at `out`; returns the end.
char* PutInt(int32_t v, char* out);

// At most 15 significant digits, the last rounded half up, no trailing zeros;
// plain notation for a decimal exponent from -3 to 15 (100, 0.0001), else
// scientific (1E-5, 2.5E20). Zero and what is no finite number write "0".
// Returns the end.
char* PutReal(double x, char* out);

}  // namespace numbers
