// A whole-number field: its label on the first line, its text below it with the bounds it keeps
// to on the right. Any pointer event inside it, a mere pass included, selects it, taking the
// keyboard focus from any other control of its screen; while it is selected, each released
// digit key appends its digit and backspace removes the last one.
//
// The number stays within [minimum, maximum]: a digit that would pass the maximum leaves the
// maximum, so the text never grows past the maximum's length; `number` answers a text below the
// minimum (or an empty one) as the minimum.
#pragma once

#include <cstdint>
#include <string>

#include "client/toolkit/control.h"

class TileSetFont;

class NumberInput : public Control {
 public:
  NumberInput(std::string label, const TileSetFont* font, std::int64_t minimum, std::int64_t maximum);

  void draw(Display& display) override;
  bool input(InputEvent* event) override;

  // The number the text spells, kept within the bounds.
  std::int64_t number() const;
  // Writes the number's decimal text, kept within the bounds.
  void set_number(std::int64_t value);
  // Appends a digit as a typed one does.
  void append_digit(char digit);
  bool selected() { return has_focus(); }

  std::string label;
  const TileSetFont* font;
  std::int64_t minimum;
  std::int64_t maximum;
  std::string text;
};
