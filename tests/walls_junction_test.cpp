// The junction rule on a table of nodes: how the walls facing the gap
// between two ends are joined, for the corners, continuations and odd
// widths a plan has.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace walls
