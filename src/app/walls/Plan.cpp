#include "app/walls/Plan.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "app/walls/Bands.h"
#include "app/walls/Nodes.h"
#include "app/walls/Regions.h"
#include "app/walls/SingleLines.h"
#include "app/walls/Tolerance.h"

namespace walls {

namespace {

// A stretch of one wall along its element, from the outline.
struct WallRun {
  double from = 0, to = 0;  // parameters along the element, from < to
  Pt a, b;                  // the wall's points there
};

struct KeyHash {
  size_t operator()(const std::pair<int32_t, int32_t>& k) const {
    return std::hash<int64_t>()(static_cast<int64_t>(k.first) * 2 + k.second);
  }
};

// The fourth stage: the outline of the union of the bands as the walls of
// each element (its stretches joined where they follow on) and the stop
// lines, bevels and steps; and the fill of the union.
class OutlineDrawer {
 public:
  OutlineDrawer(const Layout& layout, const BandRegions& regions) : l_(layout), r_(regions) {}

  struct Drawn {
    std::vector<std::vector<WallCurve>> walls;  // per element
    std::vector<EndLine> ends;
    std::vector<Fill> fills;
  };

  Drawn Draw() {
    wallsOf_.assign(l_.net.elements.size(), {});
    if (!r_.regions.empty()) {
      const BoxIndex index = IndexOf(r_.regions);
      for (const Edge& e : OutlineOfUnion(r_.regions, index)) AddOutline(e);
      for (size_t e = 0; e < l_.net.elements.size(); ++e)
        for (int32_t w = 0; w < 2; ++w) AddWallRuns(e, w);
      AddFills(index);
    }
    return {std::move(wallsOf_), std::move(ends_), std::move(fills_)};
  }

 private:
  void AddOutline(const Edge& e) {
    const size_t el = static_cast<size_t>(e.element);
    const int32_t source = l_.net.elements[el].source;
    switch (e.role) {
      case EdgeRole::Wall:
        runs_[{e.element, e.wall}].push_back(RunOf(e));
        return;
      case EdgeRole::Cap:
        // Across from the first wall to the second.
        if (l_.KindOf(el).stops)
          ends_.push_back({EndLine::Kind::Stop, e.wall == 0 ? e.a : e.b, e.wall == 0 ? e.b : e.a, source});
        return;
      case EdgeRole::Bevel:
        ends_.push_back({EndLine::Kind::Bevel, e.a, e.b, source});
        return;
      case EdgeRole::Joint:
        ends_.push_back({EndLine::Kind::Step, e.a, e.b, source});
        return;
    }
  }

  static WallRun RunOf(const Edge& e) {
    if (e.t0 <= e.t1) return {e.t0, e.t1, e.a, e.b};
    return {e.t1, e.t0, e.b, e.a};
  }

  // The outline's stretches of one wall, joined where they follow on, as
  // the walls the host draws.
  void AddWallRuns(size_t element, int32_t wall) {
    auto found = runs_.find({static_cast<int32_t>(element), wall});
    if (found == runs_.end()) return;
    std::vector<WallRun>& runs = found->second;
    const Element& el = l_.net.elements[element];
    const double radius = el.arc ? el.r - l_.walls[element].offset[wall] : 1;
    const double touch = tol::kSamePoint / radius;
    if (el.closed)
      for (WallRun& r : runs) {
        const double shift = std::floor(r.from / kTurn) * kTurn;
        r.from -= shift;
        r.to -= shift;
      }
    std::sort(runs.begin(), runs.end(), [](const WallRun& a, const WallRun& b) { return a.from < b.from; });
    std::vector<WallRun> joined;
    for (const WallRun& r : runs) {
      if (!joined.empty() && r.from <= joined.back().to + touch) {
        if (r.to > joined.back().to) {
          joined.back().to = r.to;
          joined.back().b = r.b;
        }
      } else {
        joined.push_back(r);
      }
    }
    if (el.closed && joined.size() > 1 && joined.back().to + touch >= joined.front().from + kTurn) {
      joined.front().from = joined.back().from - kTurn;
      joined.front().a = joined.back().a;
      joined.front().to = std::max(joined.front().to, joined.back().to - kTurn);
      joined.pop_back();
    }
    if (l_.net.reversed[element]) std::reverse(joined.begin(), joined.end());
    const bool reversed = l_.net.reversed[element];
    for (const WallRun& r : joined) {
      if (!((r.to - r.from) * radius > tol::kShortestWall)) continue;
      WallCurve c;
      c.source = el.source;
      c.wall = wall;
      if (!el.arc) {
        c.a = reversed ? r.b : r.a;
        c.b = reversed ? r.a : r.b;
      } else {
        c.kind = r.to - r.from >= kTurn - tol::kFullTurn ? WallCurve::Kind::Circle : WallCurve::Kind::Arc;
        c.c = el.c;
        c.r = radius;
        c.start = el.a0 + r.from;
        c.end = el.a0 + r.to;
      }
      wallsOf_[element].push_back(c);
    }
  }

  void AddFills(const BoxIndex& index) {
    bool any = false;
    double widest = 0;
    for (size_t e = 0; e < l_.net.elements.size(); ++e) {
      if (l_.walls[e].count != 2) continue;
      any = any || l_.KindOf(e).fill;
      widest = std::max(widest, l_.walls[e].hi - l_.walls[e].lo);
    }
    if (!any) return;
    // Bands of one kind are filled alike and may be joined into one solid.
    // Where bands of two kinds overlap, the widest keeps the fill (the first
    // drawn of equal ones); a junction's wedge takes the fill of its widest
    // band where no band lies.
    std::vector<int32_t> group;
    std::vector<double> rank;
    for (size_t i = 0; i < r_.regions.size(); ++i) {
      const Region& r = r_.regions[i];
      const ElementWalls& w = l_.walls[static_cast<size_t>(r.element)];
      group.push_back(l_.net.elements[static_cast<size_t>(r.element)].setting);
      rank.push_back(r_.wedge[i] ? -1 : w.hi - w.lo);
    }
    for (const Solid& s : FillUnion(r_.regions, r_.shapes, group, rank, r_.wedge, index, tol::kSliver * widest * widest)) {
      const size_t el = static_cast<size_t>(r_.regions[static_cast<size_t>(s.region)].element);
      if (!l_.KindOf(el).fill) continue;
      Fill f;
      f.source = l_.net.elements[el].source;
      if (s.kind == Solid::Kind::Ring) {
        f.kind = Fill::Kind::Ring;
        f.c = s.c;
        f.outer = s.outer;
        f.inner = s.inner;
        f.start = s.start;
        f.sweep = s.sweep;
      } else {
        f.corners = s.corners;
      }
      fills_.push_back(std::move(f));
    }
  }

  const Layout& l_;
  const BandRegions& r_;
  std::unordered_map<std::pair<int32_t, int32_t>, std::vector<WallRun>, KeyHash> runs_;
  std::vector<std::vector<WallCurve>> wallsOf_;
  std::vector<EndLine> ends_;
  std::vector<Fill> fills_;
};

// The stages in turn, each handing its values to the next: the network, its
// walls laid out and nodes decided, the regions of bands and wedges, their
// outline and fill, the single lines.
WallPlan Plan(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds, double minRadius) {
  if (kinds.empty()) return {};
  const Layout layout = LayOut(BuildNetworkInFrame(lines, kinds, minRadius), kinds, minRadius);
  const BandRegions regions = RegionsOf(layout);
  OutlineDrawer::Drawn banded = OutlineDrawer(layout, regions).Draw();
  SingleLinePlan single = SingleLinesOf(layout, banded.ends);
  WallPlan plan;
  for (size_t e = 0; e < layout.net.elements.size(); ++e) {
    const auto& w = layout.walls[e].count == 1 ? single.walls[e] : banded.walls[e];
    plan.walls.insert(plan.walls.end(), w.begin(), w.end());
  }
  plan.ends = std::move(single.ends);
  plan.fills = std::move(banded.fills);
  return plan;
}

// The plan brought from its frame back to the drawing.
void OutOfFrame(WallPlan& plan, const Frame& frame) {
  const double back = 1 / frame.scale;
  for (WallCurve& w : plan.walls) {
    w.a = frame.Out(w.a);
    w.b = frame.Out(w.b);
    w.c = frame.Out(w.c);
    w.r *= back;
  }
  for (EndLine& l : plan.ends) {
    l.a = frame.Out(l.a);
    l.b = frame.Out(l.b);
  }
  for (Fill& f : plan.fills) {
    f.c = frame.Out(f.c);
    f.outer *= back;
    f.inner *= back;
    for (Pt& p : f.corners) p = frame.Out(p);
  }
}

// The answer in the drawing order of the centre lines it was drawn along;
// each line's own items in the order they were made.
void InDrawingOrder(WallPlan& plan, const std::vector<CentreLine>& lines) {
  auto byOrder = [&](const auto& x, const auto& y) {
    return lines[static_cast<size_t>(x.source)].order < lines[static_cast<size_t>(y.source)].order;
  };
  std::stable_sort(plan.walls.begin(), plan.walls.end(), byOrder);
  std::stable_sort(plan.ends.begin(), plan.ends.end(), byOrder);
  std::stable_sort(plan.fills.begin(), plan.fills.end(), byOrder);
}

}  // namespace

WallPlan PlanWalls(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds, double minRadius) {
  const Frame frame = FrameOf(lines, kinds);
  WallPlan plan = Plan(InFrame(lines, frame), InFrame(kinds, frame), minRadius * frame.scale);
  OutOfFrame(plan, frame);
  InDrawingOrder(plan, lines);
  return plan;
}

WallPlan PlanWalls(const std::vector<CentreLine>& lines, const WallSetting& setting, double minRadius) {
  std::vector<CentreLine> one = lines;
  for (CentreLine& c : one) c.setting = 0;
  return PlanWalls(one, std::vector<WallSetting>{setting}, minRadius);
}

}  // namespace walls
