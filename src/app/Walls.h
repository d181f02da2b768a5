// Walls along every centre line of a selection: the store's lines, circular
// arcs and circles make one network, whose walls, stop lines, bevels and fill
// go to the answer, each with the line setting of its kind of wall.
#pragma once

#include "app/LineSettings.h"
#include "app/WallKindTable.h"
#include "exchange/JwwGaibu.h"

enum class WallsDrawn {
  Drawn,
  NoCentreLine,  // the store holds no line, circular arc or circle
  EverySkipped,  // the wall-kind table skips every one it holds
};

// Takes out of the store's drawing order every entity whose colour, line
// type or layer the table erases (a wall drawn by an earlier run): it is
// neither given back nor a centre line, so the host, which took the
// selection out of the drawing, leaves it out. Returns how many it took.
int32_t EraseEarlierWalls(TJGdata& store, const WallKindTable& kinds);

// Each centre line takes the setting its colour, line type or layer maps to
// in `kinds` (the current one where it maps to none); lines it skips are no
// centre lines. Nothing is sent unless walls are drawn.
WallsDrawn DrawWalls(TJGdata& store, const LineSettings& settings, const WallKindTable& kinds);
