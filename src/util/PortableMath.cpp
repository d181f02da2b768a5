#include "util/PortableMath.h"

#include <cmath>

namespace portable {
namespace {

// pi / 2 in three parts; the first two have 33 significant bits, so k times
// either is exact for |k| < 2^20.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi / 2 and pi as the nearest double and what is left over.
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kHalfPiLow = 0x1.1a62633145c07p-54;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kPiLow = 0x1.1a62633145c07p-53;

// sin r and cos r for |r| <= pi / 4, from their Taylor series (the first
// term left out is below 1e-19 there).
double SinNearZero(double r) {
  const double z = r * r;
  constexpr double c3 = -1.0 / 6, c5 = 1.0 / 120, c7 = -1.0 / 5040, c9 = 1.0 / 362880,
                   c11 = -1.0 / 39916800, c13 = 1.0 / 6227020800, c15 = -1.0 / 1307674368000,
                   c17 = 1.0 / 355687428096000, c19 = -1.0 / 121645100408832000;
  return r + r * z * (c3 + z * (c5 + z * (c7 + z * (c9 + z * (c11 + z * (c13 + z * (c15 + z * (c17 + z * c19))))))));
}

double CosNearZero(double r) {
  const double z = r * r;
  constexpr double c4 = 1.0 / 24, c6 = -1.0 / 720, c8 = 1.0 / 40320, c10 = -1.0 / 3628800,
                   c12 = 1.0 / 479001600, c14 = -1.0 / 87178291200, c16 = 1.0 / 20922789888000,
                   c18 = -1.0 / 6402373705728000, c20 = 1.0 / 2432902008176640000;
  const double rest = z * z * (c4 + z * (c6 + z * (c8 + z * (c10 + z * (c12 + z * (c14 + z * (c16 + z * (c18 + z * c20))))))));
  // 1 - z/2 first in the larger part keeps the rounding error below an ulp.
  const double half = 0.5 * z;
  const double w = 1 - half;
  return w + (((1 - w) - half) + rest);
}

// x = r + quadrant * pi / 2 with |r| <= pi / 4 (a hair more far out).
struct QuarterTurns {
  double r;
  int quadrant;
};

QuarterTurns ReduceToQuarterTurn(double x) {
  const double k = std::round(x * kTwoOverPi);
  const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  return {r, static_cast<int>(static_cast<long long>(std::fmod(k, 4.0)) & 3)};
}

// atan t for 0 <= t <= 1: about the nearest of 0, 1/4, 1/2, 3/4 and 1, whose
// angles are stored in two parts, then a series in |u| <= 1/8.
double AtanOfUnit(double t) {
  static constexpr double kHigh[5] = {0, 0x1.f5b75f92c80ddp-3, 0x1.dac670561bb4fp-2,
                                      0x1.4978fa3269ee1p-1, 0x1.921fb54442d18p-1};
  static constexpr double kLow[5] = {0, 0x1.8ab6e3cf7afbdp-57, 0x1.a2b7f222f65e2p-56,
                                     0x1.2419a87f2a458p-56, 0x1.1a62633145c07p-55};
  const int i = static_cast<int>(std::round(t * 4));
  const double c = i / 4.0;
  const double u = (t - c) / (1 + t * c);
  const double z = u * u;
  constexpr double a3 = -1.0 / 3, a5 = 1.0 / 5, a7 = -1.0 / 7, a9 = 1.0 / 9, a11 = -1.0 / 11,
                   a13 = 1.0 / 13, a15 = -1.0 / 15, a17 = 1.0 / 17, a19 = -1.0 / 19, a21 = 1.0 / 21;
  const double series =
      u + u * z * (a3 + z * (a5 + z * (a7 + z * (a9 + z * (a11 + z * (a13 + z * (a15 + z * (a17 + z * (a19 + z * a21)))))))));
  return kHigh[i] + (kLow[i] + series);
}

}  // namespace

double Hypot(double x, double y) {
  x = std::fabs(x);
  y = std::fabs(y);
  if (std::isinf(x) || std::isinf(y)) return INFINITY;
  const double big = x > y ? x : y;
  if (big == 0 || std::isnan(big)) return x + y;
  // Scaling by a power of two is exact; it is needed only far from 1.
  if (big > 0x1p500 || big < 0x1p-500) {
    const double scale = big > 1 ? 0x1p-600 : 0x1p600;
    const double a = x * scale, b = y * scale;
    return std::sqrt(a * a + b * b) / scale;
  }
  return std::sqrt(x * x + y * y);
}

double Sin(double x) {
  if (!std::isfinite(x)) return x - x;
  const QuarterTurns q = ReduceToQuarterTurn(x);
  switch (q.quadrant) {
    case 0: return SinNearZero(q.r);
    case 1: return CosNearZero(q.r);
    case 2: return -SinNearZero(q.r);
    default: return -CosNearZero(q.r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return x - x;
  const QuarterTurns q = ReduceToQuarterTurn(x);
  switch (q.quadrant) {
    case 0: return CosNearZero(q.r);
    case 1: return -SinNearZero(q.r);
    case 2: return -CosNearZero(q.r);
    default: return SinNearZero(q.r);
  }
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (std::isinf(x) || std::isinf(y)) {
    if (std::isinf(x) && std::isinf(y)) return std::copysign(x > 0 ? kHalfPi / 2 : 3 * kHalfPi / 2, y);
    if (std::isinf(y)) return std::copysign(kHalfPi, y);
    return std::copysign(x > 0 ? 0.0 : kPi, y);
  }
  if (y == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
  if (x == 0) return std::copysign(kHalfPi, y);
  const double ax = std::fabs(x), ay = std::fabs(y);
  double a = ay <= ax ? AtanOfUnit(ay / ax) : (kHalfPi - AtanOfUnit(ax / ay)) + kHalfPiLow;
  if (x < 0) a = (kPi - a) + kPiLow;
  return std::copysign(a, y);
}

double Acos(double x) {
  if (!(std::fabs(x) <= 1)) return NAN;
  return Atan2(std::sqrt((1 - x) * (1 + x)), x);
}

}  // namespace portable
