// The client's pacing of what a building shows of its work: the walk nodes its ware particles
// start from in turn, and the clouds its processes breathe into the atmosphere.
#pragma once

#include <cstdint>

class Building;
class MoveNode;
class ThinGameTurn;

// The walk node the building's next effect particle starts from: the middle one first, then the
// others in a random order made once, round and round. Null for a building standing on no walk
// node (a building always covers one; a later turn may have taken its lots).
MoveNode* next_node_for_particles(Building& building);

// The work force times the summed atmosphere effect, shared among the active processes, in
// reals: infinite or not a number when no process is active.
double atmo_effect_relative(const Building& building);

// Whether the building emits a cloud at this turn. Asked once per tick, a building of a steady
// relative effect r answers true once every trunc(750 / |r|) + 1 ticks (at least every 2); never
// while r is 0 or not a number.
bool atmo_effect_now(Building& building, const ThinGameTurn& turn);
