// What buttons call when they are used: the receiver's hit, with the button and the event.
#pragma once

class Control;
class InputEvent;

class ButtonReceiver {
 public:
  virtual ~ButtonReceiver() = default;
  virtual void hit(Control* button, InputEvent* event) = 0;
};

// Whether a pointer event uses a button: the primary (left) button released over it. A wheel
// step, a right or middle click and a pointer passing over it do not.
bool is_activation(InputEvent* event);

// A button's input: it takes every pointer event inside its rectangle, so none falls through to
// what lies below, and calls the receiver's hit (when it has one) on an activation.
bool button_input(Control& button, ButtonReceiver* receiver, InputEvent* event);
