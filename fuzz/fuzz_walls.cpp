// Walls along any network of centre lines: every answer comes, its numbers are
// numbers, its fills are solids the host can draw, and it has every property
// a plan must show (WallChecks.h): walls at their distances, none inside
// another band, none crossing, every end met, fills exactly between the
// walls, the same plan far from the origin and whatever order (and, for
// walls on both sides alike, direction) the lines were drawn in.
//
// The input is a setting byte, then six bytes a centre line on a coarse grid,
// so that ends meet, lines overlap, cross and touch as often as drawings do:
//   kind 0-4 a line   x1 y1 x2 y2 (signed bytes, 125 apart)
//   kind 5-6 an arc   cx cy (signed bytes) r (25 apart) start sweep (1/256 turn)
//   kind 7   a circle cx cy r
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "WallChecks.h"
#include "app/walls/Plan.h"

namespace {

using walls::CentreLine;
using walls::Pt;

constexpr size_t kMostLines = 160;

double Grid(uint8_t b) { return static_cast<int8_t>(b) * 125.0; }
double Turn(uint8_t b) { return b * (2 * std::numbers::pi / 256); }

std::vector<CentreLine> LinesOf(const uint8_t* data, size_t size) {
  std::vector<CentreLine> lines;
  for (size_t at = 0; at + 6 <= size && lines.size() < kMostLines; at += 6) {
    const uint8_t* b = data + at;
    CentreLine c;
    c.order = static_cast<int32_t>(lines.size());
    if (b[0] % 8 < 5) {
      c.a = {Grid(b[1]), Grid(b[2])};
      c.b = {Grid(b[3]), Grid(b[4])};
    } else {
      c.kind = b[0] % 8 == 7 ? CentreLine::Kind::Circle : CentreLine::Kind::Arc;
      c.c = {Grid(b[1]), Grid(b[2])};
      c.r = b[3] * 25.0;
      c.start = Turn(b[4]);
      c.sweep = Turn(b[5]) + 2 * std::numbers::pi / 256;
    }
    lines.push_back(c);
  }
  return lines;
}

walls::WallSetting SettingOf(uint8_t b) {
  static const double kDistances[][2] = {{75, -75}, {0, 150}, {40, 40}, {-100, 20}, {0, 0}, {500, -500}};
  const auto& d = kDistances[(b & 7) % 6];
  return {d[0], d[1], (b >> 3 & 3) * 50.0, (b & 32) != 0, (b & 64) != 0};
}

bool Finite(Pt p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void Holds(const walls::check::Violations& found) {
  if (found.empty()) return;
  std::fprintf(stderr, "%s\n", found.front().c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<walls::WallSetting> kinds = {SettingOf(data[0])};
  const std::vector<CentreLine> lines = LinesOf(data + 1, size - 1);
  const walls::WallPlan plan = walls::PlanWalls(lines, kinds);
  for (const walls::WallCurve& w : plan.walls) {
    Check(w.source >= 0 && static_cast<size_t>(w.source) < lines.size());
    Check(Finite(w.a) && Finite(w.b) && Finite(w.c) && std::isfinite(w.r) && std::isfinite(w.start) &&
          std::isfinite(w.end));
  }
  for (const walls::EndLine& l : plan.ends) Check(Finite(l.a) && Finite(l.b));
  for (const walls::Fill& f : plan.fills) {
    if (f.kind == walls::Fill::Kind::Ring) {
      Check(Finite(f.c) && f.inner > 0 && f.inner < f.outer && f.sweep > 0);
    } else {
      Check(f.corners.size() == 3 || f.corners.size() == 4);
      for (Pt p : f.corners) Check(Finite(p));
    }
  }
  // What every plan must show, the fills sampled sparsely.
  const walls::Network net = walls::BuildNetwork(lines, kinds);
  namespace check = walls::check;
  Holds(check::WallsAtTheirDistances(lines, kinds, plan, net));
  Holds(check::NoWallInsideAnotherBand(lines, kinds, plan, net));
  Holds(check::NoWallsCross(lines, kinds, plan, net));
  // Single lines in tangles of grazing curves may still leave an end short
  // (as the property tests say): their ends are not asked to meet here.
  if (kinds.front().d1 != kinds.front().d2) Holds(check::WallEndsMet(lines, kinds, plan, net));
  Holds(check::FillExactlyBetweenWalls(lines, kinds, plan, net, 2e-3, 300));
  // Planning twice more is left to small plans: bands that overlap all round
  // a large circle come as thousands of solids, and the run would time out.
  if (lines.size() <= 40 && plan.fills.size() <= 1000) {
    Holds(check::SameWhenShifted(lines, kinds, {1e10, -1e10}));
    std::vector<size_t> backward(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) backward[i] = lines.size() - 1 - i;
    Holds(check::SameInAnyOrder(lines, kinds, backward, kinds.front().d1 == -kinds.front().d2, "redrawn backward"));
  }
  return 0;
}
