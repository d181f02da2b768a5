// The number texts of every file: TextToReal and TextToInt on any text,
// RealToText and IntToText back, RealToText against the plain rule of 15
// digits worked out from the double's exact decimal digits, and the
// exchange-file reader, which reads numbers in place, against the helpers.
//
// Plain decimals of up to 19 digits take a quick way; every text that the
// full grammar reads, the long decimals the first bytes spell, and the
// decimals right beside the half-way points of the double in the first eight
// bytes (up to the limits of the doubles) must read as the full conversion
// reads them, bit for bit.
//
// Input: the first eight bytes (when present) are a double; the rest is a
// text, one character per byte when the first byte is even (mostly ASCII, the
// interesting part), else UTF-16 units.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"
#include "util/NumberText.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace {

// The text of x by the rule itself: its exact decimal digits (a double has
// fewer than 800), the first 15 kept and raised when the 16th is 5 or more,
// trailing zeros dropped, then plain or scientific by the decimal exponent.
std::string Expected(double x) {
  if (x == 0) return "0";
  static char buf[1024];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 800);
  const std::string s(buf, r.ptr);
  const size_t e = s.find('e');
  const std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  int exp10 = std::stoi(s.substr(e + 1));
  std::string kept = digits.substr(0, 15);
  if (digits[15] >= '5') {
    int k = 14;
    while (k >= 0 && kept[static_cast<size_t>(k)] == '9') kept[static_cast<size_t>(k--)] = '0';
    if (k < 0) {
      kept = "1" + kept.substr(0, 14);
      ++exp10;
    } else {
      ++kept[static_cast<size_t>(k)];
    }
  }
  // Raising the largest doubles would leave them: they keep their digits.
  if (exp10 == 308 && kept > "179769313486231") kept = "179769313486231";
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  const int n = static_cast<int>(kept.size()), E = exp10 + 1;
  std::string out = x < 0 ? "-" : "";
  if (E > 0 && E <= 15) {
    for (int i = 0; i < E; ++i) out += i < n ? kept[static_cast<size_t>(i)] : '0';
    if (n > E) out += "." + kept.substr(static_cast<size_t>(E));
  } else if (E <= 0 && E >= -3) {
    out += "0." + std::string(static_cast<size_t>(-E), '0') + kept;
  } else {
    out += kept.substr(0, 1);
    if (n > 1) out += "." + kept.substr(1);
    out += "E" + std::to_string(E - 1);
  }
  return out;
}

// Every finite double is written as the rule says, and survives being
// written and read back: the text it writes reads as a double that writes
// the same text.
void RoundTrip(double x) {
  if (!std::isfinite(x)) return;
  const String t = RealToText(x);
  if (TextToUtf8(t) != Expected(x)) __builtin_trap();
  if (RealToText(TextToReal(t)) != t) __builtin_trap();
}

// The quick ways (the bytes of a file, a text) against the full conversion,
// which numbers::ReadReal alone takes.
void SameAsFullConversion(const std::string& text) {
  const std::u16string units(text.begin(), text.end());
  const std::optional<double> exact = numbers::ReadReal(units);
  if (!exact) return;
  const double fromBytes = numbers::ParseReal(std::string_view(text));
  const double fromUnits = numbers::ParseReal(std::u16string_view(units));
  if (std::memcmp(&fromBytes, &*exact, sizeof(double)) != 0) __builtin_trap();
  if (std::memcmp(&fromUnits, &*exact, sizeof(double)) != 0) __builtin_trap();
  double scanned = 0;
  const char* const end = text.data() + text.size();
  if (const char* stop = numbers::ScanPlainReal(text.data(), end, scanned))
    if (stop == end && std::memcmp(&scanned, &*exact, sizeof(double)) != 0) __builtin_trap();
}

// A decimal of 15 to 19 digits spelt by the bytes, the point where they say.
void LongDecimal(const uint8_t* data, size_t size) {
  if (size < 3) return;
  const size_t digits = 15 + data[0] % 5;
  std::string d;
  for (size_t i = 0; i < digits; ++i) d += static_cast<char>('0' + data[2 + i % (size - 2)] % 10);
  const size_t point = data[1] % (digits + 1);
  SameAsFullConversion((data[1] & 0x80 ? "-" : "") + d.substr(0, point) + "." + d.substr(point));
}

// The half-way point between x and the next double away from zero, written
// exactly, then cut to 17, 18 and 19 significant digits, and each of those
// raised by one in its last digit: the numbers whose rounding the last bits
// decide, in scientific form and, where it has at most 19 digits, in plain.
void BesideHalfWay(double x) {
  if (!std::isfinite(x) || x == 0) return;
  const double a = std::fabs(x), next = std::nextafter(a, INFINITY);
  if (!std::isfinite(next)) return;
  // Exact in the wider type: the half-way point has one bit more than a double.
  static_assert(std::numeric_limits<long double>::digits >= 54);
  const long double half = (static_cast<long double>(a) + static_cast<long double>(next)) / 2;
  static char buf[1200];
  const auto r = std::to_chars(buf, buf + sizeof buf, half, std::chars_format::scientific, 1100);
  if (r.ec != std::errc()) return;
  const std::string text(buf, r.ptr);
  const size_t e = text.find('e');
  const int exp10 = std::stoi(text.substr(e + 1));
  const std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  for (size_t keep = 17; keep <= 19; ++keep) {
    std::string cut = digits.substr(0, keep);
    for (int up = 0; up < 2; ++up) {
      SameAsFullConversion(cut.substr(0, 1) + "." + cut.substr(1) + "e" + std::to_string(exp10));
      if (exp10 >= 0 && static_cast<size_t>(exp10) < keep) {
        std::string plain = cut;
        plain.insert(static_cast<size_t>(exp10) + 1, ".");
        SameAsFullConversion(plain);
      } else if (exp10 < 0 && keep + static_cast<size_t>(-exp10) <= 20) {
        SameAsFullConversion("." + std::string(static_cast<size_t>(-exp10 - 1), '0') + cut);
      }
      if (cut.back() == '9') break;
      ++cut.back();
    }
  }
}

// A text the tokenizer keeps as it is: no separator, quote, "=" or control.
bool OneToken(const String& s) {
  for (char16_t c : s)
    if (c <= u' ' || c == u'"' || c == u'=') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 8) {
    double x;
    std::memcpy(&x, data, sizeof x);
    RoundTrip(x);
    BesideHalfWay(x);
  }
  if (size == 0) return 0;
  LongDecimal(data, size);
  String s;
  if (data[0] % 2 == 0) {
    for (size_t i = 1; i < size; ++i) s += static_cast<char16_t>(data[i]);
  } else {
    for (size_t i = 1; i + 1 < size; i += 2) s += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }

  if (data[0] % 2 == 0) SameAsFullConversion(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  const double r = TextToReal(s);
  if (!std::isfinite(r)) __builtin_trap();
  RoundTrip(r);
  const int32_t v = TextToInt(s);
  if (TextToInt(IntToText(v)) != v) __builtin_trap();

  if (OneToken(s)) {
    TJGdata g;
    TJGdataProbe probe(g);
    probe.ReadLine(u"hk " + s);
    probe.ReadLine(u"pn" + s);
    if (std::memcmp(&g.Jikukaku, &r, sizeof r) != 0) __builtin_trap();
    if (probe.PtCol != v) __builtin_trap();
  }
  return 0;
}
