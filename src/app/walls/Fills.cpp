#include "app/walls/Fills.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "app/walls/Tolerance.h"
#include "util/PortableMath.h"

namespace walls {

namespace {

using Poly = std::vector<Pt>;

// Whether `other` may take from `self` what they share: a region of another
// group may (whichever keeps it is decided by rank), one filled alike only
// from a wedge, which fills what its group's bands leave.
bool TakesFrom(size_t other, size_t self, const std::vector<int32_t>& group, const std::vector<bool>& wedge) {
  return other != self && (group[other] != group[self] || (wedge[self] && !wedge[other]));
}


// In the triangle or on its edges: an ear whose diagonal touches another
// corner would cut the outline in two.
bool InTriangle(Pt p, Pt a, Pt b, Pt c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Corners that repeat their neighbour or lie on the line through both
// neighbours add nothing to the outline.
void DropIdleCorners(Poly& poly) {
  constexpr double kSame2 = tol::kSamePoint * tol::kSamePoint;
  constexpr double kStraight2 = tol::kSameDirection * tol::kSameDirection;
  for (size_t i = 0; poly.size() >= 3 && i < poly.size();) {
    const size_t n = poly.size();
    const Pt a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
    const Pt ab = b - a, bc = c - b;
    const double cross = Cross(ab, bc);
    if (Dot(ab, ab) <= kSame2 || cross * cross <= kStraight2 * Dot(ab, ab) * Dot(bc, bc)) {
      poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
      // The corner before may have become idle in turn.
      i = i > 0 ? i - 1 : 0;
      continue;
    }
    ++i;
  }
  if (poly.size() < 3) poly.clear();
}

// The part of a convex polygon on the left of the line from p along d (or on
// its right), corners where the line crosses it added.
Poly Clip(const Poly& poly, Pt p, Pt d, bool left) {
  Poly out;
  const size_t n = poly.size();
  auto side = [&](Pt q) {
    const double s = Cross(d, q - p);
    return left ? s : -s;
  };
  for (size_t i = 0; i < n; ++i) {
    const Pt a = poly[i], b = poly[(i + 1) % n];
    const double sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    if ((sa > 0 && sb < 0) || (sa < 0 && sb > 0)) out.push_back(a + (b - a) * (sa / (sa - sb)));
  }
  DropIdleCorners(out);
  return out;
}

// a minus b, both convex and counter-clockwise, as convex pieces.
void Subtract(const Poly& a, const Poly& b, double sliver, std::vector<Poly>& out) {
  Poly rest = a;
  for (size_t i = 0; i < b.size() && !rest.empty(); ++i) {
    const Pt p = b[i], d = b[(i + 1) % b.size()] - b[i];
    Poly outside = Clip(rest, p, d, false);
    if (outside.size() >= 3 && TwiceArea(outside) > 2 * sliver) out.push_back(std::move(outside));
    rest = Clip(rest, p, d, true);
    if (rest.size() < 3 || !(TwiceArea(rest) > 2 * sliver)) rest.clear();
  }
  // What is left lies inside b.
}

// The same corners in the same order, as a piece that nothing cut.
bool SamePolygon(const Poly& a, const Poly& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].x - b[i].x) > tol::kSamePoint || std::fabs(a[i].y - b[i].y) > tol::kSamePoint) return false;
  return true;
}

Box BoxOf(const Poly& p) {
  Box box;
  for (Pt q : p) box.Add(q);
  return box;
}

// How many chords follow an arc of this radius and turn closely enough.
int ChordsFor(double radius, double turn) {
  const double step = tol::kFlatness < radius ? 2 * portable::Acos(1 - tol::kFlatness / radius) : kPi / 4;
  return static_cast<int>(std::clamp(std::ceil(std::fabs(turn) / step), 1.0, 4096.0));
}

// A region whose sides curve, as a polygon of chords, in triangles.
std::vector<Poly> CurvedCells(const Region& region, double sliver) {
  Poly loop;
  for (const Edge& e : region.edges) {
    const int n = e.arc ? ChordsFor(e.r, e.turn) : 1;
    for (int k = 0; k < n; ++k) loop.push_back(EdgeAt(e, static_cast<double>(k) / n));
  }
  return SplitPolygon(loop, sliver);
}

// Angles [from, from + span] of a ring, counter-clockwise.
struct Span {
  double from = 0, span = 0;
};

// The angles of the ring around c that a box may reach; the whole turn when
// c lies within it.
Span AnglesOfBox(Pt c, const Box& b) {
  if (c.x >= b.lo.x && c.x <= b.hi.x && c.y >= b.lo.y && c.y <= b.hi.y) return {0, kTurn};
  const Pt mid = (b.lo + b.hi) * 0.5;
  const double toward = AngleOf(mid - c);
  double lo = 0, hi = 0;
  for (Pt q : {b.lo, b.hi, Pt{b.lo.x, b.hi.y}, Pt{b.hi.x, b.lo.y}}) {
    const double a = std::remainder(AngleOf(q - c) - toward, kTurn);
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  return {toward + lo, hi - lo};
}

double NearestDistance(Pt c, const Box& b) {
  const double dx = std::max({b.lo.x - c.x, 0.0, c.x - b.hi.x});
  const double dy = std::max({b.lo.y - c.y, 0.0, c.y - b.hi.y});
  return portable::Hypot(dx, dy);
}

double FarthestDistance(Pt c, const Box& b) {
  return portable::Hypot(std::max(std::fabs(b.lo.x - c.x), std::fabs(b.hi.x - c.x)),
                    std::max(std::fabs(b.lo.y - c.y), std::fabs(b.hi.y - c.y)));
}

// The parts of a ring, as fractions of its sweep, that other regions' boxes
// may reach.
std::vector<std::pair<double, double>> TouchedParts(const RegionShape& ring, int32_t self,
                                                    const std::vector<Region>& regions,
                                                    const std::vector<int32_t>& group,
                                                    const std::vector<bool>& wedge,
                                                    const std::vector<int32_t>& near) {
  std::vector<std::pair<double, double>> parts;
  for (int32_t j : near) {
    if (!TakesFrom(static_cast<size_t>(j), static_cast<size_t>(self), group, wedge)) continue;
    Box b = regions[static_cast<size_t>(j)].box;
    b.Grow(tol::kSide * 4);
    if (NearestDistance(ring.c, b) >= ring.outer || FarthestDistance(ring.c, b) <= ring.inner) continue;
    const Span s = AnglesOfBox(ring.c, b);
    if (s.span >= kTurn) return {{0.0, 1.0}};
    const double pad = 1e-9;
    // The span's start measured from the ring's start, once round at most.
    const double at = Wrap(s.from - ring.start);
    for (double shift : {0.0, -kTurn}) {
      const double lo = (at + shift) / ring.sweep, hi = (at + shift + s.span) / ring.sweep;
      if (hi < 0 || lo > 1) continue;
      parts.emplace_back(std::max(0.0, lo - pad), std::min(1.0, hi + pad));
    }
  }
  std::sort(parts.begin(), parts.end());
  std::vector<std::pair<double, double>> merged;
  for (const auto& p : parts) {
    if (!merged.empty() && p.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, p.second);
    else
      merged.push_back(p);
  }
  return merged;
}

// A convex piece of a region, and where along a ring it lies.
struct Cell {
  Poly poly;
  Box box;
  int32_t region = 0;
  double f0 = 0, f1 = 0;  // a ring's cell: its stretch as fractions of the ring's sweep
  bool alone = false;     // no other region's cell comes near it
};

// A stretch of a ring in parts of at most a 64th of a turn, each boxed with
// its curved sides: whether others come near is asked of these first.
// Stretch k of n equal ones of a ring from f0 to f1, as a cell of region.
Cell StretchOf(const RegionShape& ring, double f0, double f1, int k, int n, int32_t region, double& s, double& e) {
  Cell cell;
  cell.region = region;
  cell.f0 = f0 + (f1 - f0) * k / n;
  cell.f1 = f0 + (f1 - f0) * (k + 1) / n;
  s = ring.start + ring.sweep * cell.f0;
  e = ring.start + ring.sweep * cell.f1;
  return cell;
}

void RingStretches(const RegionShape& ring, double f0, double f1, int32_t region, std::vector<Cell>& out) {
  const double turn = ring.sweep * (f1 - f0);
  const int n = static_cast<int>(std::clamp(std::ceil(std::fabs(turn) / (kTurn / 64)), 1.0, 64.0));
  for (int k = 0; k < n; ++k) {
    double s, e;
    Cell cell = StretchOf(ring, f0, f1, k, n, region, s, e);
    for (double a : {s, e}) {
      cell.box.Add(ring.c + Polar(a) * ring.outer);
      cell.box.Add(ring.c + Polar(a) * ring.inner);
    }
    // The outer side bows out past its chord.
    cell.box.Grow(ring.outer * (1 - portable::Cos((e - s) / 2)));
    out.push_back(std::move(cell));
  }
}

// A stretch of a ring as convex cells: quadrilaterals between chords, or
// triangles from the centre of a disc.
void RingCells(const RegionShape& ring, double f0, double f1, int32_t region, std::vector<Cell>& out) {
  const double turn = ring.sweep * (f1 - f0);
  const int n = std::max(ChordsFor(ring.outer, turn), ring.inner > 0 ? ChordsFor(ring.inner, turn) : 1);
  for (int k = 0; k < n; ++k) {
    double s, e;
    Cell cell = StretchOf(ring, f0, f1, k, n, region, s, e);
    const Pt so = ring.c + Polar(s) * ring.outer, eo = ring.c + Polar(e) * ring.outer;
    if (ring.inner > 0)
      cell.poly = {ring.c + Polar(s) * ring.inner, so, eo, ring.c + Polar(e) * ring.inner};
    else
      cell.poly = {ring.c, so, eo};
    out.push_back(std::move(cell));
  }
}

// Convex pieces that each hold at most four corners.
void AsSolids(const Poly& piece, int32_t region, std::vector<Solid>& out) {
  if (piece.size() < 3) return;
  for (size_t k = 1; k + 1 < piece.size(); k += 2) {
    Solid s;
    s.region = region;
    if (k + 2 < piece.size())
      s.corners = {piece[0], piece[k], piece[k + 1], piece[k + 2]};
    else
      s.corners = {piece[0], piece[k], piece[k + 1]};
    out.push_back(std::move(s));
  }
}

void AddRing(const RegionShape& ring, double f0, double f1, int32_t region, std::vector<Solid>& out) {
  if (!(f1 > f0) || !((f1 - f0) * ring.sweep * ring.outer > tol::kShortestWall)) return;
  Solid s;
  s.kind = Solid::Kind::Ring;
  s.region = region;
  s.c = ring.c;
  s.outer = ring.outer;
  // The host's ring needs a hole: a sector of a disc (a band reaching the
  // centre of a small fillet) gets one no wider than a hair.
  s.inner = ring.inner > 0 ? ring.inner : ring.outer * tol::kHairHole;
  s.start = ring.start + ring.sweep * f0;
  s.sweep = ring.sweep * (f1 - f0);
  out.push_back(s);
}

bool Convex(const Poly& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (!(Cross(b - a, c - b) > 0)) return false;
  }
  return true;
}

// Two pieces that share a side, joined when together they are still a
// convex solid of at most four corners.
bool Join(const Poly& a, const Poly& b, Poly& joined) {
  auto same = [](Pt p, Pt q) {
    return std::fabs(p.x - q.x) <= tol::kSamePoint && std::fabs(p.y - q.y) <= tol::kSamePoint;
  };
  for (size_t i = 0; i < a.size(); ++i) {
    const Pt p = a[i], q = a[(i + 1) % a.size()];
    for (size_t j = 0; j < b.size(); ++j) {
      if (!same(b[j], q) || !same(b[(j + 1) % b.size()], p)) continue;
      // Round a from q back to p, then round b from p back to q.
      joined.clear();
      for (size_t k = 1; k <= a.size(); ++k) joined.push_back(a[(i + k) % a.size()]);
      for (size_t k = 2; k < b.size(); ++k) joined.push_back(b[(j + k) % b.size()]);
      DropIdleCorners(joined);
      return joined.size() >= 3 && joined.size() <= 4 && Convex(joined);
    }
  }
  return false;
}

}  // namespace

void MergeNeighbours(std::vector<Solid>& solids, const std::vector<int32_t>& group) {
  // Sides found by their ends, to a grid far finer than any side: pieces
  // whose shared side was worked out from two regions still find each other
  // (but for one rounded across a grid line, which stays unjoined).
  struct SideKey {
    int64_t v[4];
    bool operator==(const SideKey& o) const { return std::equal(v, v + 4, o.v); }
  };
  struct SideHash {
    size_t operator()(const SideKey& k) const {
      size_t h = 0;
      for (int64_t x : k.v) h = h * 0x9E3779B97F4A7C15ULL + std::hash<int64_t>()(x);
      return h;
    }
  };
  auto grid = [](double v) { return static_cast<int64_t>(std::llround(v / (tol::kSamePoint * 100))); };
  auto key = [&](Pt p, Pt q) { return SideKey{{grid(p.x), grid(p.y), grid(q.x), grid(q.y)}}; };
  std::unordered_multimap<SideKey, size_t, SideHash> sides;
  sides.reserve(solids.size() * 8);
  auto addSides = [&](size_t i) {
    const Poly& p = solids[i].corners;
    for (size_t k = 0; k < p.size(); ++k) sides.emplace(key(p[k], p[(k + 1) % p.size()]), i);
  };
  std::vector<bool> gone(solids.size(), false);
  for (size_t i = 0; i < solids.size(); ++i)
    if (solids[i].kind == Solid::Kind::Polygon) addSides(i);
  std::vector<size_t> work;
  for (size_t i = solids.size(); i-- > 0;)
    if (solids[i].kind == Solid::Kind::Polygon) work.push_back(i);
  Poly joined;
  while (!work.empty()) {
    const size_t i = work.back();
    work.pop_back();
    if (gone[i]) continue;
    const Poly corners = solids[i].corners;
    bool merged = false;
    for (size_t k = 0; k < corners.size() && !merged; ++k) {
      auto [lo, hi] = sides.equal_range(key(corners[(k + 1) % corners.size()], corners[k]));
      for (auto it = lo; it != hi && !merged; ++it) {
        const size_t j = it->second;
        if (j == i || gone[j]) continue;
        if (group[static_cast<size_t>(solids[i].region)] != group[static_cast<size_t>(solids[j].region)]) continue;
        if (!Join(solids[i].corners, solids[j].corners, joined)) continue;
        // The first of the two keeps the place of the joined solid.
        const size_t keep = std::min(i, j), drop = std::max(i, j);
        solids[keep].corners = joined;
        gone[drop] = true;
        addSides(keep);
        work.push_back(keep);
        merged = true;
      }
    }
  }
  size_t kept = 0;
  for (size_t i = 0; i < solids.size(); ++i)
    if (!gone[i]) {
      if (kept != i) solids[kept] = std::move(solids[i]);
      ++kept;
    }
  solids.resize(kept);
}

std::vector<Solid> FillUnion(const std::vector<Region>& regions, const std::vector<RegionShape>& shapes,
                             const std::vector<int32_t>& group, const std::vector<double>& rank,
                             const std::vector<bool>& wedge, const BoxIndex& index, double sliver) {
  // First each region in coarse cells: where no other region comes near a
  // ring's cell, the ring is filled whole there.
  std::vector<Cell> coarse;
  // Stretches of each ring, as fractions of its sweep, that go as rings.
  std::vector<std::vector<std::pair<double, double>>> whole(regions.size());
  for (size_t i = 0; i < regions.size(); ++i) {
    const RegionShape& shape = shapes[i];
    const int32_t self = static_cast<int32_t>(i);
    switch (shape.kind) {
      case RegionShape::Kind::Polygon:
        coarse.push_back({shape.corners, BoxOf(shape.corners), self});
        break;
      case RegionShape::Kind::Curved:
        for (Poly& p : CurvedCells(regions[i], sliver)) {
          const Box b = BoxOf(p);
          coarse.push_back({std::move(p), b, self});
        }
        break;
      case RegionShape::Kind::Ring: {
        Box around = regions[i].box;
        around.Grow(tol::kSide * 4);
        double at = 0;
        for (const auto& [f0, f1] : TouchedParts(shape, self, regions, group, wedge, index.Near(around))) {
          whole[i].emplace_back(at, f0);
          RingStretches(shape, f0, f1, self, coarse);
          at = f1;
        }
        whole[i].emplace_back(at, 1.0);
        break;
      }
    }
  }
  std::vector<Box> boxes;
  for (Cell& c : coarse) {
    c.box.Grow(tol::kSide * 4);
    boxes.push_back(c.box);
  }
  const BoxIndex nearCoarse(std::move(boxes));
  // Then the cells that others come near, rings in fine cells whose chords
  // follow the walls closely.
  std::vector<Cell> cells;
  for (Cell& c : coarse) {
    // Regions filled alike may lie over each other: only another group's
    // cells take anything from this one (anyone's from a wedge).
    bool alone = true;
    const size_t self = static_cast<size_t>(c.region);
    for (int32_t o : nearCoarse.Near(c.box)) {
      const size_t other = static_cast<size_t>(coarse[static_cast<size_t>(o)].region);
      alone = alone && !TakesFrom(other, self, group, wedge);
    }
    const RegionShape& shape = shapes[static_cast<size_t>(c.region)];
    if (shape.kind != RegionShape::Kind::Ring) {
      cells.push_back(std::move(c));
    } else if (alone) {
      c.alone = true;
      cells.push_back(std::move(c));
    } else {
      RingCells(shape, c.f0, c.f1, c.region, cells);
    }
  }
  boxes.clear();
  for (Cell& c : cells) {
    if (!c.alone) {
      c.box = BoxOf(c.poly);
      c.box.Grow(tol::kSide * 4);
    }
    boxes.push_back(c.box);
  }
  const BoxIndex near(std::move(boxes));
  std::vector<std::vector<size_t>> cellsOf(regions.size());
  for (size_t k = 0; k < cells.size(); ++k) cellsOf[static_cast<size_t>(cells[k].region)].push_back(k);
  // Regions of higher rank first. Among equals straight regions own where
  // they overlap curved ones: a curved region's cells are then cut by a few
  // straight sides, where cutting a straight region by a curve's many small
  // cells would leave it in many pieces.
  std::vector<size_t> order(regions.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto straight = [&](size_t i) { return shapes[i].kind == RegionShape::Kind::Polygon; };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (rank[a] != rank[b]) return rank[a] > rank[b];
    if (wedge[a] != wedge[b]) return !wedge[a];
    return straight(a) && !straight(b);
  });
  std::vector<size_t> owns(regions.size());
  for (size_t k = 0; k < order.size(); ++k) owns[order[k]] = k;
  // Each region gives up what earlier regions cover. A ring's cell that
  // nothing cut is a stretch of the ring again.
  std::vector<Solid> out;
  for (size_t i : order) {
    std::vector<std::pair<double, double>>& stretches = whole[i];
    const bool ring = shapes[i].kind == RegionShape::Kind::Ring;
    for (size_t k : cellsOf[i]) {
      const Cell& cell = cells[k];
      std::vector<Poly> pieces{cell.poly};
      bool cut = false;
      if (!cell.alone) {
        for (int32_t o : near.Near(cell.box)) {
          const Cell& other = cells[static_cast<size_t>(o)];
          if (owns[static_cast<size_t>(other.region)] >= owns[i] || other.alone ||
              !TakesFrom(static_cast<size_t>(other.region), i, group, wedge))
            continue;
          std::vector<Poly> next;
          for (Poly& piece : pieces) {
            if (!BoxOf(piece).Meets(other.box)) {
              next.push_back(std::move(piece));
              continue;
            }
            const size_t before = next.size();
            Subtract(piece, other.poly, sliver, next);

            cut = cut || next.size() != before + 1 || !SamePolygon(next.back(), piece);
          }
          pieces = std::move(next);
          if (pieces.empty()) break;
        }
      }
      if (ring && !cut) {
        stretches.emplace_back(cell.f0, cell.f1);
        continue;
      }
      for (const Poly& piece : pieces)
        if (TwiceArea(piece) > 2 * sliver) AsSolids(piece, static_cast<int32_t>(i), out);
    }
    // Stretches that follow on are one ring.
    std::sort(stretches.begin(), stretches.end());
    double from = 0, to = -1;
    for (const auto& [f0, f1] : stretches) {
      if (f0 > to) {
        AddRing(shapes[i], from, to, static_cast<int32_t>(i), out);
        from = f0;
      }
      to = std::max(to, f1);
    }
    AddRing(shapes[i], from, to, static_cast<int32_t>(i), out);
  }
  MergeNeighbours(out, group);
  return out;
}

std::vector<std::vector<Pt>> SplitPolygon(std::vector<Pt> poly, double minArea) {
  std::vector<std::vector<Pt>> out;
  DropIdleCorners(poly);
  if (poly.size() < 3) return out;
  const double area = TwiceArea(poly) / 2;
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
        if (j != i && j != (i + 1) % n && j != (i + n - 1) % n && InTriangle(poly[j], a, b, c)) empty = false;
      if (empty) ear = i;
    }
    if (ear == n) ear = 0;  // no clean ear: the outline crosses itself
    const Pt a = poly[(ear + n - 1) % n], b = poly[ear], c = poly[(ear + 1) % n];
    if (std::fabs(Cross(b - a, c - b)) / 2 > minArea) out.push_back({a, b, c});
    poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (std::fabs(TwiceArea(poly) / 2) > minArea) out.push_back(poly);
  return out;
}

}  // namespace walls
