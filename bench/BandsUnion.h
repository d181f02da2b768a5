// The union of a network's bands alone, by a general polygon clipper, as a
// yardstick for the walls' whole construction: what merely outlining the
// bands costs, without junctions, walls, stop lines or fills. Each band is
// the polygon between the centre line's offsets at d1 and d2 (an arc's and a
// circle's in chords at most 0.01 mm from the curve), in micrometres, since
// the clipper works on integers. Built only where the clipper's development
// package is installed (KORVEL_BENCH_CLIPPER); never part of the tool.
#pragma once

#include <vector>

#include "app/walls/Network.h"

#ifdef KORVEL_BENCH_CLIPPER
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#endif

namespace bench {

#ifdef KORVEL_BENCH_CLIPPER

inline constexpr bool kHaveClipper = true;

namespace bands {

inline constexpr double kUnitsPerMm = 1000;
inline constexpr double kChordFlatness = 0.01;

inline ClipperLib::IntPoint Units(walls::Pt p) {
  return {static_cast<ClipperLib::cInt>(std::llround(p.x * kUnitsPerMm)),
          static_cast<ClipperLib::cInt>(std::llround(p.y * kUnitsPerMm))};
}

// Points of the arc of radius r about c from `start` over `sweep`, both
// ends included, its chords no further than the flatness from it.
inline void AddArc(ClipperLib::Path& path, walls::Pt c, double r, double start, double sweep) {
  if (r <= 0) {
    path.push_back(Units(c));
    return;
  }
  const double step = 2 * std::acos(std::max(0.0, 1 - kChordFlatness / r));
  const int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / std::max(step, 1e-9))));
  for (int i = 0; i <= n; ++i) path.push_back(Units(c + walls::Polar(start + sweep * i / n) * r));
}

inline void AddCounterClockwise(ClipperLib::Paths& out, ClipperLib::Path path, bool counterClockwise = true) {
  if (ClipperLib::Orientation(path) != counterClockwise) ClipperLib::ReversePath(path);
  out.push_back(std::move(path));
}

// The band of one centre line as counter-clockwise outlines (a circle's
// ring adds its hole clockwise); nothing for a single line.
inline void AddBand(ClipperLib::Paths& out, const walls::CentreLine& c, const walls::WallSetting& k) {
  using walls::Pt;
  if (k.d1 == k.d2) return;
  if (c.kind == walls::CentreLine::Kind::Line) {
    const double len = walls::Dist(c.a, c.b);
    if (len <= 0) return;
    const Pt n = walls::LeftOf((c.b - c.a) * (1 / len));
    AddCounterClockwise(out, {Units(c.a + n * k.d1), Units(c.b + n * k.d1), Units(c.b + n * k.d2),
                              Units(c.a + n * k.d2)});
    return;
  }
  // Offsets to the left of a counter-clockwise curve lie towards its centre.
  const double outer = c.r - std::min(k.d1, k.d2), inner = std::max(0.0, c.r - std::max(k.d1, k.d2));
  if (outer <= 0) return;
  if (c.kind == walls::CentreLine::Kind::Circle) {
    ClipperLib::Path rim;
    AddArc(rim, c.c, outer, 0, walls::kTurn);
    rim.pop_back();
    AddCounterClockwise(out, rim);
    if (inner > 0) {
      ClipperLib::Path hole;
      AddArc(hole, c.c, inner, 0, walls::kTurn);
      hole.pop_back();
      AddCounterClockwise(out, hole, false);
    }
    return;
  }
  ClipperLib::Path piece;
  AddArc(piece, c.c, outer, c.start, c.sweep);
  AddArc(piece, c.c, inner, c.start + c.sweep, -c.sweep);
  AddCounterClockwise(out, piece);
}

}  // namespace bands

// The outlines of the union of every band, as the clipper gives them.
inline size_t UnionOfBands(const std::vector<walls::CentreLine>& lines, const std::vector<walls::WallSetting>& kinds) {
  ClipperLib::Paths bandPaths;
  for (const walls::CentreLine& c : lines)
    if (c.setting >= 0 && static_cast<size_t>(c.setting) < kinds.size())
      bands::AddBand(bandPaths, c, kinds[static_cast<size_t>(c.setting)]);
  ClipperLib::Clipper clipper;
  clipper.AddPaths(bandPaths, ClipperLib::ptSubject, true);
  ClipperLib::Paths outline;
  clipper.Execute(ClipperLib::ctUnion, outline, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return outline.size();
}

#else

inline constexpr bool kHaveClipper = false;

inline size_t UnionOfBands(const std::vector<walls::CentreLine>&, const std::vector<walls::WallSetting>&) {
  return 0;
}

#endif

}  // namespace bench
