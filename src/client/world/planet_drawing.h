// How a planet looks for what the local nation knows of it: the fog state of a lot and its
// tint, the colour of the atmosphere halo for a density, and the disc's brightness.
#pragma once

#include <cstdint>

#include "lib/color.h"

class Lot;
class Nation;
class Planet;

enum class FogState { seen, remembered, hidden };

// The state of the lot for the nation: seen by a low eye, remembered, or neither.
FogState fog_state(const Nation& nation, Lot* lot);
// The tint of things drawn on a lot in that state; none (white) where it is seen.
Color fog_tint(FogState state);

// The planet as the nation knows it: seen, only remembered, or not at all.
FogState planet_fog_state(const Nation& nation, Planet* planet);
// The air density the nation knows of the planet: the current one when seen, else the remembered one.
std::int64_t known_density(const Nation& nation, Planet* planet);

// The clean-air halo's colour: reddish and thin at low density, grey around 500, cyan when dense;
// dimmed and faint when the planet is only remembered.
Color atmo_color(std::int64_t density, bool remembered);
// The disc's brightness for the planet's current density: darker in thin air.
double disc_brightness(std::int64_t density);
