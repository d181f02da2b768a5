// Every tolerance of the walls, named by what it compares. Lengths are
// drawing millimetres, angles radians. The walls are worked out in
// coordinates moved near the drawing's own origin (Plan.cpp), so these
// absolute lengths mean the same on a plan drawn far from the origin.
#pragma once

namespace walls::tol {

// Centre lines whose ends, crossings and overlaps lie this close meet: the
// host's own drawings place shared points this exactly.
inline constexpr double kMeet = 1e-6;

// Two wall points computed from two sides (the same corner found from either
// wall, two runs of one wall) this close are one point.
inline constexpr double kSamePoint = 1e-9;

// Two directions leaving a node this close to opposite are a straight or
// tangent continuation: the walls facing that gap are parallel or touch.
inline constexpr double kStraight = 1e-9;

// Two directions leaving a node this close are one direction: the ends are
// told apart by how they bend.
inline constexpr double kSameDirection = 1e-12;

// A straight band ends on the line of another centre line at its node when,
// across the band, that line strays no further than this from square (or on
// the line between both squares, when the only other one runs that nearly
// straight on): lines drawn square up to rounding then meet exactly.
inline constexpr double kCutStray = 1e-3;

// A loose end moves onto another centre line only where its own line meets
// that one at more than this sine of an angle: one that grazes the other
// runs along its band rather than into it.
inline constexpr double kEntering = 0.1;

// Two straight centre lines that meet end to end within this sine of
// straight run on into each other: their loose ends join end to end rather
// than where their lines cross far off, and their bands end on one line
// halfway between their squares.
inline constexpr double kRunsOn = 1e-2;

// Centre lines drawn over each other, their courses no further apart than
// this, are one centre line: the same wall drawn twice, sloppily. No two
// walls a drafter means apart lie this close. A plan drawn small (at 1/1000,
// or a detail) is as sloppy for its size: the distance shrinks with the
// walls, to this part of the smaller reach of the two lines' bands.
inline constexpr double kOverlap = 2.0;
inline constexpr double kOverlapShare = 0.25;

// Ends of centre lines this close, once loose ends have been joined, are
// gathered into one point: ends rounded apart that were meant to meet. As
// the overlap, it shrinks with the walls of a plan drawn small.
inline constexpr double kGather = 1e-2;
inline constexpr double kGatherShare = 2e-4;

// Loose ends are joined again while joining one brought another into a
// band, at most this many rounds.
inline constexpr int kJoinRounds = 16;

// An arc whose sweep comes this close to a full turn is a whole circle.
inline constexpr double kFullTurn = 1e-12;

// A line that misses a circle, or two circles that miss each other, by this
// part of the larger size still touch: tangents computed from two sides.
inline constexpr double kTouch = 1e-12;

// A wall shorter than this is not drawn: the junctions used it up.
inline constexpr double kShortestWall = 1e-9;

// How far a fill's chord may stray from a curved wall it follows.
inline constexpr double kFlatness = 1e-2;

// A band that reaches the centre of its arc is filled as a ring whose hole,
// which the host needs, is this part of its outer radius.
inline constexpr double kHairHole = 1e-6;

// A fill of less area than this part of the band's width squared is a sliver
// left by rounding, not drawn.
inline constexpr double kSliver = 1e-9;

// A boundary piece of a band is tested this far to each side: whether
// another band lies against it there decides if it is a wall.
inline constexpr double kSide = 1e-7;

// On the outside of a corner, a meeting point farther from the node than
// this many times the larger wall distance gives way to a bevel.
inline constexpr double kMitreReach = 10;

// Walls reaching less than this far from their centre lines are thinner
// than walls drawn at full size: their plan is worked out enlarged until
// they are not, so every length here keeps its meaning on a plan drawn small.
inline constexpr double kFullSizeReach = 40;

// Coordinates this large cannot be told apart at the meeting distance, and
// their squares would overflow: such centre lines get no walls.
inline constexpr double kFarthest = 1e15;

// The overlap and gathering distances of two centre lines whose bands reach
// `reachA` and `reachB` from them: today's millimetres for walls of a
// drawing at full size, less for walls drawn small, never below the meeting
// distance.
inline double OverlapOf(double reachA, double reachB) {
  const double scaled = kOverlapShare * (reachA < reachB ? reachA : reachB);
  return scaled > kOverlap ? kOverlap : scaled > kMeet ? scaled : kMeet;
}
inline double GatherOf(double reachA, double reachB) {
  const double scaled = kGatherShare * (reachA < reachB ? reachA : reachB);
  return scaled > kGather ? kGather : scaled > kMeet ? scaled : kMeet;
}

}  // namespace walls::tol
