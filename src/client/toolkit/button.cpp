/*
 * Decides whether a pointer event activates a button, and lets a button take every pointer event
 * inside its rectangle, calling its receiver only when the primary button is released over it.
 */
#include "client/toolkit/button.h"

#include "client/display/input_event.h"
#include "client/toolkit/control.h"

bool is_activation(InputEvent* event) {
  auto* button = dynamic_cast<PointerButtonEvent*>(event);
  return button != nullptr && button->button == 1 && !button->is_down;
}

bool button_input(Control& button, ButtonReceiver* receiver, InputEvent* event) {
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  // Events that are not pointer events, or that fall outside the rectangle, pass on to other
  // controls.
  if (pointer == nullptr || !button.contains(pointer->x, pointer->y)) return false;
  if (receiver != nullptr && is_activation(event)) receiver->hit(&button, event);
  return true;
}
