// A stand-in for the play screen's side of the gestures: it keeps the gesture in progress, counts
// the gestures ended and the popups shown, on a recording display of 1920 x 1080.
#pragma once

#include <cmath>
#include <vector>

#include "client/display/input_event.h"
#include "client/display/recording_display.h"
#include "client/interactions/interaction.h"
#include "client/interactions/pointer_dispatch.h"
#include "client/interactions/radial_menu.h"
#include "client/world/camera.h"
#include "game/game.h"
#include "game/planet.h"

class TestInteractionScreen : public InteractionScreen {
 public:
  explicit TestInteractionScreen(Game& game) : game_(game) {}

  Game& game() override { return game_; }
  Nation* local_nation() override { return game_.local_nation; }
  Camera& camera() override { return camera_; }
  Interaction* current_interaction() override { return current; }
  void set_current_interaction(Interaction* interaction) override { current = interaction; }
  void clear_interaction() override {
    current = nullptr;
    ++cleared;
  }
  void show_popup(const PopupContent* content) override {
    popup = content;
    ++popups_shown;
  }

  // A pointer event at a window pixel, through the world's part of the dispatch.
  bool press(double x, double y, std::int64_t button = 1) { return send(new PointerButtonEvent(x, y, button, true)); }
  bool release(double x, double y, std::int64_t button = 1) {
    return send(new PointerButtonEvent(x, y, button, false));
  }
  bool drag(double x, double y) { return send(new PointerMotionEvent(x, y, true)); }
  bool send(PointerEvent* event) { return pointer.to_world(event, *this); }
  // The window pixel of a world point.
  std::pair<double, double> pixel_of(const Position& world) const {
    const PositionF window = camera_.window_of_world(world.to_f());
    return {window.x, window.y};
  }

  Game& game_;
  RecordingDisplay display{1920, 1080};
  Camera camera_{&display};
  PointerDispatch pointer;
  Interaction* current = nullptr;
  int cleared = 0;
  const PopupContent* popup = nullptr;
  int popups_shown = 0;
};

// The world point at the angle and distance from the planet's centre.
inline Position around(const Planet* planet, double angle, double distance) {
  return Position(planet->position.x + static_cast<std::int64_t>(std::lround(distance * std::cos(angle))),
                  planet->position.y + static_cast<std::int64_t>(std::lround(distance * std::sin(angle))));
}

// A motion with the button held, handed straight to a gesture at a world position (and at the
// window pixel that shows it).
inline bool held_at(Interaction& interaction, InteractionScreen& screen, const Position& position) {
  const Camera& camera = screen.camera();
  const PositionF window = camera.window_of_world(position.to_f());
  PointerMotionEvent event(window.x, window.y, true);
  return interaction.accept_event(&event, position, screen);
}
