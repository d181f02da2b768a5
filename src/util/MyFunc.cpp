#include "util/MyFunc.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Platform.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

size_t SkipLeadingSpaces(const String& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return i;
}

}  // namespace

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

int32_t TextToInt(const String& s) {
  if (s.empty()) return 0;
  size_t i = SkipLeadingSpaces(s);
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  if (i >= s.size()) return 0;

  bool hex = false;
  if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
    hex = true;
    ++i;
  } else if (s[i] == u'0' && i + 1 < s.size() && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i >= s.size()) return 0;

  uint64_t v = 0;
  if (hex) {
    for (; i < s.size(); ++i) {
      int h = HexValue(s[i]);
      if (h < 0) return 0;
      v = v * 16 + static_cast<uint64_t>(h);
      if (v > 0xFFFFFFFFull) return 0;
    }
    uint32_t pattern = static_cast<uint32_t>(v);
    if (negative) pattern = 0u - pattern;
    int32_t out;
    std::memcpy(&out, &pattern, sizeof out);
    return out;
  }
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return 0;
    v = v * 10 + static_cast<uint64_t>(s[i] - u'0');
    if (v > 2147483648ull) return 0;
  }
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(v));
  if (v > 2147483647ull) return 0;
  return static_cast<int32_t>(v);
}

String IntToText(int32_t v) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return String(buf, r.ptr);
}

double TextToReal(const String& s) {
  if (s.empty()) return 0.0;
  size_t i = SkipLeadingSpaces(s);
  // Check the grammar on the code units, then hand plain ASCII to from_chars,
  // which is locale-free and correctly rounded.
  std::string ascii;
  ascii.reserve(s.size() - i + 1);
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    ascii += static_cast<char>(s[i++]);
    ++intDigits;
  }
  if (i < s.size() && s[i] == u'.') {
    ascii += '.';
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      ascii += static_cast<char>(s[i++]);
      ++fracDigits;
    }
  }
  if (i < s.size() && (s[i] == u'E' || s[i] == u'e')) {
    ascii += 'e';
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ascii += static_cast<char>(s[i++]);
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      ascii += static_cast<char>(s[i++]);
      ++expDigits;
    }
    if (expDigits == 0) return 0.0;
  }
  if (i != s.size()) return 0.0;
  if (intDigits + fracDigits == 0) return 0.0;  // a lone point, maybe with an exponent

  // "5." and ".5" are numbers here; from_chars wants a digit on each side.
  std::string text;
  text.reserve(ascii.size() + 2);
  if (intDigits == 0) text += '0';
  for (size_t k = 0; k < ascii.size(); ++k) {
    text += ascii[k];
    if (ascii[k] == '.' && fracDigits == 0) text += '0';
  }
  double v = 0.0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small for a double reads as zero; too large has no value and reads as 0.
    v = 0.0;
  } else if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
    return 0.0;
  }
  return negative ? -v : v;
}

namespace {

// Writes the significant digits `kept` (no trailing zeros) with the decimal
// exponent E (value = 0.kept * 10^E) in the general format.
String GeneralFormat(bool negative, const std::string& kept, int E) {
  char out[48];
  size_t n = 0;
  if (negative) out[n++] = '-';
  const int k = static_cast<int>(kept.size());
  if (E >= -3 && E <= 15) {
    if (E > 0) {
      for (int i = 0; i < E; ++i) out[n++] = i < k ? kept[static_cast<size_t>(i)] : '0';
      if (k > E) {
        out[n++] = '.';
        for (int i = E; i < k; ++i) out[n++] = kept[static_cast<size_t>(i)];
      }
    } else {
      out[n++] = '0';
      out[n++] = '.';
      for (int i = 0; i < -E; ++i) out[n++] = '0';
      for (int i = 0; i < k; ++i) out[n++] = kept[static_cast<size_t>(i)];
    }
  } else {
    out[n++] = kept[0];
    if (k > 1) {
      out[n++] = '.';
      for (int i = 1; i < k; ++i) out[n++] = kept[static_cast<size_t>(i)];
    }
    out[n++] = 'E';
    auto r = std::to_chars(out + n, out + sizeof out, E - 1);
    n = static_cast<size_t>(r.ptr - out);
  }
  return String(out, out + n);
}

// Splits to_chars' scientific text "d.ddde-x" into its digits and exponent.
void SplitScientific(const char* begin, const char* end, std::string& digits, int& exp10) {
  digits.clear();
  const char* e = begin;
  while (e != end && *e != 'e') ++e;
  for (const char* p = begin; p != e; ++p)
    if (*p != '.') digits += *p;
  std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exp10);
}

}  // namespace

String RealToText(double x) {
  if (x == 0.0 || !std::isfinite(x)) return u"0";
  bool negative = x < 0;
  double a = std::fabs(x);
  char buf[64];
  std::string digits;
  int exp10 = 0;
  // The shortest text that reads back as the double: when it has at most 15
  // digits it is also the exact value rounded to 15 digits, since a double's
  // spacing is finer than 15 digits' spacing.
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  SplitScientific(buf, r.ptr, digits, exp10);
  if (digits.size() > 15) {
    // Enough exact digits to round half up at the 15th (to_chars alone
    // would round half to even).
    r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 40);
    SplitScientific(buf, r.ptr, digits, exp10);
    std::string kept = digits.substr(0, 15);
    if (digits[15] >= '5') {
      int k = 14;
      while (k >= 0 && kept[static_cast<size_t>(k)] == '9') kept[static_cast<size_t>(k--)] = '0';
      if (k < 0) {
        kept.insert(kept.begin(), '1');
        kept.pop_back();
        ++exp10;
      } else {
        ++kept[static_cast<size_t>(k)];
      }
    }
    // Rounding up past the largest double would write a number that reads
    // back as nothing: keep the largest one that is still a double.
    if (exp10 == 308 && kept > "179769313486231") kept = "179769313486231";
    digits = kept;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return GeneralFormat(negative, digits, exp10 + 1);
}

int32_t TextLen(const String& s) { return static_cast<int32_t>(s.size()); }

String TextChar(const String& s, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= s.size()) return String();
  return String(1, s[static_cast<size_t>(i)]);
}

int32_t TextPos(const String& part, const String& s) {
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

int32_t RGBPack(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

String Utf8ToText(std::string_view s) {
  String out;
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  auto cont = [&](size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    char32_t c = 0;
    size_t len = 0;
    char32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      len = 2;
      min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      len = 3;
      min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      len = 4;
      min = 0x10000;
    }
    bool ok = len != 0;
    for (size_t k = 1; ok && k < len; ++k) {
      if (!cont(i + k)) ok = false;
      else c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      // An invalid sequence becomes one replacement character per bad byte.
      out += u'\uFFFD';
      ++i;
      continue;
    }
    i += len;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string TextToUtf8(const String& s) {
  std::string out;
  out.reserve(s.size() * 3 / 2 + 4);
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::vector<String> SplitLines(const String& text) {
  std::vector<String> lines;
  size_t start = 0;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.emplace_back(text, start, i - start);
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < n) lines.emplace_back(text, start, n - start);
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
  if (dot != String::npos && (slash == String::npos || dot > slash)) return path.substr(0, dot) + ext;
  return path + ext;
}

String DecodeText(std::string_view bytes, TextEncoding& encoding) {
  auto starts = [&](const char* bom, size_t n) { return bytes.size() >= n && std::memcmp(bytes.data(), bom, n) == 0; };
  if (starts("\xEF\xBB\xBF", 3)) {
    encoding = TextEncoding::Utf8;
    return Utf8ToText(bytes.substr(3));
  }
  bool le = starts("\xFF\xFE", 2);
  bool be = !le && starts("\xFE\xFF", 2);
  if (le || be) {
    encoding = le ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
    std::string_view body = bytes.substr(2);
    // An odd last byte is half a code unit: it carries no character.
    String out(body.size() / 2, u'\0');
    for (size_t k = 0; k < out.size(); ++k) {
      unsigned char b0 = static_cast<unsigned char>(body[2 * k]);
      unsigned char b1 = static_cast<unsigned char>(body[2 * k + 1]);
      out[k] = le ? static_cast<char16_t>(b0 | (b1 << 8)) : static_cast<char16_t>((b0 << 8) | b1);
    }
    return out;
  }
  encoding = TextEncoding::Ansi;
  return platform::AnsiToText(bytes);
}

bool LoadTextFile(const String& path, String& text, TextEncoding& encoding) {
  if (!FileFound(path)) return false;
  std::optional<std::string> bytes = platform::ReadFileBytes(path);
  if (!bytes) return false;
  text = DecodeText(*bytes, encoding);
  return true;
}
