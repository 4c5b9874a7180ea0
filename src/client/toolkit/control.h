// The widget toolkit's base: a rectangle in window pixels that draws itself and may take input
// events, and a container that draws its children in the order they were added and offers each
// event to them in that order until one takes it.
#pragma once

#include <cstdint>
#include <vector>

class Display;
class InputEvent;

class Control {
 public:
  virtual ~Control() = default;

  virtual void draw(Display&) {}
  // Whether the event was taken.
  virtual bool input(InputEvent*) { return false; }

  void set_rect(std::int64_t new_left, std::int64_t new_top, std::int64_t new_width, std::int64_t new_height) {
    left = new_left;
    top = new_top;
    width = new_width;
    height = new_height;
  }
  // Left and top edges inside, right and bottom edges outside.
  bool contains(double x, double y) const { return x >= left && x < left + width && y >= top && y < top + height; }

  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  Control* parent = nullptr;
};

class Container : public Control {
 public:
  void add(Control* child) {
    child->parent = this;
    children.push_back(child);
  }
  void draw(Display& display) override {
    for (Control* child : children) child->draw(display);
  }
  bool input(InputEvent* event) override {
    for (Control* child : children)
      if (child->input(event)) return true;
    return false;
  }

  std::vector<Control*> children;
};
