#include "util/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace numbers {

namespace {

// Powers of ten that are exact doubles.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactPowers = 22;

template <typename Ch>
bool IsDigit(Ch c) {
  return c >= Ch('0') && c <= Ch('9');
}

template <typename Ch>
int HexValue(Ch c) {
  if (c >= Ch('0') && c <= Ch('9')) return static_cast<int>(c - Ch('0'));
  if (c >= Ch('A') && c <= Ch('F')) return static_cast<int>(c - Ch('A')) + 10;
  if (c >= Ch('a') && c <= Ch('f')) return static_cast<int>(c - Ch('a')) + 10;
  return -1;
}

template <typename Ch>
int32_t ParseIntOf(std::basic_string_view<Ch> s) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n && s[i] == Ch(' ')) ++i;
  bool negative = false;
  if (i < n && (s[i] == Ch('+') || s[i] == Ch('-'))) {
    negative = s[i] == Ch('-');
    ++i;
  }
  if (i >= n) return 0;
  bool hex = false;
  if (s[i] == Ch('$') || s[i] == Ch('x') || s[i] == Ch('X')) {
    hex = true;
    ++i;
  } else if (s[i] == Ch('0') && i + 1 < n && (s[i + 1] == Ch('x') || s[i + 1] == Ch('X'))) {
    hex = true;
    i += 2;
  }
  if (i >= n) return 0;
  uint64_t v = 0;
  if (hex) {
    for (; i < n; ++i) {
      const int h = HexValue(s[i]);
      if (h < 0) return 0;
      v = v * 16 + static_cast<uint64_t>(h);
      if (v > 0xFFFFFFFFull) return 0;
    }
    uint32_t pattern = static_cast<uint32_t>(v);
    if (negative) pattern = 0u - pattern;
    return static_cast<int32_t>(pattern);
  }
  for (; i < n; ++i) {
    if (!IsDigit(s[i])) return 0;
    v = v * 10 + static_cast<uint64_t>(s[i] - Ch('0'));
    if (v > 2147483648ull) return 0;
  }
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(v));
  if (v > 2147483647ull) return 0;
  return static_cast<int32_t>(v);
}

// The parts of a number text that the grammar found.
struct RealParts {
  bool negative = false;
  size_t intBegin = 0, intEnd = 0;    // integer digits
  bool point = false;
  size_t fracBegin = 0, fracEnd = 0;  // fraction digits
  size_t expBegin = 0;                // the "E" or "e", or the end
  uint64_t digits = 0;                // all digits as one integer, when there are at most 19
};

// Checks the grammar; false when the text is no number.
template <typename Ch>
bool SplitReal(std::basic_string_view<Ch> s, RealParts& r) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n && s[i] == Ch(' ')) ++i;
  if (i < n && (s[i] == Ch('+') || s[i] == Ch('-'))) {
    r.negative = s[i] == Ch('-');
    ++i;
  }
  uint64_t m = 0;
  r.intBegin = i;
  for (; i < n && IsDigit(s[i]); ++i) m = m * 10 + static_cast<uint64_t>(s[i] - Ch('0'));
  r.intEnd = i;
  r.fracBegin = r.fracEnd = i;
  if (i < n && s[i] == Ch('.')) {
    r.point = true;
    r.fracBegin = ++i;
    for (; i < n && IsDigit(s[i]); ++i) m = m * 10 + static_cast<uint64_t>(s[i] - Ch('0'));
    r.fracEnd = i;
  }
  r.expBegin = i;
  if (i < n && (s[i] == Ch('E') || s[i] == Ch('e'))) {
    ++i;
    if (i < n && (s[i] == Ch('+') || s[i] == Ch('-'))) ++i;
    const size_t expDigits = i;
    while (i < n && IsDigit(s[i])) ++i;
    if (i == expDigits) return false;
  }
  if (i != n) return false;
  r.digits = m;
  return r.intEnd > r.intBegin || r.fracEnd > r.fracBegin;
}

// The full conversion, correctly rounded, for what the quick one cannot take.
template <typename Ch>
double ConvertReal(std::basic_string_view<Ch> s, const RealParts& r) {
  // from_chars wants a digit on each side of the point: "5." and ".5" are
  // numbers here.
  const size_t need = (s.size() - r.intBegin) + 2;
  char stack[64];
  std::string heap;
  char* text = stack;
  if (need > sizeof stack) {
    heap.resize(need);
    text = heap.data();
  }
  char* out = text;
  if (r.intEnd == r.intBegin) *out++ = '0';
  for (size_t k = r.intBegin; k < r.intEnd; ++k) *out++ = static_cast<char>(s[k]);
  if (r.point) {
    *out++ = '.';
    if (r.fracEnd == r.fracBegin) *out++ = '0';
    for (size_t k = r.fracBegin; k < r.fracEnd; ++k) *out++ = static_cast<char>(s[k]);
  }
  if (r.expBegin < s.size()) {
    *out++ = 'e';
    for (size_t k = r.expBegin + 1; k < s.size(); ++k) *out++ = static_cast<char>(s[k]);
  }
  double v = 0.0;
  const auto result = std::from_chars(text, out, v, std::chars_format::general);
  // Too small for a double reads as zero; too large has no value and reads as 0.
  if (result.ec == std::errc::result_out_of_range) return 0.0;
  if (result.ec != std::errc() || result.ptr != out) return 0.0;
  return v;
}

template <typename Ch>
double ParseRealOf(std::basic_string_view<Ch> s) {
  RealParts r;
  if (!SplitReal(s, r)) return 0.0;
  const size_t intDigits = r.intEnd - r.intBegin, fracDigits = r.fracEnd - r.fracBegin;
  double v;
  // Most numbers are plain decimals of at most 15 significant digits: the
  // digits as an integer up to 2^53 and a power of ten up to 10^22 are both
  // exact doubles, so one division rounds exactly as the full conversion does.
  if (r.expBegin == s.size() && intDigits + fracDigits <= 19 && fracDigits <= kExactPowers &&
      r.digits <= (uint64_t{1} << 53)) {
    v = static_cast<double>(r.digits) / kPow10[fracDigits];
  } else {
    v = ConvertReal(s, r);
  }
  return r.negative ? -v : v;
}

// ---- Writing ----

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of v, ending just before `end`; returns where they begin.
char* DigitsBefore(uint64_t v, char* end) {
  while (v >= 100) {
    const size_t pair = static_cast<size_t>(v % 100) * 2;
    v /= 100;
    end -= 2;
    std::memcpy(end, kDigitPairs + pair, 2);
  }
  if (v >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + static_cast<size_t>(v) * 2, 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// The significant digits of a number without trailing zeros, and its decimal
// exponent E: the value is 0.d1d2d3... x 10^E.
struct Significant {
  char digits[48];
  int count = 0;
  int E = 0;
};

// floor(log10(2^e)) for the binary exponents of the doubles.
int FloorLog10Pow2(int e) { return (e * 78913) >> 18; }

// The quick way: when a has a form of at most 15 significant digits that
// reads back as a, that form is a rounded to 15 digits, since the doubles lie
// closer together than 15-digit decimals. Scaling a to 15 digits and dividing
// back checks it exactly: both the scaled digits (below 10^15) and the power
// of ten are exact doubles, and the division rounds as reading the text does.
bool FifteenDigitsOf(double a, Significant& s) {
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int e2 = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  int k = 14 - FloorLog10Pow2(e2);  // scale to 15 digits, or 16 when a's first digit lies higher
  if (k < 0 || k > kExactPowers) return false;
  double y = a * kPow10[k];
  if (y >= 999999999999999.5) {
    if (--k < 0) return false;
    y = a * kPow10[k];
  }
  const uint64_t m = static_cast<uint64_t>(y + 0.5);
  if (m >= 1000000000000000ull || static_cast<double>(m) / kPow10[k] != a) return false;
  char* const end = s.digits + 16;
  const char* begin = DigitsBefore(m, end);
  const int count = static_cast<int>(end - begin);
  s.E = count - k;
  int kept = count;
  while (kept > 1 && begin[kept - 1] == '0') --kept;
  std::memmove(s.digits, begin, static_cast<size_t>(kept));
  s.count = kept;
  return true;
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

// The exact way, for the doubles that need all of their 17 digits or lie
// beyond the quick way's range.
void ExactDigitsOf(double a, Significant& s) {
  char buf[64];
  std::string digits;
  int exp10 = 0;
  // The shortest text that reads back as the double: when it has at most 15
  // digits it is also the exact value rounded to 15 digits.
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
  std::memcpy(s.digits, digits.data(), digits.size());
  s.count = static_cast<int>(digits.size());
  s.E = exp10 + 1;
}

// The general format of the significant digits.
char* GeneralFormat(bool negative, const Significant& s, char* out) {
  if (negative) *out++ = '-';
  const int n = s.count, E = s.E;
  if (E >= -3 && E <= 15) {
    if (E > 0) {
      for (int i = 0; i < E; ++i) *out++ = i < n ? s.digits[i] : '0';
      if (n > E) {
        *out++ = '.';
        for (int i = E; i < n; ++i) *out++ = s.digits[i];
      }
    } else {
      *out++ = '0';
      *out++ = '.';
      for (int i = 0; i < -E; ++i) *out++ = '0';
      for (int i = 0; i < n; ++i) *out++ = s.digits[i];
    }
    return out;
  }
  *out++ = s.digits[0];
  if (n > 1) {
    *out++ = '.';
    for (int i = 1; i < n; ++i) *out++ = s.digits[i];
  }
  *out++ = 'E';
  return std::to_chars(out, out + 8, E - 1).ptr;
}

}  // namespace

int32_t ParseInt(std::string_view s) { return ParseIntOf(s); }
int32_t ParseInt(std::u16string_view s) { return ParseIntOf(s); }
double ParseReal(std::string_view s) { return ParseRealOf(s); }
double ParseReal(std::u16string_view s) { return ParseRealOf(s); }

char* PutInt(int32_t v, char* out) { return std::to_chars(out, out + kMaxIntChars, v).ptr; }

char* PutReal(double x, char* out) {
  if (x == 0.0 || !std::isfinite(x)) {
    *out++ = '0';
    return out;
  }
  const double a = std::fabs(x);
  Significant s;
  if (!FifteenDigitsOf(a, s)) ExactDigitsOf(a, s);
  return GeneralFormat(x < 0, s, out);
}

}  // namespace numbers
