#include "app/walls/Network.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "app/walls/LooseEnds.h"
#include "util/PortableMath.h"


namespace walls {

Carrier Element::OffsetCarrier(double offset) const {
  Carrier k;
  if (arc) {
    k.circle = true;
    k.c = c;
    k.r = r - offset;
  } else {
    k.p = p0 + LeftOf(u) * offset;
    k.u = u;
  }
  return k;
}

namespace {

bool Usable(double v) { return std::isfinite(v) && std::fabs(v) <= tol::kFarthest; }
bool Usable(Pt p) { return Usable(p.x) && Usable(p.y); }

class UnionFind {
 public:
  explicit UnionFind(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
  int32_t Find(int32_t a) {
    while (parent_[static_cast<size_t>(a)] != a) {
      parent_[static_cast<size_t>(a)] = parent_[static_cast<size_t>(parent_[static_cast<size_t>(a)])];
      a = parent_[static_cast<size_t>(a)];
    }
    return a;
  }
  // The smaller index stays the root, so a group is known by its first member.
  bool Join(int32_t a, int32_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return false;
    if (b < a) std::swap(a, b);
    parent_[static_cast<size_t>(b)] = a;
    return true;
  }

 private:
  std::vector<int32_t> parent_;
};

// ---- Centre lines to elements ----

std::optional<Element> SegmentElement(Pt a, Pt b) {
  // The natural direction: angle in (-90, 90] degrees, decided on the
  // coordinates themselves so that a vertical line drawn upward keeps its ends.
  if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
  Element e;
  e.p0 = a;
  e.p1 = b;
  e.len = Dist(a, b);
  if (!(e.len > kMeet)) return std::nullopt;
  e.u = (b - a) * (1 / e.len);
  return e;
}

// An arc whose ends lie within the gathering distance of each other is the
// whole circle it was meant to be.
std::optional<Element> ArcElement(Pt c, double r, double start, double sweep, double minRadius, double gather) {
  if (!(r > minRadius) || !Usable(r) || !Usable(start) || !Usable(sweep))
    return std::nullopt;
  Element e;
  e.arc = true;
  e.c = c;
  e.r = r;
  if (sweep >= kTurn - tol::kFullTurn || 2 * r * portable::Sin((kTurn - sweep) / 2) <= gather) {
    e.closed = true;
    e.sweep = kTurn;
  } else {
    if (!(sweep * r > kMeet)) return std::nullopt;
    e.a0 = Wrap(start);
    e.sweep = sweep;
  }
  return e;
}

std::optional<Element> ToElement(const CentreLine& line, double reach, double minRadius) {
  std::optional<Element> e;
  const double gather = tol::GatherOf(reach, reach);
  switch (line.kind) {
    case CentreLine::Kind::Line:
      if (Usable(line.a) && Usable(line.b)) e = SegmentElement(line.a, line.b);
      break;
    case CentreLine::Kind::Arc:
      if (Usable(line.c)) e = ArcElement(line.c, line.r, line.start, line.sweep, minRadius, gather);
      break;
    case CentreLine::Kind::Circle:
      if (Usable(line.c)) e = ArcElement(line.c, line.r, 0, kTurn, minRadius, gather);
      break;
  }
  if (e) {
    e->order = line.order;
    e->setting = line.setting;
    e->reach = reach;
  }
  return e;
}

}  // namespace

Box BoxOf(const Element& e, double margin) {
  Box box;
  if (!e.arc) {
    box.Add(e.p0);
    box.Add(e.p1);
  } else if (e.closed) {
    box.Add(e.c - Pt{e.r, e.r});
    box.Add(e.c + Pt{e.r, e.r});
  } else {
    box.Add(e.At(0));
    box.Add(e.At(e.sweep));
    // The extremes of the circle that the arc passes.
    for (int quarter = 0; quarter < 4; ++quarter)
      if (Wrap(quarter * kPi / 2 - e.a0) <= e.sweep) box.Add(e.c + Polar(quarter * kPi / 2) * e.r);
  }
  box.Grow(margin);
  return box;
}

std::vector<std::pair<int32_t, int32_t>> NearbyPairs(const std::vector<Element>& elements, double margin) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  if (elements.size() < 2) return pairs;
  std::vector<Box> boxes;
  for (const Element& e : elements) boxes.push_back(BoxOf(e, margin));
  const BoxIndex index(boxes);
  for (size_t i = 0; i < elements.size(); ++i)
    for (int32_t j : index.Near(boxes[i]))
      if (static_cast<size_t>(j) > i) pairs.emplace_back(static_cast<int32_t>(i), j);
  return pairs;
}

namespace {

// ---- Duplicates and overlaps count once ----

// Whether a's kind outranks b's where their centre lines are drawn over each
// other: the wider band stays, then the one reaching further, then the kind
// named first. Nothing here looks at the order the lines were drawn in.
class KindRanking {
 public:
  explicit KindRanking(const std::vector<WallSetting>& kinds) : kinds_(kinds) {}
  bool Outranks(const Element& a, const Element& b) const {
    const double wa = Width(a), wb = Width(b);
    if (wa != wb) return wa > wb;
    if (a.reach != b.reach) return a.reach > b.reach;
    return a.setting < b.setting;
  }

 private:
  double Width(const Element& e) const {
    if (e.setting < 0 || static_cast<size_t>(e.setting) >= kinds_.size()) return 0;
    const WallSetting& k = kinds_[static_cast<size_t>(e.setting)];
    return std::fabs(k.d1 - k.d2);
  }
  const std::vector<WallSetting>& kinds_;
};

// Lines drawn over each other, however sloppily, are one.
bool SameLine(const Element& a, const Element& b) {
  const double apart = tol::OverlapOf(a.reach, b.reach);
  return std::fabs(Cross(a.u, b.p0 - a.p0)) <= apart && std::fabs(Cross(a.u, b.p1 - a.p0)) <= apart &&
         std::fabs(Cross(a.u, b.u)) < tol::kRunsOn;
}

bool SameCircle(const Element& a, const Element& b) {
  const double apart = tol::OverlapOf(a.reach, b.reach);
  return Dist(a.c, b.c) <= apart && std::fabs(a.r - b.r) <= apart;
}

// How far two arcs of one circle share their course, as an angle.
double SharedSweep(const Element& a, const Element& b) {
  if (a.closed || b.closed) return std::min(a.sweep, b.sweep);
  const double shift = Wrap(b.a0 - a.a0);
  // b as [shift, shift + b.sweep] against a as [0, a.sweep], also one turn back.
  double shared = std::max(0.0, std::min(a.sweep, shift + b.sweep) - shift);
  shared += std::max(0.0, std::min(a.sweep, shift + b.sweep - kTurn));
  return shared;
}

bool Overlap(const Element& a, const Element& b) {
  if (a.arc != b.arc) return false;
  if (!a.arc) {
    if (!SameLine(a, b)) return false;
    const double s0 = Dot(b.p0 - a.p0, a.u), s1 = Dot(b.p1 - a.p0, a.u);
    return std::min(a.len, std::max(s0, s1)) - std::max(0.0, std::min(s0, s1)) > kMeet;
  }
  return SameCircle(a, b) && SharedSweep(a, b) * a.r > kMeet;
}

// A stretch of collinear segments, as positions along the group's first.
struct Stretch {
  double s0 = 0, s1 = 0;           // s0 < s1
  Pt a, b;                         // the drawn points there
  const Element* from = nullptr;  // the first drawn of the segments it stands for
};

std::optional<Element> SegmentOf(const Stretch& s) {
  std::optional<Element> e = SegmentElement(s.a, s.b);
  if (!e) return e;
  e->order = s.from->order;
  e->source = s.from->source;
  e->setting = s.from->setting;
  e->reach = s.from->reach;
  return e;
}


const Element* FirstDrawn(const Element* a, const Element* b) { return b->order < a->order ? b : a; }

// The parts of x that no stretch of `covered` (sorted, apart) runs along; a
// part cut off at a covering stretch starts or ends where that one does.
std::vector<Stretch> Uncovered(Stretch x, const std::vector<Stretch>& covered) {
  std::vector<Stretch> out;
  for (const Stretch& c : covered) {
    if (c.s1 <= x.s0 || c.s0 >= x.s1) continue;
    if (c.s0 > x.s0) {
      Stretch before = x;
      before.s1 = c.s0;
      before.b = c.a;
      out.push_back(before);
    }
    x.s0 = c.s1;
    x.a = c.b;
    if (!(x.s1 > x.s0)) return out;
  }
  out.push_back(x);
  return out;
}

// Collinear segments drawn over each other: the widest kind keeps its whole
// stretch, the extreme ends as the drawing has them, and a narrower kind
// keeps only what runs on past it. Segments of one kind are one.
std::vector<Element> MergeSegments(std::vector<const Element*> group, const KindRanking& ranking) {
  const Element& first = *group.front();
  auto along = [&](Pt p) { return Dot(p - first.p0, first.u); };
  std::stable_sort(group.begin(), group.end(),
                   [&](const Element* x, const Element* y) { return ranking.Outranks(*x, *y); });
  double widest = 0;
  for (const Element* e : group) widest = std::max(widest, e->reach);
  std::vector<Stretch> covered;
  std::vector<Element> out;
  for (size_t k = 0; k < group.size();) {
    size_t end = k;
    while (end < group.size() && group[end]->setting == group[k]->setting) ++end;
    std::vector<Stretch> mine;
    for (size_t i = k; i < end; ++i) {
      const Element* e = group[i];
      Stretch s{along(e->p0), along(e->p1), e->p0, e->p1, e};
      if (s.s1 < s.s0) std::swap(s.s0, s.s1), std::swap(s.a, s.b);
      mine.push_back(s);
    }
    std::sort(mine.begin(), mine.end(), [](const Stretch& x, const Stretch& y) { return x.s0 < y.s0; });
    std::vector<Stretch> joined;
    for (const Stretch& s : mine) {
      if (!joined.empty() && s.s0 <= joined.back().s1 + kMeet) {
        Stretch& j = joined.back();
        if (s.s1 > j.s1) j.s1 = s.s1, j.b = s.b;
        j.from = FirstDrawn(j.from, s.from);
      } else {
        joined.push_back(s);
      }
    }
    // A narrower kind's crumb past a wider one's end is the same wall drawn
    // sloppily, not a wall of its own.
    const double crumb = tol::OverlapOf(group[k]->reach, widest);
    for (const Stretch& s : joined)
      for (const Stretch& part : Uncovered(s, covered))
        if (covered.empty() || part.s1 - part.s0 > crumb)
          if (auto e = SegmentOf(part)) out.push_back(*e);
    covered.insert(covered.end(), joined.begin(), joined.end());
    std::sort(covered.begin(), covered.end(), [](const Stretch& x, const Stretch& y) { return x.s0 < y.s0; });
    k = end;
  }
  return out;
}

// Arcs of one circle as one. They overlap in a chain, so their union is one
// arc that begins where no other arc runs, or the whole circle when there is
// no such place. It takes the widest kind among them.
Element MergeArcs(const std::vector<const Element*>& group, const KindRanking& ranking) {
  const Element* best = group.front();
  for (const Element* e : group)
    if (ranking.Outranks(*e, *best) || (!ranking.Outranks(*best, *e) && e->order < best->order)) best = e;
  Element merged = *group.front();
  merged.order = best->order;
  merged.source = best->source;
  merged.setting = best->setting;
  merged.reach = best->reach;
  const double tiny = kMeet / merged.r;
  auto whole = [&] {
    merged.closed = true;
    merged.a0 = 0;
    merged.sweep = kTurn;
    return merged;
  };
  std::optional<double> start;
  for (const Element* e : group) {
    if (e->closed) return whole();
    bool covered = false;
    for (const Element* o : group) {
      const double at = Wrap(e->a0 - o->a0);
      if (o != e && at > tiny && at <= o->sweep + tiny) covered = true;
    }
    if (!covered) {
      start = e->a0;
      break;
    }
  }
  if (!start) return whole();
  double reach = 0;
  for (bool grew = true; grew;) {
    grew = false;
    for (const Element* e : group) {
      double from = Wrap(e->a0 - *start);
      if (from > kTurn - tiny) from -= kTurn;
      if (from <= reach + tiny && from + e->sweep > reach) {
        reach = from + e->sweep;
        grew = true;
      }
    }
  }
  if (reach >= kTurn - tiny) return whole();
  merged.a0 = *start;
  merged.sweep = reach;
  return merged;
}

std::vector<Element> MergeOverlaps(std::vector<Element> elements, const KindRanking& ranking) {
  double farthest = 0;
  for (const Element& e : elements) farthest = std::max(farthest, e.reach);
  UnionFind groups(elements.size());
  for (auto [i, j] : NearbyPairs(elements, tol::OverlapOf(farthest, farthest)))
    if (Overlap(elements[static_cast<size_t>(i)], elements[static_cast<size_t>(j)])) groups.Join(i, j);
  std::vector<std::vector<const Element*>> members(elements.size());
  for (size_t i = 0; i < elements.size(); ++i)
    members[static_cast<size_t>(groups.Find(static_cast<int32_t>(i)))].push_back(&elements[i]);
  std::vector<Element> merged;
  for (const auto& group : members) {
    if (group.empty()) continue;
    if (group.size() == 1) {
      merged.push_back(*group.front());
    } else if (group.front()->arc) {
      merged.push_back(MergeArcs(group, ranking));
    } else {
      for (Element& e : MergeSegments(group, ranking)) merged.push_back(e);
    }
  }
  return merged;
}

// ---- Where elements meet ----

// The parameter on e of a point known to lie on its carrier, if it lies on e
// itself (within the meeting distance of its course).
std::optional<double> ParamWithin(const Element& e, double t) {
  const double m = e.MeetParam();
  if (!e.arc) {
    if (t < -m || t > e.len + m) return std::nullopt;
    return std::clamp(t, 0.0, e.len);
  }
  t = Wrap(t);
  if (e.closed) return t;
  if (t <= e.sweep + m) return std::min(t, e.sweep);
  if (t >= kTurn - m) return 0.0;
  return std::nullopt;
}

// The parameter on e of q, when q lies within the meeting distance of e.
std::optional<double> ParamNear(const Element& e, Pt q) {
  if (e.arc) {
    if (std::fabs(Dist(q, e.c) - e.r) > kMeet) return std::nullopt;
    return ParamWithin(e, AngleOf(q - e.c) - e.a0);
  }
  if (std::fabs(Cross(e.u, q - e.p0)) > kMeet) return std::nullopt;
  return ParamWithin(e, Dot(q - e.p0, e.u));
}

struct Contact {
  int32_t point;
  int32_t element;
  double t;
};

// Every point where elements meet, and which element it lies on where.
struct Meetings {
  std::vector<Pt> points;
  std::vector<Contact> contacts;
  std::vector<int32_t> firstEnd;  // per element: the point of its natural start, its finish next; -1 for a circle
};

int32_t AddPoint(Meetings& m, Pt p) {
  m.points.push_back(p);
  return static_cast<int32_t>(m.points.size() - 1);
}

// The ends of one element that lie on another: an L, a T's stem or a
// continuation.
void EndsOn(Meetings& m, const std::vector<Element>& els, int32_t from, int32_t onto) {
  const int32_t first = m.firstEnd[static_cast<size_t>(from)];
  if (first < 0) return;
  for (int32_t p : {first, first + 1})
    if (auto t = ParamNear(els[static_cast<size_t>(onto)], m.points[static_cast<size_t>(p)]))
      m.contacts.push_back({p, onto, *t});
}

bool NearAnEnd(const Meetings& m, int32_t element, Pt x) {
  const int32_t first = m.firstEnd[static_cast<size_t>(element)];
  return first >= 0 && (Dist(m.points[static_cast<size_t>(first)], x) <= kMeet ||
                        Dist(m.points[static_cast<size_t>(first) + 1], x) <= kMeet);
}

// Where two elements cross or touch away from their ends: an X, or a T whose
// stem was found from its own end already.
void Crossings(Meetings& m, const std::vector<Element>& els, int32_t i, int32_t j) {
  const Element& a = els[static_cast<size_t>(i)];
  const Element& b = els[static_cast<size_t>(j)];
  // Worked out near the first element, where the numbers are small.
  Pt found[2];
  const int n = IntersectNear(a.OffsetCarrier(0), b.OffsetCarrier(0), a.arc ? a.c : a.p0, found);
  for (int k = 0; k < n; ++k) {
    const Pt x = found[k];
    if (NearAnEnd(m, i, x) || NearAnEnd(m, j, x)) continue;
    const auto ta = ParamWithin(a, a.ParamOf(x, 0));
    const auto tb = ParamWithin(b, b.ParamOf(x, 0));
    if (!ta || !tb) continue;
    const int32_t p = AddPoint(m, x);
    m.contacts.push_back({p, i, *ta});
    m.contacts.push_back({p, j, *tb});
  }
}

Meetings FindMeetings(const std::vector<Element>& els) {
  Meetings m;
  m.firstEnd.assign(els.size(), -1);
  for (size_t i = 0; i < els.size(); ++i) {
    const Element& e = els[i];
    if (e.closed) continue;
    const int32_t el = static_cast<int32_t>(i);
    m.firstEnd[i] = AddPoint(m, e.arc ? e.At(0) : e.p0);
    AddPoint(m, e.arc ? e.At(e.sweep) : e.p1);
    m.contacts.push_back({m.firstEnd[i], el, 0});
    m.contacts.push_back({m.firstEnd[i] + 1, el, e.Extent()});
  }
  for (auto [i, j] : NearbyPairs(els)) {
    EndsOn(m, els, i, j);
    EndsOn(m, els, j, i);
    Crossings(m, els, i, j);
  }
  return m;
}

// Points closer than the meeting distance are one node.
UnionFind ClusterPoints(const std::vector<Pt>& points) {
  UnionFind clusters(points.size());
  std::vector<Box> boxes;
  for (Pt p : points) boxes.push_back(BoxAround(p, kMeet / 2));
  const BoxIndex index(boxes);
  for (size_t i = 0; i < points.size(); ++i)
    for (int32_t other : index.Near(boxes[i]))
      if (static_cast<size_t>(other) < i && Dist(points[static_cast<size_t>(other)], points[i]) <= kMeet)
        clusters.Join(other, static_cast<int32_t>(i));
  return clusters;
}

struct Split {
  double t;
  int32_t point;
};

// Each element's meeting points in order along it, one per node.
std::vector<std::vector<Split>> SplitsPerElement(const std::vector<Element>& elements,
                                                 const std::vector<Contact>& contacts, UnionFind& clusters) {
  std::vector<std::vector<Split>> splits(elements.size());
  for (const Contact& c : contacts) splits[static_cast<size_t>(c.element)].push_back({c.t, c.point});
  for (size_t e = 0; e < elements.size(); ++e) {
    auto& s = splits[e];
    std::sort(s.begin(), s.end(), [&](const Split& a, const Split& b) {
      if (a.t != b.t) return a.t < b.t;
      return clusters.Find(a.point) < clusters.Find(b.point);
    });
    std::vector<Split> kept;
    for (const Split& x : s)
      if (kept.empty() || clusters.Find(kept.back().point) != clusters.Find(x.point)) kept.push_back(x);
    if (elements[e].closed && kept.size() > 1 && clusters.Find(kept.front().point) == clusters.Find(kept.back().point))
      kept.pop_back();
    s = std::move(kept);
  }
  return splits;
}

// Meeting points that follow each other too closely along an element are one
// node too, or a piece would be shorter than the meeting distance.
bool JoinCrowdedSplits(const std::vector<Element>& elements, const std::vector<std::vector<Split>>& splits,
                       UnionFind& clusters) {
  bool joined = false;
  for (size_t e = 0; e < elements.size(); ++e) {
    const auto& s = splits[e];
    const double m = elements[e].MeetParam();
    for (size_t k = 1; k < s.size(); ++k)
      if (s[k].t - s[k - 1].t < m) joined = clusters.Join(s[k - 1].point, s[k].point) || joined;
    if (elements[e].closed && s.size() > 1 && s.front().t + kTurn - s.back().t < m)
      joined = clusters.Join(s.front().point, s.back().point) || joined;
  }
  return joined;
}

// ---- Directions ----

struct Link {
  int32_t other = -1;
  bool otherAtStart = false;  // the other element meets here with its natural start
};

// How far an open chain turns, counter-clockwise positive, walked the way
// `reversed` says: the sweep of its arcs and the turn at each joint.
double Turning(const Network& net, const std::vector<std::array<Link, 2>>& links, const std::vector<int32_t>& chain,
               const std::vector<bool>& reversed) {
  double turning = 0;
  for (int32_t i : chain) {
    const Element& e = net.elements[static_cast<size_t>(i)];
    const bool rev = reversed[static_cast<size_t>(i)];
    if (e.arc) turning += rev ? -e.sweep : e.sweep;
    // The joint at its finish, walked its way.
    const Link& l = links[static_cast<size_t>(i)][rev ? 0 : 1];
    if (l.other < 0) continue;
    const Element& next = net.elements[static_cast<size_t>(l.other)];
    const Pt out = e.TangentAt(rev ? 0 : e.Extent()) * (rev ? -1 : 1);
    const Pt in = next.TangentAt(l.otherAtStart ? 0 : next.Extent()) * (l.otherAtStart ? 1 : -1);
    turning += portable::Atan2(Cross(out, in), Dot(out, in));
  }
  return turning;
}

// Each element's direction relative to its natural one. Elements joined end
// to end form a chain. A closed chain runs counter-clockwise, so positive
// distances lie inside it; an open one runs so that it turns left more than
// right, so they lie inside its bends too (an L drawn either way has its
// walls in its corner); a straight one, or one that turns as much either way,
// follows its first element.
std::vector<bool> Directions(const Network& net, const std::vector<std::array<Link, 2>>& links) {
  const size_t n = net.elements.size();
  std::vector<bool> reversed(n, false), seen(n, false);
  // A chain follows the first of its elements in the order of their shapes:
  // a straight one before any arc, the one starting furthest left (then
  // lowest), and so runs left to right as a line alone does, whatever order
  // and direction its lines were drawn in.
  for (size_t first = 0; first < n; ++first) {
    if (seen[first]) continue;
    std::vector<int32_t> chain{static_cast<int32_t>(first)};
    seen[first] = true;
    bool closed = false;
    // Walk forward from the first element's natural end, then backward from its start.
    for (int side : {1, 0}) {
      int32_t at = static_cast<int32_t>(first);
      int end = side;  // the end of `at` we leave from: 0 start, 1 finish (in its own direction)
      while (true) {
        const Link& l =
            links[static_cast<size_t>(at)][static_cast<size_t>(reversed[static_cast<size_t>(at)] ? 1 - end : end)];
        if (l.other < 0) break;
        if (seen[static_cast<size_t>(l.other)]) {
          closed = closed || l.other == static_cast<int32_t>(first);
          break;
        }
        seen[static_cast<size_t>(l.other)] = true;
        // Leaving `at` at its finish, the next one starts here; leaving at
        // its start, the next one finishes here.
        reversed[static_cast<size_t>(l.other)] = end == 1 ? !l.otherAtStart : l.otherAtStart;
        chain.push_back(l.other);
        at = l.other;
      }
      if (closed) break;
    }
    if (!closed) {
      if (Turning(net, links, chain, reversed) < -tol::kStraight)
        for (int32_t i : chain) reversed[static_cast<size_t>(i)] = !reversed[static_cast<size_t>(i)];
      continue;
    }
    double area = 0;
    for (int32_t i : chain) {
      const Element& e = net.elements[static_cast<size_t>(i)];
      const bool rev = reversed[static_cast<size_t>(i)];
      const Pt a = e.At(rev ? e.Extent() : 0), b = e.At(rev ? 0 : e.Extent());
      area += Cross(a, b) / 2;
      if (e.arc) {
        const double turn = rev ? -e.sweep : e.sweep;
        area += e.r * e.r / 2 * (turn - portable::Sin(turn));
      }
    }
    if (area < 0)
      for (int32_t i : chain) reversed[static_cast<size_t>(i)] = !reversed[static_cast<size_t>(i)];
  }
  return reversed;
}

// ---- The outline of each network ----

// A piece walked from one of its nodes to the other.
struct HalfEdge {
  int32_t piece = 0;
  bool forward = true;  // along the element's natural direction
  int32_t from = 0, to = 0;
  double angle = 0, bend = 0;  // how it leaves `from`
};

// The area a walk of half-edges encloses, counter-clockwise positive, worked
// out near `origin`.
double AreaOf(const Network& net, const std::vector<HalfEdge>& half, const std::vector<int32_t>& walk, Pt origin) {
  double area = 0;
  for (int32_t h : walk) {
    const HalfEdge& x = half[static_cast<size_t>(h)];
    const Piece& p = net.pieces[static_cast<size_t>(x.piece)];
    const Element& e = net.elements[static_cast<size_t>(p.element)];
    const Pt a = e.At(x.forward ? p.t0 : p.t1) - origin, b = e.At(x.forward ? p.t1 : p.t0) - origin;
    area += Cross(a, b) / 2;
    if (e.arc) {
      const double turn = x.forward ? p.t1 - p.t0 : p.t0 - p.t1;
      area += e.r * e.r / 2 * (turn - portable::Sin(turn));
    }
  }
  return area;
}

// Elements that bound the outer face of their network on one side only (the
// outline of a building) run counter-clockwise round it, so that positive
// distances lie inside; a spur, a garden wall or an inner wall leaves them as
// they are. The faces are walked with each one on the left: at every node the
// walk turns into the next piece clockwise from the one it came along, and
// the outer face is the one walked clockwise.
void FollowOutlines(Network& net) {
  std::vector<HalfEdge> half;
  std::vector<std::vector<int32_t>> leaving(net.nodes.size());
  for (size_t p = 0; p < net.pieces.size(); ++p) {
    const Piece& piece = net.pieces[p];
    if (piece.n0 < 0 || piece.n1 < 0) continue;
    const Element& e = net.elements[static_cast<size_t>(piece.element)];
    for (bool forward : {true, false}) {
      HalfEdge h;
      h.piece = static_cast<int32_t>(p);
      h.forward = forward;
      h.from = forward ? piece.n0 : piece.n1;
      h.to = forward ? piece.n1 : piece.n0;
      const Pt dir = e.TangentAt(forward ? piece.t0 : piece.t1) * (forward ? 1 : -1);
      h.angle = Wrap(AngleOf(dir));
      h.bend = e.arc ? (forward ? 1 : -1) / e.r : 0;
      leaving[static_cast<size_t>(h.from)].push_back(static_cast<int32_t>(half.size()));
      half.push_back(h);
    }
  }
  if (half.empty()) return;
  // Counter-clockwise around each node; one direction by how the pieces
  // bend, the one turning right first.
  std::vector<int32_t> slot(half.size());
  for (auto& at : leaving) {
    std::sort(at.begin(), at.end(), [&](int32_t i, int32_t j) {
      const HalfEdge &a = half[static_cast<size_t>(i)], &b = half[static_cast<size_t>(j)];
      if (std::fabs(a.angle - b.angle) > tol::kSameDirection) return a.angle < b.angle;
      return a.bend < b.bend;
    });
    for (size_t k = 0; k < at.size(); ++k) slot[static_cast<size_t>(at[k])] = static_cast<int32_t>(k);
  }
  auto twin = [](int32_t h) { return h ^ 1; };
  auto next = [&](int32_t h) {
    const auto& at = leaving[static_cast<size_t>(half[static_cast<size_t>(h)].to)];
    const int32_t k = slot[static_cast<size_t>(twin(h))];
    return at[static_cast<size_t>((k + static_cast<int32_t>(at.size()) - 1) % static_cast<int32_t>(at.size()))];
  };
  // Every face, and the network (by its first node) each belongs to.
  UnionFind networks(net.nodes.size());
  for (const HalfEdge& h : half) networks.Join(h.from, h.to);
  std::vector<int32_t> faceOf(half.size(), -1);
  struct Face {
    std::vector<int32_t> walk;
    double area = 0;
  };
  std::vector<Face> faces;
  for (size_t start = 0; start < half.size(); ++start) {
    if (faceOf[start] >= 0) continue;
    Face f;
    for (int32_t h = static_cast<int32_t>(start); faceOf[static_cast<size_t>(h)] < 0; h = next(h)) {
      faceOf[static_cast<size_t>(h)] = static_cast<int32_t>(faces.size());
      f.walk.push_back(h);
    }
    f.area = AreaOf(net, half, f.walk, net.nodes[static_cast<size_t>(half[start].from)]);
    faces.push_back(std::move(f));
  }
  // Per network, the face walked clockwise round the most.
  std::unordered_map<int32_t, int32_t> outer;
  for (size_t f = 0; f < faces.size(); ++f) {
    const int32_t network = networks.Find(half[static_cast<size_t>(faces[f].walk.front())].from);
    auto it = outer.find(network);
    if (it == outer.end() || faces[f].area < faces[static_cast<size_t>(it->second)].area)
      outer[network] = static_cast<int32_t>(f);
  }
  std::vector<bool> decided(net.elements.size(), false);
  for (const auto& [network, f] : outer) {
    (void)network;
    const Face& face = faces[static_cast<size_t>(f)];
    if (!(face.area < 0)) continue;  // a network without a loop has no outline
    for (int32_t h : face.walk) {
      // Walked on both sides, the piece is a spur: not part of the outline.
      if (faceOf[static_cast<size_t>(twin(h))] == f) continue;
      const HalfEdge& x = half[static_cast<size_t>(h)];
      const size_t e = static_cast<size_t>(net.pieces[static_cast<size_t>(x.piece)].element);
      if (decided[e]) continue;
      decided[e] = true;
      // The outer face lies on the walk's left; the outline runs the other way.
      net.reversed[e] = x.forward;
    }
  }
}

// The elements in an order of their shapes alone: the network, and so the
// walls, come out the same whatever order the lines were drawn in. The same
// shape drawn twice keeps the widest kind, then the first drawn.
void SortByShape(std::vector<Element>& elements, const KindRanking& ranking) {
  auto key = [](const Element& e) {
    return std::array<double, 10>{e.arc ? 1.0 : 0.0, e.p0.x, e.p0.y, e.p1.x, e.p1.y, e.c.x, e.c.y, e.r, e.a0, e.sweep};
  };
  std::sort(elements.begin(), elements.end(), [&](const Element& a, const Element& b) {
    const auto ka = key(a), kb = key(b);
    if (ka != kb) return ka < kb;
    if (ranking.Outranks(a, b) != ranking.Outranks(b, a)) return ranking.Outranks(a, b);
    return a.order < b.order;
  });
}

// The same centre line copied many times over would make every copy a
// neighbour of every other before the overlaps are merged: copies with the
// very same numbers go at once (they follow each other once sorted by shape),
// the first of them staying.
void DropExactCopies(std::vector<Element>& elements) {
  auto same = [](const Element& a, const Element& b) {
    return a.arc == b.arc && a.p0.x == b.p0.x && a.p0.y == b.p0.y && a.p1.x == b.p1.x && a.p1.y == b.p1.y &&
           a.c.x == b.c.x && a.c.y == b.c.y && a.r == b.r && a.a0 == b.a0 && a.sweep == b.sweep;
  };
  elements.erase(std::unique(elements.begin(), elements.end(), same), elements.end());
}

// The selection's centre lines as elements, each drawn once.
std::vector<Element> ElementsOf(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                                double minRadius) {
  std::vector<Element> elements;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t k = lines[i].setting;
    const WallSetting* kind = k >= 0 && static_cast<size_t>(k) < kinds.size() ? &kinds[static_cast<size_t>(k)]
                              : kinds.empty()                                 ? nullptr
                                                                              : &kinds.front();
    const double reach = kind ? std::max(std::fabs(kind->d1), std::fabs(kind->d2)) : 0.0;
    if (auto e = ToElement(lines[i], reach, minRadius)) {
      e->source = static_cast<int32_t>(i);
      elements.push_back(*e);
    }
  }
  const KindRanking ranking(kinds);
  SortByShape(elements, ranking);
  DropExactCopies(elements);
  return MergeOverlaps(std::move(elements), ranking);
}

// Each element cut into pieces at its nodes. Nodes are numbered in the order
// their first point was found and lie where that point lies: an element's
// own end when they have one.
void CutIntoPieces(Network& net, const Meetings& meetings, UnionFind& clusters,
                   const std::vector<std::vector<Split>>& splits) {
  std::vector<int32_t> nodeOf(meetings.points.size(), -1);
  auto node = [&](int32_t point) {
    const int32_t root = clusters.Find(point);
    if (nodeOf[static_cast<size_t>(root)] < 0) {
      nodeOf[static_cast<size_t>(root)] = static_cast<int32_t>(net.nodes.size());
      net.nodes.push_back(meetings.points[static_cast<size_t>(root)]);
    }
    return nodeOf[static_cast<size_t>(root)];
  };
  for (size_t e = 0; e < net.elements.size(); ++e) {
    net.firstPiece.push_back(static_cast<int32_t>(net.pieces.size()));
    const auto& s = splits[e];
    const int32_t el = static_cast<int32_t>(e);
    if (!net.elements[e].closed) {
      for (size_t k = 0; k + 1 < s.size(); ++k)
        net.pieces.push_back({el, s[k].t, s[k + 1].t, node(s[k].point), node(s[k + 1].point)});
    } else if (s.empty()) {
      net.pieces.push_back({el, 0, kTurn, -1, -1});
    } else {
      for (size_t k = 0; k < s.size(); ++k) {
        const Split& next = s[(k + 1) % s.size()];
        net.pieces.push_back(
            {el, s[k].t, next.t + (k + 1 == s.size() ? kTurn : 0), node(s[k].point), node(next.point)});
      }
    }
  }
  net.firstPiece.push_back(static_cast<int32_t>(net.pieces.size()));
}

// Two element ends alone at a node join their elements into a chain.
std::vector<std::array<Link, 2>> ChainLinks(const Network& net) {
  std::vector<int32_t> degree(net.nodes.size(), 0);
  for (const Piece& p : net.pieces) {
    if (p.n0 >= 0) ++degree[static_cast<size_t>(p.n0)];
    if (p.n1 >= 0) ++degree[static_cast<size_t>(p.n1)];
  }
  std::vector<std::vector<std::pair<int32_t, bool>>> endsAt(net.nodes.size());  // (element, its natural start)
  for (size_t e = 0; e < net.elements.size(); ++e) {
    const int32_t lo = net.firstPiece[e], hi = net.firstPiece[e + 1];
    if (net.elements[e].closed || lo == hi) continue;
    endsAt[static_cast<size_t>(net.pieces[static_cast<size_t>(lo)].n0)].emplace_back(e, true);
    endsAt[static_cast<size_t>(net.pieces[static_cast<size_t>(hi) - 1].n1)].emplace_back(e, false);
  }
  std::vector<std::array<Link, 2>> links(net.elements.size());
  for (size_t n = 0; n < endsAt.size(); ++n) {
    const auto& at = endsAt[n];
    if (at.size() != 2 || degree[n] != 2 || at[0].first == at[1].first) continue;
    links[static_cast<size_t>(at[0].first)][at[0].second ? 0 : 1] = {at[1].first, at[1].second};
    links[static_cast<size_t>(at[1].first)][at[1].second ? 0 : 1] = {at[0].first, at[0].second};
  }
  return links;
}

bool Far(Pt p) { return !(std::fabs(p.x) <= tol::kFarthest && std::fabs(p.y) <= tol::kFarthest); }

// The network of centre lines in their frame.
Network BuildNetworkHere(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                         double minRadius) {
  Network net;
  net.elements = ElementsOf(lines, kinds, minRadius);
  JoinLooseEnds(net.elements);
  const Meetings meetings = FindMeetings(net.elements);
  UnionFind clusters = ClusterPoints(meetings.points);
  auto splits = SplitsPerElement(net.elements, meetings.contacts, clusters);
  for (int round = 0; round < 8 && JoinCrowdedSplits(net.elements, splits, clusters); ++round)
    splits = SplitsPerElement(net.elements, meetings.contacts, clusters);
  CutIntoPieces(net, meetings, clusters, splits);
  net.reversed = Directions(net, ChainLinks(net));
  FollowOutlines(net);
  return net;
}

// The network brought from its frame back to the drawing.
void OutOfFrame(Network& net, const Frame& frame) {
  const double back = 1 / frame.scale;
  for (Element& e : net.elements) {
    e.p0 = frame.Out(e.p0);
    e.p1 = frame.Out(e.p1);
    e.c = frame.Out(e.c);
    e.r *= back;
    e.len *= back;
    e.reach *= back;
  }
  for (Piece& p : net.pieces)
    if (!net.elements[static_cast<size_t>(p.element)].arc) p.t0 *= back, p.t1 *= back;
  for (Pt& p : net.nodes) p = frame.Out(p);
}

}  // namespace

Frame FrameOf(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds) {
  Frame frame;
  bool any = false;
  auto take = [&](Pt p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || Far(p)) return;
    frame.origin = any ? Pt{std::min(frame.origin.x, p.x), std::min(frame.origin.y, p.y)} : p;
    any = true;
  };
  for (const CentreLine& c : lines) {
    if (c.kind == CentreLine::Kind::Line) {
      take(c.a);
      take(c.b);
    } else {
      take(c.c);
    }
  }
  double reach = 0;
  for (const WallSetting& k : kinds)
    if (std::isfinite(k.d1) && std::isfinite(k.d2)) reach = std::max({reach, std::fabs(k.d1), std::fabs(k.d2)});
  for (int doubled = 0; reach > 0 && reach * frame.scale < tol::kFullSizeReach && doubled < 64; ++doubled)
    frame.scale *= 2;
  return frame;
}

std::vector<CentreLine> InFrame(const std::vector<CentreLine>& lines, const Frame& frame) {
  std::vector<CentreLine> moved = lines;
  for (CentreLine& c : moved) {
    // Beyond the usable range a line stays where it is, to be refused there.
    if (!Far(c.a) && !Far(c.b)) c.a = frame.In(c.a), c.b = frame.In(c.b);
    if (!Far(c.c)) c.c = frame.In(c.c);
    c.r *= frame.scale;
  }
  return moved;
}

std::vector<WallSetting> InFrame(const std::vector<WallSetting>& kinds, const Frame& frame) {
  std::vector<WallSetting> scaled = kinds;
  for (WallSetting& k : scaled) k.d1 *= frame.scale, k.d2 *= frame.scale, k.d3 *= frame.scale;
  return scaled;
}

Network BuildNetworkInFrame(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                            double minRadius) {
  return BuildNetworkHere(lines, kinds, minRadius);
}

Network BuildNetwork(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds, double minRadius) {
  const Frame frame = FrameOf(lines, kinds);
  Network net = BuildNetworkHere(InFrame(lines, frame), InFrame(kinds, frame), minRadius * frame.scale);
  OutOfFrame(net, frame);
  return net;
}

}  // namespace walls
