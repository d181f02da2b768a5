// What a plan of walls must show, checked from the plan alone: every wall at
// its distance from its own centre line, no wall or stop line inside another
// band, nothing crossing or drawn twice, every wall end met, the fills exactly
// between the walls, and the same plan wherever the drawing lies.
//
// Each check takes the centre lines, their kinds, the plan and the network
// and gives back what is wrong, one readable line per fault (nothing when the
// plan is right), with the coordinates where it is. The checks know nothing of
// how the plan was made: they work out their own intersections and bands.
// Used by the tests and by the walls fuzz target.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/walls/Plan.h"
#include "app/walls/Tolerance.h"

namespace walls::check {

using Violations = std::vector<std::string>;

// ---- Words and numbers in the reports ----

inline std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}
inline std::string At(Pt p) { return "(" + Num(p.x) + ", " + Num(p.y) + ")"; }

// ---- What is drawn, as curves ----

// A drawn line: a wall, a stop line, bevel or step, or a line the checks add
// to close an outline. Positions along it are lengths from its start.
struct Curve {
  enum class Kind { Segment, Arc, Circle };
  Kind kind = Kind::Segment;
  Pt a, b;                           // segment
  Pt c;                              // arc, circle
  double r = 0, start = 0, sweep = 0;  // arc: counter-clockwise from start by sweep
  int32_t source = -1;
  bool isWall = true;
  std::string name;

  bool Round() const { return kind != Kind::Segment; }
  double Length() const { return Round() ? sweep * r : Dist(a, b); }
  Pt At(double s) const {
    if (!Round()) {
      const double len = Length();
      return len > 0 ? a + (b - a) * (s / len) : a;
    }
    return c + Polar(start + s / r) * r;
  }
  // The two ends; a circle has none.
  Pt End(int k) const { return Round() ? c + Polar(start + (k ? sweep : 0)) * r : (k ? b : a); }
  // The position along it of the point of its carrier nearest to q (an arc:
  // the angle from its start, as a length, in [0, 2pi r)).
  double PosOf(Pt q) const {
    if (!Round()) {
      const double len = Length();
      return len > 0 ? Dot(q - a, (b - a) * (1 / len)) : 0;
    }
    return Wrap(AngleOf(q - c) - start) * r;
  }
  bool Holds(double s) const { return s >= 0 && s <= Length(); }
};

// How far an arc of the plan runs: counter-clockwise from start to end, as
// the host draws it (the same angle twice over is the whole turn).
inline double SweepOf(double start, double end) {
  const double s = Wrap(end - start);
  return s == 0 && end != start ? kTurn : s;
}

inline double DistanceTo(const Curve& k, Pt p) {
  if (!k.Round()) {
    const Pt d = k.b - k.a;
    const double dd = Dot(d, d);
    const double t = dd > 0 ? std::clamp(Dot(p - k.a, d) / dd, 0.0, 1.0) : 0.0;
    return Dist(p, k.a + d * t);
  }
  const double along = Wrap(AngleOf(p - k.c) - k.start);
  if (k.kind == Curve::Kind::Circle || along <= k.sweep) return std::fabs(Dist(p, k.c) - k.r);
  return std::min(Dist(p, k.End(0)), Dist(p, k.End(1)));
}

inline const char* WallName(int32_t wall) { return wall == 0 ? "d1" : "d2"; }

inline Curve CurveOf(const WallCurve& w, size_t index) {
  Curve k;
  k.source = w.source;
  k.name = "wall " + std::to_string(index) + " (line " + std::to_string(w.source) + ", " + WallName(w.wall) + ")";
  switch (w.kind) {
    case WallCurve::Kind::Segment:
      k.a = w.a, k.b = w.b;
      break;
    case WallCurve::Kind::Arc:
      k.kind = Curve::Kind::Arc;
      k.c = w.c, k.r = w.r, k.start = w.start, k.sweep = SweepOf(w.start, w.end);
      break;
    case WallCurve::Kind::Circle:
      k.kind = Curve::Kind::Circle;
      k.c = w.c, k.r = w.r, k.start = 0, k.sweep = kTurn;
      break;
  }
  return k;
}

inline const char* EndLineName(EndLine::Kind kind) {
  switch (kind) {
    case EndLine::Kind::Stop:
      return "stop line";
    case EndLine::Kind::Bevel:
      return "bevel";
    case EndLine::Kind::Step:
      return "step";
  }
  return "end line";
}

inline Curve CurveOf(const EndLine& l, size_t index) {
  Curve k;
  k.a = l.a, k.b = l.b;
  k.source = l.source;
  k.isWall = false;
  k.name = std::string(EndLineName(l.kind)) + " " + std::to_string(index) + " (line " + std::to_string(l.source) + ")";
  return k;
}

// Walls first, in the plan's order, then the end lines.
inline std::vector<Curve> DrawnCurves(const WallPlan& plan) {
  std::vector<Curve> out;
  for (size_t i = 0; i < plan.walls.size(); ++i) out.push_back(CurveOf(plan.walls[i], i));
  for (size_t i = 0; i < plan.ends.size(); ++i) out.push_back(CurveOf(plan.ends[i], i));
  return out;
}

struct Box {
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
  double x1 = -std::numeric_limits<double>::infinity(), y1 = x1;
  void Add(Pt p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  void Add(Pt c, double r) {
    Add(c - Pt{r, r});
    Add(c + Pt{r, r});
  }
  Box Grown(double m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
  bool Holds(Pt p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  bool Meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
  bool Empty() const { return !(x0 <= x1); }
};

inline Box BoxOf(const Curve& k) {
  Box b;
  if (k.Round()) {
    b.Add(k.c, k.r);
  } else {
    b.Add(k.a);
    b.Add(k.b);
  }
  return b;
}

// ---- Where carriers meet, worked out here ----

// A straight carrier through p along the unit direction u, or a circle.
struct Carrier2 {
  bool circle = false;
  Pt p, u;
  Pt c;
  double r = 0;
};

inline Carrier2 CarrierOf(const Curve& k) {
  Carrier2 out;
  if (k.Round()) {
    out.circle = true;
    out.c = k.c;
    out.r = k.r;
  } else {
    const double len = k.Length();
    out.p = k.a;
    out.u = len > 0 ? (k.b - k.a) * (1 / len) : Pt{1, 0};
  }
  return out;
}

// Where two carriers cross, worked out near `origin` so large coordinates keep
// their digits. `touch`: how near to tangent (by how deep one dips into the
// other) counts as touching; such contacts are left out when `skipTouching`.
inline int CrossPoints(Carrier2 x, Carrier2 y, Pt out[2], double touch, bool skipTouching) {
  const Pt origin = x.circle ? x.c : x.p;
  x.p = x.p - origin, x.c = x.c - origin;
  y.p = y.p - origin, y.c = y.c - origin;
  int n = 0;
  if (!x.circle && !y.circle) {
    const double den = Cross(x.u, y.u);
    if (std::fabs(den) < 1e-15) return 0;
    out[n++] = x.p + x.u * (Cross(y.p - x.p, y.u) / den);
  } else if (x.circle != y.circle) {
    const Carrier2& line = x.circle ? y : x;
    const Carrier2& circle = x.circle ? x : y;
    const Pt foot = line.p + line.u * Dot(circle.c - line.p, line.u);
    const double h = Dist(circle.c, foot);
    if (skipTouching && std::fabs(h - circle.r) <= touch) return 0;
    if (h > circle.r) return 0;
    const double half = std::sqrt((circle.r - h) * (circle.r + h));
    out[n++] = foot - line.u * half;
    out[n++] = foot + line.u * half;
  } else {
    const Pt v = y.c - x.c;
    const double d = Norm(v);
    if (d == 0) return 0;
    if (skipTouching && (std::fabs(d - (x.r + y.r)) <= touch || std::fabs(d - std::fabs(x.r - y.r)) <= touch)) return 0;
    if (d > x.r + y.r || d < std::fabs(x.r - y.r)) return 0;
    const double along = (d * d + x.r * x.r - y.r * y.r) / (2 * d);
    const double h = std::sqrt(std::max(0.0, x.r * x.r - along * along));
    const Pt u = v * (1 / d);
    out[n++] = x.c + u * along + LeftOf(u) * h;
    out[n++] = x.c + u * along - LeftOf(u) * h;
  }
  for (int i = 0; i < n; ++i) out[i] = out[i] + origin;
  return n;
}

// ---- The network's bands ----

inline bool Banded(const WallSetting& s) { return s.d1 != s.d2; }
inline double Widest(const WallSetting& s) { return std::max(std::fabs(s.d1), std::fabs(s.d2)); }

inline const WallSetting* KindOf(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                                 int32_t source) {
  if (source < 0 || static_cast<size_t>(source) >= lines.size()) return nullptr;
  const int32_t k = lines[static_cast<size_t>(source)].setting;
  if (k < 0 || static_cast<size_t>(k) >= kinds.size()) return nullptr;
  return &kinds[static_cast<size_t>(k)];
}

// The band of an element: the points whose foot lies strictly within the
// element and whose offset, to the left of the direction its walls run, lies
// strictly between its two walls' distances. Along an arc the position is the
// angle times the centre line's radius; a point on the far side of the
// centre is not in it. A straight band may end at a node on the line of a
// centre line that runs nearly square to it, or, where it runs on nearly
// straight into another band, on the line their ends share, rather than
// exactly square (so that sloppy drawings meet exactly): its ends are looked
// at no closer than that line may stray from square.
struct Band {
  const Element* e = nullptr;
  int32_t element = 0;
  bool reversed = false;
  double lo = 0, hi = 0;  // offsets in the direction its walls run
  bool fill = false;
  double endSlack = 0;  // how far a straight band's end may lie from square
  // How far it runs on past a free end closed by a stop line (a length along
  // a straight element, an angle along an arc), at its start and its end.
  double runOn[2] = {0, 0};
  Box box;

  // Along the element (length) and across it (offset in the walls' direction).
  void Place(Pt p, double& along, double& offset) const {
    if (e->arc) {
      // Measured from the start, the half turn about the arc's middle.
      along = (std::remainder(AngleOf(p - e->c) - e->a0 - e->sweep / 2, kTurn) + e->sweep / 2) * e->r;
      offset = e->r - Dist(p, e->c);
    } else {
      along = Dot(p - e->p0, e->u);
      offset = Cross(e->u, p - e->p0);
    }
    if (reversed) offset = -offset;
  }
  // Inside by more than `margin` on every side; its ends looked at no
  // closer than they may stray from square, unless `square`.
  bool Holds(Pt p, double margin, bool square = false) const {
    if (!box.Holds(p)) return false;
    double along, offset;
    Place(p, along, offset);
    const double end = margin + (square ? 0 : endSlack);
    if (!e->arc) {
      if (!(along > end - runOn[0] && along < e->len + runOn[1] - end)) return false;
    } else if (!e->closed) {
      // Square ends of a curved band run through its centre: near the centre
      // the same margin is a wider angle.
      const double radius = Dist(p, e->c);
      const double angle = along / e->r;
      if (!((angle + runOn[0]) * radius > end && (e->sweep + runOn[1] - angle) * radius > end)) return false;
    }
    return offset > lo + margin && offset < hi - margin;
  }
  // The carriers that bound the band shrunk by `margin`: crossing one is the
  // only way in or out of it.
  std::vector<Carrier2> Edges(double margin) const {
    std::vector<Carrier2> out;
    for (double off : {lo + margin, hi - margin}) {
      const double natural = reversed ? -off : off;
      Carrier2 k;
      if (e->arc) {
        k.circle = true;
        k.c = e->c;
        k.r = e->r - natural;
        if (!(k.r > 0)) continue;
      } else {
        k.p = e->p0 + LeftOf(e->u) * natural;
        k.u = e->u;
      }
      out.push_back(k);
    }
    if (e->closed) return out;
    if (e->arc) {
      for (double angle : {e->a0 - runOn[0] + margin / e->r, e->a0 + e->sweep + runOn[1] - margin / e->r}) {
        Carrier2 k;
        k.p = e->c;
        k.u = Polar(angle);
        out.push_back(k);
      }
    } else {
      for (double t : {margin + endSlack - runOn[0], e->len + runOn[1] - margin - endSlack}) {
        Carrier2 k;
        k.p = e->p0 + e->u * t;
        k.u = LeftOf(e->u);
        out.push_back(k);
      }
    }
    return out;
  }
};

// The bands of every element whose kind has two different distances.
inline std::vector<Band> BandsOf(const Network& net, const std::vector<WallSetting>& kinds) {
  std::vector<Band> out;
  std::vector<int> meets(net.nodes.size(), 0);
  for (const Piece& p : net.pieces) {
    if (p.n0 >= 0) ++meets[static_cast<size_t>(p.n0)];
    if (p.n1 >= 0) ++meets[static_cast<size_t>(p.n1)];
  }
  for (size_t i = 0; i < net.elements.size(); ++i) {
    const Element& e = net.elements[i];
    if (e.setting < 0 || static_cast<size_t>(e.setting) >= kinds.size()) continue;
    const WallSetting& s = kinds[static_cast<size_t>(e.setting)];
    if (!Banded(s)) continue;
    Band b;
    b.e = &e;
    b.element = static_cast<int32_t>(i);
    b.reversed = i < net.reversed.size() && net.reversed[i];
    b.lo = std::min(s.d1, s.d2);
    b.hi = std::max(s.d1, s.d2);
    b.fill = s.fill;
    b.endSlack = e.arc ? 0 : std::max(tol::kCutStray, Widest(s) * tol::kRunsOn);
    // A free end closed by a stop line runs on by d3.
    if (s.stops && !e.closed && i + 1 < net.firstPiece.size()) {
      const int32_t lo = net.firstPiece[i], hi = net.firstPiece[i + 1];
      if (hi > lo) {
        // An arc's two ends run on no further than to meet each other.
        const double more = e.arc ? std::min(s.d3 / e.r, (kTurn - e.sweep) / 2) : s.d3;
        if (meets[static_cast<size_t>(net.pieces[static_cast<size_t>(lo)].n0)] == 1) b.runOn[0] = more;
        if (meets[static_cast<size_t>(net.pieces[static_cast<size_t>(hi) - 1].n1)] == 1) b.runOn[1] = more;
      }
    }
    if (e.arc)
      b.box.Add(e.c, e.r + Widest(s));
    else
      b.box = Box{std::min(e.p0.x, e.p1.x), std::min(e.p0.y, e.p1.y), std::max(e.p0.x, e.p1.x),
                  std::max(e.p0.y, e.p1.y)}
                  .Grown(std::hypot(Widest(s), std::max(b.runOn[0], b.runOn[1])));
    out.push_back(b);
  }
  return out;
}

inline std::string BandName(const Band& b) {
  return "the band of line " + std::to_string(b.e->source) + " (element " + std::to_string(b.element) + ")";
}

// Nodes where exactly one piece end lies.
inline std::vector<Pt> FreeEnds(const Network& net) {
  std::vector<int> meets(net.nodes.size(), 0);
  for (const Piece& p : net.pieces) {
    if (p.n0 >= 0 && static_cast<size_t>(p.n0) < meets.size()) ++meets[static_cast<size_t>(p.n0)];
    if (p.n1 >= 0 && static_cast<size_t>(p.n1) < meets.size()) ++meets[static_cast<size_t>(p.n1)];
  }
  std::vector<Pt> out;
  for (size_t n = 0; n < net.nodes.size(); ++n)
    if (meets[n] == 1) out.push_back(net.nodes[n]);
  return out;
}

// ---- a. Every wall at its distance from its own centre line ----

// A wall runs at its distance (d1 for wall 0, d2 for wall 1 of its line's
// kind) to the left of the direction its line's walls run: a straight wall
// with both ends at that offset from the line's carrier, so parallel to it and
// on its side; a curved wall on a circle concentric with its line's, of a
// positive radius. The line is the element the network made of it.
inline Violations WallsAtTheirDistances(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                                        const WallPlan& plan, const Network& net, double tol = 1e-6) {
  Violations out;
  for (size_t i = 0; i < plan.walls.size(); ++i) {
    const WallCurve& w = plan.walls[i];
    const std::string name = CurveOf(w, i).name;
    const WallSetting* kind = KindOf(lines, kinds, w.source);
    if (!kind) {
      out.push_back(name + ": no centre line or kind of that index");
      continue;
    }
    if (w.wall != 0 && w.wall != 1) {
      out.push_back(name + ": wall number " + std::to_string(w.wall) + " is neither d1 nor d2");
      continue;
    }
    const double d = w.wall == 0 ? kind->d1 : kind->d2;
    const bool straight = lines[static_cast<size_t>(w.source)].kind == CentreLine::Kind::Line;
    if (straight != (w.kind == WallCurve::Kind::Segment)) {
      out.push_back(name + (straight ? ": a curved wall along a straight line" : ": a straight wall along a curve"));
      continue;
    }
    std::string best;
    bool found = false, any = false;
    for (size_t e = 0; e < net.elements.size() && !found; ++e) {
      const Element& el = net.elements[e];
      if (el.source != w.source || el.arc == straight) continue;
      any = true;
      const double sign = e < net.reversed.size() && net.reversed[e] ? -1 : 1;
      if (!el.arc) {
        std::string why;
        for (Pt p : {w.a, w.b}) {
          const double off = sign * Cross(el.u, p - el.p0);
          if (!(std::fabs(off - d) <= tol))
            why = name + ": its end " + At(p) + " lies " + Num(off) + " to the left of its line, not " + Num(d);
        }
        if (why.empty()) found = true;
        else if (best.empty()) best = why;
      } else {
        const double want = el.r - sign * d;
        if (!(Dist(w.c, el.c) <= tol))
          best = name + ": centre " + At(w.c) + " is not its line's centre " + At(el.c);
        else if (!(std::fabs(w.r - want) <= tol))
          best = name + ": radius " + Num(w.r) + ", not " + Num(want) + " (line radius " + Num(el.r) + ", at " + Num(d) + ")";
        else if (!(w.r > 0))
          best = name + ": radius " + Num(w.r) + " is not positive";
        else
          found = true;
      }
    }
    if (!any) out.push_back(name + ": the network holds no element of line " + std::to_string(w.source));
    else if (!found) out.push_back(best);
  }
  return out;
}

// ---- b. No wall or end line inside another band ----

// Positions along k where it crosses a carrier.
inline void CrossingsAlong(const Curve& k, const Carrier2& edge, std::vector<double>& at) {
  Pt x[2];
  const int n = CrossPoints(CarrierOf(k), edge, x, 0, false);
  for (int i = 0; i < n; ++i) {
    const double s = k.PosOf(x[i]);
    if (k.Holds(s)) at.push_back(s);
  }
}

// The first point of k strictly inside the band (by more than tol), leaving
// out `skip` at either end. k is cut wherever it crosses an edge of the band
// shrunk by tol, so each stretch between cuts lies wholly inside or wholly
// outside: its middle tells which.
inline bool FirstInside(const Curve& k, const Band& band, double tol, double skip, Pt& where) {
  const double len = k.Length();
  if (!(len > 2 * skip)) return false;
  std::vector<double> at = {skip, len - skip};
  for (const Carrier2& edge : band.Edges(tol)) CrossingsAlong(k, edge, at);
  for (int i = 1; i < 8; ++i) at.push_back(len * i / 8);
  std::sort(at.begin(), at.end());
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    const double from = std::max(at[i], skip), to = std::min(at[i + 1], len - skip);
    if (!(to > from)) continue;
    const Pt p = k.At((from + to) / 2);
    if (band.Holds(p, tol)) {
      where = p;
      return true;
    }
  }
  return false;
}

// No point of a wall (its last 1e-6 at either end left out) nor of a stop
// line, bevel or step lies strictly inside the band of an element whose kind
// has two different distances.
inline Violations NoWallInsideAnotherBand(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                                          const WallPlan& plan, const Network& net, double tol = 1e-6) {
  (void)lines;
  Violations out;
  const std::vector<Band> bands = BandsOf(net, kinds);
  for (const Curve& k : DrawnCurves(plan)) {
    const Box box = BoxOf(k);
    for (const Band& band : bands) {
      if (!band.box.Meets(box)) continue;
      Pt p;
      if (FirstInside(k, band, tol, 1e-6, p)) out.push_back(k.name + " runs inside " + BandName(band) + " at " + At(p));
    }
  }
  return out;
}

// ---- c. Nothing crosses, nothing is drawn twice ----

// How far two drawn lines run together (within tol of each other), as a
// length; 0 when they do not.
inline double SharedStretch(const Curve& x, const Curve& y, double tol) {
  if (x.Round() != y.Round()) return 0;
  if (!x.Round()) {
    const double lx = x.Length(), ly = y.Length();
    if (!(lx > 0) || !(ly > 0)) return 0;
    const Pt u = (x.b - x.a) * (1 / lx);
    const double s0 = Dot(y.a - x.a, u), s1 = Dot(y.b - x.a, u);
    const double lo = std::max(0.0, std::min(s0, s1)), hi = std::min(lx, std::max(s0, s1));
    if (!(hi - lo > tol) || s1 == s0) return 0;
    // y's points over [lo, hi] of x: within tol of x's line at both ends.
    for (double s : {lo, hi}) {
      const Pt q = y.a + (y.b - y.a) * ((s - s0) / (s1 - s0));
      if (!(std::fabs(Cross(u, q - x.a)) <= tol)) return 0;
    }
    return hi - lo;
  }
  if (!(Dist(x.c, y.c) <= tol) || !(std::fabs(x.r - y.r) <= tol)) return 0;
  // y as [shift, shift + sweep] against x as [0, sweep], and one turn on.
  const double shift = Wrap(y.start - x.start);
  double shared = std::max(0.0, std::min(x.sweep, shift + y.sweep) - shift);
  shared += std::max(0.0, std::min(x.sweep, shift + y.sweep - kTurn));
  return std::min(shared, kTurn) * x.r;
}

inline bool NearAnEnd(const Curve& k, Pt p, double tol) {
  return k.kind != Curve::Kind::Circle && (Dist(p, k.End(0)) <= tol || Dist(p, k.End(1)) <= tol);
}

// Two drawn lines (walls, stop lines, bevels, steps) meet only at an end of
// one of them; where they merely touch (one dips into the other by no more
// than tol) they do not cross. No two run together for more than tol.
inline Violations NoWallsCross(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                               const WallPlan& plan, const Network& net, double tol = 1e-6) {
  (void)lines, (void)kinds, (void)net;
  Violations out;
  const std::vector<Curve> drawn = DrawnCurves(plan);
  std::vector<Box> boxes;
  for (const Curve& k : drawn) boxes.push_back(BoxOf(k).Grown(tol));
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Curve& x = drawn[i];
    if (!(x.Length() > 0)) continue;
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const Curve& y = drawn[j];
      if (!boxes[i].Meets(boxes[j]) || !(y.Length() > 0)) continue;
      const double shared = SharedStretch(x, y, tol);
      if (shared > tol) {
        out.push_back(x.name + " and " + y.name + " are drawn over each other for " + Num(shared) + " from " +
                      At(x.Round() ? y.At(0) : x.At(std::max(0.0, x.PosOf(y.a)))));
        continue;
      }
      Pt found[2];
      const int n = CrossPoints(CarrierOf(x), CarrierOf(y), found, tol, true);
      for (int k = 0; k < n; ++k) {
        const Pt p = found[k];
        if (!x.Holds(x.PosOf(p)) || !y.Holds(y.PosOf(p))) continue;
        if (NearAnEnd(x, p, tol) || NearAnEnd(y, p, tol)) continue;
        out.push_back(x.name + " and " + y.name + " cross at " + At(p));
      }
    }
  }
  return out;
}

// ---- d. Every wall end met ----

// Every end of a wall of a kind with two walls lies at an end of another wall
// or of a stop line, bevel or step; a curve may close on itself. Without stop
// lines it may instead stay open near a free end of the network. A single
// line may also end on another wall, and stays open near a free end.
inline Violations WallEndsMet(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                              const WallPlan& plan, const Network& net, double tol = 1e-6) {
  Violations out;
  const std::vector<Curve> drawn = DrawnCurves(plan);
  const std::vector<Pt> free = FreeEnds(net);
  // Free ends left open by their own kind (stops off): any wall may end on
  // such an open end, within its band of the node.
  std::vector<std::pair<Pt, double>> open;
  for (const Piece& piece : net.pieces) {
    const Element& e = net.elements[static_cast<size_t>(piece.element)];
    if (e.setting < 0 || static_cast<size_t>(e.setting) >= kinds.size()) continue;
    const WallSetting& k = kinds[static_cast<size_t>(e.setting)];
    if (k.stops || !Banded(k)) continue;
    for (int32_t n : {piece.n0, piece.n1})
      for (Pt f : free)
        if (n >= 0 && Dist(net.nodes[static_cast<size_t>(n)], f) == 0) open.emplace_back(f, Widest(k));
  }
  for (size_t i = 0; i < plan.walls.size(); ++i) {
    const Curve& w = drawn[i];
    if (w.kind == Curve::Kind::Circle) continue;
    const WallSetting* kind = KindOf(lines, kinds, w.source);
    if (!kind) continue;  // reported by WallsAtTheirDistances
    const bool single = !Banded(*kind);
    for (int end = 0; end < 2; ++end) {
      const Pt p = w.End(end);
      bool met = w.Round() && Dist(p, w.End(1 - end)) <= tol;
      for (size_t j = 0; j < drawn.size() && !met; ++j) {
        if (j == i) continue;
        const Curve& o = drawn[j];
        met = NearAnEnd(o, p, tol) || (single && DistanceTo(o, p) <= tol);
      }
      if (!met && (single || !kind->stops)) {
        const double reach = single && kind->stops ? std::hypot(Widest(*kind), kind->d3) : Widest(*kind);
        for (Pt n : free) met = met || Dist(p, n) <= reach + tol;
      }
      for (const auto& [n, reach] : open) met = met || Dist(p, n) <= reach + tol;
      if (!met) out.push_back(w.name + " ends alone at " + At(p));
    }
  }
  return out;
}

// ---- e. The fills exactly between the walls ----
// Where bands of kinds that fill and kinds that do not overlap (a junction
// of two kinds), the widest band decides, the first drawn of equal ones.

inline bool InPolygon(const std::vector<Pt>& poly, Pt p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

inline bool InFill(const Fill& f, Pt p) {
  if (f.kind == Fill::Kind::Polygon) return f.corners.size() >= 3 && InPolygon(f.corners, p);
  const double r = Dist(p, f.c);
  return r > f.inner && r < f.outer && Wrap(AngleOf(p - f.c) - f.start) < f.sweep;
}

inline double DistanceToSegment(Pt a, Pt b, Pt p) {
  const Pt d = b - a;
  const double dd = Dot(d, d);
  const double t = dd > 0 ? std::clamp(Dot(p - a, d) / dd, 0.0, 1.0) : 0.0;
  return Dist(p, a + d * t);
}

// How far p lies from the outline of a fill.
inline double DistanceToEdge(const Fill& f, Pt p) {
  double best = std::numeric_limits<double>::infinity();
  if (f.kind == Fill::Kind::Polygon) {
    for (size_t i = 0; i < f.corners.size(); ++i)
      best = std::min(best, DistanceToSegment(f.corners[i], f.corners[(i + 1) % f.corners.size()], p));
    return best;
  }
  for (double radius : {f.inner, f.outer}) {
    Curve k;
    k.kind = Curve::Kind::Arc;
    k.c = f.c, k.r = radius, k.start = f.start, k.sweep = std::min(f.sweep, kTurn);
    if (radius > 0) best = std::min(best, DistanceTo(k, p));
  }
  if (f.sweep < kTurn)
    for (double angle : {f.start, f.start + f.sweep})
      best = std::min(best, DistanceToSegment(f.c + Polar(angle) * f.inner, f.c + Polar(angle) * f.outer, p));
  return best;
}

inline Box BoxOf(const Fill& f) {
  Box b;
  if (f.kind == Fill::Kind::Ring)
    b.Add(f.c, f.outer);
  else
    for (Pt p : f.corners) b.Add(p);
  return b;
}

// How many times a ray from p crosses the curve. Ends count on one side only
// (half-open), so a ray through a shared corner counts it once.
inline int RayCrossings(const Curve& k, Pt p, Pt dir) {
  if (!k.Round()) {
    const double sa = Cross(dir, k.a - p), sb = Cross(dir, k.b - p);
    if ((sa >= 0) == (sb >= 0)) return 0;
    const Pt d = k.b - k.a;
    const double t = Cross(k.a - p, d) / Cross(dir, d);
    return t > 0 ? 1 : 0;
  }
  const Pt q = p - k.c;
  const double b = Dot(dir, q), c = (Norm(q) - k.r) * (Norm(q) + k.r);
  const double disc = b * b - c;
  if (!(disc > 0)) return 0;
  const double root = std::sqrt(disc);
  int n = 0;
  for (double t : {-b - root, -b + root}) {
    if (!(t > 0)) continue;
    if (k.kind == Curve::Kind::Circle || Wrap(AngleOf(q + dir * t) - k.start) <= k.sweep) ++n;
  }
  return n;
}

// Points over the plan: an irregular scatter over its whole box, and points
// across each band and around each node, where faults are. About `budget` in
// all.
inline std::vector<Pt> SamplePoints(const Network& net, const std::vector<Band>& bands, const Box& box, int budget) {
  std::vector<Pt> out;
  const int scatter = std::max(64, budget / 2);
  const double w = box.x1 - box.x0, h = box.y1 - box.y0;
  // A low-discrepancy sequence in two dimensions: even, and never a lattice.
  for (int k = 0; k < scatter; ++k) {
    const double fx = std::fmod(0.5 + k * 0.7548776662466927, 1.0), fy = std::fmod(0.5 + k * 0.5698402909980532, 1.0);
    out.push_back({box.x0 + fx * w, box.y0 + fy * h});
  }
  const size_t rest = static_cast<size_t>(std::max(0, budget - scatter));
  const size_t places = bands.size() * 5 + net.nodes.size() * 3 + 1;
  const int per = static_cast<int>(std::clamp<size_t>(rest / places, 2, 12));
  static constexpr double kAcross[] = {-0.37, 0.113, 0.5173, 0.887, 1.41};
  for (const Band& b : bands) {
    const double width = b.hi - b.lo;
    for (int k = 0; k < per; ++k) {
      const double f = (k + 0.5 + 0.3 * std::fmod(k * 0.618034, 1.0) - 0.15) / per;
      const double t = f * b.e->Extent();
      for (double across : kAcross) {
        const double off = b.lo + width * across;
        out.push_back(b.e->OffsetAt(t, b.reversed ? -off : off));
      }
    }
  }
  double reach = 0;
  for (const Band& b : bands) reach = std::max({reach, std::fabs(b.lo), std::fabs(b.hi)});
  for (Pt n : net.nodes) {
    for (int k = 0; k < 3 * per; ++k) {
      const double ring = 0.21 + 2.3 * std::fmod(k * 0.381966, 1.0);
      out.push_back(n + Polar(0.137 + k * 2.39996) * (ring * reach));
    }
  }
  return out;
}

// Ends of walls and end lines that meet nothing: not another curve's end, nor any other
// curve within tol.
inline std::vector<std::pair<size_t, Pt>> OpenEnds(const std::vector<Curve>& drawn, double tol) {
  std::vector<std::pair<size_t, Pt>> out;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Curve& w = drawn[i];
    // A step or bevel may end at a free end left open, as a wall does.
    if (w.kind == Curve::Kind::Circle) continue;
    for (int end = 0; end < 2; ++end) {
      const Pt p = w.End(end);
      bool met = w.Round() && Dist(p, w.End(1 - end)) <= tol;
      for (size_t j = 0; j < drawn.size() && !met; ++j) met = j != i && DistanceTo(drawn[j], p) <= tol;
      if (!met) out.emplace_back(i, p);
    }
  }
  return out;
}

// The fills lie exactly between the walls. On points over the plan (those
// within tol of a drawn line or of a fill's edge left out):
// - no point is covered by fills of two kinds (one kind's fills may overlap);
// - a point strictly inside (by tol) the band of a kind with fill is covered
//   once; one inside only bands of kinds without fill is not covered;
// - the walls and end lines of the kinds with two walls outline the walls:
//   a ray from a point crosses them an odd number of times exactly when the
//   point lies between walls. A free end left open (no stop lines) is closed
//   here by a line between its two open wall ends. Outside the walls nothing
//   is filled; between them, when every kind has fill, everything is.
// - when the outline cannot be closed so (a wall end open elsewhere, which
//   WallEndsMet reports) or walls cross (NoWallsCross), a covered point may
//   lie no farther than its distances and d3 from some centre line, or near a
//   node where corners are.
inline Violations FillExactlyBetweenWalls(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                                          const WallPlan& plan, const Network& net, double tol = 2e-3,
                                          int budget = 2500) {
  Violations out;
  bool anyFill = false, allFill = true;
  double widest = 0, reachMost = 0;
  for (const Element& e : net.elements) {
    if (e.setting < 0 || static_cast<size_t>(e.setting) >= kinds.size()) continue;
    const WallSetting& s = kinds[static_cast<size_t>(e.setting)];
    if (!Banded(s)) continue;
    anyFill = anyFill || s.fill;
    allFill = allFill && s.fill;
    widest = std::max(widest, Widest(s));
    reachMost = std::max(reachMost, Widest(s) + std::fabs(s.d3));
  }
  if (!anyFill && plan.fills.empty()) return out;

  const std::vector<Band> bands = BandsOf(net, kinds);
  // The outline: walls and end lines of kinds with two walls.
  std::vector<Curve> drawn = DrawnCurves(plan);
  std::vector<Curve> outline;
  for (const Curve& k : drawn) {
    const WallSetting* kind = KindOf(lines, kinds, k.source);
    if (!k.isWall || (kind && Banded(*kind))) outline.push_back(k);
  }
  // Open free ends closed by a line across them.
  bool closed = true;
  std::vector<Pt> free = FreeEnds(net);
  std::vector<std::vector<Pt>> openAt(free.size());
  for (const auto& [index, p] : OpenEnds(outline, tol)) {
    size_t nearest = free.size();
    double best = reachMost + tol;
    int within = 0;
    for (size_t n = 0; n < free.size(); ++n) {
      if (Dist(p, free[n]) <= reachMost + tol) ++within;
      if (Dist(p, free[n]) <= best) best = Dist(p, free[n]), nearest = n;
    }
    // Near two free ends at once, which one it closes is a guess.
    if (within > 1) closed = false;
    if (nearest == free.size()) {
      closed = false;
      continue;
    }
    openAt[nearest].push_back(p);
  }
  for (size_t n = 0; n < free.size(); ++n) {
    if (openAt[n].empty()) continue;
    if (openAt[n].size() != 2) {
      closed = false;
      continue;
    }
    Curve across;
    across.a = openAt[n][0], across.b = openAt[n][1];
    across.isWall = false;
    across.name = "the open end at " + At(free[n]);
    outline.push_back(across);
    drawn.push_back(across);
  }

  // Walls that cross bound no region: then the count means nothing.
  WallPlan bounds;
  bounds.ends = plan.ends;
  for (const WallCurve& w : plan.walls) {
    const WallSetting* kind = KindOf(lines, kinds, w.source);
    if (kind && Banded(*kind)) bounds.walls.push_back(w);
  }
  closed = closed && NoWallsCross(lines, kinds, bounds, net, 1e-6).empty();

  Box box;
  for (const Curve& k : drawn) {
    const Box b = BoxOf(k);
    if (!b.Empty()) box.Add({b.x0, b.y0}), box.Add({b.x1, b.y1});
  }
  for (const Fill& f : plan.fills) {
    const Box b = BoxOf(f);
    if (!b.Empty()) box.Add({b.x0, b.y0}), box.Add({b.x1, b.y1});
  }
  for (const Band& b : bands) box.Add({b.box.x0, b.box.y0}), box.Add({b.box.x1, b.box.y1});
  if (box.Empty()) return out;
  box = box.Grown(reachMost + 50);

  std::vector<Box> drawnBoxes, fillBoxes;
  for (const Curve& k : drawn) drawnBoxes.push_back(BoxOf(k).Grown(tol));
  for (const Fill& f : plan.fills) fillBoxes.push_back(BoxOf(f).Grown(tol));
  const Pt ray = Polar(0.3178);
  int reported = 0;
  auto report = [&](const std::string& what) {
    if (++reported <= 20) out.push_back(what);
  };
  for (const Pt p : SamplePoints(net, bands, box, budget)) {
    bool nearLine = false;
    for (size_t i = 0; i < drawn.size() && !nearLine; ++i)
      nearLine = drawnBoxes[i].Holds(p) && DistanceTo(drawn[i], p) <= tol;
    for (size_t i = 0; i < plan.fills.size() && !nearLine; ++i)
      nearLine = fillBoxes[i].Holds(p) && DistanceToEdge(plan.fills[i], p) <= tol;
    if (nearLine) continue;
    std::vector<size_t> covering;
    for (size_t i = 0; i < plan.fills.size(); ++i)
      if (fillBoxes[i].Holds(p) && InFill(plan.fills[i], p)) covering.push_back(i);
    // Fills of one kind may lie over each other; of two kinds, never.
    bool mixed = false;
    for (size_t k = 1; k < covering.size() && !mixed; ++k)
      mixed = KindOf(lines, kinds, plan.fills[covering[k]].source) != KindOf(lines, kinds, plan.fills[covering[0]].source);
    if (mixed) {
      report("fills " + std::to_string(covering[0]) + " and " + std::to_string(covering[1]) + " of two kinds overlap at " +
             At(p));
      continue;
    }
    const bool covered = !covering.empty();
    // Where bands overlap, the widest one (the first drawn of equals) says
    // whether the point is filled.
    const Band* filledBand = nullptr;
    const Band* bareBand = nullptr;
    const Band* decides = nullptr;
    for (const Band& b : bands) {
      // Whose fill a point takes is asked of bands that end square: where
      // ends stray, the band reaching furthest decides.
      if (!b.Holds(p, tol, true)) continue;
      if (!decides || b.hi - b.lo > decides->hi - decides->lo ||
          (b.hi - b.lo == decides->hi - decides->lo && b.e->order < decides->e->order))
        decides = &b;
    }
    if (decides) (decides->fill ? filledBand : bareBand) = decides;
    if (filledBand && !covered) {
      report(At(p) + " inside " + BandName(*filledBand) + " is not filled");
      continue;
    }
    if (!filledBand && bareBand && covered) {
      report(At(p) + " inside " + BandName(*bareBand) + ", a kind without fill, is filled by fill " +
             std::to_string(covering[0]));
      continue;
    }
    if (closed) {
      int crossings = 0;
      for (const Curve& k : outline) crossings += RayCrossings(k, p, ray);
      const bool between = crossings % 2 == 1;
      if (!between && covered) report(At(p) + " outside the walls is filled by fill " + std::to_string(covering[0]));
      if (between && !covered && allFill) report(At(p) + " between the walls is not filled");
      continue;
    }
    if (!covered) continue;
    bool near = false;
    for (const Element& e : net.elements) {
      if (e.setting < 0 || static_cast<size_t>(e.setting) >= kinds.size()) continue;
      const WallSetting& s = kinds[static_cast<size_t>(e.setting)];
      double dist;
      if (e.arc) {
        const double t = Wrap(AngleOf(p - e.c) - e.a0);
        dist = e.closed || t <= e.sweep ? std::fabs(Dist(p, e.c) - e.r) : std::min(Dist(p, e.At(0)), Dist(p, e.At(e.sweep)));
      } else {
        dist = DistanceToSegment(e.p0, e.p1, p);
      }
      near = near || dist <= Widest(s) + std::fabs(s.d3) + tol;
    }
    for (Pt n : net.nodes) near = near || Dist(p, n) <= walls::tol::kMitreReach * widest;
    if (!near) report(At(p) + " far from every centre line is filled by fill " + std::to_string(covering[0]));
  }
  if (reported > 20) out.push_back("... " + std::to_string(reported - 20) + " more points");
  return out;
}

// ---- f. The same plan wherever the drawing lies ----

using Planner = std::function<WallPlan(const std::vector<CentreLine>&, const std::vector<WallSetting>&)>;

inline WallPlan PlanOf(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds) {
  return PlanWalls(lines, kinds);
}

// The lines with every coordinate rounded as it would be when moved by `by`,
// so that moving them there and back is exact: planned here and there they
// are then one and the same drawing.
inline std::vector<CentreLine> MovableBy(std::vector<CentreLine> lines, Pt by) {
  auto round = [&](Pt p) { return Pt{(p.x + by.x) - by.x, (p.y + by.y) - by.y}; };
  for (CentreLine& l : lines) {
    l.a = round(l.a);
    l.b = round(l.b);
    l.c = round(l.c);
  }
  return lines;
}

inline std::vector<CentreLine> Moved(std::vector<CentreLine> lines, Pt by) {
  for (CentreLine& l : lines) {
    l.a = l.a + by;
    l.b = l.b + by;
    l.c = l.c + by;
  }
  return lines;
}

// A plan's items as points to compare, in the drawing's own place.
inline std::vector<Pt> PointsOf(const WallCurve& w, Pt back) {
  if (w.kind == WallCurve::Kind::Segment) return {w.a - back, w.b - back};
  const Pt c = w.c - back;
  const double sweep = w.kind == WallCurve::Kind::Circle ? kTurn : SweepOf(w.start, w.end);
  return {c, Pt{w.r, 0}, c + Polar(w.start) * w.r, c + Polar(w.start + sweep / 2) * w.r, c + Polar(w.start + sweep) * w.r};
}
inline std::vector<Pt> PointsOf(const EndLine& l, Pt back) { return {l.a - back, l.b - back}; }
inline std::vector<Pt> PointsOf(const Fill& f, Pt back, size_t rotate = 0) {
  if (f.kind == Fill::Kind::Ring) {
    const Pt c = f.c - back;
    return {c, Pt{f.outer, f.inner}, c + Polar(f.start) * f.outer, c + Polar(f.start + f.sweep / 2) * f.outer,
            c + Polar(f.start + f.sweep) * f.outer};
  }
  std::vector<Pt> out;
  for (size_t i = 0; i < f.corners.size(); ++i) out.push_back(f.corners[(i + rotate) % f.corners.size()] - back);
  return out;
}

inline bool SamePoints(const std::vector<Pt>& x, const std::vector<Pt>& y, double tol) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (!(std::fabs(x[i].x - y[i].x) <= tol && std::fabs(x[i].y - y[i].y) <= tol)) return false;
  return true;
}

// Planned where drawn and moved by `by`, the plans agree once moved back
// (the lines first rounded as moving them would, so both are one drawing):
// as many walls, end lines and fills, each (in any order) matching one of the
// other plan to within tol in every coordinate; a fill's corners may start
// anywhere around it.
inline Violations SameWhenShifted(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds, Pt by,
                                  double tol = 1e-5, const Planner& planner = PlanOf) {
  Violations out;
  const std::vector<CentreLine> drawn = MovableBy(lines, by);
  const WallPlan here = planner(drawn, kinds);
  const WallPlan there = planner(Moved(drawn, by), kinds);
  const std::string where = " when moved by " + At(by);
  auto count = [&](const char* what, size_t a, size_t b) {
    if (a != b) out.push_back(std::to_string(a) + " " + what + ", but " + std::to_string(b) + where);
  };
  count("walls", here.walls.size(), there.walls.size());
  count("end lines", here.ends.size(), there.ends.size());
  count("fills", here.fills.size(), there.fills.size());
  auto match = [&](const char* what, const auto& xs, const auto& ys, auto same) {
    std::vector<bool> used(ys.size(), false);
    for (size_t i = 0; i < xs.size(); ++i) {
      bool found = false;
      for (size_t j = 0; j < ys.size() && !found; ++j)
        if (!used[j] && same(xs[i], ys[j])) used[j] = found = true;
      if (!found) {
        const std::vector<Pt> pts = PointsOf(xs[i], Pt{});
        out.push_back(std::string(what) + " " + std::to_string(i) + " at " + At(pts.empty() ? Pt{} : pts.front()) +
                      " has no match" + where);
      }
    }
  };
  match("wall", here.walls, there.walls, [&](const WallCurve& a, const WallCurve& b) {
    return a.kind == b.kind && a.source == b.source && a.wall == b.wall &&
           SamePoints(PointsOf(a, Pt{}), PointsOf(b, by), tol);
  });
  match("end line", here.ends, there.ends, [&](const EndLine& a, const EndLine& b) {
    return a.kind == b.kind && a.source == b.source && SamePoints(PointsOf(a, Pt{}), PointsOf(b, by), tol);
  });
  match("fill", here.fills, there.fills, [&](const Fill& a, const Fill& b) {
    if (a.kind != b.kind || a.corners.size() != b.corners.size()) return false;
    const size_t turns = std::max<size_t>(1, b.corners.size());
    for (size_t k = 0; k < turns; ++k)
      if (SamePoints(PointsOf(a, Pt{}), PointsOf(b, by, k), tol)) return true;
    return false;
  });
  return out;
}

// ---- f'. The same plan drawn small ----

// The lines and the kinds' distances all multiplied by `factor` (a power of
// two, so that nothing is rounded): the plan is the plan drawn at full size,
// multiplied too. Walls, end lines and fills are matched as when shifted,
// within tol of the plan drawn at full size.
inline Violations SameWhenScaled(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                                 double factor, double tol = 1e-5) {
  Violations out;
  std::vector<CentreLine> small = lines;
  for (CentreLine& c : small) {
    c.a = c.a * factor;
    c.b = c.b * factor;
    c.c = c.c * factor;
    c.r *= factor;
  }
  std::vector<WallSetting> smallKinds = kinds;
  for (WallSetting& k : smallKinds) k.d1 *= factor, k.d2 *= factor, k.d3 *= factor;
  WallPlan big = PlanWalls(lines, kinds);
  const WallPlan drawnSmall = PlanWalls(small, smallKinds);
  // The big plan brought down to the small one's size.
  for (WallCurve& w : big.walls) w.a = w.a * factor, w.b = w.b * factor, w.c = w.c * factor, w.r *= factor;
  for (EndLine& l : big.ends) l.a = l.a * factor, l.b = l.b * factor;
  for (Fill& f : big.fills) {
    f.c = f.c * factor, f.outer *= factor, f.inner *= factor;
    for (Pt& p : f.corners) p = p * factor;
  }
  const std::string where = " drawn at " + Num(factor) + " of its size";
  auto count = [&](const char* what, size_t a, size_t b) {
    if (a != b) out.push_back(std::to_string(a) + " " + what + " at full size, but " + std::to_string(b) + where);
  };
  count("walls", big.walls.size(), drawnSmall.walls.size());
  count("end lines", big.ends.size(), drawnSmall.ends.size());
  count("fills", big.fills.size(), drawnSmall.fills.size());
  const double within = tol * factor;
  std::vector<bool> used(drawnSmall.walls.size(), false);
  for (size_t i = 0; i < big.walls.size(); ++i) {
    bool found = false;
    for (size_t j = 0; j < drawnSmall.walls.size() && !found; ++j)
      if (!used[j] && big.walls[i].kind == drawnSmall.walls[j].kind &&
          SamePoints(PointsOf(big.walls[i], Pt{}), PointsOf(drawnSmall.walls[j], Pt{}), within))
        used[j] = found = true;
    if (!found) out.push_back("wall " + std::to_string(i) + " at " + At(big.walls[i].a * (1 / factor)) + " has no match" + where);
  }
  return out;
}

// ---- g. The same plan whatever order and direction the lines were drawn in ----

// The lines redrawn: in the order `perm` gives (perm[k] is the line drawn
// k-th), each drawn the other way where `flip` says so (a line from its
// other end; arcs and circles have one way only).
inline std::vector<CentreLine> Redrawn(const std::vector<CentreLine>& lines, const std::vector<size_t>& perm,
                                       bool flip) {
  std::vector<CentreLine> out;
  for (size_t k = 0; k < perm.size(); ++k) {
    CentreLine c = lines[perm[k]];
    c.order = static_cast<int32_t>(k);
    if (flip && c.kind == CentreLine::Kind::Line) std::swap(c.a, c.b);
    out.push_back(c);
  }
  return out;
}

// Points along a drawn line, its ends left out: where it covers.
inline std::vector<Pt> PointsAlong(const Curve& k) {
  std::vector<Pt> out;
  for (double f : {0.013, 0.25, 0.5, 0.75, 0.987}) out.push_back(k.At(f * k.Length()));
  return out;
}

// Whether p lies on one of the drawn lines, found through their boxes.
inline bool OnSomeLine(const std::vector<Curve>& drawn, const std::vector<Box>& boxes, Pt p, double tol) {
  for (size_t i = 0; i < drawn.size(); ++i)
    if (boxes[i].Holds(p) && DistanceTo(drawn[i], p) <= tol) return true;
  return false;
}

// The plan of the lines redrawn in another order or direction covers the same
// (every point along a wall or end line of one lies on a wall or end line of
// the other, within tol) and fills the same (a point over the plan, away
// from the edges, is filled in both or in neither).
inline Violations SameInAnyOrder(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                                 const std::vector<size_t>& perm, bool flip, const std::string& how,
                                 double tol = 1e-6) {
  Violations out;
  const WallPlan here = PlanWalls(lines, kinds);
  const WallPlan there = PlanWalls(Redrawn(lines, perm, flip), kinds);
  const std::vector<Curve> a = DrawnCurves(here), b = DrawnCurves(there);
  auto boxesOf = [&](const std::vector<Curve>& drawn) {
    std::vector<Box> boxes;
    for (const Curve& k : drawn) boxes.push_back(BoxOf(k).Grown(tol));
    return boxes;
  };
  const std::vector<Box> boxesA = boxesOf(a), boxesB = boxesOf(b);
  int reported = 0;
  auto report = [&](const std::string& what) {
    if (++reported <= 12) out.push_back(what + " " + how);
  };
  auto covers = [&](const std::vector<Curve>& from, const std::vector<Curve>& onto, const std::vector<Box>& boxes,
                    const char* which) {
    for (const Curve& k : from)
      for (Pt p : PointsAlong(k))
        if (!OnSomeLine(onto, boxes, p, tol)) {
          report(k.name + " " + which + " passes " + At(p) + ", where nothing is drawn");
          break;
        }
  };
  covers(a, b, boxesB, "as drawn");
  covers(b, a, boxesA, "redrawn");
  if (!here.fills.empty() || !there.fills.empty()) {
    const Network net = BuildNetwork(lines, kinds);
    const std::vector<Band> bands = BandsOf(net, kinds);
    Box box;
    for (const WallPlan* plan : {&here, &there})
      for (const Fill& f : plan->fills) {
        const Box fb = BoxOf(f);
        if (!fb.Empty()) box.Add({fb.x0, fb.y0}), box.Add({fb.x1, fb.y1});
      }
    auto filled = [&](const WallPlan& plan, Pt p, bool& nearEdge) {
      bool in = false;
      for (const Fill& f : plan.fills) {
        const Box fb = BoxOf(f).Grown(10 * tol);
        if (!fb.Holds(p)) continue;
        if (DistanceToEdge(f, p) <= 10 * tol) nearEdge = true;
        in = in || InFill(f, p);
      }
      return in;
    };
    if (!box.Empty())
      for (const Pt p : SamplePoints(net, bands, box, 800)) {
        bool nearEdge = false;
        const bool inA = filled(here, p, nearEdge), inB = filled(there, p, nearEdge);
        if (!nearEdge && inA != inB)
          report(At(p) + (inA ? " is filled as drawn, not redrawn" : " is filled redrawn, not as drawn"));
      }
  }
  if (reported > 12) out.push_back("... " + std::to_string(reported - 12) + " more");
  return out;
}

// ---- All at once ----

struct Property {
  const char* name;
  Violations (*check)(const std::vector<CentreLine>&, const std::vector<WallSetting>&, const WallPlan&,
                      const Network&, double);
  double tol;
};

inline Violations FillWithDefaultBudget(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                                        const WallPlan& plan, const Network& net, double tol) {
  return FillExactlyBetweenWalls(lines, kinds, plan, net, tol);
}

// The properties of one plan, with the tolerance each needs: fills follow
// curved walls by chords up to 1e-3 off.
inline const std::array<Property, 5>& PlanProperties() {
  static const std::array<Property, 5> kAll = {{
      {"WallsAtTheirDistances", WallsAtTheirDistances, 1e-6},
      {"NoWallInsideAnotherBand", NoWallInsideAnotherBand, 1e-6},
      {"NoWallsCross", NoWallsCross, 1e-6},
      {"WallEndsMet", WallEndsMet, 1e-6},
      {"FillExactlyBetweenWalls", FillWithDefaultBudget, 2e-3},
  }};
  return kAll;
}

}  // namespace walls::check
