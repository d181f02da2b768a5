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

// Each centre line takes the setting its colour, line type or layer maps to
// in `kinds` (the current one where it maps to none); lines it skips are no
// centre lines. Nothing is sent unless walls are drawn.
WallsDrawn DrawWalls(TJGdata& store, const LineSettings& settings, const WallKindTable& kinds);
