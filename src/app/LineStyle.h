// How both constructions draw with a line setting: its distances, scaled
// where they are paper sizes; the attributes of its lines; the colour of its
// solid.
#pragma once

#include "app/LineSettings.h"
#include "exchange/JwwGaibu.h"
#include "util/PlaneGeo.h"

struct Distances {
  double d1 = 0, d2 = 0, d3 = 0;
};

// dist1 to dist3 of `setting`, multiplied by the scale of the store's current
// layer group where they are paper sizes (zusu).
Distances DrawingDistances(const TLineTable& setting, const TJGdata& store);

// Equal distances draw one line: no second line, no stop lines, no band.
inline bool DrawsOneLine(double d1, double d2) { return SameReal(d1, d2); }

// The line colour, line type and width of `setting`, as list positions and
// the width the writer maps.
void SendLineAttributes(TJGdata& store, const TLineTable& setting);
// The solid's colour: the free colour where sldn is set, else the list's.
void SendSolidColour(TJGdata& store, const TLineTable& setting);
