// The last stage of a plan: the walls of kinds with both distances equal,
// one line per centre line. Each runs along its element and stops where its
// nodes' decisions say (on the first wall it meets there, or square at the
// node, or running on at a free end); lines of different elements that cross
// are cut there, and ends left short in sloppy or crowded drawings are
// bridged by steps.
#pragma once

#include <vector>

#include "app/walls/Nodes.h"
#include "app/walls/Plan.h"

namespace walls {

struct SingleLinePlan {
  std::vector<std::vector<WallCurve>> walls;  // per element, in the direction its line runs
  std::vector<EndLine> ends;                  // the end lines given, cut where lines cross them, then bevels and steps
};

// The single lines of the layout's elements, among the end lines drawn so far
// (stop lines, bevels, steps of the bands).
SingleLinePlan SingleLinesOf(const Layout& layout, const std::vector<EndLine>& ends);

}  // namespace walls
