// The decision of a node on tables of nodes: how the walls facing the gap
// between two ends are joined, for the corners, continuations and odd
// widths a plan has; and for whole nodes, where bands end, which gaps a
// wedge closes and where single lines stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/walls/Junction.h"

namespace walls {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

// A straight piece leaving the node at an angle, its walls at the given
// offsets seen in that direction.
JunctionEnd Straight(double degrees, double left, double right) {
  JunctionEnd e;
  e.angle = Wrap(degrees * kDeg);
  e.dir = Polar(e.angle);
  e.left = left;
  e.right = right;
  e.leftSquare = LeftOf(e.dir) * left;
  e.rightSquare = LeftOf(e.dir) * right;
  e.leftWall.p = e.leftSquare;
  e.leftWall.u = e.dir;
  e.rightWall.p = e.rightSquare;
  e.rightWall.u = e.dir;
  e.centre.u = e.dir;
  return e;
}

// A piece leaving along a circle of radius r about c (counter-clockwise when
// `ccw`), its walls at the given offsets seen in that direction.
JunctionEnd Curved(Pt c, double r, bool ccw, double left, double right) {
  JunctionEnd e;
  const Pt radial = (Pt{0, 0} - c) * (1 / r);
  e.dir = ccw ? LeftOf(radial) : -LeftOf(radial);
  e.angle = Wrap(AngleOf(e.dir));
  e.bend = (ccw ? 1 : -1) / r;
  e.left = left;
  e.right = right;
  // Left of a counter-clockwise course is towards the centre.
  const double towardsCentre = ccw ? 1 : -1;
  e.leftWall.circle = e.rightWall.circle = true;
  e.leftWall.c = e.rightWall.c = c;
  e.leftWall.r = r - towardsCentre * left;
  e.rightWall.r = r - towardsCentre * right;
  e.leftSquare = c + radial * e.leftWall.r;
  e.rightSquare = c + radial * e.rightWall.r;
  return e;
}

struct Node {
  std::string name;
  JunctionEnd a, b;
  JoinKind kind;
  Pt meet;  // Inside and Mitre only
};

const char* Name(JoinKind k) {
  switch (k) {
    case JoinKind::Inside:
      return "inside";
    case JoinKind::Mitre:
      return "mitre";
    case JoinKind::Bevel:
      return "bevel";
    case JoinKind::Square:
      return "square";
  }
  return "?";
}

TEST(JunctionRule, JoinsTheWallsFacingEachGap) {
  const double far = 75 / std::tan(5 * kDeg);
  const std::vector<Node> nodes = {
      // Walls 75 either side; the gap runs counter-clockwise from a to b.
      {"outside of a square corner", Straight(0, 75, -75), Straight(270, 75, -75), JoinKind::Mitre, {-75, 75}},
      {"inside of a square corner", Straight(0, 75, -75), Straight(90, 75, -75), JoinKind::Inside, {75, 75}},
      {"the far side of a T, a straight run", Straight(180, 75, -75), Straight(0, 75, -75), JoinKind::Square, {}},
      {"an X's corner", Straight(45, 75, -75), Straight(135, 75, -75), JoinKind::Inside, {0, 75 * std::sqrt(2.0)}},
      {"outside of a 10 degree corner: past reach", Straight(0, 75, -75), Straight(350, 75, -75), JoinKind::Bevel, {}},
      {"inside of a 10 degree corner: however far", Straight(0, 75, -75), Straight(10, 75, -75), JoinKind::Inside,
       {far, 75}},
      // One face on the centre line (0 and 150): the facing walls are the faces.
      {"a one-sided corner, faces outside", Straight(0, 150, 0), Straight(270, 0, -150), JoinKind::Mitre, {-150, 150}},
      // Faces of different thickness nearly running on: square ends and a step.
      {"a thick wall running into a thin one", Straight(0, 150, -150), Straight(170, 50, -50), JoinKind::Square, {}},
      // A line running on into the arc it is tangent to.
      {"a line running on into an arc", Straight(180, 75, -75), Curved({0, 1000}, 1000, true, 75, -75),
       JoinKind::Square, {}},
  };
  for (const Node& n : nodes) {
    const GapJoin join = JoinGap(n.a, n.b, 750);
    EXPECT_EQ(join.kind, n.kind) << n.name << ": " << Name(join.kind) << ", not " << Name(n.kind);
    if (n.kind == JoinKind::Inside || n.kind == JoinKind::Mitre) {
      EXPECT_NEAR(join.meet.x, n.meet.x, 1e-9) << n.name;
      EXPECT_NEAR(join.meet.y, n.meet.y, 1e-9) << n.name;
    }
  }
}

TEST(JunctionRule, EndsGoCounterClockwiseAndThoseLeavingAlikeByHowTheyBend) {
  const std::vector<JunctionEnd> ends = {
      Straight(90, 75, -75),
      Curved({0, 1000}, 1000, true, 75, -75),    // leaves along 0 degrees, turning left
      Straight(0, 75, -75),                      // leaves along 0 degrees
      Curved({0, -1000}, 1000, false, 75, -75),  // leaves along 0 degrees, turning right
      Straight(270, 75, -75),
  };
  EXPECT_EQ(AroundNode(ends), (std::vector<size_t>{3, 2, 1, 0, 4}));
  EXPECT_NEAR(GapBetween(ends[4], ends[2]), kPi / 2, 1e-12) << "the gap wraps past a full turn";
}

TEST(JunctionRule, AheadAlongACircleFollowsTheWayTheEndLeaves) {
  Carrier k;
  k.circle = true;
  k.c = {0, 1000};
  k.r = 1000;
  // Leaving (0, 0) along +x, counter-clockwise round the centre.
  const Pt ahead = k.c + Polar(-kPi / 2 + 0.1) * 1000, behind = k.c + Polar(-kPi / 2 - 0.1) * 1000;
  EXPECT_NEAR(AheadAlong(k, {0, 0}, {1, 0}, ahead), 100, 1e-9);
  EXPECT_NEAR(AheadAlong(k, {0, 0}, {1, 0}, behind), -100, 1e-9);
  EXPECT_NEAR(AheadAlong(k, {0, 0}, {-1, 0}, ahead), -100, 1e-9) << "leaving the other way round";
}

// ---- The decision of a whole node ----

// An end as the network gives it: of element `element`, reaching as far as
// its widest wall, a piece 1000 long.
JunctionEnd Of(JunctionEnd e, int32_t element, bool single = false) {
  e.element = element;
  e.order = element;
  e.single = single;
  e.arc = e.leftWall.circle;
  e.reach = std::max(std::fabs(e.left), std::fabs(e.right));
  e.length = 1000;
  e.centre.p = {0, 0};
  return e;
}

struct NodeCase {
  std::string name;
  std::vector<JunctionEnd> ends;
  std::vector<bool> cut;         // per end: its walls end on a cut line
  std::vector<Pt> mitres;        // the wedges' mitre points (a bevel: the far side's first corner)
  std::vector<Pt> singleStops;   // per end of a single line, in order: where it stops
};

TEST(NodeDecision, DecidesEachNodeOfATable) {
  const std::vector<NodeCase> cases = {
      {"L", {Of(Straight(0, 75, -75), 0), Of(Straight(90, 75, -75), 1)}, {true, true}, {{-75, -75}}, {}},
      {"T", {Of(Straight(0, 75, -75), 0), Of(Straight(180, 75, -75), 0), Of(Straight(90, 50, -50), 1)},
       {true, true, true}, {}, {}},
      {"X",
       {Of(Straight(0, 75, -75), 0), Of(Straight(90, 75, -75), 1), Of(Straight(180, 75, -75), 0),
        Of(Straight(270, 75, -75), 1)},
       {true, true, true, true}, {}, {}},
      {"a straight continuation", {Of(Straight(0, 75, -75), 0), Of(Straight(180, 75, -75), 1)}, {true, true}, {}, {}},
      {"a step from 300 to 100", {Of(Straight(0, 150, -150), 0), Of(Straight(180, 50, -50), 1)}, {true, true}, {}, {}},
      {"a one-sided corner", {Of(Straight(0, 150, 0), 0), Of(Straight(270, 0, -150), 1)}, {true, true},
       {{-150, 150}}, {}},
      {"a very sharp corner, bevelled", {Of(Straight(0, 75, -75), 0), Of(Straight(350, 75, -75), 1)},
       {false, false}, {{0, 75}}, {}},
      {"a thin wall leaving the outside of a thick corner",
       {Of(Straight(0, 85, -85), 0), Of(Straight(90, 85, -85), 1), Of(Straight(225, 35, -35), 2)},
       {true, true, false}, {{-85, -85}}, {}},
      {"an X whose through lines both step down: no mitre across the thin ends",
       {Of(Straight(180, 75, -75), 0), Of(Straight(270, 75, -75), 1), Of(Straight(0, 50, -50), 2),
        Of(Straight(90, 30, -30), 3)},
       {true, true, true, true}, {}, {}},
      {"a single line T-ing into a double wall",
       {Of(Straight(0, 75, -75), 0), Of(Straight(180, 75, -75), 0), Of(Straight(90, 50, 50), 1, true)},
       {true, true, false}, {}, {{-50, 75}}},
      {"single lines at a corner meet at their mitre",
       {Of(Straight(0, 40, 40), 0, true), Of(Straight(90, 40, 40), 1, true)}, {false, false}, {}, {{-40, 40}, {-40, 40}}},
      {"a line running on into an arc",
       {Of(Straight(180, 75, -75), 0), Of(Curved({0, 1000}, 1000, true, 75, -75), 1)}, {true, false}, {}, {}},
  };
  for (const NodeCase& c : cases) {
    std::vector<JunctionEnd> ends = c.ends;
    // The arc's centre line, for the cut through its centre.
    for (JunctionEnd& e : ends)
      if (e.arc) e.centre = e.leftWall, e.centre.r = Norm(e.leftWall.c);
    const NodeDecision d = DecideNode(ends);
    for (size_t i = 0; i < c.cut.size(); ++i) EXPECT_EQ(d.cuts[i].on, c.cut[i]) << c.name << ": end " << i;
    ASSERT_EQ(d.wedges.size(), c.mitres.size()) << c.name;
    for (size_t i = 0; i < c.mitres.size(); ++i) {
      const Wedge& w = d.wedges[i];
      const Pt got = w.kind == JoinKind::Mitre ? w.meet : w.corners[1];
      EXPECT_NEAR(got.x, c.mitres[i].x, 1e-9) << c.name;
      EXPECT_NEAR(got.y, c.mitres[i].y, 1e-9) << c.name;
    }
    size_t single = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
      if (!ends[i].single) continue;
      ASSERT_LT(single, c.singleStops.size()) << c.name;
      EXPECT_TRUE(d.stops[i].stops) << c.name << ": end " << i;
      EXPECT_NEAR(d.stops[i].at.x, c.singleStops[single].x, 1e-9) << c.name;
      EXPECT_NEAR(d.stops[i].at.y, c.singleStops[single].y, 1e-9) << c.name;
      ++single;
    }
  }
}

}  // namespace
}  // namespace walls
