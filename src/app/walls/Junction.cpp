#include "app/walls/Junction.h"

#include <algorithm>
#include <numeric>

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
