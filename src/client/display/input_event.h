// Input events as the screens receive them: keys by their SDL names, pointer motion, pointer
// buttons (4 and 5 are the wheel) and the window being closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class InputEvent {
 public:
  virtual ~InputEvent() = default;
  // Pointer motion: the menus and the pointer dispatch skip it when they look for presses.
  virtual bool is_minor() const { return false; }
  // A press or release of the right button.
  virtual bool is_secondary() const { return false; }
  virtual std::string class_name() const = 0;
};

// The window is closed (or the program is asked to end).
class QuitEvent : public InputEvent {
 public:
  std::string class_name() const override { return "QuitEvent"; }
};

class KeyEvent : public InputEvent {
 public:
  KeyEvent(std::string name, bool is_down) : name(std::move(name)), is_down(is_down) {}
  std::string class_name() const override { return "KeyEvent"; }
  // The key's character: its name when that is a single character ("g", "0").
  std::optional<char> character() const {
    if (name.size() == 1) return name[0];
    return std::nullopt;
  }

  std::string name;  // SDL's key name: "a", "escape", "space", "left", "return"
  bool is_down;      // pressed; false for a release
};

class PointerEvent : public InputEvent {
 public:
  PointerEvent(double x, double y) : x(x), y(y) {}
  // A button press, or a motion with a button held.
  virtual bool pressed() const = 0;
  bool depressed() const { return !pressed(); }

  double x;  // window pixels from the top left
  double y;
};

class PointerMotionEvent : public PointerEvent {
 public:
  PointerMotionEvent(double x, double y, bool button_held) : PointerEvent(x, y), button_held(button_held) {}
  std::string class_name() const override { return "PointerMotionEvent"; }
  bool is_minor() const override { return true; }
  bool pressed() const override { return button_held; }

  bool button_held;
};

class PointerButtonEvent : public PointerEvent {
 public:
  PointerButtonEvent(double x, double y, std::int64_t button, bool is_down)
      : PointerEvent(x, y), button(button), is_down(is_down) {}
  std::string class_name() const override { return "PointerButtonEvent"; }
  bool is_secondary() const override { return button == 3; }
  bool pressed() const override { return is_down; }

  std::int64_t button;  // 1 left, 2 middle, 3 right, 4 wheel up, 5 wheel down
  bool is_down;
};
