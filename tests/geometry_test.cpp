// Plane geometry with the host's constants: callers depend on the exact angles.
#include <gtest/gtest.h>

#include <cmath>

#include "util/PlaneGeo.h"

namespace {

// Compared exactly on purpose: with full-precision pi the quarter and half turns would be 90 and
// 180. The last vector points towards 315 degrees but is too short to count, so it gives 0.
TEST(VecAngle, AxisDirectionsComeOutWithTheHostsConstants) {
  EXPECT_EQ(VecAngleDeg(1, 0), 0.0);
  EXPECT_EQ(VecAngleDeg(0, 1), 90.00000000000009);
  EXPECT_EQ(VecAngleDeg(0, -1), 269.9999999999999);
  EXPECT_EQ(VecAngleDeg(-1, 0), 180.00000000000017);
  EXPECT_EQ(VecAngleDeg(1e-15, -1e-15), 0.0);
}

// Just below the x axis, -1e-11 snaps to 0, while -1e-9 wraps to slightly under the full turn.
TEST(VecAngle, AnglesNearZeroSnapOrWrapBelowTheFullTurn) {
  EXPECT_EQ(VecAngleRad(1, -1e-11), 0.0);
  EXPECT_NEAR(VecAngleRad(1, -1e-9), 6.28318530717958 - 1e-9, 1e-15);
  EXPECT_LT(VecAngleRad(1, -1e-9), 6.28318530717958);
  EXPECT_NEAR(VecAngleDeg(1, 1), 45.0, 1e-12);
}

TEST(RotatePoint, TurnsCounterClockwiseAboutTheCentre) {
  double x, y;
  RotatePoint(2, 5, 0, 0, 0, x, y);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 5.0);
  RotatePoint(2, 5, 0, 0, -0.0, x, y);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 5.0);
  RotatePoint(1, 0, 0, 0, 90, x, y);
  EXPECT_NEAR(x, 0.0, 1e-14);
  EXPECT_NEAR(y, 1.0, 1e-14);
  // The offset from the centre, 2,0, turns into -2,0, which gives -1,1.
  RotatePoint(3, 1, 1, 1, 180, x, y);
  EXPECT_NEAR(x, -1.0, 1e-14);
  EXPECT_NEAR(y, 1.0, 1e-14);
}

TEST(PointDistAndSameReal, MeasureAndCompare) {
  EXPECT_EQ(PointDist(0, 0, 3, 4), 5.0);
  // Half the tolerance counts as the same, twice the tolerance does not.
  EXPECT_TRUE(SameReal(0, 0.5e-10));
  EXPECT_FALSE(SameReal(0, 2e-10));
  EXPECT_TRUE(SameReal(1, 1 + 1e-12));
  double a = 1, b = 2;
  SwapReal(a, b);
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, 1.0);
}

}  // namespace
