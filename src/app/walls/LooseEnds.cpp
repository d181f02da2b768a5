#include "app/walls/LooseEnds.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/walls/Bands.h"
#include "app/walls/Tolerance.h"
#include "util/PortableMath.h"

namespace walls {

namespace {

// The parameter of q's foot on e's carrier: along a segment from p0, around
// an arc from a0 (taken near the middle of the arc).
double FootParam(const Element& e, Pt q) { return e.arc ? e.ParamOf(q, e.sweep / 2) : Dot(q - e.p0, e.u); }

double DistanceToCarrier(const Element& e, Pt q) {
  return e.arc ? std::fabs(Dist(q, e.c) - e.r) : std::fabs(Cross(e.u, q - e.p0));
}

// Whether e itself runs within the meeting distance of q.
bool Touches(const Element& e, Pt q) {
  if (DistanceToCarrier(e, q) > kMeet) return false;
  if (e.closed) return true;
  const double t = FootParam(e, q), m = e.MeetParam();
  return t >= -m && t <= e.Extent() + m;
}

Pt EndOf(const Element& e, int end) {
  if (e.arc) return e.At(end == 0 ? 0 : e.sweep);
  return end == 0 ? e.p0 : e.p1;
}

// Moves one end of e to q, a point on its own carrier.
// Moves one end of e to q; false, with e as it was, where the move would
// leave it of no length, turn a line round or close an arc on itself.
bool MoveEnd(Element& e, int end, Pt q) {
  if (!e.arc) {
    const Pt p0 = end == 0 ? q : e.p0, p1 = end == 0 ? e.p1 : q;
    const double len = Dist(p0, p1);
    if (!(len > kMeet) || !(Dot(p1 - p0, e.u) > 0)) return false;
    e.p0 = p0;
    e.p1 = p1;
    e.len = len;
    e.u = (p1 - p0) * (1 / len);
    return true;
  }
  const double at = e.ParamOf(q, end == 0 ? 0 : e.sweep);
  const double sweep = end == 0 ? e.sweep - at : at;
  if (!(sweep * e.r > kMeet) || !(sweep < kTurn - tol::kFullTurn)) return false;
  if (end == 0) e.a0 = Wrap(e.a0 + at);
  e.sweep = sweep;
  return true;
}

struct Landing {
  Pt at;
  double move = 0;  // how far along its element the end moves, outward positive
};

// Where e's end reaches f's centre line moving along e: the meeting of the
// carriers nearest the end.
std::optional<Landing> Reach(const Element& e, int end, const Element& f, Pt q, double limit) {
  Pt found[2];
  const int n = IntersectNear(e.OffsetCarrier(0), f.OffsetCarrier(0), q, found);
  std::optional<Landing> best;
  for (int k = 0; k < n; ++k) {
    // Outward: past the end, away from the element's body.
    double move;
    if (!e.arc) {
      move = Dot(found[k] - q, e.u) * (end == 0 ? -1 : 1);
    } else {
      const Pt from = q - e.c, to = found[k] - e.c;
      const double turn = portable::Atan2(Cross(from, to), Dot(from, to));
      move = turn * e.r * (end == 0 ? -1 : 1);
    }
    if (std::fabs(move) > limit) continue;
    // Never back past the element's other end.
    if (-move >= e.Extent() * (e.arc ? e.r : 1) - kMeet) continue;
    if (!best || std::fabs(move) < std::fabs(best->move)) best = Landing{found[k], move};
  }
  return best;
}

Box BoxAround(const Element& e, double by) {
  Box b;
  if (e.arc) {
    b.Add(e.c - Pt{e.r, e.r});
    b.Add(e.c + Pt{e.r, e.r});
  } else {
    b.Add(e.p0);
    b.Add(e.p1);
  }
  b.Grow(by);
  return b;
}

Pt Direction(const Element& e, int end) {
  const Pt along = e.TangentAt(end == 0 ? 0 : e.Extent());
  return end == 0 ? -along : along;
}

// A straight line whose free end nearly meets a free end of another running
// on in nearly the same direction (closer to straight than an end that
// enters a band) is its continuation: both ends move along their own lines
// to where those cross, or, nearly straight, to the point between them; where
// the other is an arc running on tangent to it, the line's end moves onto the
// arc's. Neither end ever moves sideways.
template <typename FreeEnd>
bool JoinContinuation(std::vector<Element>& elements, size_t i, int end, Pt q, const std::vector<int32_t>& near,
                      FreeEnd freeEnd, const BoxIndex& index) {
  if (elements[i].arc) return false;
  const Pt out = Direction(elements[i], end);
  double bestGap = 0;
  size_t onto = 0;
  int otherEnd = -1;
  for (int32_t o : near) {
    const size_t j = static_cast<size_t>(o);
    const Element& f = elements[j];
    if (j == i || f.closed) continue;
    const double bend = f.arc ? tol::kRunsOn : tol::kEntering;
    for (int k = 0; k < 2; ++k) {
      const Pt p = EndOf(f, k);
      const double gap = Dist(p, q);
      // Running on: the other leaves its end the way this one arrives.
      if (!(gap <= std::max(elements[i].reach, f.reach)) || std::fabs(Cross(out, Direction(f, k))) > bend ||
          Dot(out, Direction(f, k)) > 0)
        continue;
      if (!freeEnd(j, p, index.Near(BoxAround(f, kMeet)))) continue;
      if (otherEnd < 0 || gap < bestGap) {
        bestGap = gap;
        onto = j;
        otherEnd = k;
      }
    }
  }
  if (otherEnd < 0) return false;
  const Element& f = elements[onto];
  const Pt p = EndOf(f, otherEnd);
  Pt meet = (q + p) * 0.5;
  if (f.arc) {
    meet = p;  // an arc cannot leave its circle
  } else if (std::fabs(Cross(out, Direction(f, otherEnd))) >= tol::kRunsOn) {
    // A bend: where the two lines cross, within reach of both ends.
    Pt found[2];
    if (IntersectNear(elements[i].OffsetCarrier(0), f.OffsetCarrier(0), q, found) != 1) return false;
    const double limit = tol::kMitreReach * std::max(elements[i].reach, f.reach);
    if (!(Dist(found[0], q) <= limit) || !(Dist(found[0], p) <= limit)) return false;
    meet = found[0];
  }
  const Element before[2] = {elements[i], elements[onto]};
  for (auto [el, k] : {std::pair{i, end}, std::pair{onto, otherEnd}}) {
    if (elements[el].arc || Dist(EndOf(elements[el], k), meet) <= kMeet) continue;
    if (!MoveEnd(elements[el], k, meet)) {
      elements[i] = before[0];
      elements[onto] = before[1];
      return false;
    }
  }
  return true;
}

// Ends a hair apart become one: the straight lines' ends move to an arc's
// end among them (an arc cannot move off its circle), else to the first.
// How close counts shrinks with the walls of a plan drawn small.
void GatherEnds(std::vector<Element>& elements) {
  struct EndAt {
    size_t element;
    int end;
  };
  std::vector<EndAt> ends;
  std::vector<Box> boxes;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].closed) continue;
    for (int end = 0; end < 2; ++end) {
      ends.push_back({i, end});
      Box b;
      b.Add(EndOf(elements[i], end));
      b.Grow(tol::GatherOf(elements[i].reach, elements[i].reach));
      boxes.push_back(b);
    }
  }
  const BoxIndex index(boxes);
  for (size_t k = 0; k < ends.size(); ++k) {
    const Element& self = elements[ends[k].element];
    const Pt here = EndOf(self, ends[k].end);
    for (int32_t o : index.Near(boxes[k])) {
      const EndAt& other = ends[static_cast<size_t>(o)];
      if (other.element == ends[k].element) continue;
      Element& e = elements[other.element];
      const Pt there = EndOf(e, other.end);
      const double gap = Dist(here, there), gather = tol::GatherOf(self.reach, e.reach);
      if (!(gap > kMeet) || gap > gather || e.arc) continue;
      // Never so far that the line would turn round.
      if (e.len <= gather) continue;
      MoveEnd(e, other.end, here);
    }
  }
}

// Moves a landing on `onto` to the nearest point within the overlap
// distance where an end of another element (not i, not onto) lies on onto.
void SnapToJunction(const std::vector<Element>& elements, size_t i, int end, size_t onto, const BoxIndex& index,
                    Landing& landing) {
  const double snap = tol::OverlapOf(elements[i].reach, elements[onto].reach);
  double nearest = snap;
  Box around;
  around.Add(landing.at);
  around.Grow(snap);
  for (int32_t o : index.Near(around)) {
    const size_t j = static_cast<size_t>(o);
    if (j == i || j == onto || elements[j].closed) continue;
    for (int k = 0; k < 2; ++k) {
      const Pt p = EndOf(elements[j], k);
      const double d = Dist(p, landing.at);
      if (d < nearest && Touches(elements[onto], p) && Dist(p, EndOf(elements[i], 1 - end)) > snap) {
        nearest = d;
        landing.at = p;
      }
    }
  }
}

// One round of joining loose ends, each seeing the ends as they are now;
// true when an end moved.
bool JoinRound(std::vector<Element>& elements) {
  std::vector<Box> boxes;
  for (const Element& e : elements) boxes.push_back(BoxAround(e, 2 * e.reach + kMeet));
  const BoxIndex index(boxes);
  auto freeEnd = [&](size_t i, Pt q, const std::vector<int32_t>& near) {
    for (int32_t o : near)
      if (static_cast<size_t>(o) != i && Touches(elements[static_cast<size_t>(o)], q)) return false;
    return true;
  };
  bool moved = false;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].closed || !(elements[i].reach > kMeet)) continue;
    for (int end = 0; end < 2; ++end) {
      const Pt q = EndOf(elements[i], end);
      Box around;
      around.Add(q);
      around.Grow(kMeet);
      const std::vector<int32_t> near = index.Near(around);
      if (!freeEnd(i, q, near)) continue;
      std::optional<Landing> best;
      size_t onto = 0;
      for (int32_t o : near) {
        const size_t j = static_cast<size_t>(o);
        const Element& f = elements[j];
        const double w = f.reach;
        if (j == i || !(w > kMeet) || !(DistanceToCarrier(f, q) < w)) continue;
        // Inside f's band: its foot within f, or past an end of f that is
        // free itself, by no more than the band reaches.
        const double t = FootParam(f, q), slack = f.arc ? w / f.r : w;
        const bool free0 = !f.closed && freeEnd(j, EndOf(f, 0), index.Near(BoxAround(f, kMeet)));
        const bool free1 = !f.closed && freeEnd(j, EndOf(f, 1), index.Near(BoxAround(f, kMeet)));
        if (!f.closed && (t < (free0 ? -slack : 0) || t > f.Extent() + (free1 ? slack : 0))) continue;
        // Nearly parallel, the centre lines cross far off: a continuation.
        if (std::fabs(Cross(Direction(elements[i], end), f.TangentAt(std::clamp(t, 0.0, f.Extent())))) < tol::kRunsOn)
          continue;
        auto landing = Reach(elements[i], end, f, q, tol::kMitreReach * w);
        if (!landing) continue;
        // The landing must lie on f, or past a free end of f within the band.
        const double tl = FootParam(f, landing->at);
        if (!f.closed && (tl < (free0 ? -slack : -f.MeetParam()) || tl > f.Extent() + (free1 ? slack : f.MeetParam())))
          continue;
        // An end that grazes the other line runs along its band rather than
        // into it: it stays.
        const Pt along = elements[i].TangentAt(elements[i].ParamOf(landing->at, end == 0 ? 0 : elements[i].Extent()));
        if (std::fabs(Cross(along, f.TangentAt(tl))) < tol::kEntering) continue;
        if (!best || std::fabs(landing->move) < std::fabs(best->move)) {
          best = landing;
          onto = j;
        }
      }
      if (!best) {
        moved = JoinContinuation(elements, i, end, q, near, freeEnd, index) || moved;
        continue;
      }
      // Where a third line already meets the other one within the
      // sloppiness of a drawing of where this end lands (a bay leaving the
      // corner this end was drawn to), this end was meant to meet there too.
      // A free end of the other line draws no end to it: two ends that both
      // miss meet where their lines cross.
      if (!elements[i].arc) SnapToJunction(elements, i, end, onto, index, *best);
      if (!MoveEnd(elements[i], end, best->at)) continue;
      moved = true;
      // Past a free end of the other: it runs on to the same point, a corner.
      Element& f = elements[onto];
      if (!f.closed) {
        const double tl = FootParam(f, best->at);
        if (tl < 0) MoveEnd(f, 0, best->at);
        if (tl > f.Extent()) MoveEnd(f, 1, best->at);
      }
    }
  }
  return moved;
}

// A straight line's end that meets another line a hair beside the point
// where a third line ends on that one (a T drawn a millimetre off the corner
// where a bay leaves the same line) meets that point.
void MeetNearbyJunctions(std::vector<Element>& elements) {
  std::vector<Box> boxes;
  for (const Element& e : elements) boxes.push_back(BoxAround(e, kMeet));
  const BoxIndex index(boxes);
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].arc) continue;
    for (int end = 0; end < 2; ++end) {
      const Pt q = EndOf(elements[i], end);
      for (int32_t o : index.Near(BoxAround(q, kMeet))) {
        const size_t onto = static_cast<size_t>(o);
        if (onto == i || !Touches(elements[onto], q)) continue;
        Landing landing{q, 0};
        SnapToJunction(elements, i, end, onto, index, landing);
        if (Dist(landing.at, q) > kMeet) MoveEnd(elements[i], end, landing.at);
        break;
      }
    }
  }
}

}  // namespace

// Joining runs until no free end inside a band is left: an end that comes to
// lie inside a band because another end moved is joined in the next round.
void JoinLooseEnds(std::vector<Element>& elements) {
  if (elements.size() < 2) return;
  for (int round = 0; round < tol::kJoinRounds; ++round)
    if (!JoinRound(elements)) break;
  MeetNearbyJunctions(elements);
  GatherEnds(elements);
}

}  // namespace walls
