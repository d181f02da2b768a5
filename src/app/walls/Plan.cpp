#include "app/walls/Plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "util/PlaneGeo.h"

namespace walls {

namespace {

using tol::kFlatness;
using tol::kMitreReach;
using tol::kSamePoint;
using tol::kStraight;

// Where one wall starts and ends on a piece, as parameters of its element.
struct Range {
  double s = 0, e = 0;
};

// A piece as it leaves a node.
struct End {
  int32_t piece = 0;
  bool atStart = true;          // the piece leaves from its natural start
  double angle = 0;             // direction it leaves in, [0, 2pi)
  double bend = 0;              // its curvature seen in that direction, left positive
  int32_t left = 0, right = 0;  // the walls that bound its band on either side
  double rel[2] = {0, 0};       // the walls' distances seen in that direction
};

// What happens in the gap between two neighbouring ends at a node: where the
// left wall of the first and the right wall of the next stop.
struct Gap {
  Pt a, b;
  bool bevel = false;  // a and b differ and a straight segment joins them
  bool usedA = false, usedB = false;
  bool sent = false;
};

class Planner {
 public:
  Planner(const std::vector<CentreLine>& lines, const WallSetting& setting, double minRadius)
      : net_(BuildNetwork(lines, {setting}, minRadius)), set_(setting), minRadius_(minRadius) {
    walls_ = SameReal(set_.d1, set_.d2) ? 1 : 2;
    d_[0] = set_.d1;
    d_[1] = set_.d2;
    reach_ = kMitreReach * std::max(std::fabs(set_.d1), std::fabs(set_.d2));
  }

  WallPlan Run() {
    PlaceWalls();
    GatherEnds();
    for (size_t n = 0; n < ends_.size(); ++n) JoinAt(static_cast<int32_t>(n));
    SendWalls();
    SendEnds();
    if (set_.fill && walls_ == 2) SendFills();
    return std::move(plan_);
  }

 private:
  const Element& ElementOf(int32_t piece) const {
    return net_.elements[static_cast<size_t>(net_.pieces[static_cast<size_t>(piece)].element)];
  }
  double Offset(int32_t element, int32_t wall) const {
    return offset_[static_cast<size_t>(element)][static_cast<size_t>(wall)];
  }
  Pt WallAt(int32_t piece, int32_t wall, double t) const {
    const int32_t el = net_.pieces[static_cast<size_t>(piece)].element;
    return net_.elements[static_cast<size_t>(el)].OffsetAt(t, Offset(el, wall));
  }
  double NodeParam(const End& x) const {
    const Piece& p = net_.pieces[static_cast<size_t>(x.piece)];
    return x.atStart ? p.t0 : p.t1;
  }
  double& EndParam(int32_t piece, int32_t wall, bool atStart) {
    Range& r = range_[static_cast<size_t>(piece)][static_cast<size_t>(wall)];
    return atStart ? r.s : r.e;
  }

  // Each wall's distance in its element's natural direction, and the
  // elements whose curved walls would have no radius left.
  void PlaceWalls() {
    const size_t n = net_.elements.size();
    offset_.assign(n, {0, 0});
    dropped_.assign(n, false);
    for (size_t e = 0; e < n; ++e) {
      const Element& el = net_.elements[e];
      for (int w = 0; w < walls_; ++w) {
        offset_[e][static_cast<size_t>(w)] = net_.reversed[e] ? -d_[w] : d_[w];
        // A wall the host would not be sent.
        if (el.arc && !(el.r - offset_[e][static_cast<size_t>(w)] > minRadius_))
          dropped_[e] = true;
      }
    }
    range_.resize(net_.pieces.size());
    for (size_t p = 0; p < net_.pieces.size(); ++p)
      for (Range& r : range_[p]) r = {net_.pieces[p].t0, net_.pieces[p].t1};
  }

  void GatherEnds() {
    ends_.assign(net_.nodes.size(), {});
    for (size_t p = 0; p < net_.pieces.size(); ++p) {
      const Piece& piece = net_.pieces[p];
      if (dropped_[static_cast<size_t>(piece.element)]) continue;
      if (piece.n0 >= 0) ends_[static_cast<size_t>(piece.n0)].push_back(Leaving(static_cast<int32_t>(p), true));
      if (piece.n1 >= 0) ends_[static_cast<size_t>(piece.n1)].push_back(Leaving(static_cast<int32_t>(p), false));
    }
  }

  End Leaving(int32_t piece, bool atStart) const {
    const Piece& p = net_.pieces[static_cast<size_t>(piece)];
    const Element& el = net_.elements[static_cast<size_t>(p.element)];
    End x;
    x.piece = piece;
    x.atStart = atStart;
    const Pt along = el.TangentAt(atStart ? p.t0 : p.t1);
    x.angle = Wrap(AngleOf(atStart ? along : -along));
    x.bend = el.arc ? (atStart ? 1 : -1) / el.r : 0;
    for (int w = 0; w < walls_; ++w) x.rel[w] = (atStart ? 1 : -1) * Offset(p.element, w);
    x.left = walls_ == 2 && x.rel[1] > x.rel[0] ? 1 : 0;
    x.right = walls_ == 2 ? 1 - x.left : 0;
    return x;
  }

  void JoinAt(int32_t node) {
    std::vector<End>& at = ends_[static_cast<size_t>(node)];
    if (at.empty()) return;
    if (at.size() == 1) return EndFree(at.front());
    // Counter-clockwise by direction; ends leaving in one direction by how
    // they bend, the one turning right first.
    std::sort(at.begin(), at.end(),
              [](const End& a, const End& b) { return a.angle != b.angle ? a.angle < b.angle : a.bend < b.bend; });
    const size_t k = at.size();
    std::vector<Gap>& gaps = gaps_[node];
    gaps.assign(k, {});
    for (size_t i = 0; i < k; ++i) {
      const End& a = at[i];
      const End& b = at[(i + 1) % k];
      const double gap = i + 1 < k ? b.angle - a.angle : b.angle + kTurn - a.angle;
      gaps[i] = Meet(node, a, b, gap);
    }
    for (size_t i = 0; i < k; ++i) {
      const End& x = at[i];
      Gap& leftGap = gaps[i];
      Gap& rightGap = gaps[(i + k - 1) % k];
      if (walls_ == 2) {
        EndWall(x, x.left, leftGap.a), leftGap.usedA = true;
        EndWall(x, x.right, rightGap.b), rightGap.usedB = true;
      } else if (x.rel[0] >= 0) {
        // One wall bounds the band on both sides: it stops in the gap it lies in.
        EndWall(x, 0, leftGap.a), leftGap.usedA = true;
      } else {
        EndWall(x, 0, rightGap.b), rightGap.usedB = true;
      }
    }
  }

  // The left wall of `a` and the right wall of `b`, neighbours around the node.
  Gap Meet(int32_t node, const End& a, const End& b, double gap) const {
    const Pt squareA = WallAt(a.piece, a.left, NodeParam(a));
    const Pt squareB = WallAt(b.piece, b.right, NodeParam(b));
    Gap g;
    if (std::fabs(gap - kPi) <= kStraight) {
      if (Dist(squareA, squareB) <= kMeet) {
        g.a = g.b = (squareA + squareB) * 0.5;
      } else {
        g.a = squareA, g.b = squareB, g.bevel = true;
      }
      return g;
    }
    const Pt origin = net_.nodes[static_cast<size_t>(node)];
    Carrier ka = ElementOf(a.piece).OffsetCarrier(Offset(net_.pieces[static_cast<size_t>(a.piece)].element, a.left));
    Carrier kb = ElementOf(b.piece).OffsetCarrier(Offset(net_.pieces[static_cast<size_t>(b.piece)].element, b.right));
    ka.p = ka.p - origin, ka.c = ka.c - origin;
    kb.p = kb.p - origin, kb.c = kb.c - origin;
    Pt found[2];
    const int n = Intersect(ka, kb, found);
    if (n > 0) {
      const Pt x = n == 2 && Norm(found[1]) < Norm(found[0]) ? found[1] : found[0];
      // Inside a corner the walls always meet; outside only near the node.
      if (gap < kPi || Norm(x) <= reach_) {
        g.a = g.b = x + origin;
        return g;
      }
    }
    g.a = squareA, g.b = squareB, g.bevel = true;
    return g;
  }

  void EndWall(const End& x, int32_t wall, Pt at) {
    EndParam(x.piece, wall, x.atStart) = ElementOf(x.piece).ParamOf(at, NodeParam(x));
  }

  // A free end stops square, or runs on by d3 when it is closed.
  void EndFree(const End& x) {
    const Element& el = ElementOf(x.piece);
    const double more = set_.stops ? (el.arc ? set_.d3 / el.r : set_.d3) : 0;
    for (int w = 0; w < walls_; ++w) EndParam(x.piece, w, x.atStart) = NodeParam(x) + (x.atStart ? -more : more);
  }

  // ---- What is drawn ----

  // The pieces of one element whose walls go on where they meet are one run.
  std::vector<Range> Runs(int32_t element, int32_t wall) const {
    std::vector<Range> runs;
    for (int32_t p = net_.firstPiece[static_cast<size_t>(element)];
         p < net_.firstPiece[static_cast<size_t>(element) + 1]; ++p) {
      const Range& r = range_[static_cast<size_t>(p)][static_cast<size_t>(wall)];
      if (!runs.empty() && Dist(WallAt(p, wall, runs.back().e), WallAt(p, wall, r.s)) <= kSamePoint)
        runs.back().e = r.e;
      else
        runs.push_back(r);
    }
    const Element& el = net_.elements[static_cast<size_t>(element)];
    const int32_t first = net_.firstPiece[static_cast<size_t>(element)];
    if (el.closed && runs.size() > 1 &&
        Dist(WallAt(first, wall, runs.back().e), WallAt(first, wall, runs.front().s)) <= kSamePoint) {
      runs.front().s = runs.back().s - kTurn;
      runs.pop_back();
    }
    return runs;
  }

  void SendWalls() {
    for (size_t e = 0; e < net_.elements.size(); ++e) {
      if (dropped_[e]) continue;
      const Element& el = net_.elements[e];
      const bool reversed = net_.reversed[e];
      const int32_t first = net_.firstPiece[e];
      for (int32_t w = 0; w < walls_; ++w) {
        std::vector<Range> runs = Runs(static_cast<int32_t>(e), w);
        if (reversed) std::reverse(runs.begin(), runs.end());
        const double radius = el.arc ? el.r - offset_[e][static_cast<size_t>(w)] : 1;
        for (const Range& r : runs) {
          if (!((r.e - r.s) * radius > tol::kShortestWall)) continue;  // used up by the junctions
          WallCurve c;
          c.source = el.source;
          c.wall = w;
          if (!el.arc) {
            c.a = WallAt(first, w, reversed ? r.e : r.s);
            c.b = WallAt(first, w, reversed ? r.s : r.e);
          } else {
            c.kind = el.closed && r.e - r.s >= kTurn - tol::kFullTurn ? WallCurve::Kind::Circle : WallCurve::Kind::Arc;
            c.c = el.c;
            c.r = radius;
            c.start = el.a0 + r.s;
            c.end = el.a0 + r.e;
          }
          plan_.walls.push_back(c);
        }
      }
    }
  }

  // Pieces of an element in the direction its walls run, each with its two
  // ends in that order: the order of stop lines, bevels and junctions.
  template <typename Visit>
  void ForEachEnd(Visit visit) const {
    for (size_t e = 0; e < net_.elements.size(); ++e) {
      if (dropped_[e]) continue;
      const bool reversed = net_.reversed[e];
      const int32_t lo = net_.firstPiece[e], hi = net_.firstPiece[e + 1];
      for (int32_t i = 0; i < hi - lo; ++i) {
        const int32_t p = reversed ? hi - 1 - i : lo + i;
        visit(p, !reversed);
        visit(p, reversed);
      }
    }
  }

  // Where in its node's counter-clockwise order a piece end lies.
  size_t SlotOf(int32_t node, int32_t piece, bool atStart) const {
    const auto& at = ends_[static_cast<size_t>(node)];
    for (size_t i = 0; i < at.size(); ++i)
      if (at[i].piece == piece && at[i].atStart == atStart) return i;
    return 0;
  }

  void SendEnds() {
    ForEachEnd([&](int32_t p, bool atStart) {
      const Piece& piece = net_.pieces[static_cast<size_t>(p)];
      const int32_t node = atStart ? piece.n0 : piece.n1;
      if (node < 0) return;
      if (visited_.insert(node)) order_.push_back(node);
      const auto& at = ends_[static_cast<size_t>(node)];
      if (at.size() == 1) {
        if (set_.stops && walls_ == 2) {
          const double t = EndParam(p, 0, atStart);
          plan_.ends.push_back({EndLine::Kind::Stop, WallAt(p, 0, t), WallAt(p, 1, t), ElementOf(p).source});
        }
        return;
      }
      const size_t i = SlotOf(node, p, atStart);
      auto& gaps = gaps_[node];
      for (size_t g : {i, (i + at.size() - 1) % at.size()}) {
        Gap& gap = gaps[g];
        if (gap.bevel && gap.usedA && gap.usedB && !gap.sent) {
          plan_.ends.push_back({EndLine::Kind::Bevel, gap.a, gap.b, ElementOf(p).source});
          gap.sent = true;
        }
      }
    });
  }

  double EndParam(int32_t piece, int32_t wall, bool atStart) const {
    const Range& r = range_[static_cast<size_t>(piece)][static_cast<size_t>(wall)];
    return atStart ? r.s : r.e;
  }

  void SendFills() {
    const double band = std::fabs(set_.d1 - set_.d2);
    ForEachEnd([&](int32_t p, bool atStart) {
      // Once per piece, at the end its walls start from.
      const bool reversed = net_.reversed[static_cast<size_t>(net_.pieces[static_cast<size_t>(p)].element)];
      if (atStart == reversed) return;
      FillBand(p);
    });
    for (int32_t node : order_) {
      if (ends_[static_cast<size_t>(node)].size() < 2) continue;
      for (auto& corners : SplitPolygon(Middle(node), tol::kSliver * band * band))
        plan_.fills.push_back({Fill::Kind::Polygon, 0, std::move(corners), {}, 0, 0, 0, 0});
    }
  }

  // A straight band as a quadrilateral between its two walls; a curved band
  // as the ring both walls share, the rest left to the junctions.
  void FillBand(int32_t p) {
    const Piece& piece = net_.pieces[static_cast<size_t>(p)];
    const Element& el = net_.elements[static_cast<size_t>(piece.element)];
    const Range r0 = range_[static_cast<size_t>(p)][0], r1 = range_[static_cast<size_t>(p)][1];
    if (!el.arc) {
      if (r0.e < r0.s || r1.e < r1.s) return;
      const bool rev = net_.reversed[static_cast<size_t>(piece.element)];
      Fill f;
      f.corners = {WallAt(p, 0, rev ? r0.e : r0.s), WallAt(p, 0, rev ? r0.s : r0.e), WallAt(p, 1, rev ? r1.s : r1.e),
                   WallAt(p, 1, rev ? r1.e : r1.s)};
      plan_.fills.push_back(std::move(f));
      return;
    }
    const double s = std::max(r0.s, r1.s), e = std::min(r0.e, r1.e);
    const double ra = el.r - Offset(piece.element, 0), rb = el.r - Offset(piece.element, 1);
    if (!((e - s) * std::min(ra, rb) > tol::kShortestWall)) return;
    Fill f;
    f.kind = Fill::Kind::Ring;
    f.c = el.c;
    f.outer = std::max(ra, rb);
    f.inner = std::min(ra, rb);
    f.start = el.a0 + s;
    f.sweep = std::min(e - s, kTurn);
    plan_.fills.push_back(std::move(f));
  }

  // Points along a wall from one parameter to another, the first left out.
  void Follow(int32_t piece, int32_t wall, double from, double to, std::vector<Pt>& out) const {
    const Element& el = ElementOf(piece);
    int n = 1;
    if (el.arc) {
      const double radius = el.r - Offset(net_.pieces[static_cast<size_t>(piece)].element, wall);
      const double step = kFlatness < radius ? 2 * std::acos(1 - kFlatness / radius) : kPi / 4;
      n = static_cast<int>(std::clamp(std::ceil(std::fabs(to - from) / step), 1.0, 64.0));
    }
    for (int k = 1; k <= n; ++k) out.push_back(WallAt(piece, wall, from + (to - from) * k / n));
  }

  // The middle of a junction: around the node, each band's cut from its
  // right wall to its left wall, the mitre points and bevels between them.
  std::vector<Pt> Middle(int32_t node) const {
    std::vector<Pt> out;
    for (const End& x : ends_[static_cast<size_t>(node)]) {
      const double tr = EndParam(x.piece, x.right, x.atStart), tl = EndParam(x.piece, x.left, x.atStart);
      out.push_back(WallAt(x.piece, x.right, tr));
      if (ElementOf(x.piece).arc) {
        // Where the shared ring stops; the walls' bits beyond it belong here.
        const double cut = x.atStart ? std::max(tr, tl) : std::min(tr, tl);
        Follow(x.piece, x.right, tr, cut, out);
        out.push_back(WallAt(x.piece, x.left, cut));
        Follow(x.piece, x.left, cut, tl, out);
      } else {
        out.push_back(WallAt(x.piece, x.left, tl));
      }
    }
    return out;
  }

  struct NodeSet {
    std::vector<bool> seen;
    bool insert(int32_t n) {
      if (seen.size() <= static_cast<size_t>(n)) seen.resize(static_cast<size_t>(n) + 1, false);
      if (seen[static_cast<size_t>(n)]) return false;
      seen[static_cast<size_t>(n)] = true;
      return true;
    }
  };

  Network net_;
  WallSetting set_;
  double minRadius_ = 0;
  int walls_ = 2;
  double d_[2] = {0, 0};
  double reach_ = 0;
  std::vector<std::array<double, 2>> offset_;
  std::vector<bool> dropped_;
  std::vector<std::array<Range, 2>> range_;
  std::vector<std::vector<End>> ends_;
  std::unordered_map<int32_t, std::vector<Gap>> gaps_;
  NodeSet visited_;
  std::vector<int32_t> order_;
  WallPlan plan_;
};

double Area(const std::vector<Pt>& poly) {
  double twice = 0;
  for (size_t i = 0; i < poly.size(); ++i) twice += Cross(poly[i], poly[(i + 1) % poly.size()]);
  return twice / 2;
}

// In the triangle or on its edges: an ear whose diagonal touches another
// corner would cut the outline in two.
bool Inside(Pt p, Pt a, Pt b, Pt c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Corners that repeat their neighbour or lie on the line through both
// neighbours add nothing to the outline.
void DropIdleCorners(std::vector<Pt>& poly) {
  for (bool changed = true; changed && poly.size() >= 3;) {
    changed = false;
    for (size_t i = 0; i < poly.size() && poly.size() >= 3; ++i) {
      const Pt a = poly[(i + poly.size() - 1) % poly.size()], b = poly[i], c = poly[(i + 1) % poly.size()];
      const double scale = Norm(b - a) * Norm(c - b);
      if (Dist(a, b) <= kSamePoint || std::fabs(Cross(b - a, c - b)) <= 1e-12 * scale) {
        poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  if (poly.size() < 3) poly.clear();
}

}  // namespace

std::vector<std::vector<Pt>> SplitPolygon(std::vector<Pt> poly, double minArea) {
  std::vector<std::vector<Pt>> out;
  DropIdleCorners(poly);
  if (poly.size() < 3) return out;
  const double area = Area(poly);
  if (std::fabs(area) <= minArea) return out;
  if (area < 0) std::reverse(poly.begin(), poly.end());
  auto convex = [&](size_t i) {
    const size_t n = poly.size();
    return Cross(poly[i] - poly[(i + n - 1) % n], poly[(i + 1) % n] - poly[i]) > 0;
  };
  if (poly.size() == 4 && convex(0) && convex(1) && convex(2) && convex(3)) return {poly};
  while (poly.size() > 3) {
    const size_t n = poly.size();
    size_t ear = n;
    for (size_t i = 0; i < n && ear == n; ++i) {
      if (!convex(i)) continue;
      const Pt a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j)
        if (j != i && j != (i + 1) % n && j != (i + n - 1) % n && Inside(poly[j], a, b, c)) empty = false;
      if (empty) ear = i;
    }
    if (ear == n) ear = 0;  // no clean ear: the outline crosses itself
    const Pt a = poly[(ear + n - 1) % n], b = poly[ear], c = poly[(ear + 1) % n];
    if (std::fabs(Cross(b - a, c - b)) / 2 > minArea) out.push_back({a, b, c});
    poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (std::fabs(Area(poly)) > minArea) out.push_back(poly);
  return out;
}

WallPlan PlanWalls(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds, double minRadius) {
  return PlanWalls(lines, kinds.empty() ? WallSetting{} : kinds.front(), minRadius);
}

WallPlan PlanWalls(const std::vector<CentreLine>& lines, const WallSetting& setting, double minRadius) {
  return Planner(lines, setting, minRadius).Run();
}

}  // namespace walls
