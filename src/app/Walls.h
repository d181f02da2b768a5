// Walls along every centre line of a selection: the store's lines, circular
// arcs and circles make one network, whose walls, stop lines, bevels and fill
// go to the answer with a line setting.
#pragma once

#include "app/LineSettings.h"
#include "exchange/JwwGaibu.h"

// False, with nothing sent, when the store holds no centre line.
bool DrawWalls(TJGdata& store, const TLineTable& setting);
