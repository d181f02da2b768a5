// Ends that miss the centre line they were drawn to. Real drawings rarely
// meet to the meeting distance: a partition drawn to 0.5 mm short of a wall's
// centre line, a grid line that runs 39 mm past a corner, ends rounded on
// export. An end that lies inside another element's band (within that
// element's larger wall distance of its centre line) is moved along its own
// element, extended or trimmed, onto the other's centre line, so the two meet
// in a T, or in a corner where the other ends there too. Two free ends each
// inside the other's band meet where their centre lines cross.
//
// How far it reaches: only free ends move (an end that already meets another
// element stays); an end moves along its own line or arc, never sideways, by
// at most ten times the other element's larger wall distance, and never so
// far back that its element would vanish (the far end of a short stub that
// lies wholly inside a wall stays where it is). Elements with no band (both
// distances zero) neither move nor draw others.
#pragma once

#include <vector>

#include "app/walls/Network.h"

namespace walls {

// Each element's reach says how far its band reaches from its centre line.
void JoinLooseEnds(std::vector<Element>& elements);

}  // namespace walls
