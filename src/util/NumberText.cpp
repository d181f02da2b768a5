#include "util/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace numbers {

namespace {

// Powers of ten that are exact doubles.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactPowers = 22;
constexpr uint64_t kPow10Int[] = {1ull,
                                  10ull,
                                  100ull,
                                  1000ull,
                                  10000ull,
                                  100000ull,
                                  1000000ull,
                                  10000000ull,
                                  100000000ull,
                                  1000000000ull,
                                  10000000000ull,
                                  100000000000ull,
                                  1000000000000ull,
                                  10000000000000ull,
                                  100000000000000ull,
                                  1000000000000000ull,
                                  10000000000000000ull};

// ---- Plain decimals of up to 19 digits ----
// m / 10^k for m below 2^64 and k from 1 to 19 is m x 5^-k x 2^-k: with 5^-k
// known to 128 bits, the product of m and those bits decides the correctly
// rounded double (Eisel and Lemire's way; for these k, 5^k has fewer than 64
// bits, so the 128 bits are enough to decide every case, ties included).

__extension__ typedef unsigned __int128 Wide;

// floor(2^(b + 127) / 5^k) + 1 for k = 1 to 19, b the bit width of 5^k: 5^-k
// raised to 128 bits (the leading bit set) and rounded up.
struct ReciprocalPowersOfFive {
  uint64_t high[20];
  uint64_t low[20];
};
constexpr ReciprocalPowersOfFive MakeReciprocalPowersOfFive() {
  ReciprocalPowersOfFive t{};
  uint64_t five = 1;
  for (int k = 1; k <= 19; ++k) {
    five *= 5;
    int width = 0;
    while (width < 64 && (uint64_t{1} << width) <= five) ++width;
    // Long division of 2^(width + 127) by 5^k, one bit at a time.
    Wide quotient = 0;
    uint64_t remainder = 1;
    for (int bit = 0; bit < width + 127; ++bit) {
      remainder <<= 1;
      quotient <<= 1;
      if (remainder >= five) {
        remainder -= five;
        quotient |= 1;
      }
    }
    quotient += 1;
    t.high[k] = static_cast<uint64_t>(quotient >> 64);
    t.low[k] = static_cast<uint64_t>(quotient);
  }
  return t;
}
constexpr ReciprocalPowersOfFive kReciprocalFive = MakeReciprocalPowersOfFive();

// The double nearest to m / 10^k (ties to even), for m from 1 to 2^64 - 1
// and k from 1 to 19.
double DecimalOverPowerOfTen(uint64_t m, int k) {
  const int zeros = __builtin_clzll(m);
  const uint64_t w = m << zeros;
  Wide product = static_cast<Wide>(w) * kReciprocalFive.high[k];
  uint64_t high = static_cast<uint64_t>(product >> 64), low = static_cast<uint64_t>(product);
  // 55 bits decide the rounding; when the bits below them are all ones, the
  // lower half of the reciprocal may carry into them.
  constexpr uint64_t kBelowPrecision = ~uint64_t{0} >> 55;
  if ((high & kBelowPrecision) == kBelowPrecision) {
    const uint64_t carry = static_cast<uint64_t>((static_cast<Wide>(w) * kReciprocalFive.low[k]) >> 64);
    low += carry;
    if (low < carry) ++high;
  }
  const int upper = static_cast<int>(high >> 63);
  const int shift = upper + 9;
  uint64_t mantissa = high >> shift;
  // The binary exponent of 10^-k, floor(-k x log2(10)), plus the bias.
  int exponent = ((-k * (152170 + 65536)) >> 16) + 63 + upper - zeros + 1023;
  // Exactly half way between two doubles, which only a k of 4 or less can
  // give: round to even rather than up.
  if (low <= 1 && k <= 4 && (mantissa & 3) == 1 && (mantissa << shift) == high) mantissa &= ~uint64_t{1};
  mantissa += mantissa & 1;
  mantissa >>= 1;
  if (mantissa >= (uint64_t{2} << 52)) {
    mantissa = uint64_t{1} << 52;
    ++exponent;
  }
  const uint64_t bits = (mantissa & ~(uint64_t{1} << 52)) | (static_cast<uint64_t>(exponent) << 52);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// The double nearest to m / 10^k for any m and k from 0 to 19.
double PlainDecimalValue(uint64_t m, int k) {
  // The digits as an integer up to 2^53 and a power of ten up to 10^22 are
  // both exact doubles, so one division rounds as the full conversion does.
  if (m <= (uint64_t{1} << 53)) return static_cast<double>(m) / kPow10[k];
  if (k == 0) return static_cast<double>(m);  // the conversion rounds to nearest
  return DecimalOverPowerOfTen(m, k);
}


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

// The integer grammar; nothing when the text is no integer.
template <typename Ch>
std::optional<int32_t> ReadIntOf(std::basic_string_view<Ch> s) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n && s[i] == Ch(' ')) ++i;
  bool negative = false;
  if (i < n && (s[i] == Ch('+') || s[i] == Ch('-'))) {
    negative = s[i] == Ch('-');
    ++i;
  }
  if (i >= n) return std::nullopt;
  bool hex = false;
  if (s[i] == Ch('$') || s[i] == Ch('x') || s[i] == Ch('X')) {
    hex = true;
    ++i;
  } else if (s[i] == Ch('0') && i + 1 < n && (s[i + 1] == Ch('x') || s[i + 1] == Ch('X'))) {
    hex = true;
    i += 2;
  }
  if (i >= n) return std::nullopt;
  uint64_t v = 0;
  if (hex) {
    for (; i < n; ++i) {
      const int h = HexValue(s[i]);
      if (h < 0) return std::nullopt;
      v = v * 16 + static_cast<uint64_t>(h);
      if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    uint32_t pattern = static_cast<uint32_t>(v);
    if (negative) pattern = 0u - pattern;
    return static_cast<int32_t>(pattern);
  }
  for (; i < n; ++i) {
    if (!IsDigit(s[i])) return std::nullopt;
    v = v * 10 + static_cast<uint64_t>(s[i] - Ch('0'));
    if (v > 2147483648ull) return std::nullopt;
  }
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(v));
  if (v > 2147483647ull) return std::nullopt;
  return static_cast<int32_t>(v);
}

template <typename Ch>
int32_t ParseIntOf(std::basic_string_view<Ch> s) {
  return ReadIntOf(s).value_or(0);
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
double ConvertReal(std::basic_string_view<Ch> s, const RealParts& r, bool* beyond = nullptr) {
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
  if (result.ec == std::errc::result_out_of_range) {
    if (beyond) *beyond = true;
    return 0.0;
  }
  if (result.ec != std::errc() || result.ptr != out) return 0.0;
  return v;
}

// The real grammar; nothing when the text is no number or one beyond the
// doubles (too large or too small).
template <typename Ch>
std::optional<double> ReadRealOf(std::basic_string_view<Ch> s) {
  RealParts r;
  if (!SplitReal(s, r)) return std::nullopt;
  bool beyond = false;
  const double v = ConvertReal(s, r, &beyond);
  if (beyond) return std::nullopt;
  return r.negative ? -v : v;
}

template <typename Ch>
double ParseRealOf(std::basic_string_view<Ch> s) {
  RealParts r;
  if (!SplitReal(s, r)) return 0.0;
  const size_t intDigits = r.intEnd - r.intBegin, fracDigits = r.fracEnd - r.fracBegin;
  double v;
  // Nearly every number is a plain decimal of at most 19 digits.
  if (r.expBegin == s.size() && intDigits + fracDigits <= 19) {
    v = PlainDecimalValue(r.digits, static_cast<int>(fracDigits));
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

// Exactly eight digits of v (below 10^8) at out; the four pairs are worked
// out independently of each other.
void EightDigits(uint32_t v, char* out) {
  const uint32_t high = v / 10000, low = v % 10000;
  std::memcpy(out, kDigitPairs + (high / 100) * 2, 2);
  std::memcpy(out + 2, kDigitPairs + (high % 100) * 2, 2);
  std::memcpy(out + 4, kDigitPairs + (low / 100) * 2, 2);
  std::memcpy(out + 6, kDigitPairs + (low % 100) * 2, 2);
}


// The number of decimal digits of v (1 to 16, v below 10^16).
int DigitCount(uint64_t v) {
  int n = ((64 - __builtin_clzll(v | 1)) * 1233) >> 12;  // floor(log10(2^bits)), one short at most
  return n + (v >= kPow10Int[n]);
}

// floor(log10(2^e)) for the binary exponents of the doubles.
int FloorLog10Pow2(int e) { return (e * 78913) >> 18; }

// A number with at most 15 significant digits: m / 10^k. Only thousandths
// (k = 3) may end in zeros, which the writing leaves out.
struct ShortDecimal {
  uint64_t m;
  int k;
};

// a x b = product + the result, exactly, for a and b far from overflow and
// underflow: the rounding error of the product. A processor with a fused
// multiply-add gives it at once; elsewhere the compiler cannot fuse anything,
// and each half of a split has at most 26 bits, so every partial product
// below is exact.
double ProductError(double a, double b, double product) {
#if defined(__FMA__)
  return std::fma(a, b, -product);
#else
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double ca = kSplit * a, cb = kSplit * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  return ((ah * bh - product) + ah * bl + al * bh) + al * bl;
#endif
}

// The integer nearest to the exact a x 10^k, halves up, for a x 10^k below
// 2^51: the product rounded to a double, and its rounding error, decide it
// together. The product's fraction and one half are both multiples of its
// spacing (1/4 at most), so their difference is exact and, unless zero,
// larger than the error, which is at most half that spacing.
uint64_t NearestOfScaled(double a, int k) {
  const double y = a * kPow10[k];
  const double whole = static_cast<double>(static_cast<int64_t>(y));
  const double aboveHalf = (y - whole) - 0.5;
  const uint64_t below = static_cast<uint64_t>(whole);
  // Exactly half way is rare; elsewhere the comparison alone decides, without
  // a branch to mispredict.
  if (aboveHalf == 0) return below + (ProductError(a, kPow10[k], y) >= 0 ? 1 : 0);
  return below + static_cast<uint64_t>(aboveHalf > 0);
}

// a rounded to 15 significant digits, halves up. Most drawing numbers have at
// most three decimals: then a x 1000 is an integer below 10^15, tried first,
// and the 15-digit rounding of a is that integer over 1000, whose spacing is
// no finer than a's own 15 digits allow. Otherwise a is scaled by the power of
// ten that brings its first digit to the fifteenth place before the point,
// and the nearest integer taken exactly. False beyond the exact powers of ten.
bool ShortDecimalOf(double a, ShortDecimal& d) {
  constexpr uint64_t kPow15 = 1000000000000000ull;
  if (a < 1e12) {
    const double y = a * 1000.0;
    const uint64_t m = static_cast<uint64_t>(static_cast<int64_t>(y));
    if (static_cast<double>(m) == y && m < kPow15) {
      d = {m, 3};
      return true;
    }
  }
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int e2 = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  // 15 digits, or 16 when a's first digit lies one place higher (a x 10^k
  // stays below 2 x 10^15).
  int k = 14 - FloorLog10Pow2(e2);
  if (k < 0 || k > kExactPowers) return false;
  uint64_t m = NearestOfScaled(a, k);
  if (m >= kPow15) {
    // Sixteen digits, or fifteen nines rounded up: one place fewer.
    if (--k < 0) return false;
    m = NearestOfScaled(a, k);
  }
  if (k >= 8 && m % 100000000 == 0) m /= 100000000, k -= 8;
  if (k >= 4 && m % 10000 == 0) m /= 10000, k -= 4;
  while (k > 0 && m % 10 == 0) m /= 10, --k;
  d = {m, k};
  return true;
}

// ".000" to ".999", four bytes each: a fraction of three digits, and how many
// of its bytes are written (none for .000, two for .500).
constexpr std::array<char, 4000> MakeFractions() {
  std::array<char, 4000> f{};
  for (int i = 0; i < 1000; ++i) {
    f[static_cast<size_t>(4 * i)] = '.';
    f[static_cast<size_t>(4 * i + 1)] = static_cast<char>('0' + i / 100);
    f[static_cast<size_t>(4 * i + 2)] = static_cast<char>('0' + i / 10 % 10);
    f[static_cast<size_t>(4 * i + 3)] = static_cast<char>('0' + i % 10);
  }
  return f;
}
constexpr std::array<char, 4000> kFractions = MakeFractions();
constexpr std::array<uint8_t, 1000> MakeFractionLengths() {
  std::array<uint8_t, 1000> n{};
  for (int i = 1; i < 1000; ++i) n[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 10 ? 4 : i % 100 ? 3 : 2);
  return n;
}
constexpr std::array<uint8_t, 1000> kFractionLengths = MakeFractionLengths();

// The digits of v at out, written from their last one back; returns the end.
char* PutDigits(uint64_t v, char* out) {
  char* const end = out + (v < 10 ? 1 : DigitCount(v));
  char* p = end;
  while (v >= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs + (v % 100) * 2, 2);
    v /= 100;
  }
  if (v >= 10) {
    std::memcpy(p - 2, kDigitPairs + v * 2, 2);
  } else {
    p[-1] = static_cast<char>('0' + v);
  }
  return end;
}

// The digits of v below 10^4 at out, without a branch on their number (the
// whole part of most drawing numbers); writes four bytes, returns the end.
char* PutSmall(uint32_t v, char* out) {
  char buf[8];
  std::memcpy(buf, kDigitPairs + (v / 100) * 2, 2);
  std::memcpy(buf + 2, kDigitPairs + (v % 100) * 2, 2);
  const int n = 1 + (v >= 10) + (v >= 100) + (v >= 1000);
  std::memcpy(out, buf + 4 - n, 4);
  return out + n;
}

// The general format of a short decimal: plain notation for a decimal
// exponent from -3 to 15, else scientific. The digits are copied sixteen
// bytes at a time, whatever their number: out has kRealRoom bytes of room.
char* FormatShort(const ShortDecimal& d, char* out) {
  if (d.k == 3) {
    // Thousandths, the most common: at least 0.001 and below 10^12, so always
    // in plain notation; the digits go straight where they belong.
    const uint64_t whole = d.m / 1000;
    const size_t fraction = static_cast<size_t>(d.m - whole * 1000);
    out = whole < 10000 ? PutSmall(static_cast<uint32_t>(whole), out) : PutDigits(whole, out);
    std::memcpy(out, kFractions.data() + 4 * fraction, 4);
    return out + kFractionLengths[fraction];
  }
  char buf[32];
  EightDigits(static_cast<uint32_t>(d.m / 100000000), buf);
  EightDigits(static_cast<uint32_t>(d.m % 100000000), buf + 8);
  const int all = DigitCount(d.m);
  const char* const digits = buf + 16 - all;
  const int E = all - d.k;  // the value is 0.d1d2d3... x 10^E
  if (d.k == 0) {  // an integer below 10^15
    std::memcpy(out, digits, 16);
    return out + E;
  }
  if (E > 0) {
    std::memcpy(out, digits, 16);
    out[E] = '.';
    std::memcpy(out + E + 1, digits + E, 16);
    return out + all + 1;
  }
  if (E >= -3) {
    std::memcpy(out, "0.000", 5);
    out += 2 - E;
    std::memcpy(out, digits, 16);
    return out + all;
  }
  *out++ = digits[0];
  if (all > 1) {
    *out++ = '.';
    std::memcpy(out, digits + 1, 16);
    out += all - 1;
  }
  *out++ = 'E';
  return std::to_chars(out, out + 8, E - 1).ptr;
}

// The significant digits of a number without trailing zeros, and its decimal
// exponent E: the value is 0.d1d2d3... x 10^E.
struct Significant {
  char digits[48];
  int count = 0;
  int E = 0;
};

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
  // A subnormal number has fewer digits of its own than 15, so its shortest
  // text can be shorter than its 15-digit rounding.
  if (digits.size() > 15 || a < std::numeric_limits<double>::min()) {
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

// The general format of the significant digits (FormatShort says how).
char* GeneralFormat(const Significant& s, char* out) {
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

namespace {

// The run of digits at p added to m (m x 10 + digit for each, wrapping past
// 2^64: the caller counts them); where the run ends.
const char* AddDigits(const char* p, const char* end, uint64_t& m) {
  for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p) m = m * 10 + static_cast<uint64_t>(*p - '0');
  return p;
}

}  // namespace

const char* ScanPlainReal(const char* p, const char* end, double& v) {
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  const char* const digits = p;
  uint64_t m = 0;
  p = AddDigits(p, end, m);
  const char* const point = p;
  size_t fraction = 0;
  if (p < end && *p == '.') {
    const char* const first = ++p;
    p = AddDigits(p, end, m);
    fraction = static_cast<size_t>(p - first);
  }
  const size_t count = static_cast<size_t>(point - digits) + fraction;
  if (count == 0 || count > 19) return nullptr;
  if (p < end && (*p == 'E' || *p == 'e')) return nullptr;
  const double x = PlainDecimalValue(m, static_cast<int>(fraction));
  v = negative ? -x : x;
  return p;
}

double ParseReal(std::string_view s) {
  const char* const end = s.data() + s.size();
  double v = 0;
  const char* const stop = ScanPlainReal(s.data(), end, v);
  if (stop != nullptr && stop == end) return v;
  return ParseRealOf(s);
}

double ParseReal(std::u16string_view s) { return ParseRealOf(s); }

std::optional<int32_t> ReadInt(std::u16string_view s) { return ReadIntOf(s); }
std::optional<double> ReadReal(std::u16string_view s) { return ReadRealOf(s); }

char* PutInt(int32_t v, char* out) { return std::to_chars(out, out + kIntRoom, v).ptr; }

namespace {

// The exact way, kept out of line: the quick one is the common case.
[[gnu::noinline]] char* PutExactReal(double a, char* out) {
  Significant s;
  ExactDigitsOf(a, s);
  return GeneralFormat(s, out);
}

}  // namespace

char* PutReal(double x, char* out) {
  if (x == 0.0 || !std::isfinite(x)) {
    *out++ = '0';
    return out;
  }
  if (x < 0) *out++ = '-';
  const double a = std::fabs(x);
  ShortDecimal d;
  if (ShortDecimalOf(a, d)) return FormatShort(d, out);
  return PutExactReal(a, out);
}

}  // namespace numbers
