#include "client/toolkit/button.h"

#include "client/display/input_event.h"

bool is_activation(InputEvent* event) {
  auto* button = dynamic_cast<PointerButtonEvent*>(event);
  return button != nullptr && button->button == 1 && !button->is_down;
}
