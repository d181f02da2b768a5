// The functions that make an answer the same file natively and on Windows:
// close to the C library's, exactly right at the special values, and the
// same bits on every build (the table of recorded bits fails where a
// compiler or runtime changes a single one).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

#include "util/PortableMath.h"

namespace {

// How many doubles lie between a and b (both finite, same sign or zero).
int64_t UlpsApart(double a, double b) {
  if (a == b) return 0;
  auto ordered = [](double x) {
    const auto bits = std::bit_cast<int64_t>(x);
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
  };
  const int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

constexpr int64_t kCloseUlps = 4;

TEST(PortableMath, StaysWithinAFewUlpsOfTheCLibrary) {
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> angle(-30.0, 30.0);
  std::uniform_real_distribution<double> exponent(-300.0, 300.0);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 200000; ++i) {
    const double a = angle(random);
    // Near a zero of sine or cosine the value is tiny and an absolute
    // error of an ulp of 1 is the most any reduction promises.
    EXPECT_NEAR(portable::Sin(a), std::sin(a), 2e-16) << a;
    EXPECT_NEAR(portable::Cos(a), std::cos(a), 2e-16) << a;
    if (std::fabs(std::sin(a)) > 0.01) {
      EXPECT_LE(UlpsApart(portable::Sin(a), std::sin(a)), kCloseUlps) << a;
    }
    if (std::fabs(std::cos(a)) > 0.01) {
      EXPECT_LE(UlpsApart(portable::Cos(a), std::cos(a)), kCloseUlps) << a;
    }

    const double y = unit(random) * std::pow(10.0, exponent(random) / 20);
    const double x = unit(random) * std::pow(10.0, exponent(random) / 20);
    EXPECT_LE(UlpsApart(portable::Atan2(y, x), std::atan2(y, x)), kCloseUlps) << y << ' ' << x;
    EXPECT_LE(UlpsApart(portable::Hypot(x, y), std::hypot(x, y)), 2) << x << ' ' << y;
    const double big = std::pow(10.0, exponent(random));
    const double other = big * unit(random);
    EXPECT_LE(UlpsApart(portable::Hypot(big, other), std::hypot(big, other)), 2) << big << ' ' << other;
    const double c = unit(random);
    EXPECT_LE(UlpsApart(portable::Acos(c), std::acos(c)), kCloseUlps) << c;
  }
}

TEST(PortableMath, GivesTheCLibrarysAnswersAtSpecialValues) {
  constexpr double pi = std::numbers::pi, inf = std::numeric_limits<double>::infinity();
  struct Case {
    double y, x, want;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.0},       {-0.0, 1.0, -0.0},     {0.0, -1.0, pi},        {-0.0, -1.0, -pi},
      {0.0, 0.0, 0.0},       {0.0, -0.0, pi},       {1.0, 0.0, pi / 2},     {-1.0, 0.0, -pi / 2},
      {1.0, 1.0, pi / 4},    {1.0, -1.0, 3 * pi / 4}, {inf, inf, pi / 4},   {-inf, -inf, -3 * pi / 4},
      {1.0, inf, 0.0},       {1.0, -inf, pi},       {inf, 1.0, pi / 2},
  };
  for (const Case& c : cases) {
    const double got = portable::Atan2(c.y, c.x);
    EXPECT_EQ(got, c.want) << c.y << ' ' << c.x;
    EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << c.y << ' ' << c.x;
  }
  EXPECT_EQ(portable::Sin(0.0), 0.0);
  EXPECT_EQ(portable::Cos(0.0), 1.0);
  EXPECT_EQ(portable::Cos(pi), -1.0);
  EXPECT_EQ(portable::Acos(1.0), 0.0);
  EXPECT_EQ(portable::Acos(-1.0), pi);
  EXPECT_TRUE(std::isnan(portable::Acos(1.5)));
  EXPECT_TRUE(std::isnan(portable::Sin(inf)));
  EXPECT_EQ(portable::Hypot(3, 4), 5);
  EXPECT_EQ(portable::Hypot(-inf, std::nan("")), inf);
  EXPECT_EQ(portable::Hypot(3e300, 4e300), 5e300);
  EXPECT_EQ(portable::Hypot(3e-310, 4e-310), 5e-310);
}

// Recorded from the native build; the Windows build must give the same bits.
TEST(PortableMath, GivesTheSameBitsOnEveryBuild) {
  struct SinCos {
    double angle;
    uint64_t sin, cos;
  };
  const SinCos sin_cos[] = {
      {0x1.999999999999ap-4, 0x3fb98eaecb8bcb2cu, 0x3fefd712f9a817c1u},
      {0x1.921fb54442d18p-1, 0x3fe6a09e667f3bccu, 0x3fe6a09e667f3bcdu},
      {0x1p+0, 0x3feaed548f090ceeu, 0x3fe14a280fb5068cu},
      {0x1.4p+1, 0x3fe326af0dcfcab0u, 0xbfe9a2f7ef858b7du},
      {-0x1.8p+1, 0xbfc210386db6d55bu, 0xbfefae04be85e5d2u},
      {0x1.4p+3, 0xbfe1689ef5f34f53u, 0xbfead9ac890c6b1fu},
      {0x1.edd2f1a9fbe77p+6, 0xbfe9b9dadc41aeb5u, 0xbfe307e5980a1559u},
      {-0x1.a36e2eb1c432dp-14, 0xbf1a36e2ea609cc8u, 0x3feffffffd50ce24u},
  };
  for (const SinCos& c : sin_cos) {
    EXPECT_EQ(std::bit_cast<uint64_t>(portable::Sin(c.angle)), c.sin) << c.angle;
    EXPECT_EQ(std::bit_cast<uint64_t>(portable::Cos(c.angle)), c.cos) << c.angle;
  }
  struct Angle {
    double y, x;
    uint64_t atan2;
  };
  const Angle angles[] = {
      {0x1p+0, 0x1.8p+1, 0x3fd4978fa3269ee1u},
      {-0x1p+1, -0x1.cp+2, 0xc006e8062854db5eu},
      {0x1.4f8b588e368f1p-17, 0x1p+0, 0x3ee4f8b588e06854u},
      {0x1.4p+2, 0x1.3333333333333p-2, 0x3ff82c841a9e7e2fu},
      {-0x1p+0, -0x1.12e0be826d695p-30, 0xbff921fb5488e549u},
      {0x1.1b33333333333p+5, 0x1.1b33333333333p+5, 0x3fe921fb54442d18u},
  };
  for (const Angle& a : angles) EXPECT_EQ(std::bit_cast<uint64_t>(portable::Atan2(a.y, a.x)), a.atan2) << a.y << ' ' << a.x;
  struct Cosine {
    double x;
    uint64_t acos;
  };
  const Cosine cosines[] = {
      {0x1.ffffde7210be9p-1, 0x3f572ba46065af15u},
      {0x1p-1, 0x3ff0c152382d7365u},
      {-0x1.3333333333333p-2, 0x3ffe0200bbc96ad9u},
  };
  for (const Cosine& c : cosines) EXPECT_EQ(std::bit_cast<uint64_t>(portable::Acos(c.x)), c.acos) << c.x;
  EXPECT_EQ(portable::Hypot(35.4, 35.4), 0x1.90815a16326f3p+5);
}

}  // namespace
