/*
 * Cuts, searches, classifies and splits UTF-16 texts by code unit, so a surrogate pair counts as
 * two and can be cut in half. Cutting outside a text gives an empty text or starts at 0 and does
 * not throw. The UTF-8 conversions go to the platform codec, and SplitLines repeats NextLine,
 * which carries its place from call to call in pos.
 */
#include "util/Text.h"

#include "platform/TextCodec.h"

int32_t TextLen(const String& s) { return static_cast<int32_t>(s.size()); }

String TextChar(const String& s, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= s.size()) return String();
  return String(1, s[static_cast<size_t>(i)]);
}

int32_t TextPos(const String& part, const String& s) {
  // Without this test, find would report an empty part as a match at 0.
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
  // Moving a negative start to 0 does not shorten n: start -2 and length 3 on "abcd" give "abc".
  if (i < 0) i = 0;
  if (static_cast<size_t>(i) >= s.size()) return String();
  return s.substr(static_cast<size_t>(i), static_cast<size_t>(n));
}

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

// Judges the first code unit alone: 1 for the leading half of a pair, 2 for the trailing half, 0
// for anything else or an empty text.
int32_t SurrogateKind(const String& s) {
  if (s.empty()) return 0;
  char16_t c = s[0];
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}

String Utf8ToText(std::string_view bytes) { return platform::DecodeUtf8(bytes); }

std::string TextToUtf8(const String& s) { return platform::EncodeUtf8(s); }

bool NextLine(std::u16string_view text, size_t& pos, std::u16string_view& line) {
  if (pos >= text.size()) return false;
  const size_t found = text.find_first_of(u"\r\n", pos);
  const size_t stop = found == std::u16string_view::npos ? text.size() : found;
  line = text.substr(pos, stop - pos);
  // In "a\r\nb" stop is 1 and pos becomes 3, as CR LF is one break; in "a\n\rb" pos becomes 2, so
  // the CR then ends an empty line.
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
