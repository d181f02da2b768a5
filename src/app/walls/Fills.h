// The fill of the union of the bands as solids the host can draw: three- and
// four-cornered solids and rings. A band is filled whole (its quadrilateral,
// its ring) where only bands filled alike overlap it; where a band of
// another kind, or of none, outranks it, it gives up what that one covers,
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
// they may lie over each other and their pieces may be joined. Where regions
// of two groups overlap, the one of the highest rank keeps what they share
// (a band before a wedge, then the first of equal ranks); a wedge (a
// junction's middle) fills only what the bands of its own group, and those
// that outrank it, leave. sliver: the area below which a piece left by
// rounding is not drawn.
std::vector<Solid> FillUnion(const std::vector<Region>& regions, const std::vector<RegionShape>& shapes,
                             const std::vector<int32_t>& group, const std::vector<double>& rank,
                             const std::vector<bool>& wedge, const BoxIndex& index, double sliver);

// Joins solids of one group that share a side where together they are still
// one convex solid of at most four corners.
void MergeNeighbours(std::vector<Solid>& solids, const std::vector<int32_t>& group);

// Splits a simple polygon into triangles, or keeps it whole when it is a
// convex quadrilateral; slivers under minArea are left out.
std::vector<std::vector<Pt>> SplitPolygon(std::vector<Pt> corners, double minArea);

}  // namespace walls
