// The widget toolkit's base: a rectangle in window pixels that draws itself and may take input
// events, and a container that draws its children in the order they were added and offers each
// event to them in that order until one takes it.
//
// Keyboard focus lives at the top of a tree of controls (the screen): one control of the tree
// holds it at a time, so typed keys can never land in two places.
#pragma once

#include <cstdint>
#include <vector>

#include "client/display/input_event.h"

class Display;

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
  // Moves the control by (dx, dy); a container moves its children along.
  virtual void move_by(std::int64_t dx, std::int64_t dy) {
    left += dx;
    top += dy;
  }
  // Left and top edges inside, right and bottom edges outside.
  bool contains(double x, double y) const { return x >= left && x < left + width && y >= top && y < top + height; }

  // --- Keyboard focus
  // The top of this control's tree.
  Control* root() {
    Control* at = this;
    while (at->parent != nullptr) at = at->parent;
    return at;
  }
  // Takes the focus of the tree from whichever control held it.
  void take_focus() { root()->focused = this; }
  // Gives it up, when this control holds it.
  void drop_focus() {
    Control* top_control = root();
    if (top_control->focused == this) top_control->focused = nullptr;
  }
  bool has_focus() { return root()->focused == this; }
  // Whether the pointer was last seen over this control (as the top of the tree saw it).
  bool pointer_over() {
    Control* top_control = root();
    return top_control->pointer_seen && contains(top_control->pointer_x, top_control->pointer_y);
  }

  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  Control* parent = nullptr;
  // At the top of a tree: the control holding the keyboard focus, or null.
  Control* focused = nullptr;
  // At the top of a tree: where the last pointer event was.
  bool pointer_seen = false;
  double pointer_x = 0;
  double pointer_y = 0;
};

class Container : public Control {
 public:
  virtual void add(Control* child) {
    child->parent = this;
    children.push_back(child);
  }
  void draw(Display& display) override {
    for (Control* child : children) child->draw(display);
  }
  bool input(InputEvent* event) override {
    if (parent == nullptr) see_pointer(event);
    for (Control* child : children)
      if (child->input(event)) return true;
    return false;
  }
  void move_by(std::int64_t dx, std::int64_t dy) override {
    Control::move_by(dx, dy);
    for (Control* child : children) child->move_by(dx, dy);
  }

  std::vector<Control*> children;

 private:
  void see_pointer(InputEvent* event) {
    if (auto* pointer = dynamic_cast<PointerEvent*>(event)) {
      pointer_seen = true;
      pointer_x = pointer->x;
      pointer_y = pointer->y;
    }
  }
};
