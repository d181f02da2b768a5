// The fill of the union of the bands as solids the host can draw: three- and
// four-cornered solids and rings, none over another. A region that nothing
// else overlaps is filled whole (a band's quadrilateral, its ring); where
// regions overlap, each later region gives up what an earlier one covers,
// in convex pieces, curved sides followed by chords.
#pragma once

#include <cstdint>
#include <vector>

#include "app/walls/Bands.h"

namespace walls {

// How a region is filled where nothing else lies over it.
struct RegionShape {
  enum class Kind { Polygon, Ring, Curved };
  Kind kind = Kind::Polygon;
  std::vector<Pt> corners;  // polygon: convex, counter-clockwise
  Pt c;                     // ring: centre, radii (inner 0 for a sector of a disc),
  double outer = 0, inner = 0, start = 0, sweep = 0;  // counter-clockwise from start
};

struct Solid {
  enum class Kind { Polygon, Ring };
  Kind kind = Kind::Polygon;
  int32_t region = 0;
  std::vector<Pt> corners;  // three or four, in order around it
  Pt c;
  double outer = 0, inner = 0, start = 0, sweep = 0;
};

// regions[i] filled as shapes[i]; regions of one group are filled alike, so
// their pieces may be joined. Where regions overlap, the one of the highest
// rank keeps what they share (the first of equal ranks). sliver: the area
// below which a piece left by rounding is not drawn.
std::vector<Solid> FillUnion(const std::vector<Region>& regions, const std::vector<RegionShape>& shapes,
                             const std::vector<int32_t>& group, const std::vector<double>& rank,
                             const BoxIndex& index, double sliver);

// Joins solids of one group that share a side where together they are still
// one convex solid of at most four corners.
void MergeNeighbours(std::vector<Solid>& solids, const std::vector<int32_t>& group);

// Splits a simple polygon into triangles, or keeps it whole when it is a
// convex quadrilateral; slivers under minArea are left out.
std::vector<std::vector<Pt>> SplitPolygon(std::vector<Pt> corners, double minArea);

}  // namespace walls
