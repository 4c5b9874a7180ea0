// A screen: what the shell draws each frame and hands input events and shown turns to.
#pragma once

class Display;
class GameTurn;
class InputEvent;

class Screen {
 public:
  virtual ~Screen() = default;
  virtual void draw(Display& display) = 0;
  // Whether the event was consumed.
  virtual bool input(InputEvent* event) = 0;
  // The turn the running game just played, while this screen is the one shown.
  virtual void update_from_turn(GameTurn*) {}
};
