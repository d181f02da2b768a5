// Two lines parallel to a reference line at a setting's distances, spanning
// the stretch between the picked points 2 and 3, with optional stop lines, a
// run-on past the points and a filled band.
#pragma once

#include "app/LineSettings.h"
#include "exchange/JwwGaibu.h"

enum class ReferenceLine {
  Picked,      // the store's first line ("1"); (0, 0)-(1, 0) when it holds none
  Remembered,  // the line as the previous-run file gave it ("2")
};

// Sends the lines to the store's answer. `line` is the reference line: for
// Picked it is taken from the store; either way it is left as the
// construction ran along it, left to right (a vertical line picked is taken
// upward), for the previous-run file.
void DrawTwoLines(TJGdata& store, const TLineTable& setting, TJwwEntLine& line, ReferenceLine from);
