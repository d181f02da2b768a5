#include "app/walls/Bands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/walls/Tolerance.h"
#include "util/PortableMath.h"

namespace walls {

Edge SegmentEdge(Pt a, Pt b, EdgeRole role, int32_t element, int32_t wall) {
  Edge e;
  e.a = a;
  e.b = b;
  e.role = role;
  e.element = element;
  e.wall = wall;
  return e;
}

Edge ArcEdge(Pt c, double r, double from, double turn, EdgeRole role, int32_t element, int32_t wall) {
  Edge e;
  e.arc = true;
  e.c = c;
  e.r = r;
  e.from = from;
  e.turn = turn;
  e.a = c + Polar(from) * r;
  e.b = std::fabs(turn) >= kTurn ? e.a : c + Polar(from + turn) * r;
  e.role = role;
  e.element = element;
  e.wall = wall;
  return e;
}

Pt EdgeAt(const Edge& e, double f) {
  if (!e.arc) return e.a + (e.b - e.a) * f;
  if (f <= 0) return e.a;
  if (f >= 1) return e.b;
  return e.c + Polar(e.from + e.turn * f) * e.r;
}

Pt EdgeDirection(const Edge& e, double f) {
  if (!e.arc) return (e.b - e.a) * (1 / Dist(e.a, e.b));
  const Pt radial = Polar(e.from + e.turn * f);
  return e.turn >= 0 ? LeftOf(radial) : -LeftOf(radial);
}

double EdgeLength(const Edge& e) { return e.arc ? std::fabs(e.turn) * e.r : Dist(e.a, e.b); }

namespace {

// How far along arc e the angle of p lies, as a fraction; points a little
// before its start or past its end give fractions a little outside [0, 1].
double ArcFraction(const Edge& e, Pt p) {
  const double span = std::fabs(e.turn);
  double along = Wrap((AngleOf(p - e.c) - e.from) * (e.turn >= 0 ? 1 : -1));
  if (along > span) {
    // Nearer the start, seen from before it, than the end seen from after it.
    if (kTurn - along < along - span) along -= kTurn;
  }
  return along / span;
}

double SegmentFraction(const Edge& e, Pt p) {
  const Pt d = e.b - e.a;
  return Dot(p - e.a, d) / Dot(d, d);
}

double FractionOf(const Edge& e, Pt p) { return e.arc ? ArcFraction(e, p) : SegmentFraction(e, p); }

// A fraction within [0, 1], give or take the split distance along e.
bool OnEdge(const Edge& e, double f) {
  const double slack = tol::kSide / std::max(EdgeLength(e), tol::kSide);
  return f >= -slack && f <= 1 + slack;
}

void AddOnEdge(const Edge& e, double f, std::vector<double>& out) {
  if (OnEdge(e, f)) out.push_back(std::clamp(f, 0.0, 1.0));
}

double DistanceToEdge(const Edge& e, Pt p) {
  double f = FractionOf(e, p);
  f = std::clamp(f, 0.0, 1.0);
  if (e.arc) {
    const double along = ArcFraction(e, p);
    if (along >= 0 && along <= 1) return std::fabs(Dist(p, e.c) - e.r);
    return std::min(Dist(p, e.a), Dist(p, e.b));
  }
  return Dist(p, EdgeAt(e, f));
}

Carrier CarrierOf(const Edge& e) {
  Carrier k;
  if (e.arc) {
    k.circle = true;
    k.c = e.c;
    k.r = e.r;
  } else {
    k.p = e.a;
    k.u = (e.b - e.a) * (1 / Dist(e.a, e.b));
  }
  return k;
}

bool SameCarrier(const Edge& e, const Edge& o) {
  if (e.arc != o.arc) return false;
  if (e.arc) return Dist(e.c, o.c) <= tol::kSamePoint && std::fabs(e.r - o.r) <= tol::kSamePoint;
  const Pt u = (e.b - e.a) * (1 / Dist(e.a, e.b));
  return std::fabs(Cross(u, o.a - e.a)) <= tol::kSamePoint && std::fabs(Cross(u, o.b - e.a)) <= tol::kSamePoint;
}

// Whether q lies between an arc and its chord: inside the circle, on the
// arc's side of the chord. The chord lies square to the arc's middle
// direction at r cos(turn / 2) from the centre, which holds for a hair of an
// arc and for nearly a whole circle alike.
bool InCircularSegment(const Edge& e, Pt q) {
  if (!(Dist(q, e.c) < e.r)) return false;
  const double span = std::fabs(e.turn);
  if (span >= kTurn) return true;
  return Dot(q - e.c, Polar(e.from + e.turn / 2)) > e.r * portable::Cos(span / 2);
}

}  // namespace

Box BoxOf(const Edge& e) {
  Box box;
  box.Add(e.a);
  box.Add(e.b);
  if (e.arc) {
    for (int quarter = 0; quarter < 4; ++quarter) {
      const Pt axis = Polar(quarter * kPi / 2);
      const Pt extreme = e.c + axis * e.r;
      const double f = ArcFraction(e, extreme);
      if (f >= 0 && f <= 1) box.Add(extreme);
    }
  }
  return box;
}

namespace {

// Whether q lies on the chord of an arc edge, where the angle the chord
// spans seen from q is no angle at all.
bool OnChord(const Edge& e, Pt q) {
  const Pt d = e.b - e.a;
  const double len = Norm(d);
  if (!(len > 0)) return false;
  const double off = std::fabs(Cross(d, q - e.a)) / len, along = Dot(d, q - e.a) / (len * len);
  return off <= tol::kSamePoint * std::max(1.0, e.r) && along > -tol::kSamePoint && along < 1 + tol::kSamePoint;
}

// How an edge winds round q: the angle its chord spans seen from q, and, for
// an arc, a turn more or less where q lies between the arc and its chord. A
// q on the chord of an arc (a point between two walls that the chord of a
// long arc runs through) is asked of the arc's two halves instead.
void Winding(const Edge& e, Pt q, double& chords, int& arcs, int depth = 0) {
  if (e.arc && std::fabs(e.turn) < kTurn && depth < 4 && OnChord(e, q)) {
    Winding(ArcEdge(e.c, e.r, e.from, e.turn / 2, e.role, e.element), q, chords, arcs, depth + 1);
    Winding(ArcEdge(e.c, e.r, e.from + e.turn / 2, e.turn / 2, e.role, e.element), q, chords, arcs, depth + 1);
    return;
  }
  const Pt u = e.a - q, v = e.b - q;
  if (!(e.arc && std::fabs(e.turn) >= kTurn)) chords += portable::Atan2(Cross(u, v), Dot(u, v));
  if (e.arc && InCircularSegment(e, q)) arcs += e.turn >= 0 ? 1 : -1;
}

}  // namespace

bool Inside(const Region& region, Pt q) {
  double chords = 0;
  int arcs = 0;
  for (const Edge& e : region.edges) Winding(e, q, chords, arcs);
  const long winding = std::lround(chords / kTurn) + arcs;
  return winding != 0;
}

void Crossings(const Edge& e, const Edge& other, std::vector<double>& out) {
  // Ends of the other edge on this one: the meetings of ends, and the ends
  // of a stretch the two share.
  for (Pt p : {other.a, other.b})
    if (DistanceToEdge(e, p) <= tol::kSide) AddOnEdge(e, FractionOf(e, p), out);
  if (SameCarrier(e, other)) return;
  Pt found[2];
  const int n = IntersectNear(CarrierOf(e), CarrierOf(other), e.a, found);
  for (int k = 0; k < n; ++k) {
    const Pt x = found[k];
    if (!OnEdge(other, FractionOf(other, x))) continue;
    AddOnEdge(e, FractionOf(e, x), out);
  }
}

BoxIndex IndexOf(const std::vector<Region>& regions) {
  std::vector<Box> boxes;
  for (const Region& r : regions) boxes.push_back(r.box);
  return BoxIndex(std::move(boxes));
}

// ---- The outline of the union ----

namespace {

int Rank(EdgeRole role) { return static_cast<int>(role); }

// The role of the edge of `region` that runs nearest to p.
EdgeRole RoleAt(const Region& region, Pt p) {
  double best = std::numeric_limits<double>::max();
  EdgeRole role = EdgeRole::Joint;
  for (const Edge& e : region.edges) {
    const double d = DistanceToEdge(e, p);
    if (d < best || (d == best && Rank(e.role) < Rank(role))) {
      best = d;
      role = e.role;
    }
  }
  return role;
}

Edge Part(const Edge& e, double f0, double f1) {
  Edge part = e;
  if (e.arc) {
    part = ArcEdge(e.c, e.r, e.from + e.turn * f0, e.turn * (f1 - f0), e.role, e.element, e.wall);
    if (f0 <= 0) part.a = e.a;
    if (f1 >= 1) part.b = e.b;
  } else {
    part.a = f0 <= 0 ? e.a : EdgeAt(e, f0);
    part.b = f1 >= 1 ? e.b : EdgeAt(e, f1);
  }
  part.t0 = e.t0 + (e.t1 - e.t0) * f0;
  part.t1 = e.t0 + (e.t1 - e.t0) * f1;
  return part;
}

}  // namespace

std::vector<Edge> OutlineOfUnion(const std::vector<Region>& regions, const BoxIndex& index) {
  std::vector<Edge> kept;
  std::vector<double> cuts;
  for (size_t i = 0; i < regions.size(); ++i) {
    const Region& self = regions[i];
    Box around = self.box;
    around.Grow(tol::kSide * 4);
    std::vector<int32_t> near = index.Near(around);
    near.erase(std::remove(near.begin(), near.end(), static_cast<int32_t>(i)), near.end());
    for (const Edge& e : self.edges) {
      const double length = EdgeLength(e);
      if (!(length > tol::kSamePoint)) continue;
      Box edgeBox = BoxOf(e);
      edgeBox.Grow(tol::kSide * 4);
      cuts.assign({0.0, 1.0});
      std::vector<int32_t> touching;
      for (int32_t j : near) {
        if (!regions[static_cast<size_t>(j)].box.Meets(edgeBox)) continue;
        touching.push_back(j);
        for (const Edge& o : regions[static_cast<size_t>(j)].edges)
          if (BoxOf(o).Meets(edgeBox)) Crossings(e, o, cuts);
      }
      std::sort(cuts.begin(), cuts.end());
      // Parts of one edge that follow each other are one piece.
      double keptFrom = 0, keptTo = -1;
      for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double f0 = cuts[k], f1 = cuts[k + 1];
        if (!((f1 - f0) * length > tol::kSamePoint)) {
          if (keptTo == f0) keptTo = f1;  // a crumb between two kept parts
          continue;
        }
        const double fm = (f0 + f1) / 2;
        const Pt m = EdgeAt(e, fm);
        const Pt outward = -LeftOf(EdgeDirection(e, fm));
        const Pt out = m + outward * tol::kSide, in = m - outward * tol::kSide;
        // Not an outline at all: a region too thin to hold the inner probe,
        // or the seam where a ring's piece meets itself.
        if (!Inside(self, in) || Inside(self, out)) continue;
        bool keep = true;
        for (int32_t j : touching) {
          const Region& other = regions[static_cast<size_t>(j)];
          if (Inside(other, out)) {
            keep = false;
            break;
          }
          if (Inside(other, in)) {
            // The other region's outline runs here too: the stronger role,
            // then the first region, draws it.
            const int mine = Rank(e.role), theirs = Rank(RoleAt(other, m));
            if (theirs < mine || (theirs == mine && static_cast<size_t>(j) < i)) {
              keep = false;
              break;
            }
          }
        }
        if (!keep) continue;
        if (keptTo == f0) {
          kept.back() = Part(e, keptFrom, f1);
        } else {
          kept.push_back(Part(e, f0, f1));
          keptFrom = f0;
        }
        keptTo = f1;
      }
    }
  }
  return kept;
}

}  // namespace walls
