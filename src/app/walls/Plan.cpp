#include "app/walls/Plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <unordered_map>

#include "app/walls/Bands.h"
#include "app/walls/Junction.h"
#include "app/walls/Tolerance.h"
#include "util/PlaneGeo.h"

namespace walls {

namespace {

// The walls of one element, measured in its natural direction.
struct ElementWalls {
  int count = 2;              // 1: a single line, both distances being equal
  double offset[2] = {0, 0};  // each wall's distance, positive to the left
  double lo = 0, hi = 0;      // the band between them
  int32_t loWall = 0, hiWall = 1;
  bool dropped = false;  // a curved element none of whose walls has a radius left
  bool hiGone = false;   // an arc whose wall at hi has no radius left: its band reaches the centre
};

// A piece as it leaves a node.
struct NodeEnd {
  int32_t piece = 0;
  bool atStart = true;  // the piece leaves from its natural start
  int32_t left = 0, right = 0;  // the walls that bound its band on either side
  bool leftGone = false, rightGone = false;
  JunctionEnd seen;  // as seen from the node, the node at the origin
};

Carrier Moved(Carrier k, Pt by) {
  k.p = k.p - by;
  k.c = k.c - by;
  return k;
}

double TwiceArea(const std::vector<Pt>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
  return twice;
}

// A stretch of one wall along its element, from the outline.
struct WallRun {
  double from = 0, to = 0;  // parameters along the element, from < to
  Pt a, b;                  // the wall's points there
};

class Planner {
 public:
  Planner(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds, double minRadius)
      : net_(BuildNetworkInFrame(lines, kinds, minRadius)), kinds_(kinds), minRadius_(minRadius) {}

  WallPlan Run() {
    if (kinds_.empty()) return {};
    PlaceWalls();
    GatherEnds();
    ChooseCuts();
    wallsOf_.assign(net_.elements.size(), {});
    BandWalls();
    SingleLines();
    for (auto& ws : wallsOf_) plan_.walls.insert(plan_.walls.end(), ws.begin(), ws.end());
    return std::move(plan_);
  }

 private:
  // ---- Elements, pieces and their ends ----

  const WallSetting& KindOf(size_t element) const {
    const int32_t k = net_.elements[element].setting;
    return kinds_[k >= 0 && static_cast<size_t>(k) < kinds_.size() ? static_cast<size_t>(k) : 0];
  }
  const Piece& PieceAt(int32_t p) const { return net_.pieces[static_cast<size_t>(p)]; }
  const Element& ElementOf(int32_t piece) const {
    return net_.elements[static_cast<size_t>(PieceAt(piece).element)];
  }
  const ElementWalls& WallsOf(int32_t piece) const { return walls_[static_cast<size_t>(PieceAt(piece).element)]; }
  bool Banded(int32_t piece) const { return WallsOf(piece).count == 2; }
  double Widest(size_t element) const {
    const WallSetting& k = KindOf(element);
    return std::max(std::fabs(k.d1), std::fabs(k.d2));
  }

  void PlaceWalls() {
    walls_.assign(net_.elements.size(), {});
    for (size_t e = 0; e < net_.elements.size(); ++e) {
      const Element& el = net_.elements[e];
      const WallSetting& kind = KindOf(e);
      ElementWalls& w = walls_[e];
      const double sign = net_.reversed[e] ? -1 : 1;
      w.count = SameReal(kind.d1, kind.d2) ? 1 : 2;
      w.offset[0] = sign * kind.d1;
      w.offset[1] = sign * kind.d2;
      w.loWall = w.offset[1] < w.offset[0] ? 1 : 0;
      w.hiWall = 1 - w.loWall;
      w.lo = w.offset[w.loWall];
      w.hi = w.offset[w.hiWall];
      if (!el.arc) continue;
      if (w.count == 1) {
        w.dropped = !(el.r - w.offset[0] > minRadius_);
      } else {
        w.dropped = !(el.r - w.lo > minRadius_);
        w.hiGone = !(el.r - w.hi > minRadius_);
      }
    }
  }

  bool WallGone(size_t element, int32_t wall) const {
    const Element& el = net_.elements[element];
    return el.arc && !(el.r - walls_[element].offset[wall] > minRadius_);
  }

  NodeEnd Leaving(int32_t piece, bool atStart) const {
    const Piece& p = PieceAt(piece);
    const Element& el = ElementOf(piece);
    const ElementWalls& w = WallsOf(piece);
    const size_t e = static_cast<size_t>(p.element);
    const Pt origin = net_.nodes[static_cast<size_t>(atStart ? p.n0 : p.n1)];
    const double t = atStart ? p.t0 : p.t1;
    const double sign = atStart ? 1 : -1;
    NodeEnd x;
    x.piece = piece;
    x.atStart = atStart;
    const double rel0 = sign * w.offset[0], rel1 = sign * w.offset[1];
    x.left = w.count == 2 && rel1 > rel0 ? 1 : 0;
    x.right = w.count == 2 ? 1 - x.left : 0;
    x.leftGone = WallGone(e, x.left);
    x.rightGone = WallGone(e, x.right);
    JunctionEnd& j = x.seen;
    j.dir = el.TangentAt(t) * sign;
    j.angle = Wrap(AngleOf(j.dir));
    j.bend = el.arc ? sign / el.r : 0;
    j.left = sign * w.offset[x.left];
    j.right = sign * w.offset[x.right];
    j.leftWall = Moved(el.OffsetCarrier(w.offset[x.left]), origin);
    j.rightWall = Moved(el.OffsetCarrier(w.offset[x.right]), origin);
    j.centre = Moved(el.OffsetCarrier(0), origin);
    j.leftSquare = el.OffsetAt(t, w.offset[x.left]) - origin;
    j.rightSquare = el.OffsetAt(t, w.offset[x.right]) - origin;
    return x;
  }

  void GatherEnds() {
    ends_.assign(net_.nodes.size(), {});
    for (size_t p = 0; p < net_.pieces.size(); ++p) {
      const Piece& piece = net_.pieces[p];
      if (walls_[static_cast<size_t>(piece.element)].dropped) continue;
      if (piece.n0 >= 0) ends_[static_cast<size_t>(piece.n0)].push_back(Leaving(static_cast<int32_t>(p), true));
      if (piece.n1 >= 0) ends_[static_cast<size_t>(piece.n1)].push_back(Leaving(static_cast<int32_t>(p), false));
    }
  }

  bool FreeEnd(int32_t node) const { return node >= 0 && ends_[static_cast<size_t>(node)].size() == 1; }

  // How far a free end closed by a stop line runs on, along the element: an
  // arc's two ends run on no further than to meet each other.
  static double RunOn(const Element& el, const WallSetting& kind) {
    if (!kind.stops) return 0;
    if (!el.arc) return kind.d3;
    return std::min(kind.d3 / el.r, (kTurn - el.sweep) / 2);
  }

  // Where a straight band ends at a node: square, unless another centre
  // line there runs nearly square to it (a T, an X, the corner of an L) or
  // the only other one runs nearly straight on. Then both bands end on one
  // and the same line, so that what should coincide does, to the last digit,
  // however sloppily the lines were drawn.
  struct Cut {
    bool on = false;
    Pt p, dir;  // a point of the line and its direction
  };

  void ChooseCuts() {
    cuts_.assign(net_.pieces.size(), {});
    for (size_t n = 0; n < ends_.size(); ++n) {
      std::vector<NodeEnd>& at = ends_[n];
      if (at.size() < 2) continue;
      if (at.size() == 2 && CutRunningOn(n, at[0], at[1])) continue;
      for (NodeEnd& x : at) {
        if (ElementOf(x.piece).arc || !Banded(x.piece)) continue;
        const Pt square = LeftOf(x.seen.dir);
        const double reach = std::max(std::fabs(x.seen.left), std::fabs(x.seen.right));
        Cut cut;
        double best = tol::kCutStray / reach;
        for (const NodeEnd& y : at) {
          const Element& ey = ElementOf(y.piece);
          if (&y == &x || ey.arc) continue;
          const double off = std::fabs(Cross(square, y.seen.dir));
          if (off < best) {
            best = off;
            cut = {true, ey.p0, ey.u};
          }
        }
        if (cut.on && Fits(x, cut)) SetCut(n, x, cut);
      }
    }
  }

  // Two straight bands that run on into each other, nearly straight, both
  // end on the line halfway between their squares: a mitre on both sides
  // where they are alike, and where the wider one's end shows, a step.
  //
  // A line running on into an arc ends on the arc's own square end (the
  // line through its centre), which the arc keeps.
  bool CutRunningOn(size_t node, NodeEnd& x, NodeEnd& y) {
    const bool arcX = ElementOf(x.piece).arc, arcY = ElementOf(y.piece).arc;
    if ((arcX && arcY) || !Banded(x.piece) || !Banded(y.piece)) return false;
    if (!(std::fabs(Cross(x.seen.dir, y.seen.dir)) < tol::kRunsOn) || !(Dot(x.seen.dir, y.seen.dir) < 0)) return false;
    if (arcX || arcY) {
      NodeEnd& line = arcX ? y : x;
      const Element& arc = ElementOf((arcX ? x : y).piece);
      const Pt radial = net_.nodes[node] - arc.c;
      const Cut cut{true, arc.c, radial * (1 / Norm(radial))};
      if (!Fits(line, cut)) return false;
      SetCut(node, line, cut);
      return true;
    }
    const Pt between = LeftOf(x.seen.dir) - LeftOf(y.seen.dir);
    const Cut cut{true, net_.nodes[node], between * (1 / Norm(between))};
    if (!Fits(x, cut) || !Fits(y, cut)) return false;
    SetCut(node, x, cut);
    SetCut(node, y, cut);
    return true;
  }

  // A piece too short to end on the line stays square.
  bool Fits(const NodeEnd& x, const Cut& cut) const {
    const Element& el = ElementOf(x.piece);
    const ElementWalls& w = WallsOf(x.piece);
    const double tl = CutParam(el, w.offset[x.left], cut), tr = CutParam(el, w.offset[x.right], cut);
    const Piece& piece = PieceAt(x.piece);
    const double other = x.atStart ? piece.t1 : piece.t0;
    return std::isfinite(tl) && std::isfinite(tr) && (x.atStart ? std::max(tl, tr) < other : std::min(tl, tr) > other);
  }

  void SetCut(size_t node, NodeEnd& x, const Cut& cut) {
    const Element& el = ElementOf(x.piece);
    const ElementWalls& w = WallsOf(x.piece);
    cuts_[static_cast<size_t>(x.piece)][x.atStart ? 0 : 1] = cut;
    x.seen.leftSquare = el.OffsetAt(CutParam(el, w.offset[x.left], cut), w.offset[x.left]) - net_.nodes[node];
    x.seen.rightSquare = el.OffsetAt(CutParam(el, w.offset[x.right], cut), w.offset[x.right]) - net_.nodes[node];
  }

  // Where the wall at `offset` of a straight element crosses a cut line.
  static double CutParam(const Element& el, double offset, const Cut& cut) {
    const Pt start = el.p0 + LeftOf(el.u) * offset;
    return Cross(cut.dir, cut.p - start) / Cross(cut.dir, el.u);
  }

  // Pieces of each element in the direction its walls run.
  template <typename Visit>
  void ForEachPiece(Visit visit) const {
    for (size_t e = 0; e < net_.elements.size(); ++e) {
      if (walls_[e].dropped) continue;
      const int32_t lo = net_.firstPiece[e], hi = net_.firstPiece[e + 1];
      for (int32_t i = 0; i < hi - lo; ++i) visit(net_.reversed[e] ? hi - 1 - i : lo + i);
    }
  }

  // ---- Banded elements: the outline of the union of their bands ----

  void BandWalls() {
    ForEachPiece([&](int32_t p) {
      if (Banded(p)) AddBand(p);
    });
    for (size_t n = 0; n < ends_.size(); ++n) AddWedges(static_cast<int32_t>(n));
    if (regions_.empty()) return;
    const BoxIndex index = IndexOf(regions_);
    for (const Edge& e : OutlineOfUnion(regions_, index)) AddOutline(e);
    for (size_t e = 0; e < net_.elements.size(); ++e)
      for (int32_t w = 0; w < 2; ++w) AddWallRuns(e, w);
    AddFills(index);
  }

  void AddRegion(Region region, RegionShape shape, int32_t element, bool wedge = false) {
    wedge_.push_back(wedge);
    region.element = element;
    for (const Edge& e : region.edges) {
      const Box b = BoxOf(e);
      region.box.Add(b.lo);
      region.box.Add(b.hi);
    }
    regions_.push_back(std::move(region));
    shapes_.push_back(std::move(shape));
  }

  // A piece's band, square at its nodes; at a free end it runs on by d3 when
  // it is closed, and its closing line is a stop line.
  void AddBand(int32_t p) {
    const Piece& piece = PieceAt(p);
    const Element& el = ElementOf(p);
    const ElementWalls& w = WallsOf(p);
    const WallSetting& kind = KindOf(static_cast<size_t>(piece.element));
    const int32_t e = piece.element;
    const bool free0 = FreeEnd(piece.n0), free1 = FreeEnd(piece.n1);
    const double more = RunOn(el, kind);
    const double s0 = piece.t0 - (free0 ? more : 0), s1 = piece.t1 + (free1 ? more : 0);
    const EdgeRole role0 = free0 ? EdgeRole::Cap : EdgeRole::Joint, role1 = free1 ? EdgeRole::Cap : EdgeRole::Joint;
    Region region;
    RegionShape shape;
    auto wall = [&](Edge edge, double t0, double t1) {
      edge.t0 = t0;
      edge.t1 = t1;
      region.edges.push_back(edge);
    };
    if (!el.arc) {
      const Cut& cut0 = cuts_[static_cast<size_t>(p)][0];
      const Cut& cut1 = cuts_[static_cast<size_t>(p)][1];
      const double lo0 = cut0.on ? CutParam(el, w.lo, cut0) : s0, hi0 = cut0.on ? CutParam(el, w.hi, cut0) : s0;
      const double lo1 = cut1.on ? CutParam(el, w.lo, cut1) : s1, hi1 = cut1.on ? CutParam(el, w.hi, cut1) : s1;
      const Pt a = el.OffsetAt(lo0, w.lo), b = el.OffsetAt(lo1, w.lo), c = el.OffsetAt(hi1, w.hi),
               d = el.OffsetAt(hi0, w.hi);
      wall(SegmentEdge(a, b, EdgeRole::Wall, e, w.loWall), lo0, lo1);
      region.edges.push_back(SegmentEdge(b, c, role1, e, w.loWall));
      wall(SegmentEdge(c, d, EdgeRole::Wall, e, w.hiWall), hi1, hi0);
      region.edges.push_back(SegmentEdge(d, a, role0, e, w.hiWall));
      shape.corners = {a, b, c, d};
      AddRegion(std::move(region), std::move(shape), e);
      return;
    }
    const double outer = el.r - w.lo, inner = w.hiGone ? 0 : el.r - w.hi;
    shape.kind = RegionShape::Kind::Ring;
    shape.c = el.c;
    shape.outer = outer;
    shape.inner = inner;
    // A whole circle that meets nothing, or an arc whose ends run on to meet.
    if (piece.n0 < 0 || s1 - s0 >= kTurn - tol::kFullTurn) {
      const double from = piece.n0 < 0 ? 0 : s0;
      wall(ArcEdge(el.c, outer, el.a0 + from, kTurn, EdgeRole::Wall, e, w.loWall), from, from + kTurn);
      if (inner > 0) wall(ArcEdge(el.c, inner, el.a0 + from, -kTurn, EdgeRole::Wall, e, w.hiWall), from + kTurn, from);
      shape.start = el.a0 + from;
      shape.sweep = kTurn;
      AddRegion(std::move(region), std::move(shape), e);
      return;
    }
    const double from = el.a0 + s0, turn = s1 - s0;
    const Edge out = ArcEdge(el.c, outer, from, turn, EdgeRole::Wall, e, w.loWall);
    wall(out, s0, s1);
    if (inner > 0) {
      const Edge in = ArcEdge(el.c, inner, from + turn, -turn, EdgeRole::Wall, e, w.hiWall);
      region.edges.push_back(SegmentEdge(out.b, in.a, role1, e, w.loWall));
      wall(in, s1, s0);
      region.edges.push_back(SegmentEdge(in.b, out.a, role0, e, w.hiWall));
    } else {
      region.edges.push_back(SegmentEdge(out.b, el.c, role1, e, w.loWall));
      region.edges.push_back(SegmentEdge(el.c, out.a, role0, e, w.hiWall));
    }
    shape.start = from;
    shape.sweep = turn;
    AddRegion(std::move(region), std::move(shape), e);
  }

  // Where a wall runs on past its square end to meet another: the stretch of
  // its carrier from `from` to `to`, both seen from the node.
  Edge WallBeyond(const NodeEnd& x, int32_t wall, Pt from, Pt to, Pt origin) const {
    const Piece& p = PieceAt(x.piece);
    const Element& el = ElementOf(x.piece);
    const double t = x.atStart ? p.t0 : p.t1;
    const double offset = WallsOf(x.piece).offset[wall];
    const Pt a = from + origin, b = to + origin;
    const double ta = el.ParamOf(a, t), tb = el.ParamOf(b, t);
    Edge edge;
    if (!el.arc) {
      edge = SegmentEdge(a, b, EdgeRole::Wall, p.element, wall);
    } else {
      const double radius = el.r - offset;
      edge = ArcEdge(el.c, radius, el.a0 + ta, tb - ta, EdgeRole::Wall, p.element, wall);
      edge.a = a;
      edge.b = b;
    }
    edge.t0 = ta;
    edge.t1 = tb;
    return edge;
  }

  // The notches between square ends on the outside of corners: a wedge to
  // the walls' meeting point (a mitre), or a triangle whose far side is the
  // bevel.
  void AddWedges(int32_t node) {
    std::vector<const NodeEnd*> at;
    for (const NodeEnd& x : ends_[static_cast<size_t>(node)])
      if (Banded(x.piece)) at.push_back(&x);
    if (at.size() < 2) return;
    std::vector<JunctionEnd> seen;
    for (const NodeEnd* x : at) seen.push_back(x->seen);
    const std::vector<size_t> order = AroundNode(seen);
    const Pt origin = net_.nodes[static_cast<size_t>(node)];
    // A wedge is part of the junction's middle: it takes the fill of the
    // widest band meeting there, the first drawn of equal ones.
    int32_t widest = PieceAt(at.front()->piece).element;
    for (const NodeEnd* x : at) {
      const int32_t e = PieceAt(x->piece).element;
      const double w = walls_[static_cast<size_t>(e)].hi - walls_[static_cast<size_t>(e)].lo;
      const double best = walls_[static_cast<size_t>(widest)].hi - walls_[static_cast<size_t>(widest)].lo;
      if (w > best || (w == best && net_.elements[static_cast<size_t>(e)].order < net_.elements[static_cast<size_t>(widest)].order))
        widest = e;
    }
    for (size_t i = 0; i < order.size(); ++i) {
      const NodeEnd& a = *at[order[i]];
      const NodeEnd& b = *at[order[(i + 1) % order.size()]];
      // Only where both bands reach across the node and both walls face the gap.
      if (!(a.seen.left > 0 && a.seen.right <= 0 && b.seen.right < 0 && b.seen.left >= 0)) continue;
      if (a.leftGone || b.rightGone) continue;
      const int32_t ea = PieceAt(a.piece).element, eb = PieceAt(b.piece).element;
      const double reach =
          tol::kMitreReach * std::max(Widest(static_cast<size_t>(ea)), Widest(static_cast<size_t>(eb)));
      const GapJoin join = JoinGap(a.seen, b.seen, reach);
      if (join.kind != JoinKind::Mitre && join.kind != JoinKind::Bevel) continue;
      Region region;
      RegionShape shape;
      const Pt sa = a.seen.leftSquare + origin, sb = b.seen.rightSquare + origin;
      region.edges.push_back(SegmentEdge(origin, sa, EdgeRole::Joint, ea));
      if (join.kind == JoinKind::Mitre) {
        const Pt m = join.meet + origin;
        region.edges.push_back(WallBeyond(a, a.left, a.seen.leftSquare, join.meet, origin));
        region.edges.push_back(WallBeyond(b, b.right, join.meet, b.seen.rightSquare, origin));
        shape.corners = {origin, sa, m, sb};
        if (ElementOf(a.piece).arc || ElementOf(b.piece).arc) shape.kind = RegionShape::Kind::Curved;
      } else {
        const int32_t first = net_.elements[static_cast<size_t>(ea)].order <= net_.elements[static_cast<size_t>(eb)].order ? ea : eb;
        region.edges.push_back(SegmentEdge(sa, sb, EdgeRole::Bevel, first));
        shape.corners = {origin, sa, sb};
      }
      region.edges.push_back(SegmentEdge(sb, origin, EdgeRole::Joint, eb));
      // A notch of no width (walls that all but run on) needs no wedge.
      if (!(TwiceArea(shape.corners) > 2 * tol::kSliver * reach * reach)) continue;
      AddRegion(std::move(region), std::move(shape), widest, true);
    }
  }

  void AddOutline(const Edge& e) {
    const size_t el = static_cast<size_t>(e.element);
    const int32_t source = net_.elements[el].source;
    switch (e.role) {
      case EdgeRole::Wall:
        runs_[{e.element, e.wall}].push_back(RunOf(e));
        return;
      case EdgeRole::Cap:
        // Across from the first wall to the second.
        if (KindOf(el).stops)
          plan_.ends.push_back({EndLine::Kind::Stop, e.wall == 0 ? e.a : e.b, e.wall == 0 ? e.b : e.a, source});
        return;
      case EdgeRole::Bevel:
        plan_.ends.push_back({EndLine::Kind::Bevel, e.a, e.b, source});
        return;
      case EdgeRole::Joint:
        plan_.ends.push_back({EndLine::Kind::Step, e.a, e.b, source});
        return;
    }
  }

  static WallRun RunOf(const Edge& e) {
    if (e.t0 <= e.t1) return {e.t0, e.t1, e.a, e.b};
    return {e.t1, e.t0, e.b, e.a};
  }

  // The outline's stretches of one wall, joined where they follow on, as
  // the walls the host draws.
  void AddWallRuns(size_t element, int32_t wall) {
    auto found = runs_.find({static_cast<int32_t>(element), wall});
    if (found == runs_.end()) return;
    std::vector<WallRun>& runs = found->second;
    const Element& el = net_.elements[element];
    const double radius = el.arc ? el.r - walls_[element].offset[wall] : 1;
    const double touch = tol::kSamePoint / radius;
    if (el.closed)
      for (WallRun& r : runs) {
        const double shift = std::floor(r.from / kTurn) * kTurn;
        r.from -= shift;
        r.to -= shift;
      }
    std::sort(runs.begin(), runs.end(), [](const WallRun& a, const WallRun& b) { return a.from < b.from; });
    std::vector<WallRun> joined;
    for (const WallRun& r : runs) {
      if (!joined.empty() && r.from <= joined.back().to + touch) {
        if (r.to > joined.back().to) {
          joined.back().to = r.to;
          joined.back().b = r.b;
        }
      } else {
        joined.push_back(r);
      }
    }
    if (el.closed && joined.size() > 1 && joined.back().to + touch >= joined.front().from + kTurn) {
      joined.front().from = joined.back().from - kTurn;
      joined.front().a = joined.back().a;
      joined.front().to = std::max(joined.front().to, joined.back().to - kTurn);
      joined.pop_back();
    }
    if (net_.reversed[element]) std::reverse(joined.begin(), joined.end());
    const bool reversed = net_.reversed[element];
    for (const WallRun& r : joined) {
      if (!((r.to - r.from) * radius > tol::kShortestWall)) continue;
      WallCurve c;
      c.source = el.source;
      c.wall = wall;
      if (!el.arc) {
        c.a = reversed ? r.b : r.a;
        c.b = reversed ? r.a : r.b;
      } else {
        c.kind = r.to - r.from >= kTurn - tol::kFullTurn ? WallCurve::Kind::Circle : WallCurve::Kind::Arc;
        c.c = el.c;
        c.r = radius;
        c.start = el.a0 + r.from;
        c.end = el.a0 + r.to;
      }
      wallsOf_[element].push_back(c);
    }
  }

  void AddFills(const BoxIndex& index) {
    bool any = false;
    double widest = 0;
    for (size_t e = 0; e < net_.elements.size(); ++e) {
      if (walls_[e].count != 2) continue;
      any = any || KindOf(e).fill;
      widest = std::max(widest, walls_[e].hi - walls_[e].lo);
    }
    if (!any) return;
    // Pieces of bands of one kind may be joined into one solid.
    // Where bands overlap, the widest keeps the fill (the first drawn of equal
    // ones); a junction's wedges take the fill of its widest band where no
    // band lies.
    std::vector<int32_t> group;
    std::vector<double> rank;
    for (const Region& r : regions_) {
      const ElementWalls& w = walls_[static_cast<size_t>(r.element)];
      group.push_back(net_.elements[static_cast<size_t>(r.element)].setting);
      // A wedge fills only what no band covers.
      rank.push_back(wedge_[rank.size()] ? -1 : w.hi - w.lo);
    }
    for (const Solid& s : FillUnion(regions_, shapes_, group, rank, index, tol::kSliver * widest * widest)) {
      const size_t el = static_cast<size_t>(regions_[static_cast<size_t>(s.region)].element);
      if (!KindOf(el).fill) continue;
      Fill f;
      f.source = net_.elements[el].source;
      if (s.kind == Solid::Kind::Ring) {
        f.kind = Fill::Kind::Ring;
        f.c = s.c;
        f.outer = s.outer;
        f.inner = s.inner;
        f.start = s.start;
        f.sweep = s.sweep;
      } else {
        f.corners = s.corners;
      }
      plan_.fills.push_back(std::move(f));
    }
  }

  // ---- Single lines: each stops in the gap it lies in ----

  // Where one line starts and ends on a piece, as parameters of its element.
  struct Range {
    double s = 0, e = 0;
  };

  // What happens in the gap between two neighbouring ends at a node.
  struct Gap {
    Pt a, b;
    bool bevel = false;  // a and b differ and a straight segment joins them
    bool usedA = false, usedB = false;
    bool sent = false;
  };

  void SingleLines() {
    bool any = false;
    for (const ElementWalls& w : walls_) any = any || (w.count == 1 && !w.dropped);
    if (!any) return;
    range_.assign(net_.pieces.size(), {});
    for (size_t p = 0; p < net_.pieces.size(); ++p) range_[p] = {net_.pieces[p].t0, net_.pieces[p].t1};
    for (size_t n = 0; n < ends_.size(); ++n) JoinSingleLines(static_cast<int32_t>(n));
    for (size_t e = 0; e < net_.elements.size(); ++e)
      if (walls_[e].count == 1 && !walls_[e].dropped) AddSingleLine(e);
    AddBevels();
    SplitWhereLinesCross();
    BridgeHairlineGaps();
  }

  // Where single lines of sloppy or crowded drawings fail to meet: a short
  // tail that runs on past the line it crossed is dropped, and an end that
  // stops short of the lines about it (three lines nearly meeting in one
  // point, drawn square up to rounding or a few millimetres off) is joined
  // to the nearest end of another line, or square onto one ahead of it, by a
  // step, rather than moving a line off its distance. Both reach twice the
  // line's distance.
  void BridgeHairlineGaps() {
    std::vector<Edge> lines;
    std::vector<std::pair<size_t, size_t>> at;  // (element, index in its walls)
    for (size_t e = 0; e < wallsOf_.size(); ++e) {
      if (walls_[e].count != 1) continue;
      for (size_t k = 0; k < wallsOf_[e].size(); ++k) {
        lines.push_back(EdgeOf(wallsOf_[e][k]));
        at.emplace_back(e, k);
      }
    }
    if (lines.size() < 2) return;
    double widest = 0;
    for (size_t e = 0; e < walls_.size(); ++e)
      if (walls_[e].count == 1) widest = std::max(widest, std::fabs(walls_[e].offset[0]));
    std::vector<Box> boxes;
    for (const Edge& e : lines) {
      Box b = BoxOf(e);
      b.Grow(2 * widest + tol::kGather);
      boxes.push_back(b);
    }
    const BoxIndex index(boxes);
    std::vector<bool> dropped(lines.size(), false);
    auto near = [&](Pt p, double by) {
      Box around;
      around.Add(p);
      around.Grow(by);
      return index.Near(around);
    };
    // The stop lines, bevels and steps near a point: those there before
    // through an index, the steps added here one by one.
    std::vector<Box> endBoxes;
    for (const EndLine& l : plan_.ends) {
      Box b;
      b.Add(l.a);
      b.Add(l.b);
      b.Grow(kMeet);
      endBoxes.push_back(b);
    }
    const size_t indexedEnds = plan_.ends.size();
    const BoxIndex endIndex(endBoxes);
    auto endsNear = [&](Pt p, double by) {
      Box around;
      around.Add(p);
      around.Grow(by);
      std::vector<int32_t> found = endIndex.Near(around);
      for (size_t k = indexedEnds; k < plan_.ends.size(); ++k) found.push_back(static_cast<int32_t>(k));
      return found;
    };
    // Whether another line (not dropped) ends or runs at p, or a stop line,
    // bevel or step ends there.
    auto met = [&](size_t i, Pt p) {
      for (int32_t k : endsNear(p, kMeet)) {
        const EndLine& l = plan_.ends[static_cast<size_t>(k)];
        if (Dist(l.a, p) <= kMeet || Dist(l.b, p) <= kMeet) return true;
      }
      for (int32_t o : near(p, kMeet)) {
        const size_t j = static_cast<size_t>(o);
        if (j == i || dropped[j]) continue;
        if (DistanceToLine(lines[j], p) <= kMeet) return true;
      }
      return false;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].arc && std::fabs(lines[i].turn) >= kTurn) continue;
      const double reach = std::max(tol::kGather, 2 * std::fabs(walls_[at[i].first].offset[0]));
      const bool metA = met(i, lines[i].a), metB = met(i, lines[i].b);
      auto crossing = [&](Pt p) {
        for (Pt c : crossings_)
          if (Dist(c, p) <= kMeet) return true;
        return false;
      };
      if (metA != metB && EdgeLength(lines[i]) <= reach && crossing(metA ? lines[i].a : lines[i].b)) {
        dropped[i] = true;  // a tail past the line it crossed
        continue;
      }
      for (int end = 0; end < 2; ++end) {
        if (end == 0 ? metA : metB) continue;
        const Pt p = end == 0 ? lines[i].a : lines[i].b;
        const Pt out = EdgeDirection(lines[i], end == 0 ? 0 : 1) * (end == 0 ? -1 : 1);
        // The nearest end of another line, or foot on one ahead, that a step
        // reaches without crossing any line drawn.
        std::vector<std::pair<double, Pt>> targets;
        for (int32_t o : near(p, reach)) {
          const size_t j = static_cast<size_t>(o);
          if (j == i || dropped[j]) continue;
          const Edge& k = lines[j];
          for (Pt q : {k.a, k.b}) {
            const double d = Dist(p, q);
            // Never back over the line itself.
            if (d > kMeet && d < reach && (d < tol::kGather || Dot(out, (q - p) * (1 / d)) > -0.1)) targets.emplace_back(d, q);
          }
          if (const auto foot = FootOn(k, p)) {
            const double d = Dist(p, *foot);
            if (d > kMeet && d < reach && Dot(out, (*foot - p) * (1 / d)) > 0.5) targets.emplace_back(d, *foot);
          }
        }
        std::sort(targets.begin(), targets.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        auto crossesAny = [&](Pt to) {
          const Edge step = SegmentEdge(p, to, EdgeRole::Joint, 0);
          std::vector<double> hits;
          for (int32_t o : near(p, reach)) {
            if (dropped[static_cast<size_t>(o)]) continue;
            hits.clear();
            Crossings(step, lines[static_cast<size_t>(o)], hits);
            for (double f : hits)
              if (f * Dist(p, to) > kMeet && (1 - f) * Dist(p, to) > kMeet) return true;
          }
          for (int32_t k : endsNear(p, reach)) {
            const EndLine& l = plan_.ends[static_cast<size_t>(k)];
            hits.clear();
            Crossings(step, SegmentEdge(l.a, l.b, EdgeRole::Joint, 0), hits);
            for (double f : hits)
              if (f * Dist(p, to) > kMeet && (1 - f) * Dist(p, to) > kMeet) return true;
          }
          return false;
        };
        Pt to;
        bool found = false;
        for (const auto& [d, q] : targets) {
          (void)d;
          if (crossesAny(q)) continue;
          to = q;
          found = true;
          break;
        }
        if (!found) continue;
        // Two lines short of each other need one step between them.
        bool drawn = false;
        for (int32_t k : endsNear(p, kMeet)) {
          const EndLine& l = plan_.ends[static_cast<size_t>(k)];
          drawn = drawn || (l.kind == EndLine::Kind::Step && Dist(l.a, to) <= kMeet && Dist(l.b, p) <= kMeet);
        }
        if (!drawn) plan_.ends.push_back({EndLine::Kind::Step, p, to, net_.elements[at[i].first].source});
      }
    }
    for (size_t i = lines.size(); i-- > 0;)
      if (dropped[i]) {
        auto& ws = wallsOf_[at[i].first];
        ws.erase(ws.begin() + static_cast<std::ptrdiff_t>(at[i].second));
      }
  }

  // Two lines on one course: the same straight line, or the same circle.
  static bool Along(const Edge& a, const Edge& b) {
    if (a.arc != b.arc) return false;
    if (a.arc) return Dist(a.c, b.c) <= kMeet && std::fabs(a.r - b.r) <= kMeet;
    const Pt u = (a.b - a.a) * (1 / Dist(a.a, a.b));
    return std::fabs(Cross(u, b.a - a.a)) <= kMeet && std::fabs(Cross(u, b.b - a.a)) <= kMeet;
  }

  // The foot of p on a line, where it falls on it.
  static std::optional<Pt> FootOn(const Edge& k, Pt p) {
    if (!k.arc) {
      const Pt dd = k.b - k.a;
      const double f = Dot(p - k.a, dd) / Dot(dd, dd);
      if (!(f > 0 && f < 1)) return std::nullopt;
      return k.a + dd * f;
    }
    const double along = Wrap((AngleOf(p - k.c) - k.from) * (k.turn >= 0 ? 1 : -1));
    if (!(along < std::fabs(k.turn)) || !(Dist(p, k.c) > 0)) return std::nullopt;
    return k.c + (p - k.c) * (k.r / Dist(p, k.c));
  }

  // How far p lies from a line: from its foot where that falls on it, else
  // from its nearer end.
  static double DistanceToLine(const Edge& k, Pt p) {
    const double ends = std::min(Dist(p, k.a), Dist(p, k.b));
    const auto foot = FootOn(k, p);
    return foot ? std::min(ends, Dist(p, *foot)) : ends;
  }

  static Edge EdgeOf(const WallCurve& w) {
    switch (w.kind) {
      case WallCurve::Kind::Segment:
        return SegmentEdge(w.a, w.b, EdgeRole::Wall, 0);
      case WallCurve::Kind::Arc:
        return ArcEdge(w.c, w.r, w.start, Wrap(w.end - w.start), EdgeRole::Wall, 0);
      case WallCurve::Kind::Circle:
        break;
    }
    return ArcEdge(w.c, w.r, 0, kTurn, EdgeRole::Wall, 0);
  }

  // Single lines of different elements may cross where neither ends (at a
  // crossing of two centre lines, or where two lines run close): each is
  // cut there, so lines meet only at their ends.
  void SplitWhereLinesCross() {
    std::vector<std::pair<size_t, size_t>> at;  // (element, index in its walls)
    std::vector<Edge> edges;
    std::vector<Box> boxes;
    for (size_t e = 0; e < wallsOf_.size(); ++e) {
      if (walls_[e].count != 1) continue;
      for (size_t k = 0; k < wallsOf_[e].size(); ++k) {
        at.emplace_back(e, k);
        edges.push_back(EdgeOf(wallsOf_[e][k]));
        Box b = BoxOf(edges.back());
        b.Grow(tol::kSide);
        boxes.push_back(b);
      }
    }
    if (edges.empty()) return;
    // Bevels between single lines, each an owner of its own past the elements.
    const size_t lines = edges.size();
    for (size_t k = 0; k < plan_.ends.size(); ++k) {
      at.emplace_back(wallsOf_.size() + k, 0);
      edges.push_back(SegmentEdge(plan_.ends[k].a, plan_.ends[k].b, EdgeRole::Bevel, 0));
      Box b = BoxOf(edges.back());
      b.Grow(tol::kSide);
      boxes.push_back(b);
    }
    if (edges.size() < 2) return;
    const BoxIndex index(boxes);
    std::vector<std::vector<double>> cuts(edges.size());
    std::vector<double> found;
    for (size_t i = 0; i < edges.size(); ++i) {
      for (int32_t o : index.Near(boxes[i])) {
        const size_t j = static_cast<size_t>(o);
        if (j == i || at[j].first == at[i].first) continue;
        found.clear();
        Crossings(edges[i], edges[j], found);
        for (double f : found) {
          const Pt p = EdgeAt(edges[i], f);
          // Where either line ends, nothing crosses (a whole circle has no end).
          auto endsAt = [&](const Edge& e) {
            const bool whole = e.arc && std::fabs(e.turn) >= kTurn;
            return !whole && (Dist(p, e.a) <= tol::kSide || Dist(p, e.b) <= tol::kSide);
          };
          if (endsAt(edges[i])) continue;
          if (endsAt(edges[j])) {
            // Where one line runs along another (a run-on over the next line
            // drawn straight on), the shared stretch is cut out below.
            if (j < lines && Along(edges[i], edges[j])) cuts[i].push_back(f);
            continue;
          }
          cuts[i].push_back(f);
          crossings_.push_back(p);
        }
      }
    }
    for (auto& c : cuts) {
      std::sort(c.begin(), c.end());
      c.erase(std::unique(c.begin(), c.end(), [&](double x, double y) { return y - x <= 1e-12; }), c.end());
    }
    // End lines cut where lines cross them.
    std::vector<EndLine> ends;
    for (size_t i = lines; i < edges.size(); ++i) {
      const EndLine& l = plan_.ends[at[i].first - wallsOf_.size()];
      Pt from = l.a;
      for (double f : cuts[i]) {
        const Pt to = EdgeAt(edges[i], f);
        ends.push_back({l.kind, from, to, l.source});
        from = to;
      }
      ends.push_back({l.kind, from, l.b, l.source});
    }
    plan_.ends = std::move(ends);
    std::vector<std::vector<WallCurve>> split(wallsOf_.size());
    for (size_t i = 0; i < lines; ++i) {
      const WallCurve& w = wallsOf_[at[i].first][at[i].second];
      std::vector<double>& c = cuts[i];
      if (w.kind == WallCurve::Kind::Circle && c.size() < 2) {
        split[at[i].first].push_back(w);
        continue;
      }
      const Edge& e = edges[i];
      std::vector<double> bounds;
      if (w.kind == WallCurve::Kind::Circle) {
        bounds = c;
        bounds.push_back(c.front() + 1);  // once round, back to the first cut
      } else {
        bounds.push_back(0);
        bounds.insert(bounds.end(), c.begin(), c.end());
        bounds.push_back(1);
      }
      for (size_t k = 0; k + 1 < bounds.size(); ++k) {
        WallCurve part = w;
        if (w.kind == WallCurve::Kind::Segment) {
          part.a = k == 0 ? w.a : EdgeAt(e, bounds[k]);
          part.b = k + 2 == bounds.size() ? w.b : EdgeAt(e, bounds[k + 1]);
        } else {
          part.kind = WallCurve::Kind::Arc;
          part.start = e.from + e.turn * bounds[k];
          part.end = e.from + e.turn * bounds[k + 1];
        }
        // A stretch that an earlier line already draws is not drawn again.
        const Edge piece = EdgeOf(part);
        const Pt middle = EdgeAt(piece, 0.5);
        bool drawn = false;
        for (int32_t o : index.Near(boxes[i])) {
          const size_t j = static_cast<size_t>(o);
          drawn = drawn || (j < i && at[j].first != at[i].first && Along(edges[i], edges[j]) &&
                            DistanceToLine(edges[j], middle) <= kMeet);
        }
        if (!drawn) split[at[i].first].push_back(part);
      }
    }
    for (size_t e = 0; e < wallsOf_.size(); ++e)
      if (walls_[e].count == 1) wallsOf_[e] = std::move(split[e]);
  }

  Pt LineAt(int32_t piece, double t) const { return ElementOf(piece).OffsetAt(t, WallsOf(piece).offset[0]); }
  double NodeParam(const NodeEnd& x) const { return x.atStart ? PieceAt(x.piece).t0 : PieceAt(x.piece).t1; }
  double& EndParam(int32_t piece, bool atStart) {
    Range& r = range_[static_cast<size_t>(piece)];
    return atStart ? r.s : r.e;
  }

  // Each line runs in towards the node and stops at the first line of
  // another end there that it runs into, on its way in or, past the node,
  // within mitre reach of it: the lines of a corner meet at their mitre, a
  // stem's line ends on the line it meets, crossing lines meet where they
  // cross. A line that runs into none stops square at the node; on the
  // outside of a sharp corner a bevel joins two such lines.
  void JoinSingleLines(int32_t node) {
    std::vector<NodeEnd>& all = ends_[static_cast<size_t>(node)];
    std::vector<NodeEnd*> at;
    for (NodeEnd& x : all)
      if (!Banded(x.piece)) at.push_back(&x);
    if (at.empty()) return;
    if (all.size() == 1) return EndFree(*at.front());
    const Pt origin = net_.nodes[static_cast<size_t>(node)];
    std::vector<JunctionEnd> seen;
    for (NodeEnd* x : at) seen.push_back(x->seen);
    const std::vector<size_t> order = AroundNode(seen);
    const size_t k = order.size();
    std::vector<bool> square(at.size(), true);
    for (size_t i = 0; i < at.size(); ++i) {
      const NodeEnd& x = *at[i];
      const double length = PieceLength(x.piece);
      double best = -std::numeric_limits<double>::infinity();
      Pt stop;
      for (size_t j = 0; j < at.size(); ++j) {
        const NodeEnd& y = *at[j];
        if (PieceAt(y.piece).element == PieceAt(x.piece).element) continue;
        const double reach = tol::kMitreReach * std::max(Widest(static_cast<size_t>(PieceAt(x.piece).element)),
                                                         Widest(static_cast<size_t>(PieceAt(y.piece).element)));
        Pt found[2];
        const int n = Intersect(x.seen.leftWall, y.seen.leftWall, found);
        // A line running straight on along the same course meets this one
        // end to end, at the node.
        if (n == 0 && !x.seen.leftWall.circle && !y.seen.leftWall.circle && Dot(x.seen.dir, y.seen.dir) < 0 &&
            std::fabs(Cross(x.seen.leftWall.u, y.seen.leftSquare - x.seen.leftSquare)) <= kMeet && 0 > best) {
          best = 0;
          stop = x.seen.leftSquare;
        }
        for (int m = 0; m < n; ++m) {
          const double sx = AheadAlong(x.seen.leftWall, x.seen.leftSquare, x.seen.dir, found[m]);
          const double sy = AheadAlong(y.seen.leftWall, y.seen.leftSquare, y.seen.dir, found[m]);
          // Where both lines run near this node: along the near half of each
          // piece (the far half is the other node's), or past the node within
          // reach.
          if (sx < -reach || sx >= length / 2 || sy < -reach || sy >= PieceLength(y.piece) / 2) continue;
          if (sx > best) best = sx, stop = found[m];
        }
      }
      if (best == -std::numeric_limits<double>::infinity()) continue;
      EndParam(x.piece, x.atStart) = ElementOf(x.piece).ParamOf(stop + origin, NodeParam(x));
      square[i] = false;
    }
    // Bevels: between two lines that face one gap and stopped square.
    std::vector<Gap>& gaps = gaps_[node];
    gaps.assign(k, {});
    slots_[node] = {};
    for (size_t i = 0; i < k; ++i) {
      const size_t a = order[i], b = order[(i + 1) % k];
      slots_[node].push_back(at[a]);
      if (!(at[a]->seen.left > 0 && at[b]->seen.right < 0) || !square[a] || !square[b]) continue;
      gaps[i] = Meet(*at[a], *at[b]);
      gaps[i].usedA = gaps[i].usedB = gaps[i].bevel;
    }
  }

  double PieceLength(int32_t piece) const {
    const Piece& p = PieceAt(piece);
    const Element& el = ElementOf(piece);
    return (p.t1 - p.t0) * (el.arc ? el.r : 1);
  }

  // The line of `a` and the line of `b`, neighbours around the node.
  Gap Meet(const NodeEnd& a, const NodeEnd& b) const {
    const Pt origin = net_.nodes[static_cast<size_t>(a.atStart ? PieceAt(a.piece).n0 : PieceAt(a.piece).n1)];
    const Pt squareA = a.seen.leftSquare + origin, squareB = b.seen.rightSquare + origin;
    const double gap = GapBetween(a.seen, b.seen);
    Gap g;
    if (std::fabs(gap - kPi) <= tol::kStraight) {
      if (Dist(squareA, squareB) <= kMeet) {
        g.a = g.b = (squareA + squareB) * 0.5;
      } else {
        g.a = squareA, g.b = squareB, g.bevel = true;
      }
      return g;
    }
    const double reach = tol::kMitreReach * std::max(Widest(static_cast<size_t>(PieceAt(a.piece).element)),
                                                     Widest(static_cast<size_t>(PieceAt(b.piece).element)));
    Pt found[2];
    const int n = Intersect(a.seen.leftWall, b.seen.rightWall, found);
    if (n > 0) {
      const Pt x = n == 2 && Norm(found[1]) < Norm(found[0]) ? found[1] : found[0];
      // Inside a corner the lines always meet; outside only near the node.
      if (gap < kPi || Norm(x) <= reach) {
        g.a = g.b = x + origin;
        return g;
      }
    }
    g.a = squareA, g.b = squareB, g.bevel = true;
    return g;
  }

  // A free end stops square, or runs on by d3 when it is closed.
  void EndFree(const NodeEnd& x) {
    const Element& el = ElementOf(x.piece);
    const WallSetting& kind = KindOf(static_cast<size_t>(PieceAt(x.piece).element));
    const double more = RunOn(el, kind);
    EndParam(x.piece, x.atStart) = NodeParam(x) + (x.atStart ? -more : more);
  }

  // The pieces of one element whose lines go on where they meet are one run.
  void AddSingleLine(size_t element) {
    const Element& el = net_.elements[element];
    const int32_t first = net_.firstPiece[element];
    // Pieces whose lines run on into each other, or over each other where
    // a junction carried one past its node, are one run.
    std::vector<Range> runs;
    for (int32_t p = first; p < net_.firstPiece[element + 1]; ++p) {
      const Range& r = range_[static_cast<size_t>(p)];
      if (!runs.empty() && (r.s <= runs.back().e || Dist(LineAt(p, runs.back().e), LineAt(p, r.s)) <= tol::kSamePoint))
        runs.back().e = std::max(runs.back().e, r.e);
      else
        runs.push_back(r);
    }
    if (el.closed && runs.size() > 1 &&
        Dist(LineAt(first, runs.back().e), LineAt(first, runs.front().s)) <= tol::kSamePoint) {
      runs.front().s = runs.back().s - kTurn;
      runs.pop_back();
    }
    const bool reversed = net_.reversed[element];
    if (reversed) std::reverse(runs.begin(), runs.end());
    const double radius = el.arc ? el.r - walls_[element].offset[0] : 1;
    for (const Range& r : runs) {
      if (!((r.e - r.s) * radius > tol::kShortestWall)) continue;  // used up by the junctions
      WallCurve c;
      c.source = el.source;
      if (!el.arc) {
        c.a = LineAt(first, reversed ? r.e : r.s);
        c.b = LineAt(first, reversed ? r.s : r.e);
      } else {
        c.kind = el.closed && r.e - r.s >= kTurn - tol::kFullTurn ? WallCurve::Kind::Circle : WallCurve::Kind::Arc;
        c.c = el.c;
        c.r = radius;
        c.start = el.a0 + r.s;
        c.end = el.a0 + r.e;
      }
      wallsOf_[element].push_back(c);
    }
  }

  // A bevel joins two lines that stop square on the outside of a sharp corner.
  void AddBevels() {
    ForEachPiece([&](int32_t p) {
      if (Banded(p)) return;
      const Piece& piece = PieceAt(p);
      const bool reversed = net_.reversed[static_cast<size_t>(piece.element)];
      for (bool atStart : {!reversed, reversed}) {
        const int32_t node = atStart ? piece.n0 : piece.n1;
        auto slots = slots_.find(node);
        if (node < 0 || slots == slots_.end()) continue;
        const auto& at = slots->second;
        size_t i = 0;
        while (i < at.size() && !(at[i]->piece == p && at[i]->atStart == atStart)) ++i;
        if (i == at.size()) continue;
        auto& gaps = gaps_[node];
        for (size_t g : {i, (i + at.size() - 1) % at.size()}) {
          Gap& gap = gaps[g];
          if (gap.bevel && gap.usedA && gap.usedB && !gap.sent) {
            gap.sent = true;
            // A bevel found from two nodes at one place is drawn once.
            bool drawn = false;
            for (const EndLine& l : plan_.ends)
              drawn = drawn || (Dist(l.a, gap.a) <= kMeet && Dist(l.b, gap.b) <= kMeet) ||
                      (Dist(l.a, gap.b) <= kMeet && Dist(l.b, gap.a) <= kMeet);
            if (!drawn) plan_.ends.push_back({EndLine::Kind::Bevel, gap.a, gap.b, ElementOf(p).source});
          }
        }
      }
    });
  }

  struct KeyHash {
    size_t operator()(const std::pair<int32_t, int32_t>& k) const {
      return std::hash<int64_t>()(static_cast<int64_t>(k.first) * 2 + k.second);
    }
  };

  Network net_;
  std::vector<WallSetting> kinds_;
  double minRadius_ = 0;
  std::vector<ElementWalls> walls_;
  std::vector<std::vector<NodeEnd>> ends_;
  std::vector<std::array<Cut, 2>> cuts_;
  std::vector<Pt> crossings_;  // where single lines were cut at a crossing  // per piece, at its start and at its end
  std::vector<Region> regions_;
  std::vector<RegionShape> shapes_;
  std::vector<bool> wedge_;  // per region: a junction's wedge rather than a band
  std::unordered_map<std::pair<int32_t, int32_t>, std::vector<WallRun>, KeyHash> runs_;
  std::vector<std::vector<WallCurve>> wallsOf_;
  std::vector<Range> range_;
  std::unordered_map<int32_t, std::vector<Gap>> gaps_;
  std::unordered_map<int32_t, std::vector<const NodeEnd*>> slots_;
  WallPlan plan_;
};

// The plan brought from its frame back to the drawing.
void OutOfFrame(WallPlan& plan, const Frame& frame) {
  const double back = 1 / frame.scale;
  for (WallCurve& w : plan.walls) {
    w.a = frame.Out(w.a);
    w.b = frame.Out(w.b);
    w.c = frame.Out(w.c);
    w.r *= back;
  }
  for (EndLine& l : plan.ends) {
    l.a = frame.Out(l.a);
    l.b = frame.Out(l.b);
  }
  for (Fill& f : plan.fills) {
    f.c = frame.Out(f.c);
    f.outer *= back;
    f.inner *= back;
    for (Pt& p : f.corners) p = frame.Out(p);
  }
}

// The answer in the drawing order of the centre lines it was drawn along;
// each line's own items in the order they were made.
void InDrawingOrder(WallPlan& plan, const std::vector<CentreLine>& lines) {
  auto byOrder = [&](const auto& x, const auto& y) {
    return lines[static_cast<size_t>(x.source)].order < lines[static_cast<size_t>(y.source)].order;
  };
  std::stable_sort(plan.walls.begin(), plan.walls.end(), byOrder);
  std::stable_sort(plan.ends.begin(), plan.ends.end(), byOrder);
  std::stable_sort(plan.fills.begin(), plan.fills.end(), byOrder);
}

}  // namespace

WallPlan PlanWalls(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds, double minRadius) {
  const Frame frame = FrameOf(lines, kinds);
  WallPlan plan = Planner(InFrame(lines, frame), InFrame(kinds, frame), minRadius * frame.scale).Run();
  OutOfFrame(plan, frame);
  InDrawingOrder(plan, lines);
  return plan;
}

WallPlan PlanWalls(const std::vector<CentreLine>& lines, const WallSetting& setting, double minRadius) {
  std::vector<CentreLine> one = lines;
  for (CentreLine& c : one) c.setting = 0;
  return PlanWalls(one, std::vector<WallSetting>{setting}, minRadius);
}

}  // namespace walls
