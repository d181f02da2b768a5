// Regions bounded by lines and arcs, and the outline of their union. Every
// piece's band and every junction's wedge is such a region; the walls, stop
// lines, bevels and steps are the pieces of their edges that bound the union,
// each drawn once.
#pragma once

#include <cstdint>
#include <vector>

#include "app/walls/Geometry.h"
#include "app/walls/Index.h"

namespace walls {

// What an edge of a region is when it lies on the outline.
enum class EdgeRole {
  Wall,   // a wall of its element
  Cap,    // the closing line of a free end: a stop line
  Bevel,  // the far side of a bevelled corner
  Joint,  // a square end at a node: where it shows, a step
};

// A straight or circular edge, run from a to b with its region on its left.
struct Edge {
  bool arc = false;
  Pt a, b;
  Pt c;              // arc: centre, radius, the angle of a and the signed
  double r = 0;      // turn from a to b (counter-clockwise positive); a turn
  double from = 0;   // of a whole circle runs round once, from a back to a
  double turn = 0;
  EdgeRole role = EdgeRole::Joint;
  int32_t element = -1;  // the element it belongs to
  int32_t wall = 0;      // a wall: 0 at the first distance, 1 at the second; a cap or
                         // joint: the wall at a
  double t0 = 0, t1 = 0;  // a wall: where a and b lie along its element (its parameter)
};

Edge SegmentEdge(Pt a, Pt b, EdgeRole role, int32_t element, int32_t wall = 0);
Edge ArcEdge(Pt c, double r, double from, double turn, EdgeRole role, int32_t element, int32_t wall = 0);

// The point a fraction f of the way along e, and the unit direction there.
Pt EdgeAt(const Edge& e, double f);
Pt EdgeDirection(const Edge& e, double f);
double EdgeLength(const Edge& e);

Box BoxOf(const Edge& e);

struct Region {
  std::vector<Edge> edges;  // one or more closed loops
  int32_t element = -1;     // the element whose band it is, or whose end a wedge joins
  Box box;
};

// Whether q lies inside the region (its winding number is not zero). Points
// on an edge may go either way.
bool Inside(const Region& region, Pt q);

// Where two edges meet or touch, as fractions along the first; where they run
// together, the ends of the shared stretch.
void Crossings(const Edge& e, const Edge& other, std::vector<double>& out);

BoxIndex IndexOf(const std::vector<Region>& regions);

// The pieces of the regions' edges that bound their union, each once: where
// two regions share a stretch of outline, the one with the stronger role
// (wall, then cap, bevel, joint), then the first region, keeps it.
std::vector<Edge> OutlineOfUnion(const std::vector<Region>& regions, const BoxIndex& index);

}  // namespace walls
