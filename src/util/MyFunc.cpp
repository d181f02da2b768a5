/*
 * Converts between text and Booleans, numbers and bytes, cuts texts with bounds checks, and loads
 * whole text files. A load runs from FileBytes through EncodingOf, which looks for a byte-order
 * mark, to TryDecodeText, which drops that mark and picks the decoder. Failure travels as an empty
 * optional and becomes false in the load functions, or an empty text in DecodeText. The functions
 * share no changing state, so they can be called in any order.
 */
#include "util/MyFunc.h"

#include <cstring>
#include <optional>
#include <utility>

#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "util/NumberText.h"

// Only ASCII letters are folded to upper case and the whole text must then match, so "tr" is true
// while " 1", "2" and an empty text are false.
bool TextToBool(const String& s) {
  String up = s;
  for (char16_t& c : up)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  static const char16_t* const kTrue[] = {u"T",      u"TR", u"TRU",      u"TRUE", u"1",
                                          u"\uFF11", u"\u25CB", u"ON", u"\u771F", u"\u6B63"};
  for (const char16_t* t : kTrue)
    if (up == t) return true;
  return false;
}

String BoolToText(bool b) { return b ? u"1" : u"0"; }

int32_t TextToInt(const String& s) { return numbers::ParseInt(std::u16string_view(s)); }

String IntToText(int32_t v) {
  char buf[numbers::kIntRoom];
  // PutInt returns the end of what it wrote; the pointer pair bounds the digits, which need no
  // terminator, and widens each char to a UTF-16 unit.
  return String(buf, numbers::PutInt(v, buf));
}

double TextToReal(const String& s) { return numbers::ParseReal(std::u16string_view(s)); }

// PutReal keeps 15 significant digits, so reading the text back can give a slightly different
// double. Infinities and NaN come out as "0".
String RealToText(double x) {
  char buf[numbers::kRealRoom];
  return String(buf, numbers::PutReal(x, buf));
}

int32_t TextLen(const String& s) { return static_cast<int32_t>(s.size()); }

String TextChar(const String& s, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= s.size()) return String();
  return String(1, s[static_cast<size_t>(i)]);
}

int32_t TextPos(const String& part, const String& s) {
  // Without this test, find would report an empty part at index 0.
  if (part.empty() || s.empty()) return -1;
  size_t p = s.find(part);
  return p == String::npos ? -1 : static_cast<int32_t>(p);
}

String TextFrom(const String& s, int32_t i) {
  if (i < 0) i = 0;
  if (static_cast<size_t>(i) >= s.size()) return String();
  return s.substr(static_cast<size_t>(i));
}

String TextMid(const String& s, int32_t i, int32_t n) {
  if (n <= 0) return String();
  // A negative start moves to 0 without shortening n: start -2 with n = 3 on "abcd" gives "abc".
  if (i < 0) i = 0;
  // substr throws for a start beyond the end, but cuts an excessive count by itself.
  if (static_cast<size_t>(i) >= s.size()) return String();
  return s.substr(static_cast<size_t>(i), static_cast<size_t>(n));
}

// Drops spaces, ideographic spaces and control characters everywhere, not just at the ends: "a b",
// a tab and "c" become "abc".
String TextStrip(const String& s) {
  String out;
  out.reserve(s.size());
  for (char16_t c : s)
    if (c != u' ' && c != u'\u3000' && c >= 0x20) out += c;
  return out;
}

bool IsHankaku(const String& s) {
  if (s.empty()) return false;
  char16_t c = s[0];
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
}

int32_t SurrogateKind(const String& s) {
  if (s.empty()) return 0;
  char16_t c = s[0];
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}

bool FileFound(const String& name) { return platform::IsRegularFile(name); }

bool FileRemove(const String& name) { return platform::RemoveFile(name); }

bool EscapeDown() { return platform::EscapeKeyDown(); }

// Red takes the lowest byte: (1, 2, 3) gives 1 + 512 + 196608 = 197121. Nothing is clamped, so a
// part outside 0 to 255 spills into its neighbours.
int32_t RGBPack(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

String Utf8ToText(std::string_view bytes) { return platform::DecodeUtf8(bytes); }

std::string TextToUtf8(const String& s) { return platform::EncodeUtf8(s); }

bool NextLine(std::u16string_view text, size_t& pos, std::u16string_view& line) {
  if (pos >= text.size()) return false;
  const size_t found = text.find_first_of(u"\r\n", pos);
  const size_t stop = found == std::u16string_view::npos ? text.size() : found;
  // The line is a view into text, valid only while the caller keeps that storage alive and
  // unchanged.
  line = text.substr(pos, stop - pos);
  // In "a", CR, LF, LF, "b" the first break moves pos from 1 to 3, the second yields an empty line
  // and moves it to 4.
  pos = stop == text.size() ? stop : stop + (text[stop] == u'\r' && stop + 1 < text.size() && text[stop + 1] == u'\n' ? 2 : 1);
  return true;
}

std::vector<String> SplitLines(const String& text) {
  std::vector<String> lines;
  size_t pos = 0;
  for (std::u16string_view line; NextLine(text, pos, line);) lines.emplace_back(line);
  return lines;
}

String OneLine(const String& s) {
  String out = s;
  for (char16_t& c : out)
    if (c == u'\r' || c == u'\n') c = u' ';
  return out;
}

String DirectoryOf(const String& path) {
  size_t p = path.find_last_of(u"/\\");
  if (p == String::npos) return String();
  return path.substr(0, p + 1);
}

String ChangeExtension(const String& path, const String& ext) {
  size_t slash = path.find_last_of(u"/\\");
  size_t dot = path.find_last_of(u'.');
  // A dot before the last separator belongs to a directory: "a.b/c" with ".txt" becomes
  // "a.b/c.txt".
  if (dot != String::npos && (slash == String::npos || dot > slash)) return path.substr(0, dot) + ext;
  return path + ext;
}

TextEncoding EncodingOf(std::string_view bytes, size_t& markLength) {
  // substr shortens the count at the end of the bytes, so a file shorter than a mark compares
  // unequal.
  auto starts = [bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xEF\xBB\xBF")) {
    markLength = 3;
    return TextEncoding::Utf8;
  }
  if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    markLength = 2;
    return bytes[0] == '\xFF' ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
  }
  markLength = 0;
  return TextEncoding::Ansi;
}

String Utf16ToText(std::string_view bytes, bool littleEndian) {
  String out(bytes.size() / 2, u'\0');
  // Unsigned bytes keep values from 0x80 up from being sign-extended into the other half of the
  // unit.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t k = 0; k < out.size(); ++k) {
    const unsigned b0 = b[2 * k], b1 = b[2 * k + 1];
    out[k] = static_cast<char16_t>(littleEndian ? (b0 | (b1 << 8)) : ((b0 << 8) | b1));
  }
  return out;
}

namespace {

// The encoding is set before any decoding, so callers receive it even when the ANSI conversion
// fails.
std::optional<String> TryDecodeText(std::string_view bytes, TextEncoding& encoding) {
  size_t mark = 0;
  encoding = EncodingOf(bytes, mark);
  const std::string_view body = bytes.substr(mark);
  switch (encoding) {
    case TextEncoding::Utf8: return Utf8ToText(body);
    case TextEncoding::Utf16LE: return Utf16ToText(body, true);
    case TextEncoding::Utf16BE: return Utf16ToText(body, false);
    case TextEncoding::Ansi: break;
  }
  return platform::ConvertFromAnsi(body);
}

}  // namespace

String DecodeText(std::string_view bytes, TextEncoding& encoding) {
  return TryDecodeText(bytes, encoding).value_or(String());
}

namespace {

std::optional<std::string> FileBytes(const String& path) {
  if (!FileFound(path)) return std::nullopt;
  return platform::ReadFileBytes(path);
}

// Moves the result into text only on success; after a failure text keeps its old content, though
// encoding has changed.
bool Decoded(const std::string& bytes, String& text, TextEncoding& encoding) {
  std::optional<String> decoded = TryDecodeText(bytes, encoding);
  if (!decoded) return false;
  text = std::move(*decoded);
  return true;
}

bool BeyondAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

bool LoadTextFile(const String& path, String& text, TextEncoding& encoding) {
  const std::optional<std::string> bytes = FileBytes(path);
  return bytes && Decoded(*bytes, text, encoding);
}

bool LoadOwnTextFile(const String& path, String& text, TextEncoding& encoding) {
  const std::optional<std::string> bytes = FileBytes(path);
  if (!bytes) return false;
  size_t mark = 0;
  // Pure ASCII bytes skip this branch and are reported as Ansi. With no mark found, the whole of
  // the bytes is decoded below, with nothing to cut off.
  if (EncodingOf(*bytes, mark) == TextEncoding::Ansi && BeyondAscii(*bytes) && platform::IsUtf8(*bytes)) {
    encoding = TextEncoding::Utf8;
    text = Utf8ToText(*bytes);
    return true;
  }
  return Decoded(*bytes, text, encoding);
}
