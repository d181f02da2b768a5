// The centre lines of a selection as one network: overlapping centre lines
// merged, every element split where it meets another, and each element given
// the direction its walls are measured from.
#pragma once

#include <cstdint>
#include <vector>

#include "app/walls/Geometry.h"
#include "app/walls/Index.h"

namespace walls {

// One kind of wall. Every centre line names its kind (CentreLine::kind).
struct WallSetting {
  double d1 = 0, d2 = 0;  // the walls' distances, positive to the left of an element's direction
  double d3 = 0;          // how far the walls run past a free end when it is closed
  bool stops = false;     // close free ends with stop lines
  bool fill = false;      // fill the bands
};

// A centre line as the drawing holds it.
struct CentreLine {
  enum class Kind { Line, Arc, Circle };
  Kind kind = Kind::Line;
  int32_t order = 0;  // position in the drawing order
  int32_t setting = 0;  // which kind of wall it carries: an index into the plan's settings
  Pt a, b;            // line: its two ends
  Pt c;               // arc, circle: centre
  double r = 0;       // arc, circle: radius
  double start = 0;   // arc: where it starts, an absolute angle
  double sweep = 0;   // arc: how far it runs counter-clockwise, in (0, 2pi]
};

// A centre element: a segment, an arc or a whole circle, in its natural
// direction (a segment at an angle in (-90, 90] degrees, an arc
// counter-clockwise). A position on it is a parameter t in [0, Extent()]:
// the distance from p0 on a segment, the angle from a0 on an arc.
struct Element {
  bool arc = false;
  bool closed = false;  // a whole circle
  int32_t order = 0;    // drawing order of the first centre line it stands for
  int32_t source = 0;   // that centre line's index in the selection
  int32_t setting = 0;  // its kind of wall, as that centre line names it
  double reach = 0;     // how far its band reaches from it: the larger of its kind's distances
  Pt p0, p1, u;         // segment: ends and unit direction
  double len = 0;       // segment: length
  Pt c;                 // arc: centre, radius, start angle and sweep
  double r = 0, a0 = 0, sweep = 0;

  double Extent() const { return arc ? sweep : len; }
  // The parameter distance that stands for the meeting distance.
  double MeetParam() const { return arc ? kMeet / r : kMeet; }
  Pt At(double t) const { return arc ? c + Polar(a0 + t) * r : p0 + u * t; }
  Pt TangentAt(double t) const { return arc ? LeftOf(Polar(a0 + t)) : u; }
  // The point at t moved by `offset` to the left of the natural direction.
  Pt OffsetAt(double t, double offset) const {
    return arc ? c + Polar(a0 + t) * (r - offset) : p0 + u * t + LeftOf(u) * offset;
  }
  // The parameter of the point of the carrier nearest q; on an arc the one
  // nearest `near`.
  double ParamOf(Pt q, double near) const { return arc ? Unwrap(AngleOf(q - c) - a0, near) : Dot(q - p0, u); }
  // The whole line or circle that runs `offset` to the left of it.
  Carrier OffsetCarrier(double offset) const;
};

// A stretch of an element between two nodes, in the element's natural
// direction. A whole circle that meets nothing is one piece without nodes.
struct Piece {
  int32_t element = 0;
  double t0 = 0, t1 = 0;
  int32_t n0 = -1, n1 = -1;  // nodes at t0 and t1
};

struct Network {
  std::vector<Element> elements;  // in an order of their shapes alone, whatever order they were drawn in
  std::vector<Pt> nodes;
  std::vector<Piece> pieces;        // element by element, each in natural order
  std::vector<int32_t> firstPiece;  // per element, its first piece; one more entry ends the last
  std::vector<bool> reversed;       // per element: its walls run against its natural direction
};

// The network of the centre lines, each with the setting of its kind
// (kinds[line.setting]). minRadius: a curved centre line or wall needs a
// radius above it, or the host would not draw it.
Network BuildNetwork(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds, double minRadius = 0);
// The same, in the plan's frame (lines and kinds already in it).
Network BuildNetworkInFrame(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                            double minRadius);

// Where a plan is worked out: moved so that the lower left corner of its
// usable points lies at the origin, where the numbers are small, and, when
// its walls are thinner than walls drawn at full size, enlarged by a power of
// two (exact both ways) until they are not. A plan comes out the same
// wherever it is drawn, at whatever size, and in whatever order.
struct Frame {
  Pt origin;
  double scale = 1;
  Pt In(Pt p) const { return (p - origin) * scale; }
  Pt Out(Pt p) const { return p * (1 / scale) + origin; }
};

Frame FrameOf(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds);
std::vector<CentreLine> InFrame(const std::vector<CentreLine>& lines, const Frame& frame);
std::vector<WallSetting> InFrame(const std::vector<WallSetting>& kinds, const Frame& frame);

// The box round an element, grown by `margin`.
Box BoxOf(const Element& e, double margin = 0);

// Pairs of elements whose surroundings (`margin` around them) may meet, each
// once, the first index lower: every pair that comes that close is among
// them, found through the index of their boxes.
std::vector<std::pair<int32_t, int32_t>> NearbyPairs(const std::vector<Element>& elements, double margin = kMeet);

}  // namespace walls
