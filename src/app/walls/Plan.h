// Walls along a whole network of centre lines: two offset curves per element
// (or one, when both distances are equal), joined at corners, T junctions and
// crossings, closed with stop lines at free ends, and the bands filled. The
// walls of banded elements are the outline of the union of their bands, so no
// wall runs inside another band and the fill is exactly what they enclose.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/walls/Fills.h"
#include "app/walls/Network.h"

namespace walls {

struct WallCurve {
  enum class Kind { Segment, Arc, Circle };
  Kind kind = Kind::Segment;
  int32_t source = 0;  // the centre line it runs along, as its index in the selection
  int32_t wall = 0;    // 0 at d1, 1 at d2
  Pt a, b;             // segment: from a to b
  Pt c;                // arc, circle: centre and radius
  double r = 0;
  double start = 0, end = 0;  // arc: counter-clockwise from start to end
};

struct Fill {
  enum class Kind { Polygon, Ring };
  Kind kind = Kind::Polygon;
  int32_t source = 0;                                 // the centre line whose fill colour it takes
  std::vector<Pt> corners;                            // polygon: three or four corners in order around it
  Pt c;                                               // ring: the band between two concentric arcs,
  double outer = 0, inner = 0, start = 0, sweep = 0;  // counter-clockwise from start
};

// A straight line that is no wall: a stop line across a free end, a bevel
// on the outside of a sharp corner, or a step where two faces that meet
// square do not line up.
struct EndLine {
  enum class Kind { Stop, Bevel, Step };
  Kind kind = Kind::Stop;
  Pt a, b;
  int32_t source = 0;  // the centre line whose line attributes it takes
};

struct WallPlan {
  std::vector<WallCurve> walls;  // element by element in drawing order
  std::vector<EndLine> ends;     // stop lines, bevels and steps
  std::vector<Fill> fills;       // bands, then the junctions' wedges
};

// Every centre line with the setting of its kind (kinds[line.setting]).
// minRadius: a curved wall needs a radius above it, or the host would not
// draw it (the answer's writer says how small it may be).
WallPlan PlanWalls(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds, double minRadius = 0);
// Every centre line of one kind.
WallPlan PlanWalls(const std::vector<CentreLine>& lines, const WallSetting& setting, double minRadius = 0);

}  // namespace walls
