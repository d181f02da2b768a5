// The fewest solids a drafter would fill a network's walls with, worked out
// from the centre lines alone (never from a plan), so that a plan's solids
// can be weighed against it:
//   - one per straight run: straight centre lines of one kind that continue
//     straight into each other count once. Two do when their directions
//     differ by at most the plan's own straight-continuation tolerance
//     (tol::kRunsOn, about 0.01 radians), the middle of each seen from the
//     middle of the other lies within that angle of its direction too (or,
//     for lines drawn over each other, within the overlap distance of its
//     line), and along their common direction they overlap or leave a gap no
//     longer than the band's reach; runs are the groups these pairs link;
//   - one per arc or circle;
// counting only kinds that fill and have a band (two different distances).
// Solids of one colour may overlap, so a crossing costs nothing: an exact
// grid of n x n cells has 2 (n + 1).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "app/walls/Network.h"
#include "app/walls/Tolerance.h"

namespace bench {

namespace lower_bound {

struct Straight {
  walls::Pt a, b, u, mid;
  double len = 0;
  int32_t kind = 0;
  double reach = 0;
};

inline bool FillsBand(const walls::WallSetting& k) { return k.fill && k.d1 != k.d2; }

// Whether b continues a straight, seen from a.
inline bool ContinuesFrom(const Straight& a, const Straight& b) {
  using walls::Cross;
  using walls::Dot;
  namespace tol = walls::tol;
  if (std::abs(Cross(a.u, b.u)) > tol::kRunsOn) return false;
  const double apart = walls::Dist(a.mid, b.mid);
  const double sideways = std::abs(Cross(a.u, b.mid - a.a));
  if (sideways > std::max(tol::OverlapOf(a.reach, b.reach), tol::kRunsOn * apart)) return false;
  const double s0 = Dot(b.a - a.a, a.u), s1 = Dot(b.b - a.a, a.u);
  const double gap = std::max(std::min(s0, s1) - a.len, -std::max(s0, s1));
  return gap <= std::max(a.reach, b.reach);
}

class Runs {
 public:
  explicit Runs(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), size_t{0}); }
  size_t Root(size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void Join(size_t i, size_t j) { parent_[Root(i)] = Root(j); }
  size_t Count() {
    size_t roots = 0;
    for (size_t i = 0; i < parent_.size(); ++i) roots += Root(i) == i;
    return roots;
  }

 private:
  std::vector<size_t> parent_;
};

// Every pair of straights whose boxes, grown by their reach, share a cell of
// a grid as coarse as the straights are long on average.
template <typename Visit>
void NearbyPairs(const std::vector<Straight>& s, Visit visit) {
  double total = 0;
  for (const Straight& x : s) total += x.len + 2 * x.reach;
  const double cell = std::max(total / static_cast<double>(std::max<size_t>(s.size(), 1)), 1.0);
  std::unordered_map<int64_t, std::vector<size_t>> cells;
  for (size_t i = 0; i < s.size(); ++i) {
    const double g = s[i].reach;
    const auto lo = [&](double p, double q) { return static_cast<int64_t>(std::floor((std::min(p, q) - g) / cell)); };
    const auto hi = [&](double p, double q) { return static_cast<int64_t>(std::floor((std::max(p, q) + g) / cell)); };
    for (int64_t x = lo(s[i].a.x, s[i].b.x); x <= hi(s[i].a.x, s[i].b.x); ++x)
      for (int64_t y = lo(s[i].a.y, s[i].b.y); y <= hi(s[i].a.y, s[i].b.y); ++y)
        cells[x * 73856093 ^ y * 19349663].push_back(i);
  }
  for (const auto& [key, in] : cells)
    for (size_t i = 0; i < in.size(); ++i)
      for (size_t j = i + 1; j < in.size(); ++j) visit(in[i], in[j]);
}

}  // namespace lower_bound

inline size_t SolidsLowerBound(const std::vector<walls::CentreLine>& lines,
                               const std::vector<walls::WallSetting>& kinds) {
  using lower_bound::Straight;
  size_t curved = 0;
  std::vector<Straight> straights;
  for (const walls::CentreLine& c : lines) {
    if (c.setting < 0 || static_cast<size_t>(c.setting) >= kinds.size()) continue;
    const walls::WallSetting& k = kinds[static_cast<size_t>(c.setting)];
    if (!lower_bound::FillsBand(k)) continue;
    if (c.kind != walls::CentreLine::Kind::Line) {
      ++curved;
      continue;
    }
    Straight s;
    s.a = c.a, s.b = c.b, s.len = walls::Dist(c.a, c.b);
    if (s.len <= 0) continue;
    s.u = (c.b - c.a) * (1 / s.len);
    s.mid = (c.a + c.b) * 0.5;
    s.kind = c.setting;
    s.reach = std::max(std::abs(k.d1), std::abs(k.d2));
    straights.push_back(s);
  }
  lower_bound::Runs runs(straights.size());
  lower_bound::NearbyPairs(straights, [&](size_t i, size_t j) {
    const Straight &a = straights[i], &b = straights[j];
    if (a.kind == b.kind && lower_bound::ContinuesFrom(a, b) && lower_bound::ContinuesFrom(b, a)) runs.Join(i, j);
  });
  return curved + runs.Count();
}

}  // namespace bench
