/*
 * Sorts boxes into a uniform grid once, then finds those that meet a query box. The grid is a
 * sorted list of (cell key, box index) pairs searched by bisection, with oversized boxes kept in a
 * separate list. Building and searching must use the same origin and cell size, or keys would not
 * match. Cells only narrow the candidates; Meets decides each one.
 */
#include "app/walls/Index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace walls {

void Box::Add(Pt p) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
}

void Box::Grow(double by) {
  lo = lo - Pt{by, by};
  hi = hi + Pt{by, by};
}

Box BoxAround(Pt p, double by) {
  Box b;
  b.Add(p);
  b.Grow(by);
  return b;
}

// Boxes that merely touch along an edge or at a corner count as meeting.
bool Box::Meets(const Box& o) const { return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y; }

// ---- Finding boxes near a box ----

namespace {

constexpr double kMostCells = 4e6;

int64_t CellIndex(double v, double size) {
  const double k = std::floor(v / size);
  // The clamp keeps the cast defined and the product in CellKey, at most about 4e18, within 64
  // bits.
  return static_cast<int64_t>(std::clamp(k, -1e9, 1e9));
}

// The factor exceeds the whole range of cy (-1e9 to 1e9), so two different cells never share a
// key.
int64_t CellKey(int64_t cx, int64_t cy) { return cx * 4'000'000'007LL + cy; }

}  // namespace

BoxIndex::BoxIndex(std::vector<Box> boxes) : boxes_(std::move(boxes)) {
  if (boxes_.empty()) return;
  std::vector<double> spans;
  Box all;
  for (const Box& b : boxes_) {
    spans.push_back(std::max(b.hi.x - b.lo.x, b.hi.y - b.lo.y));
    all.Add(b.lo);
    all.Add(b.hi);
  }
  std::nth_element(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(spans.size() / 2), spans.end());
  const double whole = std::max(all.hi.x - all.lo.x, all.hi.y - all.lo.y);
  // The median span sets the cell size, so a few giants do not coarsen it: spans 1, 2 and 50 give
  // 2. The second term limits the grid to about 2049 cells a side.
  size_ = std::max({spans[spans.size() / 2], whole / 2048, 1e-3});
  origin_ = all.lo;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Box& b = boxes_[i];
    const int64_t x0 = CellIndex(b.lo.x - origin_.x, size_), x1 = CellIndex(b.hi.x - origin_.x, size_);
    const int64_t y0 = CellIndex(b.lo.y - origin_.y, size_), y1 = CellIndex(b.hi.y - origin_.y, size_);
    // A box far larger than the cells (a circle round a whole plan) is
    // looked at for every search; there are never many of them.
    if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) > 64) {
      huge_.push_back(static_cast<int32_t>(i));
      continue;
    }
    for (int64_t x = x0; x <= x1; ++x)
      for (int64_t y = y0; y <= y1; ++y) cells_.emplace_back(CellKey(x, y), static_cast<int32_t>(i));
  }
  std::sort(cells_.begin(), cells_.end());
}

std::vector<int32_t> BoxIndex::Near(const Box& box) const {
  std::vector<int32_t> out;
  for (int32_t i : huge_)
    if (boxes_[static_cast<size_t>(i)].Meets(box)) out.push_back(i);
  if (!cells_.empty()) {
    const int64_t x0 = CellIndex(box.lo.x - origin_.x, size_), x1 = CellIndex(box.hi.x - origin_.x, size_);
    const int64_t y0 = CellIndex(box.lo.y - origin_.y, size_), y1 = CellIndex(box.hi.y - origin_.y, size_);
    // Past this many cells, testing every box replaces walking the grid.
    if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) > kMostCells) {
      for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].Meets(box)) out.push_back(static_cast<int32_t>(i));
    } else {
      for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y) {
          const int64_t key = CellKey(x, y);
          auto it = std::lower_bound(cells_.begin(), cells_.end(),
                                     std::make_pair(key, std::numeric_limits<int32_t>::min()));
          for (; it != cells_.end() && it->first == key; ++it)
            if (boxes_[static_cast<size_t>(it->second)].Meets(box)) out.push_back(it->second);
        }
    }
  }
  // A box spanning several cells, or a huge one met again by the full scan, is found repeatedly;
  // sorting lets unique drop the repeats.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace walls
