// Numbers as they stand in every file: strict parsing, 15-digit writing.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "util/NumberText.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace {

std::string U8(const String& s) { return TextToUtf8(s); }

TEST(RealToText, WritesFifteenSignificantDigitsInGeneralFormat) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {12.5, "12.5"},
      {-3.25, "-3.25"},
      {-0.5, "-0.5"},
      {0.1, "0.1"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.000015, "1.5E-5"},
      {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {2.5e20, "2.5E20"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {1.4142135624, "1.4142135624"},
      {9.9999999999999999, "10"},
      {99999999999999.99, "100000000000000"},
      {1000000000000005.0, "1.00000000000001E15"},  // a tie rounds up, not to even
      {-1e-300, "-1E-300"},
      {1.7976931348623157e308, "1.79769313486231E308"},  // rounding up would leave the doubles
      // Just below a power of ten, where the 16th digit is 4: the nines stay.
      {0.99999999999999944, "0.999999999999999"},
      {9.9999999999999947, "9.99999999999999"},
      {-9999.9999999999945, "-9999.99999999999"},
      {0.99999999999999956, "1"},  // its 16th digit is 5
      {-1.6606915073615898e-310, "-1.66069150736159E-310"},  // fewer digits of its own than 15
  };
  for (const Case& c : cases) EXPECT_EQ(U8(RealToText(c.value)), c.text) << c.value;
}

// The digits of x rounded half up at the 15th significant digit, taken from
// 60 exact digits: the plain definition, for comparing with the fast writer.
std::string Reference15(double x) {
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 60);
  std::string s(buf, r.ptr);
  size_t e = s.find('e');
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  int exp10 = std::stoi(s.substr(e + 1));
  std::string kept = digits.substr(0, 15);
  if (digits[15] >= '5') {
    int k = 14;
    while (k >= 0 && kept[k] == '9') kept[k--] = '0';
    if (k < 0) {
      kept = "1" + kept.substr(0, 14);
      ++exp10;
    } else {
      ++kept[k];
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  return (x < 0 ? "-" : "") + kept + "e" + std::to_string(exp10);
}

// The digits and exponent of a text RealToText wrote, in the same form.
std::string Digits(const std::string& text) {
  double v = std::stod(text);
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string s(buf, r.ptr);
  size_t e = s.find('e');
  std::string digits = (v < 0 ? s.substr(1, 1) + s.substr(3, e - 3) : s.substr(0, 1) + s.substr(2, e - 2));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return (v < 0 ? "-" : "") + digits + "e" + std::to_string(std::stoi(s.substr(e + 1)));
}

TEST(RealToText, AgreesWithExactRoundingOnRandomValues) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 50000; ++i) {
    double x = mantissa(rng) * std::pow(10.0, exponent(rng));
    if (i % 3 == 0) x = std::round(x * 1e6) / 1e6;  // short decimals, the common case
    if (i % 5 == 0) x = static_cast<double>(rng() >> 11) * 1000 + 5;  // 16 to 19 digit integers
    if (x == 0) continue;
    std::string text = U8(RealToText(x));
    ASSERT_EQ(Digits(text), Reference15(x)) << text;
  }
}

// The writer takes a quick way for numbers of at most 15 significant digits;
// the doubles right beside such numbers, and beside the ties of 15-digit
// rounding, must come out as the exact rounding says.
TEST(RealToText, AgreesWithExactRoundingBesideShortDecimalsAndTies) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 20000; ++i) {
    const int k = static_cast<int>(rng() % 23);
    const double scale = std::pow(10.0, k);
    const uint64_t m = i % 2 ? rng() % 100000000 : rng() % 1000000000000000ull;
    const uint64_t m15 = 100000000000000ull + rng() % 900000000000000ull;
    const double around[] = {static_cast<double>(m) / scale, (static_cast<double>(m) + 0.5) / scale,
                             (static_cast<double>(m15) + 0.5) * std::pow(10.0, static_cast<int>(rng() % 30) - 15)};
    for (double x : around) {
      for (int step = -3; step <= 3; ++step) {
        double y = x;
        for (int s = 0; s < std::abs(step); ++s) y = std::nextafter(y, step < 0 ? 0.0 : 1e300);
        if (y == 0 || !std::isfinite(y)) continue;
        const std::string text = U8(RealToText(y));
        ASSERT_EQ(Digits(text), Reference15(y)) << text;
      }
    }
  }
}

// Fifteen nines followed by a digit from 0 to 9 at every scale: each must
// round up to the next power of ten exactly when that digit is 5 or more.
TEST(RealToText, AgreesWithExactRoundingJustBelowPowersOfTen) {
  for (int e = -25; e <= 25; ++e) {
    const double power = std::pow(10.0, e);
    double y = std::nextafter(power * (1 - 1e-14), 0.0);
    while (y < power) {
      const std::string text = U8(RealToText(y));
      ASSERT_EQ(Digits(text), Reference15(y)) << text;
      y = std::nextafter(y, 1e300);
    }
  }
}

TEST(TextToReal, ReadsTheWholeTextOrGivesZero) {
  struct Case {
    const char16_t* text;
    double value;
  } cases[] = {
      {u"1.5", 1.5},   {u"-.5", -0.5}, {u"1e3", 1000}, {u"1E-2", 0.01}, {u" 2", 2},     {u"  +7.", 7},
      {u"2 ", 0},      {u"1,5", 0},    {u"1e", 0},     {u"abc", 0},     {u"", 0},       {u".", 0},
      {u"1.2.3", 0},   {u"\uFF11", 0}, {u"- 1", 0},    {u"1e-400", 0},  {u"1e400", 0},  {u"0.1", 0.1},
      {u"-0", 0},      {u"5.", 5},     {u".5e1", 5},   {u"1E+2", 100},  {u"\t1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToReal(c.text), c.value) << U8(c.text);
}

TEST(TextToReal, ReadsBackEveryTextRealToTextWrites) {
  const double values[] = {0.1,  1.0 / 3.0, -12345.678901234, 6.02214076e23, 1e-5, 4.9e-324, 123456789012345.0,
                           1.7976931348623157e308, -1.797693134862315e308};
  for (double v : values) {
    String t = RealToText(v);
    EXPECT_EQ(RealToText(TextToReal(t)), t);
  }
}

// Plain decimals of up to 19 digits take a quick way on the file's bytes and
// on texts alike; each must give the very double of the full conversion
// (numbers::ReadReal takes no quick way), ties rounded to even.
void ExpectSameAsFullConversion(const std::string& text) {
  const std::u16string units(text.begin(), text.end());
  const std::optional<double> exact = numbers::ReadReal(units);
  ASSERT_TRUE(exact.has_value()) << text;
  const double fromBytes = numbers::ParseReal(std::string_view(text));
  const double fromUnits = numbers::ParseReal(std::u16string_view(units));
  ASSERT_EQ(std::memcmp(&fromBytes, &*exact, sizeof(double)), 0) << text;
  ASSERT_EQ(std::memcmp(&fromUnits, &*exact, sizeof(double)), 0) << text;
  double scanned = 0;
  const char* const end = text.data() + text.size();
  if (const char* stop = numbers::ScanPlainReal(text.data(), end, scanned)) {
    ASSERT_EQ(stop, end) << text;
    ASSERT_EQ(std::memcmp(&scanned, &*exact, sizeof(double)), 0) << text;
  }
}

TEST(TextToReal, ReadsLongPlainDecimalsExactly) {
  std::mt19937_64 rng(31);
  // 15 to 19 digits with the point anywhere, as the host prints computed values.
  for (int i = 0; i < 200000; ++i) {
    const int digits = 15 + static_cast<int>(rng() % 5);
    std::string d;
    for (int k = 0; k < digits; ++k) d += static_cast<char>('0' + rng() % 10);
    const size_t point = rng() % (d.size() + 1);
    ExpectSameAsFullConversion((i % 2 ? "-" : "") + d.substr(0, point) + "." + d.substr(point));
  }
  // Exactly half way between two doubles: an odd multiple of half a unit in
  // the last place, written out in full (at most four fraction digits).
  for (int i = 0; i < 50000; ++i) {
    const uint64_t odd = (rng() >> 10) | 1;  // 54 bits
    const int halvings = static_cast<int>(rng() % 5);
    uint64_t m = odd;
    bool fits = true;
    for (int k = 0; k < halvings && fits; ++k) fits = m <= UINT64_MAX / 5, m *= 5;
    if (!fits) continue;
    std::string t = std::to_string(m);
    while (static_cast<int>(t.size()) <= halvings) t.insert(t.begin(), '0');
    t.insert(t.end() - halvings, '.');
    ExpectSameAsFullConversion(t);
  }
  // Just beside ties and beside the largest 19-digit mantissas.
  const char* const edges[] = {"9007199254740993", "9007199254740993.0", "900719925474099.3", "9007199254740992.5",
                               "18446744073709551615", "9999999999999999999", "999999999999999999.9",
                               ".9999999999999999999", "0.000000000000000001", "1844674407370955161.5",
                               "4503599627370496.5", "4503599627370497.5", "0.1000000000000000055511151231257827",
                               "1797693134862315.7", "2.2250738585072014", "4.9406564584124654"};
  for (const char* t : edges) ExpectSameAsFullConversion(t);
}

TEST(TextToInt, AcceptsDecimalAndHexadecimalForms) {
  struct Case {
    const char16_t* text;
    int32_t value;
  } cases[] = {
      {u"42", 42},           {u"  42", 42},           {u"42 ", 0},           {u"-7", -7},
      {u"+7", 7},            {u"$A", 10},             {u"$a", 10},           {u"$", 0},
      {u"0x1f", 31},         {u"x10", 16},            {u"X10", 16},          {u"0X10", 16},
      {u"$FFFFFFFF", -1},    {u"$100000000", 0},      {u"2147483647", 2147483647},
      {u"2147483648", 0},    {u"-2147483648", INT32_MIN},                    {u"-2147483649", 0},
      {u"1.5", 0},           {u"", 0},                {u"-", 0},             {u"$G", 0},
      {u"007", 7},           {u"\uFF11", 0},          {u"-$A", -10},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << U8(c.text);
  EXPECT_EQ(U8(IntToText(-2147483647 - 1)), "-2147483648");
  EXPECT_EQ(U8(IntToText(0)), "0");
}

TEST(TextToBool, KnowsTheTenTrueWords) {
  for (const char16_t* t : {u"t", u"Tr", u"tRuE", u"TRUE", u"ON", u"on", u"1", u"\uFF11", u"\u25CB", u"\u771F",
                            u"\u6B63"})
    EXPECT_TRUE(TextToBool(t)) << U8(t);
  for (const char16_t* t : {u"", u"0", u"TRUE ", u" TRUE", u"yes", u"TRUEX", u"On1", u"2", u" 1",
                            u"\uFF54\uFF52\uFF55\uFF45"})
    EXPECT_FALSE(TextToBool(t)) << U8(t);
  EXPECT_EQ(BoolToText(true), u"1");
  EXPECT_EQ(BoolToText(false), u"0");
}

}  // namespace
