/*
 * Keeps a whole-number field's digits as text and reads them back as a number clamped to the
 * bounds. Typed digits go through append_digit, which caps the text at the maximum; number clamps
 * whatever the text spells, so a short or empty text reads as the minimum. input gives the field
 * focus on a pointer event inside it, takes key presses for digits and backspace, and edits the
 * text only on release. draw shows the label above the text, and dims the text when number would
 * not answer it as typed.
 */
#include "client/toolkit/number_input.h"

#include <algorithm>

#include "client/display/display.h"
#include "client/display/input_event.h"
#include "client/display/tile_set_font.h"
#include "client/toolkit/border_images.h"
#include "client/toolkit/text_metrics.h"
#include "lib/fatal.h"

namespace {

// The digit a key types: the main row's keys and the keypad's ("[5]").
std::optional<char> typed_digit(const KeyEvent& key) {
  std::string name = key.name;
  // Strips the keypad brackets so that "[5]" is read the same as "5".
  if (name.size() == 3 && name.front() == '[' && name.back() == ']') name = name.substr(1, 1);
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];
  return std::nullopt;
}

}  // namespace

NumberInput::NumberInput(std::string label, const TileSetFont* font, std::int64_t minimum, std::int64_t maximum)
    : label(std::move(label)), font(font), minimum(minimum), maximum(maximum) {
  // The text holds digits only, with no sign, so a negative bound could never be typed.
  VASSERT(0 <= minimum && minimum <= maximum);
  set_number(minimum);
}

std::int64_t NumberInput::number() const {
  // The text never passes the maximum's length, so it cannot overflow.
  std::int64_t value = 0;
  for (char digit : text) value = value * 10 + (digit - '0');
  // An empty text sums to 0 and a short one to less than the minimum; both come back as the
  // minimum, e.g. bounds 10 to 99 and text "5" answer 10.
  return std::clamp(value, minimum, maximum);
}

void NumberInput::set_number(std::int64_t value) { text = std::to_string(std::clamp(value, minimum, maximum)); }

void NumberInput::append_digit(char digit) {
  // Any character other than a digit is ignored and leaves the text unchanged.
  if (digit < '0' || digit > '9') return;
  // A leading zero gives way to the next digit.
  if (text == "0") text.clear();
  std::string longer = text + digit;
  // The length test comes first, so stoll only ever parses strings no longer than the maximum's
  // digits, which always fit. With a maximum of 250, text "25" plus '7' gives "257", which is over
  // 250, so the text becomes "250".
  if (longer.size() > std::to_string(maximum).size() || std::stoll(longer) > maximum)
    text = std::to_string(maximum);
  else
    text = longer;
}

bool NumberInput::input(InputEvent* event) {
  if (auto* pointer = dynamic_cast<PointerEvent*>(event)) {
    if (!contains(pointer->x, pointer->y)) return false;
    take_focus();
    return true;
  }
  auto* key = dynamic_cast<KeyEvent*>(event);
  if (key == nullptr || !has_focus()) return false;
  // A press of a digit or backspace is claimed so that nothing else sees it; the edit itself waits
  // for the release.
  if (key->is_down) return typed_digit(*key).has_value() || key->name == "backspace";
  if (std::optional<char> digit = typed_digit(*key)) {
    append_digit(*digit);
    return true;
  }
  if (key->name == "backspace") {
    // Backspace on an empty text is claimed but changes nothing.
    if (!text.empty()) text.pop_back();
    return true;
  }
  return false;
}

void NumberInput::draw(Display& display) {
  const double x = static_cast<double>(left), y = static_cast<double>(top);
  const double w = static_cast<double>(width), h = static_cast<double>(height);
  bool is_selected = has_focus();
  // The green background is drawn only while the field has focus.
  if (is_selected && control_skins().green != nullptr) control_skins().green->draw(display, x, y, w, h);
  if (font == nullptr) return;
  const double pad = 12;
  const double line = glyph_height(*font);
  // The label and the value line split the spare height into three equal gaps, e.g. h 60 and a
  // glyph height of 12 give gaps of 12, placing the label at y+12 and the value at y+36.
  const double gap = std::max(0.0, (h - 2 * line) / 3);
  display.text(label, font, x + pad, y + gap);
  const double value_y = y + 2 * gap + line;
  // The underscore marks the typing position while the field is selected.
  std::string shown = is_selected ? text + "_" : text;
  // A text below the minimum counts as the minimum: shown dimmed until it is long enough.
  bool counted_as_is = !text.empty() && number() == std::stoll(text);
  if (!counted_as_is) display.color(1, 0.55, 0.45, 1);
  display.text(shown, font, x + pad + 16, value_y);
  if (!counted_as_is) display.reset_color();
  std::string bounds = std::to_string(minimum) + " to " + std::to_string(maximum);
  display.color(0.7, 0.75, 0.85, 1);
  // The bounds are right-aligned, ending pad pixels from the right edge.
  display.text(bounds, font, x + w - pad - text_size(bounds, *font).width, value_y);
  display.reset_color();
}
