#include "app/walls/Geometry.h"

#include <algorithm>

namespace walls {

namespace {

int LineLine(const Carrier& a, const Carrier& b, Pt out[2]) {
  const double den = Cross(a.u, b.u);
  if (den == 0) return 0;
  out[0] = a.p + a.u * (Cross(b.p - a.p, b.u) / den);
  return 1;
}

// A line that misses the circle, or cuts into it, by less than a hair
// touches it: the foot of the perpendicular is then the one point. (Two
// crossings worked out from so shallow a cut would stand apart by the
// square root of the rounding, far more than the meeting distance.)
int LineCircle(const Carrier& line, const Carrier& circle, Pt out[2]) {
  const Pt foot = line.p + line.u * Dot(circle.c - line.p, line.u);
  const double h = Dist(circle.c, foot);
  if (std::fabs(h - circle.r) <= tol::kTouch * std::max(1.0, circle.r)) {
    out[0] = foot;
    return 1;
  }
  const double disc = (circle.r - h) * (circle.r + h);
  if (disc <= 0) return 0;
  const double half = std::sqrt(disc);
  out[0] = foot - line.u * half;
  out[1] = foot + line.u * half;
  return 2;
}

int CircleCircle(const Carrier& a, const Carrier& b, Pt out[2]) {
  const Pt v = b.c - a.c;
  const double d = Norm(v);
  if (d == 0) return 0;
  const double scale = std::max({1.0, a.r, b.r}), touch = tol::kTouch * scale;
  if (d > a.r + b.r + touch || d < std::fabs(a.r - b.r) - touch) return 0;
  const double along = (d * d + a.r * a.r - b.r * b.r) / (2 * d);
  const Pt u = v * (1 / d);
  const Pt base = a.c + u * along;
  const double h2 = a.r * a.r - along * along;
  // Touching from outside or inside within a hair: one point, as above.
  if (h2 <= 0 || std::fabs(d - (a.r + b.r)) <= touch || std::fabs(d - std::fabs(a.r - b.r)) <= touch) {
    out[0] = base;
    return 1;
  }
  const double h = std::sqrt(h2);
  out[0] = base + LeftOf(u) * h;
  out[1] = base - LeftOf(u) * h;
  return 2;
}

}  // namespace

int Intersect(const Carrier& a, const Carrier& b, Pt out[2]) {
  if (!a.circle && !b.circle) return LineLine(a, b, out);
  if (!a.circle) return LineCircle(a, b, out);
  if (!b.circle) return LineCircle(b, a, out);
  return CircleCircle(a, b, out);
}

int IntersectNear(Carrier a, Carrier b, Pt origin, Pt out[2]) {
  a.p = a.p - origin, a.c = a.c - origin;
  b.p = b.p - origin, b.c = b.c - origin;
  const int n = Intersect(a, b, out);
  for (int k = 0; k < n; ++k) out[k] = out[k] + origin;
  return n;
}

}  // namespace walls
