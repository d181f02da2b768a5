#include "app/walls/Junction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "app/walls/Tolerance.h"
#include "util/PortableMath.h"

namespace walls {

std::vector<size_t> AroundNode(const std::vector<JunctionEnd>& ends) {
  std::vector<size_t> order(ends.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
    const JunctionEnd &a = ends[i], &b = ends[j];
    if (std::fabs(a.angle - b.angle) > tol::kSameDirection) return a.angle < b.angle;
    return a.bend < b.bend;
  });
  return order;
}

double GapBetween(const JunctionEnd& a, const JunctionEnd& b) {
  double gap = b.angle - a.angle;
  if (gap <= tol::kSameDirection) gap += kTurn;
  return std::min(gap, kTurn);
}

double AheadAlong(const Carrier& k, Pt from, Pt dir, Pt to) {
  if (!k.circle) return Dot(to - from, dir);
  const Pt f = from - k.c, t = to - k.c;
  const double turn = portable::Atan2(Cross(f, t), Dot(f, t));
  // The way dir turns around the centre counts as ahead.
  return (Cross(f, dir) >= 0 ? turn : -turn) * k.r;
}

GapJoin JoinGap(const JunctionEnd& a, const JunctionEnd& b, double reach) {
  GapJoin join;
  const double gap = GapBetween(a, b);
  if (std::fabs(gap - kPi) <= tol::kStraight) return join;  // straight or tangent: square
  Pt found[2];
  const int n = Intersect(a.leftWall, b.rightWall, found);
  if (n == 0) {
    if (gap > kPi) join.kind = JoinKind::Bevel;
    return join;
  }
  // The crossing nearest the node is the one the walls reach first.
  const Pt meet = n == 2 && Norm(found[1]) < Norm(found[0]) ? found[1] : found[0];
  const double aheadA = AheadAlong(a.leftWall, a.leftSquare, a.dir, meet);
  const double aheadB = AheadAlong(b.rightWall, b.rightSquare, b.dir, meet);
  join.meet = meet;
  if (aheadA >= 0 && aheadB >= 0) {
    join.kind = JoinKind::Inside;
  } else if (aheadA < 0 && aheadB < 0) {
    join.kind = Norm(meet) <= reach ? JoinKind::Mitre : JoinKind::Bevel;
  }
  return join;
}

}  // namespace walls

namespace walls {

namespace {


// Where a straight wall crosses a cut line.
std::optional<Pt> OnCut(const Carrier& wall, const EndCut& cut) {
  const double t = Cross(cut.dir, cut.p - wall.p) / Cross(cut.dir, wall.u);
  const Pt at = wall.p + wall.u * t;
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return std::nullopt;
  return at;
}

// The ends as the decision sees them once cut: their walls ending where the
// cut lines say.
class Node {
 public:
  explicit Node(const std::vector<JunctionEnd>& ends) : ends_(ends) {
    d_.cuts.assign(ends.size(), {});
    d_.stops.assign(ends.size(), {});
    for (const JunctionEnd& e : ends) {
      d_.leftEnd.push_back(e.leftSquare);
      d_.rightEnd.push_back(e.rightSquare);
    }
  }

  NodeDecision Decide() {
    ChooseCuts();
    for (size_t i = 0; i < ends_.size(); ++i) {
      ends_[i].leftSquare = d_.leftEnd[i];
      ends_[i].rightSquare = d_.rightEnd[i];
    }
    CloseGaps();
    StopSingleLines();
    return std::move(d_);
  }

 private:
  bool Straight(size_t i) const { return !ends_[i].arc; }
  bool Banded(size_t i) const { return !ends_[i].single; }

  // ---- Where straight bands end ----

  // A piece too short to end on the line keeps its square end.
  bool Fits(size_t i, const EndCut& cut) const {
    const JunctionEnd& x = ends_[i];
    const auto l = OnCut(x.leftWall, cut), r = OnCut(x.rightWall, cut);
    return l && r && Dot(*l - x.leftSquare, x.dir) < x.length && Dot(*r - x.rightSquare, x.dir) < x.length;
  }

  void SetCut(size_t i, const EndCut& cut) {
    d_.cuts[i] = cut;
    d_.leftEnd[i] = *OnCut(ends_[i].leftWall, cut);
    d_.rightEnd[i] = *OnCut(ends_[i].rightWall, cut);
  }

  void ChooseCuts() {
    if (ends_.size() == 2 && CutRunningOn()) return;
    for (size_t i = 0; i < ends_.size(); ++i) {
      const JunctionEnd& x = ends_[i];
      if (!Straight(i) || !Banded(i)) continue;
      const Pt square = LeftOf(x.dir);
      EndCut cut;
      double best = tol::kCutStray / x.reach;
      for (size_t j = 0; j < ends_.size(); ++j) {
        if (j == i || !Straight(j)) continue;
        const double off = std::fabs(Cross(square, ends_[j].dir));
        if (off < best) {
          best = off;
          cut = {true, ends_[j].centre.p, ends_[j].centre.u};
        }
      }
      if (cut.on && Fits(i, cut)) SetCut(i, cut);
    }
  }

  // Two straight bands that run on into each other, nearly straight, both
  // end on the line halfway between their squares: a mitre on both sides
  // where they are alike, and where the wider one's end shows, a step. A
  // line running on into an arc ends on the arc's own square end (the line
  // through its centre), which the arc keeps.
  bool CutRunningOn() {
    const JunctionEnd &x = ends_[0], &y = ends_[1];
    if ((x.arc && y.arc) || x.single || y.single) return false;
    if (!(std::fabs(Cross(x.dir, y.dir)) < tol::kRunsOn) || !(Dot(x.dir, y.dir) < 0)) return false;
    if (x.arc || y.arc) {
      const size_t line = x.arc ? 1 : 0;
      const Pt centre = ends_[1 - line].centre.c;
      const Pt radial = -centre;
      const EndCut cut{true, centre, radial * (1 / Norm(radial))};
      if (!Fits(line, cut)) return false;
      SetCut(line, cut);
      return true;
    }
    const Pt between = LeftOf(x.dir) - LeftOf(y.dir);
    const EndCut cut{true, Pt{}, between * (1 / Norm(between))};
    if (!Fits(0, cut) || !Fits(1, cut)) return false;
    SetCut(0, cut);
    SetCut(1, cut);
    return true;
  }

  // ---- Wedges between bands ----

  // A wedge from a's left wall to b's right wall where both bands reach
  // across the node facing the gap and their walls cross behind both ends.
  void AddWedge(size_t ia, size_t ib) {
    const JunctionEnd &a = ends_[ia], &b = ends_[ib];
    if (!(a.left > 0 && a.right <= 0 && b.right < 0 && b.left >= 0)) return;
    if (a.leftGone || b.rightGone) return;
    const double reach = tol::kMitreReach * std::max(a.reach, b.reach);
    const GapJoin join = JoinGap(a, b, reach);
    if (join.kind != JoinKind::Mitre && join.kind != JoinKind::Bevel) return;
    Wedge w;
    w.a = ia;
    w.b = ib;
    w.kind = join.kind;
    w.meet = join.meet;
    w.corners = join.kind == JoinKind::Mitre ? std::vector<Pt>{Pt{}, a.leftSquare, join.meet, b.rightSquare}
                                             : std::vector<Pt>{Pt{}, a.leftSquare, b.rightSquare};
    // A notch of no width (walls that all but run on) needs no wedge.
    if (!(TwiceArea(w.corners) > 2 * tol::kSliver * reach * reach)) return;
    d_.wedges.push_back(std::move(w));
  }

  void CloseGaps() {
    std::vector<size_t> banded;
    std::vector<JunctionEnd> seen;
    for (size_t i = 0; i < ends_.size(); ++i)
      if (Banded(i)) banded.push_back(i), seen.push_back(ends_[i]);
    if (banded.empty()) return;
    d_.widest = banded.front();
    for (size_t i : banded) {
      const double w = std::fabs(ends_[i].left - ends_[i].right), best = std::fabs(ends_[d_.widest].left - ends_[d_.widest].right);
      if (w > best || (w == best && ends_[i].order < ends_[d_.widest].order)) d_.widest = i;
    }
    if (banded.size() < 2) return;
    const std::vector<size_t> order = AroundNode(seen);
    const size_t k = order.size();
    for (size_t i = 0; i < k; ++i) {
      const size_t a = banded[order[i]];
      AddWedge(a, banded[order[(i + 1) % k]]);
      // Across thinner bands leaving between a and a thicker one: the gap of
      // the thicker two, mitred as if the thinner were not there.
      // A thinner band running straight on from either is a step in its
      // wall, not a wall leaving the corner.
      double skipped = 0;
      bool runsOn = false;
      for (size_t step = 2; step < k; ++step) {
        const JunctionEnd& c = ends_[banded[order[(i + step - 1) % k]]];
        skipped = std::max(skipped, c.reach);
        runsOn = runsOn || RunsOn(c, ends_[a]);
        if (skipped >= ends_[a].reach) break;
        const size_t b = banded[order[(i + step) % k]];
        if (ends_[b].reach > skipped && !runsOn && !RunsOnAny(b, banded, order, i, step)) AddWedge(a, b);
      }
    }
  }

  static bool RunsOn(const JunctionEnd& x, const JunctionEnd& y) {
    return Dot(x.dir, y.dir) < 0 && std::fabs(Cross(x.dir, y.dir)) < tol::kRunsOn;
  }

  // Whether one of the ends skipped between order[i] and order[i + step]
  // runs straight on from end b.
  bool RunsOnAny(size_t b, const std::vector<size_t>& banded, const std::vector<size_t>& order, size_t i,
                 size_t step) const {
    const size_t k = order.size();
    for (size_t s = 1; s < step; ++s)
      if (RunsOn(ends_[banded[order[(i + s) % k]]], ends_[b])) return true;
    return false;
  }

  // ---- Single lines ----

  void StopSingleLines() {
    std::vector<size_t> singles;
    for (size_t i = 0; i < ends_.size(); ++i)
      if (!Banded(i)) singles.push_back(i);
    if (singles.empty()) return;
    for (size_t i : singles) StopSingleLine(i);
    std::vector<JunctionEnd> seen;
    for (size_t i : singles) seen.push_back(ends_[i]);
    const std::vector<size_t> order = AroundNode(seen);
    for (size_t k = 0; k < order.size(); ++k) {
      const size_t a = singles[order[k]], b = singles[order[(k + 1) % order.size()]];
      if (!(ends_[a].left > 0 && ends_[b].right < 0) || d_.stops[a].stops || d_.stops[b].stops) continue;
      if (auto bevel = BevelBetween(a, b)) d_.bevels.push_back(*bevel);
    }
  }

  // The line runs in towards the node and stops at the first wall of another
  // end there that it runs into, on its way in or past the node within
  // reach; along the near half of each piece (the far half is the other
  // node's).
  void StopSingleLine(size_t i) {
    const JunctionEnd& x = ends_[i];
    double best = -std::numeric_limits<double>::infinity();
    Pt stop;
    for (size_t j = 0; j < ends_.size(); ++j) {
      const JunctionEnd& y = ends_[j];
      if (y.element == x.element) continue;
      const double reach = tol::kMitreReach * std::max(x.reach, y.reach);
      struct Side {
        const Carrier* wall;
        Pt square;
        bool gone;
      };
      const Side sides[2] = {{&y.leftWall, y.leftSquare, y.leftGone}, {&y.rightWall, y.rightSquare, y.rightGone}};
      for (int s = 0; s < (y.single ? 1 : 2); ++s) {
        if (sides[s].gone) continue;
        const Carrier& wall = *sides[s].wall;
        Pt found[2];
        const int n = Intersect(x.leftWall, wall, found);
        // A line running straight on along the same course meets this one
        // end to end, at the node.
        if (n == 0 && y.single && !x.leftWall.circle && !wall.circle && Dot(x.dir, y.dir) < 0 &&
            std::fabs(Cross(x.leftWall.u, sides[s].square - x.leftSquare)) <= kMeet && 0 > best) {
          best = 0;
          stop = x.leftSquare;
        }
        for (int m = 0; m < n; ++m) {
          const double sx = AheadAlong(x.leftWall, x.leftSquare, x.dir, found[m]);
          const double sy = AheadAlong(wall, sides[s].square, y.dir, found[m]);
          if (sx < -reach || sx >= x.length / 2 || sy < -reach || sy >= y.length / 2) continue;
          if (sx > best) best = sx, stop = found[m];
        }
      }
    }
    if (best > -std::numeric_limits<double>::infinity()) d_.stops[i] = {true, stop};
  }

  // Two single lines facing one gap that both stop square: a bevel where
  // they would meet only beyond reach on the outside of a corner, or stop
  // apart running straight on.
  std::optional<SingleBevel> BevelBetween(size_t ia, size_t ib) const {
    const JunctionEnd &a = ends_[ia], &b = ends_[ib];
    const double gap = GapBetween(a, b);
    const SingleBevel bevel{ia, ib, a.leftSquare, b.rightSquare};
    if (std::fabs(gap - kPi) <= tol::kStraight) {
      if (Dist(a.leftSquare, b.rightSquare) <= kMeet) return std::nullopt;
      return bevel;
    }
    const double reach = tol::kMitreReach * std::max(a.reach, b.reach);
    Pt found[2];
    const int n = Intersect(a.leftWall, b.rightWall, found);
    if (n > 0) {
      const Pt x = n == 2 && Norm(found[1]) < Norm(found[0]) ? found[1] : found[0];
      // Inside a corner the lines always meet; outside only near the node.
      if (gap < kPi || Norm(x) <= reach) return std::nullopt;
    }
    return bevel;
  }

  std::vector<JunctionEnd> ends_;
  NodeDecision d_;
};

}  // namespace

NodeDecision DecideNode(const std::vector<JunctionEnd>& ends) { return Node(ends).Decide(); }

}  // namespace walls
