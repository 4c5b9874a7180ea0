// A screen: what the shell draws each frame and hands input events to.
#pragma once

class Display;
class InputEvent;

class Screen {
 public:
  virtual ~Screen() = default;
  virtual void draw(Display& display) = 0;
  // Whether the event was consumed.
  virtual bool input(InputEvent* event) = 0;
};
