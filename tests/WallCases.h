// Centre lines written briefly, and a table of small networks that between
// them hold every kind of corner, junction, overlap and curve.
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/walls/Network.h"

namespace walls::cases {

inline constexpr double kDeg = std::numbers::pi / 180;

inline CentreLine L(double x1, double y1, double x2, double y2) {
  CentreLine c;
  c.a = {x1, y1};
  c.b = {x2, y2};
  return c;
}
// Takes degrees and stores radians, with the end kept as a sweep from the start. A(0, 1000, 1000,
// 270, 360) runs counter-clockwise by a quarter turn from (0, 0) to (1000, 1000).
inline CentreLine A(double cx, double cy, double r, double fromDeg, double toDeg) {
  CentreLine c;
  c.kind = CentreLine::Kind::Arc;
  c.c = {cx, cy};
  c.r = r;
  c.start = fromDeg * kDeg;
  c.sweep = (toDeg - fromDeg) * kDeg;
  return c;
}
inline CentreLine C(double cx, double cy, double r) {
  CentreLine c;
  c.kind = CentreLine::Kind::Circle;
  c.c = {cx, cy};
  c.r = r;
  return c;
}
// The lines in drawing order as listed.
inline std::vector<CentreLine> Ordered(std::vector<CentreLine> lines) {
  for (size_t i = 0; i < lines.size(); ++i) lines[i].order = static_cast<int32_t>(i);
  return lines;
}

// A line from the origin at an angle, of a length.
inline CentreLine Ray(double deg, double len) {
  return L(0, 0, len * std::cos(deg * kDeg), len * std::sin(deg * kDeg));
}

struct Case {
  std::string name;
  std::vector<CentreLine> lines;
};

// The order fields are not set here; Ordered numbers a case's lines where drawing order matters.
inline std::vector<Case> Cases() {
  std::vector<Case> cases;
  // The first line runs into the origin and the ray leaves it, so deg is the angle between the two
  // arms: 30 is the sharpest corner, 170 almost straight.
  for (double deg : {30.0, 60.0, 90.0, 120.0, 150.0, 170.0})
    cases.push_back({"corner " + std::to_string(static_cast<int>(deg)), {L(1000, 0, 0, 0), Ray(deg, 1000)}});
  cases.push_back({"T", {L(-1000, 0, 1000, 0), L(0, 0, 0, 1000)}});
  cases.push_back({"oblique T", {L(-1000, 0, 1000, 0), Ray(60, 1000)}});
  // The same shape as a T, but three ends share the origin and no line runs through it.
  cases.push_back({"T of three ends", {L(-1000, 0, 0, 0), L(0, 0, 1000, 0), L(0, 0, 0, -800)}});
  cases.push_back({"X", {L(-1000, 0, 1000, 0), L(0, -1000, 0, 1000)}});
  cases.push_back({"oblique X", {L(-1000, 0, 1000, 0), L(-500, -866, 500, 866)}});
  cases.push_back({"collinear", {L(0, 0, 1000, 0), L(1000, 0, 2500, 0)}});
  // All three lines cover the stretch from 500 to 700.
  cases.push_back({"overlapping", {L(0, 0, 1000, 0), L(500, 0, 2000, 0), L(300, 0, 700, 0)}});
  // At 270 degrees the arc starts at the origin heading along +x, just as the line arrives.
  cases.push_back({"tangent arc-line", {L(-1000, 0, 0, 0), A(0, 1000, 1000, 270, 360)}});
  // Both arcs end at (0, 1000), one running level and the other upright, so they meet at a right
  // angle.
  cases.push_back({"arc-arc corner", {A(0, 0, 1000, 0, 90), A(1000, 1000, 1000, 90, 180)}});
  // Here both arcs run level at (0, 1000) with their centres on opposite sides, so the curve bends
  // over without a corner.
  cases.push_back({"arc-arc tangent S", {A(0, 0, 1000, 0, 90), A(0, 2000, 1000, 180, 270)}});
  cases.push_back({"line across a circle", {C(0, 0, 1000), L(-2000, 0, 2000, 0)}});
  cases.push_back({"arc T", {A(0, 0, 1000, 0, 180), L(0, 1000, 0, 2500)}});
  cases.push_back({"rectangle", {L(0, 0, 3000, 0), L(3000, 0, 3000, 2000), L(3000, 2000, 0, 2000), L(0, 2000, 0, 0)}});
  // The line at y = 1500 runs on past the wall at x = 4000 and ends free at 5500. The arc is
  // centred on the corner (4000, 3000) but touches no other centre line, so both its ends are
  // free.
  cases.push_back({"floor plan",
                   {L(0, 0, 4000, 0), L(4000, 0, 4000, 3000), L(0, 0, 0, 3000), L(0, 3000, 4000, 3000),
                    L(2000, 0, 2000, 3000), L(0, 1500, 5500, 1500), A(4000, 3000, 1500, 0, 90)}});
  return cases;
}

}  // namespace walls::cases
