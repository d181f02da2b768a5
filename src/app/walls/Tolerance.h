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

// An arc whose sweep comes this close to a full turn is a whole circle.
inline constexpr double kFullTurn = 1e-12;

// A line that misses a circle, or two circles that miss each other, by this
// part of the larger size still touch: tangents computed from two sides.
inline constexpr double kTouch = 1e-12;

// A wall shorter than this is not drawn: the junctions used it up.
inline constexpr double kShortestWall = 1e-9;

// How far a fill's chord may stray from a curved wall it follows.
inline constexpr double kFlatness = 1e-2;

// A fill of less area than this part of the band's width squared is a sliver
// left by rounding, not drawn.
inline constexpr double kSliver = 1e-9;

// A boundary piece of a band is tested this far to each side: whether
// another band lies against it there decides if it is a wall.
inline constexpr double kSide = 1e-7;

// On the outside of a corner, a meeting point farther from the node than
// this many times the larger wall distance gives way to a bevel.
inline constexpr double kMitreReach = 10;

// Coordinates this large cannot be told apart at the meeting distance, and
// their squares would overflow: such centre lines get no walls.
inline constexpr double kFarthest = 1e15;

}  // namespace walls::tol
