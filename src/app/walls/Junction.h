// The junction rule: how the walls facing one gap between two neighbouring
// ends at a node are joined. It is the only rule of a node; L, T, X and
// continuations follow from it and from the bands' union (Bands.h):
//
// Around a node, the ends of the pieces that meet there are sorted
// counter-clockwise by the direction they leave in. Between two neighbours a
// and b lies a gap; the walls that face it are a's left wall and b's right
// wall. Each band ends square at the node, and the union of the bands does
// the rest wherever the facing walls cross in front of both ends:
//   - Inside: the walls cross ahead of both square ends, in both bands. The
//     union cuts each wall where it enters the other band: the inner side of
//     an L, both sides of a T's stem and its interrupted face, the four
//     corners of an X. Nothing is added.
//   - Mitre: the walls cross behind both square ends, on the outside of a
//     corner, within reach of the node. The notch between the square ends is
//     filled with a wedge whose sides run each wall on to their crossing.
//   - Bevel: as a mitre, but the crossing lies beyond reach (a very sharp
//     corner): the wedge is a triangle whose far side is the bevel line.
//   - Square: the walls are parallel or touch (a straight or tangent
//     continuation), or cross ahead of one end and behind the other (faces
//     of different thickness): nothing is added; where square ends do not
//     line up, the part of a square end left outside every band is a step.
// The far face of a T is the gap between the two halves of the through
// line: a straight continuation, so it runs through unbroken.
//
// A single line (both distances equal) bounds its element on both sides: it
// lies in the gap on its own side, and stops where it meets the first wall or
// centre line that bounds that gap on the other side (Plan.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "app/walls/Geometry.h"

namespace walls {

// One end of a piece at a node, seen from the node, in coordinates that have
// the node at the origin.
struct JunctionEnd {
  double angle = 0;     // the direction it leaves in, [0, 2pi)
  double bend = 0;      // its curvature seen in that direction, left positive
  Pt dir;               // unit vector of that direction
  double left = 0;      // offset of its left wall, seen in that direction
  double right = 0;     // offset of its right wall (equal to left for a single line)
  Carrier leftWall;     // the whole line or circle each wall runs on
  Carrier rightWall;
  Carrier centre;       // the whole line or circle of the centre line
  Pt leftSquare;        // where each wall crosses the square line through the node
  Pt rightSquare;
};

enum class JoinKind { Inside, Mitre, Bevel, Square };

struct GapJoin {
  JoinKind kind = JoinKind::Square;
  Pt meet;  // Inside and Mitre: where the facing walls cross
};

// The ends in counter-clockwise order of their directions; ends leaving in
// one direction by how they bend, the one turning right first.
std::vector<size_t> AroundNode(const std::vector<JunctionEnd>& ends);

// The gap from a counter-clockwise to b, an angle in (0, 2pi].
double GapBetween(const JunctionEnd& a, const JunctionEnd& b);

// How a's left wall and b's right wall are joined across the gap between
// them. reach: how far from the node a mitre may lie.
GapJoin JoinGap(const JunctionEnd& a, const JunctionEnd& b, double reach);

// How far `to`, a point on carrier k, lies ahead of `from` along k in the
// direction `dir` (a length, negative behind).
double AheadAlong(const Carrier& k, Pt from, Pt dir, Pt to);

}  // namespace walls
