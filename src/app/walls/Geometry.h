// Points, curves and their intersections for the walls along centre lines.
// Angles are radians here; the answer's degrees are made only where a
// command is written.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "app/walls/Tolerance.h"
#include "util/PortableMath.h"

namespace walls {

struct Pt {
  double x = 0, y = 0;
};

inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator-(Pt a) { return {-a.x, -a.y}; }
inline Pt operator*(Pt a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
inline double Norm(Pt a) { return portable::Hypot(a.x, a.y); }
inline double Dist(Pt a, Pt b) { return Norm(b - a); }
inline Pt LeftOf(Pt u) { return {-u.y, u.x}; }
inline Pt Polar(double angle) { return {portable::Cos(angle), portable::Sin(angle)}; }
inline double AngleOf(Pt v) { return portable::Atan2(v.y, v.x); }

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTurn = 2 * std::numbers::pi;

using tol::kMeet;

// Twice the area a polygon encloses, counter-clockwise positive.
inline double TwiceArea(const std::vector<Pt>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
  return twice;
}

// An angle brought into [0, 2pi).
inline double Wrap(double a) {
  a = std::fmod(a, kTurn);
  if (a < 0) a += kTurn;
  return a >= kTurn ? 0.0 : a;
}

// The angle equal to `a` modulo a full turn that lies nearest to `near`.
inline double Unwrap(double a, double near) { return near + std::remainder(a - near, kTurn); }

// The carrier of a wall or centre piece: a whole straight line (a point on it
// and its unit direction) or a whole circle.
struct Carrier {
  bool circle = false;
  Pt p, u;       // straight: a point and the unit direction
  Pt c;          // circle: centre
  double r = 0;  // circle: radius
};

// Where two carriers cross: up to two points, written to out. Tangent
// carriers give their one touching point; parallel lines and concentric
// circles give none.
int Intersect(const Carrier& a, const Carrier& b, Pt out[2]);

// The same, worked out about `origin` (a point near where they cross), where
// the numbers are small, and given back where they lie.
int IntersectNear(Carrier a, Carrier b, Pt origin, Pt out[2]);

}  // namespace walls
