// The geometry tolerance of the entity commands: an extended value a hair below
// the double nearest to 1e-10, compared in extended precision, so a double
// argument of exactly 1e-10 lies above it. Where long double is only a double,
// the double just below 1e-10 stands in and keeps that property.
#pragma once

#include <cfloat>
#include <cmath>

namespace exchange {

#if LDBL_MANT_DIG > DBL_MANT_DIG
inline constexpr long double kEps = 1e-10L;
#else
inline constexpr long double kEps = 0x1.b7cdfd9d7bdbap-34;
#endif
static_assert(kEps < static_cast<long double>(1e-10), "the tolerance must lie below the double 1e-10");

// |v| <= eps: a radius, shape value or direction component that counts as zero.
inline bool IsZeroish(long double v) { return std::fabs(v) <= kEps; }

// Two points are the same when both differences lie strictly below eps.
inline bool SamePoint(double x1, double y1, double x2, double y2) {
  long double dx = static_cast<long double>(x2) - x1;
  long double dy = static_cast<long double>(y2) - y1;
  return std::fabs(dx) < kEps && std::fabs(dy) < kEps;
}

}  // namespace exchange
