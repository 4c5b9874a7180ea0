// The colours that tell the nations apart on screen.
#pragma once

#include <vector>

#include "lib/color.h"

// The nature nation's.
Color nature_color();
// The twelve the other nations draw from, in the order a new bag holds them.
const std::vector<Color>& nation_color_bag();
