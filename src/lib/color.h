// A colour as the drawing side takes it: red, green, blue and alpha, each from 0 to 1.
#pragma once

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;

  bool operator==(const Color&) const = default;
};
