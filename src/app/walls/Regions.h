// The third stage of a plan: every piece's band and every junction's wedge
// as a region bounded by lines and arcs, with how each is filled. The walls
// are the outline of their union (Bands.h).
#pragma once

#include <vector>

#include "app/walls/Bands.h"
#include "app/walls/Fills.h"
#include "app/walls/Nodes.h"

namespace walls {

struct BandRegions {
  std::vector<Region> regions;
  std::vector<RegionShape> shapes;
  std::vector<bool> wedge;  // per region: a junction's wedge rather than a band
};

// The bands of the banded pieces, in the order of their elements, then the
// wedges node by node.
BandRegions RegionsOf(const Layout& layout);

}  // namespace walls
