// Every same-point and zero test of the library, named by what it compares.
//
// The entity commands (S_) and the builders (A_) refuse degenerate geometry at
// 1e-10, but not alike: the commands compare in extended precision against a
// hair below 1e-10 and say when a command is written; the builders compare in
// plain doubles against 1e-10 and say when an entity is refused. So a radius
// of exactly 1e-10 is sent, yet not built. The shared rules of EntityRules.h
// take one of the two as a parameter. The reader reduces solids at 1e-12.
#pragma once

#include <cfloat>
#include <cmath>

namespace exchange {

// An extended value a hair below the double nearest to 1e-10, so a double of
// exactly 1e-10 lies above it. Where long double is only a double, the double
// just below 1e-10 stands in and keeps that property.
#if LDBL_MANT_DIG > DBL_MANT_DIG
inline constexpr long double kEps = 1e-10L;
#else
inline constexpr long double kEps = 0x1.b7cdfd9d7bdbap-34;
#endif
static_assert(kEps < static_cast<long double>(1e-10), "the tolerance must lie below the double 1e-10");

struct CommandTolerance {
  // Two points are the same when both differences lie strictly below eps.
  static bool SamePoint(double x1, double y1, double x2, double y2) {
    const long double dx = static_cast<long double>(x2) - x1;
    const long double dy = static_cast<long double>(y2) - y1;
    return std::fabs(dx) < kEps && std::fabs(dy) < kEps;
  }
  // A radius counts when it lies above eps.
  static bool RadiusGiven(double r) { return static_cast<long double>(r) > kEps; }
  // The largest radius that does not count, as a double: a radius counts
  // exactly when it lies above this.
  static double LargestRefusedRadius() {
    double r = static_cast<double>(kEps);
    while (RadiusGiven(r)) r = std::nextafter(r, 0.0);
    return r;
  }
  // A shape value, or a component of a text's direction, counts when its size lies above eps.
  static bool ValueGiven(double v) { return std::fabs(static_cast<long double>(v)) > kEps; }
  // A mark's scale factor is zero at a size of eps and below.
  static bool IsZero(double v) { return std::fabs(static_cast<long double>(v)) <= kEps; }
  // A text's or dimension text's direction counts when either component does.
  static bool DirectionGiven(double x, double y) { return ValueGiven(x) || ValueGiven(y); }
  // The second radius of a ring lies more than eps inside the first.
  static bool InnerRadiusInside(double ri, double r) {
    return static_cast<long double>(ri) < static_cast<long double>(r) - kEps;
  }
};

struct BuilderTolerance {
  static constexpr double kTol = 1e-10;
  // Two points are the same when both differences lie strictly below 1e-10.
  static bool SamePoint(double x1, double y1, double x2, double y2) {
    return std::fabs(x2 - x1) < kTol && std::fabs(y2 - y1) < kTol;
  }
  // A radius is refused at 1e-10 and below.
  static bool RadiusGiven(double r) { return !(r <= kTol); }
  // A shape value, direction component or mark factor is zero at a size of 1e-10 and below.
  static bool IsZero(double v) { return std::fabs(v) <= kTol; }
  static bool ValueGiven(double v) { return !IsZero(v); }
  // A text's or dimension text's direction is refused when both components are zero.
  static bool DirectionGiven(double x, double y) { return !(!ValueGiven(x) && !ValueGiven(y)); }
  // A ring is refused when its second radius comes within 1e-10 of the first, or beyond.
  static bool InnerRadiusInside(double ri, double r) { return !(ri >= r - kTol); }
};

// The reader's reduction of a solid: two corners meet when both differences
// are at most 1e-12.
inline bool SolidCornersMeet(double px, double py, double qx, double qy) {
  return std::fabs(px - qx) <= 1e-12 && std::fabs(py - qy) <= 1e-12;
}

}  // namespace exchange
