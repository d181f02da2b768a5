#include "app/walls/Regions.h"

#include <array>
#include <cmath>

#include "app/walls/Tolerance.h"

namespace walls {

namespace {

class RegionMaker {
 public:
  explicit RegionMaker(const Layout& layout) : l_(layout) {}

  BandRegions Make() {
    CutsOfPieces();
    l_.ForEachPiece([&](int32_t p) {
      if (l_.Banded(p)) AddBand(p);
    });
    for (size_t n = 0; n < l_.ends.size(); ++n) AddWedges(n);
    return std::move(out_);
  }

 private:
  // The node's cut lines, per piece at its start and at its end, in the
  // drawing's coordinates.
  void CutsOfPieces() {
    cuts_.assign(l_.net.pieces.size(), {});
    for (size_t n = 0; n < l_.ends.size(); ++n) {
      const NodeDecision& d = l_.decisions[n];
      for (size_t i = 0; i < d.cuts.size(); ++i) {
        if (!d.cuts[i].on) continue;
        const NodeEnd& x = l_.ends[n][i];
        EndCut cut = d.cuts[i];
        cut.p = cut.p + l_.net.nodes[n];
        cuts_[static_cast<size_t>(x.piece)][x.atStart ? 0 : 1] = cut;
      }
    }
  }

  void Add(Region region, RegionShape shape, int32_t element, bool wedge = false) {
    out_.wedge.push_back(wedge);
    region.element = element;
    for (const Edge& e : region.edges) {
      const Box b = BoxOf(e);
      region.box.Add(b.lo);
      region.box.Add(b.hi);
    }
    out_.regions.push_back(std::move(region));
    out_.shapes.push_back(std::move(shape));
  }

  // A piece's band, square at its nodes; at a free end it runs on by d3 when
  // it is closed, and its closing line is a stop line.
  void AddBand(int32_t p) {
    const Layout& l = l_;
    const Piece& piece = l.PieceAt(p);
    const Element& el = l.ElementOf(p);
    const ElementWalls& w = l.WallsOf(p);
        const int32_t e = piece.element;
    const bool free0 = l.FreeEnd(piece.n0), free1 = l.FreeEnd(piece.n1);
    const double more = l.RunOn(static_cast<size_t>(piece.element));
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
      const EndCut& cut0 = cuts_[static_cast<size_t>(p)][0];
      const EndCut& cut1 = cuts_[static_cast<size_t>(p)][1];
      auto on = [&](const EndCut& cut, double offset) { return ParamOnLine(el, offset, cut.p, cut.dir); };
      const double lo0 = cut0.on ? on(cut0, w.lo) : s0, hi0 = cut0.on ? on(cut0, w.hi) : s0;
      const double lo1 = cut1.on ? on(cut1, w.lo) : s1, hi1 = cut1.on ? on(cut1, w.hi) : s1;
      const Pt a = el.OffsetAt(lo0, w.lo), b = el.OffsetAt(lo1, w.lo), c = el.OffsetAt(hi1, w.hi),
               d = el.OffsetAt(hi0, w.hi);
      wall(SegmentEdge(a, b, EdgeRole::Wall, e, w.loWall), lo0, lo1);
      region.edges.push_back(SegmentEdge(b, c, role1, e, w.loWall));
      wall(SegmentEdge(c, d, EdgeRole::Wall, e, w.hiWall), hi1, hi0);
      region.edges.push_back(SegmentEdge(d, a, role0, e, w.hiWall));
      shape.corners = {a, b, c, d};
      Add(std::move(region), std::move(shape), e);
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
      Add(std::move(region), std::move(shape), e);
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
    Add(std::move(region), std::move(shape), e);
  }

  // Where a wall runs on past its square end to meet another: the stretch of
  // its carrier from `from` to `to`, both seen from the node.
  Edge WallBeyond(const NodeEnd& x, int32_t wall, Pt from, Pt to, Pt origin) const {
    const Piece& p = l_.PieceAt(x.piece);
    const Element& el = l_.ElementOf(x.piece);
    const double t = x.atStart ? p.t0 : p.t1;
    const double offset = l_.WallsOf(x.piece).offset[wall];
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

  // The notches between ends on the outside of corners, as the node's
  // decision has them: a wedge to the walls' meeting point (a mitre), or a
  // triangle whose far side is the bevel. A wedge is part of the junction's
  // middle: it takes the fill of the widest band meeting there.
  void AddWedges(size_t node) {
    const NodeDecision& d = l_.decisions[node];
    if (d.wedges.empty()) return;
    const std::vector<NodeEnd>& at = l_.ends[node];
    const Pt origin = l_.net.nodes[node];
    const int32_t widest = l_.PieceAt(at[d.widest].piece).element;
    for (const Wedge& w : d.wedges) {
      const NodeEnd &a = at[w.a], &b = at[w.b];
      const int32_t ea = l_.PieceAt(a.piece).element, eb = l_.PieceAt(b.piece).element;
      const Pt sa = d.leftEnd[w.a] + origin, sb = d.rightEnd[w.b] + origin;
      Region region;
      RegionShape shape;
      region.edges.push_back(SegmentEdge(origin, sa, EdgeRole::Joint, ea));
      if (w.kind == JoinKind::Mitre) {
        region.edges.push_back(WallBeyond(a, a.left, d.leftEnd[w.a], w.meet, origin));
        region.edges.push_back(WallBeyond(b, b.right, w.meet, d.rightEnd[w.b], origin));
        if (a.seen.arc || b.seen.arc) shape.kind = RegionShape::Kind::Curved;
      } else {
        const int32_t first = a.seen.order <= b.seen.order ? ea : eb;
        region.edges.push_back(SegmentEdge(sa, sb, EdgeRole::Bevel, first));
      }
      region.edges.push_back(SegmentEdge(sb, origin, EdgeRole::Joint, eb));
      for (Pt c : w.corners) shape.corners.push_back(c + origin);
      Add(std::move(region), std::move(shape), widest, true);
    }
  }

  const Layout& l_;
  std::vector<std::array<EndCut, 2>> cuts_;
  BandRegions out_;
};

}  // namespace

BandRegions RegionsOf(const Layout& layout) { return RegionMaker(layout).Make(); }

}  // namespace walls
