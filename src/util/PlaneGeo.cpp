/*
 * Rotates points, measures distances and turns vectors into angles. Sine, cosine and arctangent
 * come from portable instead of the C library, so that results do not vary with the platform.
 * VecAngleDeg builds on VecAngleRad, which uses SameReal to settle angles close to zero.
 */
#include "util/PlaneGeo.h"

#include <cmath>

#include "util/PortableMath.h"

namespace {
// Not pi/180 and not 2*pi: the host's own values, which outputs depend on.
const double kDegree = 3.14159265358979 / 180.0;
const double kFullTurn = 6.28318530717958;
const double kVectorTolerance = 1e-14;
const double kEqualTolerance = 1e-10;
}  // namespace

void SwapReal(double& a, double& b) {
  double t = a;
  a = b;
  b = t;
}

// The inputs are copies, so outX and outY may be the very variables passed as px and py.
void RotatePoint(double px, double py, double cx, double cy, double ang, double& outX, double& outY) {
  double g = ang * kDegree;
  double c = portable::Cos(g);
  double s = portable::Sin(g);
  outX = cx + c * (px - cx) - s * (py - cy);
  outY = cy + s * (px - cx) + c * (py - cy);
}

double VecAngleRad(double dx, double dy) {
  if (std::fabs(dx) < kVectorTolerance && std::fabs(dy) < kVectorTolerance) return 0.0;
  double r = portable::Atan2(dy, dx);
  // Snapping comes before the wrap: an angle of -1e-12 becomes 0 here and not almost a full turn.
  if (SameReal(r, 0.0)) return 0.0;
  if (r < 0.0) return r + kFullTurn;
  return r;
}

double VecAngleDeg(double dx, double dy) { return VecAngleRad(dx, dy) / kDegree; }

double PointDist(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1;
  double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

bool SameReal(double a, double b) { return std::fabs(a - b) <= kEqualTolerance; }
