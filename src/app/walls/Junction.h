// The decision of a node: how the pieces that meet at one point are joined.
// It is the only rule of a node; L, T, X and continuations follow from it and
// from the union of the bands (Bands.h). One pure function, DecideNode, takes
// the ends that meet there and gives back, for each straight band, the line
// its walls end on; for each gap between neighbouring bands, whether a wedge
// closes it; for each single line, where it stops.
//
// Around a node, the ends of the pieces that meet there are sorted
// counter-clockwise by the direction they leave in. Between two neighbours a
// and b lies a gap; the walls that face it are a's left wall and b's right
// wall. Each band ends square at the node (or on a cut line, below), and the
// union of the bands does the rest wherever the facing walls cross in front
// of both ends:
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
// line: a straight continuation, so it runs through unbroken. A thinner band
// that leaves the outside of a corner of thicker ones does not keep their
// faces apart: the gap across it is mitred as if it were not there, and it
// meets the mitre as a T.
//
// Cut lines: a straight band whose node holds another straight centre line
// running nearly square to it (a T, an X, the corner of an L), or whose one
// neighbour runs on nearly straight, ends on that line (or on the line
// halfway between both squares) rather than exactly square, so that what
// should coincide does, to the last digit, however sloppily it was drawn.
//
// A single line (both distances equal) bounds its element on both sides: it
// stops where it meets the first wall of another end there, on its way in or
// past the node within mitre reach: a single line T-ing into a double wall
// stops on its face, the lines of a corner meet at their mitre, crossing
// lines where they cross. One that meets none stops square at the node; on
// the outside of a sharp corner a bevel joins two such.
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
  bool single = false;  // both distances equal: one line, no band
  bool arc = false;
  bool leftGone = false, rightGone = false;  // a curved wall left without radius
  double reach = 0;     // the larger of its distances
  double length = 0;    // how long its piece is, up to its other node
  int32_t element = 0;  // the element it is a piece of: its other pieces are no neighbours
  int32_t order = 0;    // the drawing order of its centre line, for ties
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

// The line a straight band's walls end on at the node (through p along dir,
// seen from the node); without one they end square.
struct EndCut {
  bool on = false;
  Pt p, dir;
};

// A wedge closing the gap from a's left wall to b's right wall (indices of
// the node's ends): to their meeting point (a mitre), or a triangle whose far
// side is a bevel.
struct Wedge {
  size_t a = 0, b = 0;
  JoinKind kind = JoinKind::Mitre;
  Pt meet;                 // a mitre's point
  std::vector<Pt> corners; // the wedge: the node, a's wall end, (the mitre,) b's wall end
};

// Where a single line stops: at a point (seen from the node), or square at
// the node.
struct SingleStop {
  bool stops = false;
  Pt at;
};

// A bevel joining two single lines that stop square on the outside of a sharp
// corner, from a's line to b's.
struct SingleBevel {
  size_t a = 0, b = 0;
  Pt from, to;
};

struct NodeDecision {
  std::vector<EndCut> cuts;         // per end: the line a straight band ends on
  std::vector<Pt> leftEnd, rightEnd;  // per end: where its walls end at the node
  std::vector<Wedge> wedges;
  size_t widest = 0;                // the end of the widest band there, whose fill a wedge takes
  std::vector<SingleStop> stops;    // per end of a single line
  std::vector<SingleBevel> bevels;
};

// The decision of a node where two or more ends meet.
NodeDecision DecideNode(const std::vector<JunctionEnd>& ends);

}  // namespace walls
