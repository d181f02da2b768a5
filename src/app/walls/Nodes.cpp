/*
 * Works out where each element's walls lie, which piece ends leave each node, and what is decided
 * there. LayOut runs the steps in a fixed order, since each reads what the one before stored in
 * the Layout: wall offsets, then ends, then decisions. Offsets count to the left of an element's
 * natural direction, while ends are described as seen walking away from their node.
 */
#include "app/walls/Nodes.h"

#include <algorithm>
#include <cmath>

#include "util/PlaneGeo.h"

namespace walls {

namespace {

Carrier Moved(Carrier k, Pt by) {
  k.p = k.p - by;
  k.c = k.c - by;
  return k;
}

std::vector<ElementWalls> PlaceWalls(const Layout& l) {
  std::vector<ElementWalls> walls(l.net.elements.size());
  for (size_t e = 0; e < l.net.elements.size(); ++e) {
    const Element& el = l.net.elements[e];
    const WallSetting& kind = l.KindOf(e);
    ElementWalls& w = walls[e];
    const double sign = l.net.reversed[e] ? -1 : 1;
    w.count = SameReal(kind.d1, kind.d2) ? 1 : 2;
    w.offset[0] = sign * kind.d1;
    w.offset[1] = sign * kind.d2;
    w.loWall = w.offset[1] < w.offset[0] ? 1 : 0;
    w.hiWall = 1 - w.loWall;
    w.lo = w.offset[w.loWall];
    w.hi = w.offset[w.hiWall];
    if (!el.arc) continue;
    if (w.count == 1) {
      w.dropped = !(el.r - w.offset[0] > l.minRadius);
    } else {
      // An offset to the left shrinks an arc's radius, so the lower wall has the larger one; if
      // even that is too small, both walls go. With radius 100, offsets -50 and 120 and minimum 0,
      // the radii are 150 and -20: only the higher wall goes.
      w.dropped = !(el.r - w.lo > l.minRadius);
      w.hiGone = !(el.r - w.hi > l.minRadius);
    }
  }
  return walls;
}

bool WallGone(const Layout& l, size_t element, int32_t wall) {
  const Element& el = l.net.elements[element];
  return el.arc && !(el.r - l.walls[element].offset[wall] > l.minRadius);
}

NodeEnd Leaving(const Layout& l, int32_t piece, bool atStart) {
  const Piece& p = l.PieceAt(piece);
  const Element& el = l.ElementOf(piece);
  const ElementWalls& w = l.WallsOf(piece);
  const size_t e = static_cast<size_t>(p.element);
  const Pt origin = l.net.nodes[static_cast<size_t>(atStart ? p.n0 : p.n1)];
  const double t = atStart ? p.t0 : p.t1;
  const double sign = atStart ? 1 : -1;
  NodeEnd x;
  x.piece = piece;
  x.atStart = atStart;
  const double rel0 = sign * w.offset[0], rel1 = sign * w.offset[1];
  // Leaving from t1 swaps the sides: offsets 100 and -100 become -100 and 100, so wall 1 is on the
  // left.
  x.left = w.count == 2 && rel1 > rel0 ? 1 : 0;
  x.right = w.count == 2 ? 1 - x.left : 0;
  JunctionEnd& j = x.seen;
  j.leftGone = WallGone(l, e, x.left);
  j.rightGone = WallGone(l, e, x.right);
  j.dir = el.TangentAt(t) * sign;
  j.angle = Wrap(AngleOf(j.dir));
  j.bend = el.arc ? sign / el.r : 0;
  j.left = sign * w.offset[x.left];
  j.right = sign * w.offset[x.right];
  // Carriers and square points are taken relative to the node, which keeps their numbers small.
  j.leftWall = Moved(el.OffsetCarrier(w.offset[x.left]), origin);
  j.rightWall = Moved(el.OffsetCarrier(w.offset[x.right]), origin);
  j.centre = Moved(el.OffsetCarrier(0), origin);
  j.leftSquare = el.OffsetAt(t, w.offset[x.left]) - origin;
  j.rightSquare = el.OffsetAt(t, w.offset[x.right]) - origin;
  j.single = w.count == 1;
  j.arc = el.arc;
  j.reach = l.Widest(e);
  j.length = (p.t1 - p.t0) * (el.arc ? el.r : 1);
  j.element = p.element;
  j.order = el.order;
  return x;
}

std::vector<std::vector<NodeEnd>> EndsAtNodes(const Layout& l) {
  std::vector<std::vector<NodeEnd>> ends(l.net.nodes.size());
  for (size_t p = 0; p < l.net.pieces.size(); ++p) {
    const Piece& piece = l.net.pieces[p];
    if (l.walls[static_cast<size_t>(piece.element)].dropped) continue;
    if (piece.n0 >= 0) ends[static_cast<size_t>(piece.n0)].push_back(Leaving(l, static_cast<int32_t>(p), true));
    if (piece.n1 >= 0) ends[static_cast<size_t>(piece.n1)].push_back(Leaving(l, static_cast<int32_t>(p), false));
  }
  return ends;
}

std::vector<NodeDecision> DecideNodes(const Layout& l) {
  std::vector<NodeDecision> decisions(l.ends.size());
  for (size_t n = 0; n < l.ends.size(); ++n) {
    // A node with fewer than two ends keeps the default decision, so indices still match the
    // nodes.
    if (l.ends[n].size() < 2) continue;
    std::vector<JunctionEnd> seen;
    for (const NodeEnd& x : l.ends[n]) seen.push_back(x.seen);
    decisions[n] = DecideNode(seen);
  }
  return decisions;
}

}  // namespace

const WallSetting& Layout::KindOf(size_t element) const {
  const int32_t k = net.elements[element].setting;
  // An index out of range falls back to the first kind, so kinds must not be empty.
  return kinds[k >= 0 && static_cast<size_t>(k) < kinds.size() ? static_cast<size_t>(k) : 0];
}

double Layout::Widest(size_t element) const {
  const WallSetting& k = KindOf(element);
  return std::max(std::fabs(k.d1), std::fabs(k.d2));
}

double Layout::RunOn(size_t element) const {
  const WallSetting& kind = KindOf(element);
  const Element& el = net.elements[element];
  if (!kind.stops) return 0;
  if (!el.arc) return kind.d3;
  // The distance becomes an angle, capped at half the arc's gap so that its two ends cannot run
  // past each other.
  return std::min(kind.d3 / el.r, (kTurn - el.sweep) / 2);
}

Layout LayOut(Network net, const std::vector<WallSetting>& kinds, double minRadius) {
  Layout l;
  l.net = std::move(net);
  l.kinds = kinds;
  l.minRadius = minRadius;
  if (kinds.empty()) return l;
  l.walls = PlaceWalls(l);
  l.ends = EndsAtNodes(l);
  l.decisions = DecideNodes(l);
  return l;
}

// Crossing with dir cancels the unknown distance along it, leaving t alone. For segments only, and
// dir must not be parallel to the element.
double ParamOnLine(const Element& el, double offset, Pt p, Pt dir) {
  const Pt start = el.p0 + LeftOf(el.u) * offset;
  return Cross(dir, p - start) / Cross(dir, el.u);
}

}  // namespace walls
