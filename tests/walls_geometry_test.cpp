// Walls along a network of centre lines, checked by what a drawing must show
// rather than by numbers: every wall at its distance, walls meeting exactly,
// no wall inside another band, every band filled once and nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "WallCases.h"
#include "WallChecks.h"
#include "app/walls/Plan.h"

namespace walls {
namespace {

using namespace cases;
using check::DistanceToSegment;
using check::InFill;
using check::InPolygon;

struct Setting {
  const char* name;
  WallSetting s;
};

const Setting kBanded[] = {
    {"symmetric", {75, -75, 0, true, true}},
    {"asymmetric", {0, 150, 50, true, true}},
};
const Setting kSettings[] = {kBanded[0], kBanded[1], {"one line", {40, 40, 0, false, false}}};

// ---- What the plan is checked against ----

// A wall's points, a little away from its ends.
std::vector<Pt> Inner(const WallCurve& w, int n = 24) {
  std::vector<Pt> out;
  for (int k = 1; k < n; ++k) {
    const double f = static_cast<double>(k) / n;
    if (w.kind == WallCurve::Kind::Segment) {
      out.push_back(w.a + (w.b - w.a) * f);
    } else {
      double sweep = w.kind == WallCurve::Kind::Circle ? kTurn : Wrap(w.end - w.start);
      out.push_back(w.c + Polar(w.start + sweep * f) * w.r);
    }
  }
  return out;
}

std::vector<Pt> Ends(const WallCurve& w) {
  if (w.kind == WallCurve::Kind::Segment) return {w.a, w.b};
  if (w.kind == WallCurve::Kind::Circle) return {};
  return {w.c + Polar(w.start) * w.r, w.c + Polar(w.end) * w.r};
}

double DistanceTo(const WallCurve& w, Pt p) {
  if (w.kind == WallCurve::Kind::Segment) {
    const Pt d = w.b - w.a;
    const double t = std::clamp(Dot(p - w.a, d) / Dot(d, d), 0.0, 1.0);
    return Dist(p, w.a + d * t);
  }
  const double along = Wrap(AngleOf(p - w.c) - w.start);
  if (w.kind == WallCurve::Kind::Circle || along <= Wrap(w.end - w.start)) return std::fabs(Dist(p, w.c) - w.r);
  const auto e = Ends(w);
  return std::min(Dist(p, e[0]), Dist(p, e[1]));
}

// An element's band, where the walls would run if nothing cut them: the
// offset of p seen in the element's direction, and whether its foot lies
// inside the element (by more than `margin`).
struct Band {
  const Element* e;
  bool reversed;
  double lo, hi;
  bool Holds(Pt p, double margin) const {
    double t, off;
    if (e->arc) {
      t = Wrap(AngleOf(p - e->c) - e->a0);
      off = e->r - Dist(p, e->c);
      if (!e->closed && (t * e->r < margin || (e->sweep - t) * e->r < margin)) return false;
    } else {
      t = Dot(p - e->p0, e->u);
      off = Cross(e->u, p - e->p0);
      if (t < margin || t > e->len - margin) return false;
    }
    if (reversed) off = -off;
    return off > lo + margin && off < hi - margin;
  }
};

std::vector<Band> Bands(const Network& net, const WallSetting& s) {
  std::vector<Band> out;
  for (size_t i = 0; i < net.elements.size(); ++i)
    out.push_back({&net.elements[i], net.reversed[i], std::min(s.d1, s.d2), std::max(s.d1, s.d2)});
  return out;
}

// Nodes where a single element ends.
std::vector<Pt> FreeEnds(const std::vector<CentreLine>& lines) {
  const Network net = BuildNetwork(Ordered(lines), {WallSetting{}});
  std::vector<int> meets(net.nodes.size(), 0);
  for (const Piece& p : net.pieces) {
    if (p.n0 >= 0) ++meets[static_cast<size_t>(p.n0)];
    if (p.n1 >= 0) ++meets[static_cast<size_t>(p.n1)];
  }
  std::vector<Pt> out;
  for (size_t n = 0; n < net.nodes.size(); ++n)
    if (meets[n] == 1) out.push_back(net.nodes[n]);
  return out;
}

double DistanceTo(const Element& e, Pt p) {
  if (!e.arc) {
    const double t = std::clamp(Dot(p - e.p0, e.u), 0.0, e.len);
    return Dist(p, e.At(t));
  }
  const double t = Wrap(AngleOf(p - e.c) - e.a0);
  if (e.closed || t <= e.sweep) return std::fabs(Dist(p, e.c) - e.r);
  return std::min(Dist(p, e.At(0)), Dist(p, e.At(e.sweep)));
}

// Inside a fill by more than `margin` from its outline.
bool DeepInFill(const Fill& f, Pt p, double margin) {
  if (f.kind == Fill::Kind::Polygon) {
    if (!InPolygon(f.corners, p)) return false;
    for (size_t i = 0; i < f.corners.size(); ++i)
      if (DistanceToSegment(f.corners[i], f.corners[(i + 1) % f.corners.size()], p) <= margin) return false;
    return true;
  }
  const double r = Dist(p, f.c);
  const double at = Wrap(AngleOf(p - f.c) - f.start);
  return r > f.inner + margin && r < f.outer - margin && at * r > margin && (f.sweep - at) * r > margin;
}

class WallProperties : public ::testing::TestWithParam<Setting> {};

TEST_P(WallProperties, WallsLieAtTheirDistances) {
  const WallSetting s = GetParam().s;
  for (const Case& c : Cases()) {
    const auto lines = Ordered(c.lines);
    const WallPlan plan = PlanWalls(lines, s);
    ASSERT_FALSE(plan.walls.empty()) << c.name;
    for (const WallCurve& w : plan.walls) {
      const CentreLine& src = lines[static_cast<size_t>(w.source)];
      const double want = std::fabs(w.wall == 0 ? s.d1 : s.d2);
      if (src.kind == CentreLine::Kind::Line) {
        ASSERT_EQ(w.kind, WallCurve::Kind::Segment) << c.name;
        const Pt u = (src.b - src.a) * (1 / Dist(src.a, src.b));
        for (Pt p : {w.a, w.b}) EXPECT_NEAR(std::fabs(Cross(u, p - src.a)), want, 1e-9) << c.name;
        EXPECT_GE(Cross(u, w.a - src.a) * Cross(u, w.b - src.a), -1e-9) << c.name << ": a wall crosses its line";
      } else {
        ASSERT_NE(w.kind, WallCurve::Kind::Segment) << c.name;
        EXPECT_NEAR(Dist(w.c, src.c), 0, 1e-9) << c.name;
        EXPECT_NEAR(std::fabs(w.r - src.r), want, 1e-9) << c.name;
      }
    }
  }
}

// Every end of a wall is met: by another wall's end (a corner), by another
// wall (the stem of a T), or by a stop line or bevel.
TEST_P(WallProperties, WallsMeetExactly) {
  const WallSetting s = GetParam().s;
  for (const Case& c : Cases()) {
    const WallPlan plan = PlanWalls(Ordered(c.lines), s);
    for (size_t i = 0; i < plan.walls.size(); ++i) {
      for (Pt end : Ends(plan.walls[i])) {
        bool met = false;
        for (size_t j = 0; j < plan.walls.size() && !met; ++j) {
          if (j == i) continue;
          for (Pt other : Ends(plan.walls[j])) met = met || Dist(end, other) <= 1e-9;
          met = met || DistanceTo(plan.walls[j], end) <= 1e-9;
        }
        for (const EndLine& l : plan.ends) met = met || Dist(end, l.a) <= 1e-9 || Dist(end, l.b) <= 1e-9;
        // Without stop lines a free end stays open.
        if (!s.stops || s.d1 == s.d2)
          for (Pt n : FreeEnds(c.lines)) met = met || Dist(end, n) <= std::max(std::fabs(s.d1), std::fabs(s.d2)) + 1e-9;
        EXPECT_TRUE(met) << c.name << ": wall " << i << " ends at (" << end.x << ", " << end.y << ") alone";
      }
    }
  }
}

// The filled bands stop where their walls stop, so a wall that entered
// another band would run through its fill. Where a junction's middle follows
// a curved wall it does so with chords, at most 0.01 off the curve.
class BandProperties : public ::testing::TestWithParam<Setting> {};

TEST_P(BandProperties, NoWallEntersAnotherBand) {
  const WallSetting s = GetParam().s;
  for (const Case& c : Cases()) {
    const WallPlan plan = PlanWalls(Ordered(c.lines), s);
    for (const WallCurve& w : plan.walls)
      for (Pt p : Inner(w))
        for (const Fill& f : plan.fills)
          EXPECT_FALSE(DeepInFill(f, p, 2e-2))
              << c.name << ": a wall of line " << w.source << " runs through a band at (" << p.x << ", " << p.y << ")";
  }
}

TEST_P(BandProperties, BandsAreFilledAndNothingElse) {
  const WallSetting s = GetParam().s;
  const double width = std::max(std::fabs(s.d1), std::fabs(s.d2));
  for (const Case& c : Cases()) {
    const auto lines = Ordered(c.lines);
    const Network net = BuildNetwork(lines, {s});
    const auto bands = Bands(net, s);
    const WallPlan plan = PlanWalls(lines, s);
    // An irregular grid, so no sample falls on an edge shared by two fills.
    for (double x = -3017.3; x < 6000; x += 37.1) {
      for (double y = -3011.9; y < 5000; y += 41.3) {
        const Pt p{x, y};
        int covers = 0;
        for (const Fill& f : plan.fills) covers += InFill(f, p) ? 1 : 0;
        bool nearNode = false;
        for (Pt n : net.nodes) nearNode = nearNode || Dist(n, p) < 12 * width;
        if (nearNode) continue;
        bool inBand = false, nearLine = false;
        for (const Band& b : bands) {
          inBand = inBand || b.Holds(p, 1e-6);
          nearLine = nearLine || DistanceTo(*b.e, p) <= width + std::fabs(s.d3) + 1;
        }
        if (inBand) {
          EXPECT_GE(covers, 1) << c.name << ": (" << x << ", " << y << ") between the walls is not filled";
        }
        if (!nearLine) {
          EXPECT_EQ(covers, 0) << c.name << ": (" << x << ", " << y << ") outside the walls is filled";
        }
      }
    }
  }
}

std::string NameOf(const ::testing::TestParamInfo<Setting>& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (ch == ' ') ch = '_';
  return n;
}
INSTANTIATE_TEST_SUITE_P(Settings, WallProperties, ::testing::ValuesIn(kSettings), NameOf);
INSTANTIATE_TEST_SUITE_P(Settings, BandProperties, ::testing::ValuesIn(kBanded), NameOf);

// The part of convex polygon p on the left of the line from a to b.
std::vector<Pt> LeftPart(const std::vector<Pt>& p, Pt a, Pt b) {
  std::vector<Pt> out;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt x = p[i], y = p[(i + 1) % p.size()];
    const double sx = Cross(b - a, x - a), sy = Cross(b - a, y - a);
    if (sx >= 0) out.push_back(x);
    if ((sx > 0 && sy < 0) || (sx < 0 && sy > 0)) out.push_back(x + (y - x) * (sx / (sx - sy)));
  }
  return out;
}

double PolygonArea(const std::vector<Pt>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
  return twice / 2;
}

// Counter-clockwise.
std::vector<Pt> Ccw(std::vector<Pt> p) {
  if (PolygonArea(p) < 0) std::reverse(p.begin(), p.end());
  return p;
}

// The area the fills cover together, overlaps counted once: rings alone, or
// convex solids by inclusion and exclusion over every set of them.
double FilledArea(const WallPlan& plan) {
  std::vector<std::vector<Pt>> solids;
  double area = 0;
  for (const Fill& f : plan.fills) {
    if (f.kind == Fill::Kind::Ring)
      area += f.sweep / 2 * (f.outer * f.outer - f.inner * f.inner);
    else
      solids.push_back(Ccw(f.corners));
  }
  EXPECT_LE(solids.size(), 12u) << "too many solids to add up";
  for (size_t set = 1; set < (size_t{1} << solids.size()); ++set) {
    std::vector<Pt> common;
    int members = 0;
    for (size_t k = 0; k < solids.size(); ++k) {
      if (!(set >> k & 1)) continue;
      if (members++ == 0) {
        common = solids[k];
        continue;
      }
      for (size_t i = 0; i < solids[k].size() && common.size() >= 3; ++i)
        common = LeftPart(common, solids[k][i], solids[k][(i + 1) % solids[k].size()]);
    }
    if (common.size() >= 3) area += (members % 2 ? 1 : -1) * PolygonArea(common);
  }
  return area;
}

TEST(WallFill, CoversExactlyTheBandsAtCornersJunctionsAndCircles) {
  const WallSetting s{75, -75, 0, true, true};
  EXPECT_NEAR(FilledArea(PlanWalls(Ordered({L(1000, 0, 0, 0), Ray(90, 1000)}), s)), 2 * 1075 * 150 - 150 * 150, 1e-6);
  EXPECT_NEAR(FilledArea(PlanWalls(Ordered({L(-1000, 0, 1000, 0), L(0, 0, 0, 1000)}), s)), 2000 * 150 + 925 * 150,
              1e-6);
  EXPECT_NEAR(FilledArea(PlanWalls(Ordered({L(-1000, 0, 1000, 0), L(0, -1000, 0, 1000)}), s)),
              2 * 2000 * 150 - 150 * 150, 1e-6);
  EXPECT_NEAR(FilledArea(PlanWalls(Ordered({C(0, 0, 1000)}), s)), kPi * (1075.0 * 1075 - 925.0 * 925), 1e-6);
}

// ---- Particular answers ----

std::vector<Pt> SegmentEnds(const WallPlan& plan) {
  std::vector<Pt> out;
  for (const WallCurve& w : plan.walls) out.insert(out.end(), {w.a, w.b});
  return out;
}

void ExpectSegments(const WallPlan& plan, const std::vector<std::array<double, 4>>& want) {
  ASSERT_EQ(plan.walls.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const WallCurve& w = plan.walls[i];
    EXPECT_NEAR(w.a.x, want[i][0], 1e-9) << i;
    EXPECT_NEAR(w.a.y, want[i][1], 1e-9) << i;
    EXPECT_NEAR(w.b.x, want[i][2], 1e-9) << i;
    EXPECT_NEAR(w.b.y, want[i][3], 1e-9) << i;
  }
}

TEST(WallDirections, AVerticalLineHasPositiveDistancesOnItsLeftDrawnEitherWay) {
  const WallSetting s{100, 200, 0, false, false};
  ExpectSegments(PlanWalls(Ordered({L(0, 0, 0, 10)}), s), {{-100, 0, -100, 10}, {-200, 0, -200, 10}});
  ExpectSegments(PlanWalls(Ordered({L(0, 10, 0, 0)}), s), {{-100, 0, -100, 10}, {-200, 0, -200, 10}});
  // Drawn right to left, a line still runs left to right.
  ExpectSegments(PlanWalls(Ordered({L(10, 0, 0, 0)}), s), {{0, 100, 10, 100}, {0, 200, 10, 200}});
}

TEST(WallDirections, AnOpenChainHasItsWallsInsideItsBend) {
  // An L drawn as two lines meeting at (0, 0), the first right to left, the
  // second downward: whichever way and in whichever order, the chain runs
  // so that it turns left (up, then left), and its band lies in the corner.
  const WallSetting s{0, 100, 0, false, false};
  const std::vector<std::array<double, 4>> inside = {
      {0, 0, -1000, 0}, {-100, -100, -1000, -100}, {0, -1000, 0, 0}, {-100, -1000, -100, -100}};
  ExpectSegments(PlanWalls(Ordered({L(-1000, 0, 0, 0), L(0, -1000, 0, 0)}), s), inside);
  ExpectSegments(PlanWalls(Ordered({L(0, 0, -1000, 0), L(0, 0, 0, -1000)}), s), inside);
}

TEST(WallDirections, AStraightChainRunsLeftToRight) {
  const WallSetting s{0, 100, 0, false, false};
  const WallPlan plan = PlanWalls(Ordered({L(2000, 0, 1000, 0), L(1000, 0, 0, 0)}), s);
  for (const WallCurve& w : plan.walls)
    for (Pt p : {w.a, w.b}) EXPECT_GE(p.y, 0) << "positive distances lie above a chain running left to right";
}

TEST(WallDirections, AClosedChainRunsCounterClockwiseWithPositiveDistancesInside) {
  const WallSetting s{100, 100, 0, false, false};
  // Drawn clockwise.
  const WallPlan plan =
      PlanWalls(Ordered({L(0, 0, 0, 1000), L(0, 1000, 2000, 1000), L(2000, 1000, 2000, 0), L(2000, 0, 0, 0)}), s);
  for (const WallCurve& w : plan.walls)
    for (Pt p : {w.a, w.b}) {
      EXPECT_GE(p.x, 100 - 1e-9);
      EXPECT_LE(p.x, 1900 + 1e-9);
      EXPECT_GE(p.y, 100 - 1e-9);
      EXPECT_LE(p.y, 900 + 1e-9);
    }
  EXPECT_TRUE(plan.ends.empty()) << "a closed chain has no free ends";
}

TEST(WallJoins, ASharpOutsideCornerIsBevelledWhileItsInsideMeets) {
  const WallSetting s{50, -50, 0, false, false};
  const WallPlan plan = PlanWalls(Ordered({L(1000, 0, 0, 0), Ray(10, 1000)}), s);
  ASSERT_EQ(plan.ends.size(), 1u) << "one bevel";
  const auto [a, b] = std::pair(plan.ends[0].a, plan.ends[0].b);
  // Both bevel ends lie square to the node on their walls.
  EXPECT_NEAR(Norm(a), 50, 1e-9);
  EXPECT_NEAR(Norm(b), 50, 1e-9);
  // The inside walls meet at their intersection, however far along.
  const double far = 50 / std::sin(5 * kDeg);
  bool inside = false;
  for (Pt p : SegmentEnds(plan)) inside = inside || std::fabs(Norm(p) - far) < 1e-6;
  EXPECT_TRUE(inside);
}

TEST(WallJoins, ATInterruptsTheThroughWallBetweenTheStemsWalls) {
  const WallSetting s{75, -75, 0, true, false};
  const WallPlan plan = PlanWalls(Ordered({L(-1000, 0, 1000, 0), L(0, 0, 0, 1000)}), s);
  ExpectSegments(plan, {{-1000, 75, -75, 75},
                        {75, 75, 1000, 75},
                        {-1000, -75, 1000, -75},  // the far side runs through
                        {-75, 75, -75, 1000},
                        {75, 75, 75, 1000}});
  EXPECT_EQ(plan.ends.size(), 3u) << "three free ends, three stop lines";
}

TEST(WallJoins, DuplicateAndOverlappingLinesCountOnce) {
  const WallSetting s{75, -75, 0, false, false};
  const WallPlan once = PlanWalls(Ordered({L(0, 0, 2000, 0)}), s);
  const WallPlan many = PlanWalls(Ordered({L(0, 0, 1200, 0), L(2000, 0, 0, 0), L(500, 0, 2000, 0)}), s);
  ASSERT_EQ(many.walls.size(), once.walls.size());
  for (size_t i = 0; i < once.walls.size(); ++i) {
    EXPECT_NEAR(Dist(many.walls[i].a, once.walls[i].a), 0, 1e-9);
    EXPECT_NEAR(Dist(many.walls[i].b, once.walls[i].b), 0, 1e-9);
  }
}

TEST(WallJoins, AFreeEndRunsOnAlongItsArcWhenClosed) {
  const WallSetting s{50, -50, 100, true, false};
  const WallPlan plan = PlanWalls(Ordered({A(0, 0, 1000, 0, 90)}), s);
  ASSERT_EQ(plan.walls.size(), 2u);
  const double more = 100.0 / 1000;  // the arc's own length, as an angle
  EXPECT_NEAR(Wrap(plan.walls[0].start), kTurn - more, 1e-12);
  EXPECT_NEAR(plan.walls[0].end, kPi / 2 + more, 1e-12);
  ASSERT_EQ(plan.ends.size(), 2u);
  EXPECT_NEAR(Dist(plan.ends[0].a, plan.ends[0].b), 100, 1e-9) << "stop lines run square across";
}

TEST(WallJoins, ACurvedWallWithNoRadiusLeftKeepsItsOtherWall) {
  const WallSetting s{100, -100, 0, false, false};
  const WallPlan plan = PlanWalls(Ordered({C(0, 0, 80), L(500, 0, 900, 0)}), s);
  ASSERT_EQ(plan.walls.size(), 3u);
  EXPECT_EQ(plan.walls[0].source, 0);
  EXPECT_EQ(plan.walls[0].kind, WallCurve::Kind::Circle);
  EXPECT_DOUBLE_EQ(plan.walls[0].r, 180);
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(plan.walls[i].source, 1);
  // Both walls of a circle this small are gone.
  EXPECT_TRUE(PlanWalls(Ordered({C(0, 0, 80)}), WallSetting{100, 200, 0, false, false}).walls.empty());
}

TEST(WallJoins, ALoneCircleGetsTwoCirclesAndAWholeRing) {
  const WallPlan plan = PlanWalls(Ordered({C(5, 5, 500)}), {75, -75, 0, true, true});
  ASSERT_EQ(plan.walls.size(), 2u);
  EXPECT_EQ(plan.walls[0].kind, WallCurve::Kind::Circle);
  EXPECT_DOUBLE_EQ(plan.walls[0].r, 425);
  EXPECT_DOUBLE_EQ(plan.walls[1].r, 575);
  ASSERT_EQ(plan.fills.size(), 1u);
  EXPECT_EQ(plan.fills[0].kind, Fill::Kind::Ring);
  EXPECT_DOUBLE_EQ(plan.fills[0].sweep, kTurn);
  EXPECT_TRUE(plan.ends.empty());
}

TEST(WallNetwork, AGridOfCentreLinesMeetsAtEveryCrossing) {
  std::vector<CentreLine> lines;
  for (int k = 0; k <= 10; ++k) {
    lines.push_back(L(0, k * 1000.0, 10000, k * 1000.0));
    lines.push_back(L(k * 1000.0, 0, k * 1000.0, 10000));
  }
  const Network net = BuildNetwork(Ordered(lines), {WallSetting{}});
  EXPECT_EQ(net.nodes.size(), 121u);
  EXPECT_EQ(net.pieces.size(), 220u);
}

TEST(SplitPolygon, AConcaveOutlineBecomesTrianglesOfTheSameArea) {
  const std::vector<Pt> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  double area = 0;
  for (const auto& t : SplitPolygon(l, 1e-12)) {
    ASSERT_EQ(t.size(), 3u);
    area += std::fabs(Cross(t[1] - t[0], t[2] - t[0])) / 2;
  }
  EXPECT_DOUBLE_EQ(area, 3);
  EXPECT_EQ(SplitPolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0).size(), 1u) << "a square stays whole";
  EXPECT_TRUE(SplitPolygon({{0, 0}, {1, 1}, {1, 1}, {0, 0}}, 0).empty()) << "no area, no fill";
}

}  // namespace
}  // namespace walls

namespace walls {
namespace {

using namespace cases;

// Networks drawn at random on a coarse grid: duplicates, overlaps, chains,
// T junctions, crossings and lines of no length, as a careless drawing has
// them.
std::vector<CentreLine> RandomNetwork(unsigned seed, bool square) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> at(-4, 4), kind(0, 9), count(1, 25), eighth(0, 8);
  std::vector<CentreLine> lines;
  for (int i = count(rng); i > 0; --i) {
    const int k = kind(rng);
    if (square) {
      const double x = at(rng) * 1000.0, y = at(rng) * 1000.0, len = at(rng) * 1000.0;
      lines.push_back(k % 2 ? L(x, y, x + len, y) : L(x, y, x, y + len));
    } else if (k < 6) {
      lines.push_back(L(at(rng) * 500.0, at(rng) * 500.0, at(rng) * 500.0, at(rng) * 500.0));
    } else if (k < 9) {
      const double from = eighth(rng) * 45.0;
      lines.push_back(
          A(at(rng) * 500.0, at(rng) * 500.0, (1 + std::abs(at(rng))) * 500.0, from, from + (1 + eighth(rng)) * 45.0));
    } else {
      lines.push_back(C(at(rng) * 500.0, at(rng) * 500.0, (1 + std::abs(at(rng))) * 500.0));
    }
  }
  return Ordered(lines);
}

bool Finite(Pt p) { return std::isfinite(p.x) && std::isfinite(p.y); }

TEST(RandomNetworks, SquareWallsAlwaysMeet) {
  const WallSetting s{75, -75, 100, true, true};
  for (unsigned seed = 0; seed < 300; ++seed) {
    const auto lines = RandomNetwork(seed, true);
    const WallPlan plan = PlanWalls(lines, s);
    for (size_t i = 0; i < plan.walls.size(); ++i)
      for (Pt end : Ends(plan.walls[i])) {
        bool met = false;
        for (size_t j = 0; j < plan.walls.size() && !met; ++j)
          met = j != i && (Dist(end, plan.walls[j].a) <= 1e-9 || Dist(end, plan.walls[j].b) <= 1e-9 ||
                           DistanceTo(plan.walls[j], end) <= 1e-9);
        for (const EndLine& l : plan.ends) met = met || Dist(end, l.a) <= 1e-9 || Dist(end, l.b) <= 1e-9;
        ASSERT_TRUE(met) << "seed " << seed << ": a wall ends alone at (" << end.x << ", " << end.y << ")";
      }
  }
}

// Curved and slanted centre lines closer together than their walls are wide,
// touching and crossing at shallow angles: the answer may be untidy there,
// but it comes, and every number in it is a number. One test for each
// setting, so that each stays well inside its time under the sanitizers.
class CrowdedCurves : public ::testing::TestWithParam<int> {};

TEST_P(CrowdedCurves, StillGiveAnAnswer) {
  const WallSetting settings[] = {{75, -75, 100, true, true}, {0, 150, 50, true, true}, {40, 40, 0, false, false}};
  const int which = GetParam();
  for (unsigned seed = static_cast<unsigned>(which); seed < 300; seed += 3) {
    const WallPlan plan = PlanWalls(RandomNetwork(seed, false), settings[which]);
    for (const WallCurve& w : plan.walls) {
      ASSERT_TRUE(Finite(w.a) && Finite(w.b) && Finite(w.c) && std::isfinite(w.r)) << "seed " << seed;
      ASSERT_TRUE(std::isfinite(w.start) && std::isfinite(w.end)) << "seed " << seed;
    }
    for (const Fill& f : plan.fills) {
      ASSERT_TRUE(f.kind == Fill::Kind::Ring || f.corners.size() == 3 || f.corners.size() == 4) << "seed " << seed;
      for (Pt p : f.corners) ASSERT_TRUE(Finite(p)) << "seed " << seed;
    }
  }
}

std::string SettingName(const ::testing::TestParamInfo<int>& param) {
  static const char* const names[] = {"symmetric", "asymmetric", "one_line"};
  return names[param.param];
}

INSTANTIATE_TEST_SUITE_P(RandomNetworks, CrowdedCurves, ::testing::Values(0, 1, 2), SettingName);

}  // namespace
}  // namespace walls
