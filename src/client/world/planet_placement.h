// Placing things on a planet's surface: the world and view points at a direction and a height
// above the ground, and an image standing on a lot with its top pointing away from the centre.
#pragma once

#include "game/position.h"

class Camera;
class Display;
class Lot;
class Opengles1Image;
class Planet;

// The world point in the direction angle from the planet's centre, surface_height above its
// surface (negative: below it).
PositionF logic_position_for(const Planet& planet, const Camera& camera, double angle, double surface_height);
// The view position of that point.
PositionF screen_position_for(const Planet& planet, const Camera& camera, double angle, double surface_height);
// Draws an image standing on the lot.
void draw_at(const Planet& planet, Display& display, const Opengles1Image* image, const Camera& camera, const Lot& lot);
