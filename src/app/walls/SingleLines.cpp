#include "app/walls/SingleLines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "app/walls/Bands.h"
#include "app/walls/Tolerance.h"

namespace walls {

namespace {

// Where one line starts and ends on a piece, as parameters of its element.
struct Range {
  double s = 0, e = 0;
};

// Two lines on one course: the same straight line, or the same circle.
bool Along(const Edge& a, const Edge& b) {
  if (a.arc != b.arc) return false;
  if (a.arc) return Dist(a.c, b.c) <= kMeet && std::fabs(a.r - b.r) <= kMeet;
  const Pt u = (a.b - a.a) * (1 / Dist(a.a, a.b));
  return std::fabs(Cross(u, b.a - a.a)) <= kMeet && std::fabs(Cross(u, b.b - a.a)) <= kMeet;
}

// The foot of p on a line, where it falls on it.
std::optional<Pt> FootOn(const Edge& k, Pt p) {
  if (!k.arc) {
    const Pt dd = k.b - k.a;
    const double f = Dot(p - k.a, dd) / Dot(dd, dd);
    if (!(f > 0 && f < 1)) return std::nullopt;
    return k.a + dd * f;
  }
  const double along = Wrap((AngleOf(p - k.c) - k.from) * (k.turn >= 0 ? 1 : -1));
  if (!(along < std::fabs(k.turn)) || !(Dist(p, k.c) > 0)) return std::nullopt;
  return k.c + (p - k.c) * (k.r / Dist(p, k.c));
}

// How far p lies from a line: from its foot where that falls on it, else
// from its nearer end.
double DistanceToLine(const Edge& k, Pt p) {
  const double ends = std::min(Dist(p, k.a), Dist(p, k.b));
  const auto foot = FootOn(k, p);
  return foot ? std::min(ends, Dist(p, *foot)) : ends;
}

Edge EdgeOf(const WallCurve& w) {
  switch (w.kind) {
    case WallCurve::Kind::Segment:
      return SegmentEdge(w.a, w.b, EdgeRole::Wall, 0);
    case WallCurve::Kind::Arc:
      return ArcEdge(w.c, w.r, w.start, Wrap(w.end - w.start), EdgeRole::Wall, 0);
    case WallCurve::Kind::Circle:
      break;
  }
  return ArcEdge(w.c, w.r, 0, kTurn, EdgeRole::Wall, 0);
}

class SingleLineMaker {
 public:
  SingleLineMaker(const Layout& layout, const std::vector<EndLine>& ends) : l_(layout), ends_(ends) {}

  SingleLinePlan Make() {
    wallsOf_.assign(l_.net.elements.size(), {});
    bool any = false;
    for (const ElementWalls& w : l_.walls) any = any || (w.count == 1 && !w.dropped);
    if (any) {
      range_.assign(l_.net.pieces.size(), {});
      for (size_t p = 0; p < l_.net.pieces.size(); ++p) range_[p] = {l_.net.pieces[p].t0, l_.net.pieces[p].t1};
      for (size_t n = 0; n < l_.ends.size(); ++n) StopAt(n);
      for (size_t e = 0; e < l_.net.elements.size(); ++e)
        if (l_.walls[e].count == 1 && !l_.walls[e].dropped) AddSingleLine(e);
      AddBevels();
      SplitWhereLinesCross();
      BridgeHairlineGaps();
    }
    return {std::move(wallsOf_), std::move(ends_)};
  }

 private:
  Pt LineAt(int32_t piece, double t) const { return l_.ElementOf(piece).OffsetAt(t, l_.WallsOf(piece).offset[0]); }
  double NodeParam(const NodeEnd& x) const { return x.atStart ? l_.PieceAt(x.piece).t0 : l_.PieceAt(x.piece).t1; }
  double& EndParam(int32_t piece, bool atStart) {
    Range& r = range_[static_cast<size_t>(piece)];
    return atStart ? r.s : r.e;
  }

  // Each single line's end at a node: where the node's decision stops it; a
  // free end stops square, or runs on by d3 when it is closed.
  void StopAt(size_t node) {
    const std::vector<NodeEnd>& at = l_.ends[node];
    for (size_t i = 0; i < at.size(); ++i) {
      const NodeEnd& x = at[i];
      if (l_.Banded(x.piece)) continue;
      if (at.size() == 1) {
        const double more = l_.RunOn(static_cast<size_t>(l_.PieceAt(x.piece).element));
        EndParam(x.piece, x.atStart) = NodeParam(x) + (x.atStart ? -more : more);
        continue;
      }
      const SingleStop& stop = l_.decisions[node].stops[i];
      if (stop.stops)
        EndParam(x.piece, x.atStart) = l_.ElementOf(x.piece).ParamOf(stop.at + l_.net.nodes[node], NodeParam(x));
    }
  }

  // The pieces of one element whose lines go on where they meet are one run.
  void AddSingleLine(size_t element) {
    const Element& el = l_.net.elements[element];
    const int32_t first = l_.net.firstPiece[element];
    // Pieces whose lines run on into each other, or over each other where
    // a junction carried one past its node, are one run.
    std::vector<Range> runs;
    for (int32_t p = first; p < l_.net.firstPiece[element + 1]; ++p) {
      const Range& r = range_[static_cast<size_t>(p)];
      if (!runs.empty() && (r.s <= runs.back().e || Dist(LineAt(p, runs.back().e), LineAt(p, r.s)) <= tol::kSamePoint))
        runs.back().e = std::max(runs.back().e, r.e);
      else
        runs.push_back(r);
    }
    // Round a circle, the last run meets the first where it runs on to it,
    // or over it.
    while (el.closed && runs.size() > 1 &&
           (runs.back().e - kTurn >= runs.front().s ||
            Dist(LineAt(first, runs.back().e), LineAt(first, runs.front().s)) <= tol::kSamePoint)) {
      runs.front().e = std::max(runs.front().e, runs.back().e - kTurn);
      runs.front().s = runs.back().s - kTurn;
      runs.pop_back();
      while (runs.size() > 1 && runs[1].s <= runs.front().e) {
        runs.front().e = std::max(runs.front().e, runs[1].e);
        runs.erase(runs.begin() + 1);
      }
    }
    const bool reversed = l_.net.reversed[element];
    if (reversed) std::reverse(runs.begin(), runs.end());
    const double radius = el.arc ? el.r - l_.walls[element].offset[0] : 1;
    for (const Range& r : runs) {
      if (!((r.e - r.s) * radius > tol::kShortestWall)) continue;  // used up by the junctions
      WallCurve c;
      c.source = el.source;
      if (!el.arc) {
        c.a = LineAt(first, reversed ? r.e : r.s);
        c.b = LineAt(first, reversed ? r.s : r.e);
      } else {
        c.kind = el.closed && r.e - r.s >= kTurn - tol::kFullTurn ? WallCurve::Kind::Circle : WallCurve::Kind::Arc;
        c.c = el.c;
        c.r = radius;
        c.start = el.a0 + r.s;
        c.end = el.a0 + r.e;
      }
      wallsOf_[element].push_back(c);
    }
  }

  // The bevels the nodes' decisions put between single lines, each drawn
  // once, with the attributes of the centre line drawn first.
  void AddBevels() {
    for (size_t n = 0; n < l_.ends.size(); ++n) {
      if (l_.decisions[n].bevels.empty()) continue;
      const Pt origin = l_.net.nodes[n];
      for (const SingleBevel& b : l_.decisions[n].bevels) {
        const Pt from = b.from + origin, to = b.to + origin;
        bool drawn = false;
        for (const EndLine& l : ends_)
          drawn = drawn || (l.kind == EndLine::Kind::Bevel && ((Dist(l.a, from) <= kMeet && Dist(l.b, to) <= kMeet) ||
                                                               (Dist(l.a, to) <= kMeet && Dist(l.b, from) <= kMeet)));
        if (drawn) continue;
        const NodeEnd &x = l_.ends[n][b.a], &y = l_.ends[n][b.b];
        const NodeEnd& first = x.seen.order <= y.seen.order ? x : y;
        ends_.push_back({EndLine::Kind::Bevel, from, to, l_.ElementOf(first.piece).source});
      }
    }
  }

  // Where single lines of sloppy or crowded drawings fail to meet: a short
  // tail that runs on past the line it crossed is dropped, and an end that
  // stops short of the lines about it (three lines nearly meeting in one
  // point, drawn square up to rounding or a few millimetres off) is joined
  // to the nearest end of another line, or square onto one ahead of it, by a
  // step, rather than moving a line off its distance. Both reach twice the
  // line's distance.
  void BridgeHairlineGaps() {
    std::vector<Edge> lines;
    std::vector<std::pair<size_t, size_t>> at;  // (element, index in its walls)
    for (size_t e = 0; e < wallsOf_.size(); ++e) {
      if (l_.walls[e].count != 1) continue;
      for (size_t k = 0; k < wallsOf_[e].size(); ++k) {
        lines.push_back(EdgeOf(wallsOf_[e][k]));
        at.emplace_back(e, k);
      }
    }
    if (lines.size() < 2) return;
    double widest = 0;
    for (size_t e = 0; e < l_.walls.size(); ++e)
      if (l_.walls[e].count == 1) widest = std::max(widest, std::fabs(l_.walls[e].offset[0]));
    std::vector<Box> boxes;
    for (const Edge& e : lines) {
      Box b = BoxOf(e);
      b.Grow(2 * widest + tol::kGather);
      boxes.push_back(b);
    }
    const BoxIndex index(boxes);
    std::vector<bool> dropped(lines.size(), false);
    auto near = [&](Pt p, double by) {
      Box around;
      around.Add(p);
      around.Grow(by);
      return index.Near(around);
    };
    // The stop lines, bevels and steps near a point: those there before
    // through an index, the steps added here one by one.
    std::vector<Box> endBoxes;
    for (const EndLine& l : ends_) {
      Box b;
      b.Add(l.a);
      b.Add(l.b);
      b.Grow(kMeet);
      endBoxes.push_back(b);
    }
    const size_t indexedEnds = ends_.size();
    const BoxIndex endIndex(endBoxes);
    auto endsNear = [&](Pt p, double by) {
      Box around;
      around.Add(p);
      around.Grow(by);
      std::vector<int32_t> found = endIndex.Near(around);
      for (size_t k = indexedEnds; k < ends_.size(); ++k) found.push_back(static_cast<int32_t>(k));
      return found;
    };
    // Whether another line (not dropped) ends or runs at p, or a stop line,
    // bevel or step ends there.
    auto met = [&](size_t i, Pt p) {
      for (int32_t k : endsNear(p, kMeet)) {
        const EndLine& l = ends_[static_cast<size_t>(k)];
        if (Dist(l.a, p) <= kMeet || Dist(l.b, p) <= kMeet) return true;
      }
      for (int32_t o : near(p, kMeet)) {
        const size_t j = static_cast<size_t>(o);
        if (j == i || dropped[j]) continue;
        if (DistanceToLine(lines[j], p) <= kMeet) return true;
      }
      return false;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].arc && std::fabs(lines[i].turn) >= kTurn) continue;
      const double reach = std::max(tol::kGather, 2 * std::fabs(l_.walls[at[i].first].offset[0]));
      const bool metA = met(i, lines[i].a), metB = met(i, lines[i].b);
      auto crossing = [&](Pt p) {
        for (Pt c : crossings_)
          if (Dist(c, p) <= kMeet) return true;
        return false;
      };
      if (metA != metB && EdgeLength(lines[i]) <= reach && crossing(metA ? lines[i].a : lines[i].b)) {
        dropped[i] = true;  // a tail past the line it crossed
        continue;
      }
      for (int end = 0; end < 2; ++end) {
        if (end == 0 ? metA : metB) continue;
        const Pt p = end == 0 ? lines[i].a : lines[i].b;
        const Pt out = EdgeDirection(lines[i], end == 0 ? 0 : 1) * (end == 0 ? -1 : 1);
        // The nearest end of another line, or foot on one ahead, that a step
        // reaches without crossing any line drawn.
        std::vector<std::pair<double, Pt>> targets;
        for (int32_t o : near(p, reach)) {
          const size_t j = static_cast<size_t>(o);
          if (j == i || dropped[j]) continue;
          const Edge& k = lines[j];
          for (Pt q : {k.a, k.b}) {
            const double d = Dist(p, q);
            // Never back over the line itself.
            if (d > kMeet && d < reach && (d < tol::kGather || Dot(out, (q - p) * (1 / d)) > -0.1)) targets.emplace_back(d, q);
          }
          if (const auto foot = FootOn(k, p)) {
            const double d = Dist(p, *foot);
            if (d > kMeet && d < reach && Dot(out, (*foot - p) * (1 / d)) > 0.5) targets.emplace_back(d, *foot);
          }
        }
        std::sort(targets.begin(), targets.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        auto crossesAny = [&](Pt to) {
          const Edge step = SegmentEdge(p, to, EdgeRole::Joint, 0);
          std::vector<double> hits;
          for (int32_t o : near(p, reach)) {
            if (dropped[static_cast<size_t>(o)]) continue;
            hits.clear();
            Crossings(step, lines[static_cast<size_t>(o)], hits);
            for (double f : hits)
              if (f * Dist(p, to) > kMeet && (1 - f) * Dist(p, to) > kMeet) return true;
          }
          for (int32_t k : endsNear(p, reach)) {
            const EndLine& l = ends_[static_cast<size_t>(k)];
            hits.clear();
            Crossings(step, SegmentEdge(l.a, l.b, EdgeRole::Joint, 0), hits);
            for (double f : hits)
              if (f * Dist(p, to) > kMeet && (1 - f) * Dist(p, to) > kMeet) return true;
          }
          return false;
        };
        Pt to;
        bool found = false;
        for (const auto& [d, q] : targets) {
          (void)d;
          if (crossesAny(q)) continue;
          to = q;
          found = true;
          break;
        }
        if (!found) continue;
        // Two lines short of each other need one step between them.
        bool drawn = false;
        for (int32_t k : endsNear(p, kMeet)) {
          const EndLine& l = ends_[static_cast<size_t>(k)];
          drawn = drawn || (l.kind == EndLine::Kind::Step && Dist(l.a, to) <= kMeet && Dist(l.b, p) <= kMeet);
        }
        if (!drawn) ends_.push_back({EndLine::Kind::Step, p, to, l_.net.elements[at[i].first].source});
      }
    }
    for (size_t i = lines.size(); i-- > 0;)
      if (dropped[i]) {
        auto& ws = wallsOf_[at[i].first];
        ws.erase(ws.begin() + static_cast<std::ptrdiff_t>(at[i].second));
      }
  }

  // Single lines of different elements may cross where neither ends (at a
  // crossing of two centre lines, or where two lines run close): each is
  // cut there, so lines meet only at their ends.
  void SplitWhereLinesCross() {
    std::vector<std::pair<size_t, size_t>> at;  // (element, index in its walls)
    std::vector<Edge> edges;
    std::vector<Box> boxes;
    for (size_t e = 0; e < wallsOf_.size(); ++e) {
      if (l_.walls[e].count != 1) continue;
      for (size_t k = 0; k < wallsOf_[e].size(); ++k) {
        at.emplace_back(e, k);
        edges.push_back(EdgeOf(wallsOf_[e][k]));
        Box b = BoxOf(edges.back());
        b.Grow(tol::kSide);
        boxes.push_back(b);
      }
    }
    if (edges.empty()) return;
    // Bevels between single lines, each an owner of its own past the elements.
    const size_t lines = edges.size();
    for (size_t k = 0; k < ends_.size(); ++k) {
      at.emplace_back(wallsOf_.size() + k, 0);
      edges.push_back(SegmentEdge(ends_[k].a, ends_[k].b, EdgeRole::Bevel, 0));
      Box b = BoxOf(edges.back());
      b.Grow(tol::kSide);
      boxes.push_back(b);
    }
    if (edges.size() < 2) return;
    const BoxIndex index(boxes);
    std::vector<std::vector<double>> cuts(edges.size());
    std::vector<double> found;
    for (size_t i = 0; i < edges.size(); ++i) {
      for (int32_t o : index.Near(boxes[i])) {
        const size_t j = static_cast<size_t>(o);
        if (j == i || at[j].first == at[i].first) continue;
        found.clear();
        Crossings(edges[i], edges[j], found);
        for (double f : found) {
          const Pt p = EdgeAt(edges[i], f);
          // Where either line ends, nothing crosses (a whole circle has no end).
          auto endsAt = [&](const Edge& e) {
            const bool whole = e.arc && std::fabs(e.turn) >= kTurn;
            return !whole && (Dist(p, e.a) <= tol::kSide || Dist(p, e.b) <= tol::kSide);
          };
          if (endsAt(edges[i])) continue;
          if (endsAt(edges[j])) {
            // Where one line runs along another (a run-on over the next line
            // drawn straight on), the shared stretch is cut out below.
            if (j < lines && Along(edges[i], edges[j])) cuts[i].push_back(f);
            continue;
          }
          cuts[i].push_back(f);
          crossings_.push_back(p);
        }
      }
    }
    for (auto& c : cuts) {
      std::sort(c.begin(), c.end());
      c.erase(std::unique(c.begin(), c.end(), [&](double x, double y) { return y - x <= 1e-12; }), c.end());
    }
    // End lines cut where lines cross them.
    std::vector<EndLine> ends;
    for (size_t i = lines; i < edges.size(); ++i) {
      const EndLine& l = ends_[at[i].first - wallsOf_.size()];
      Pt from = l.a;
      for (double f : cuts[i]) {
        const Pt to = EdgeAt(edges[i], f);
        ends.push_back({l.kind, from, to, l.source});
        from = to;
      }
      ends.push_back({l.kind, from, l.b, l.source});
    }
    ends_ = std::move(ends);
    std::vector<std::vector<WallCurve>> split(wallsOf_.size());
    for (size_t i = 0; i < lines; ++i) {
      const WallCurve& w = wallsOf_[at[i].first][at[i].second];
      std::vector<double>& c = cuts[i];
      if (w.kind == WallCurve::Kind::Circle && c.size() < 2) {
        split[at[i].first].push_back(w);
        continue;
      }
      const Edge& e = edges[i];
      std::vector<double> bounds;
      if (w.kind == WallCurve::Kind::Circle) {
        bounds = c;
        bounds.push_back(c.front() + 1);  // once round, back to the first cut
      } else {
        bounds.push_back(0);
        bounds.insert(bounds.end(), c.begin(), c.end());
        bounds.push_back(1);
      }
      for (size_t k = 0; k + 1 < bounds.size(); ++k) {
        WallCurve part = w;
        if (w.kind == WallCurve::Kind::Segment) {
          part.a = k == 0 ? w.a : EdgeAt(e, bounds[k]);
          part.b = k + 2 == bounds.size() ? w.b : EdgeAt(e, bounds[k + 1]);
        } else {
          part.kind = WallCurve::Kind::Arc;
          part.start = e.from + e.turn * bounds[k];
          part.end = e.from + e.turn * bounds[k + 1];
        }
        // A stretch that an earlier line already draws is not drawn again.
        const Edge piece = EdgeOf(part);
        const Pt middle = EdgeAt(piece, 0.5);
        bool drawn = false;
        for (int32_t o : index.Near(boxes[i])) {
          const size_t j = static_cast<size_t>(o);
          drawn = drawn || (j < i && at[j].first != at[i].first && Along(edges[i], edges[j]) &&
                            DistanceToLine(edges[j], middle) <= kMeet);
        }
        if (!drawn) split[at[i].first].push_back(part);
      }
    }
    for (size_t e = 0; e < wallsOf_.size(); ++e)
      if (l_.walls[e].count == 1) wallsOf_[e] = std::move(split[e]);
  }


  const Layout& l_;
  std::vector<EndLine> ends_;
  std::vector<Range> range_;
  std::vector<std::vector<WallCurve>> wallsOf_;
  std::vector<Pt> crossings_;  // where single lines were cut at a crossing
};

}  // namespace

SingleLinePlan SingleLinesOf(const Layout& layout, const std::vector<EndLine>& ends) {
  return SingleLineMaker(layout, ends).Make();
}

}  // namespace walls
