// Boxes and the one spatial index of the walls: every search for what lies
// near something (elements that may meet, ends that may gather, regions that
// may overlap, lines that may cross) goes through it, so a large drawing
// costs no more than its elements.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/walls/Geometry.h"

namespace walls {

struct Box {
  Pt lo{1e300, 1e300}, hi{-1e300, -1e300};
  void Add(Pt p);
  void Grow(double by);
  bool Meets(const Box& o) const;
};

// A box round a point, grown by `by` each way.
Box BoxAround(Pt p, double by);

// Boxes that may meet a box, found through a grid of cells as large as a
// typical box.
class BoxIndex {
 public:
  explicit BoxIndex(std::vector<Box> boxes);
  // Indices of the boxes that meet `box`, each once, in order.
  std::vector<int32_t> Near(const Box& box) const;

 private:
  std::vector<Box> boxes_;
  std::vector<std::pair<int64_t, int32_t>> cells_;  // (cell key, box), sorted
  std::vector<int32_t> huge_;                       // boxes too large for the grid
  double size_ = 1;
  Pt origin_;
};

}  // namespace walls
