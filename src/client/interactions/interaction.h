// A pointer gesture of the play screen, and the side of the screen that gestures work with.
// The screen hands each pointer event to the gesture in progress; a gesture ends by asking the
// screen to clear it or by installing the gesture that follows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/world/camera.h"
#include "game/position.h"

class Display;
class DrawingImages;
class Game;
class InputEvent;
class Interaction;
class NamedRule;
class Nation;
class Planet;
class Popup;
class Story;
class TileSetFont;
class Unit;

// What a popup over the world should show: a rule's own description, or a fixed title and
// text. The screen turns it into its popup.
struct PopupContent {
  const NamedRule* rule = nullptr;  // set: the rule's description
  std::string title;
  std::string text;
};

// The popup that shows the content: the rule's own, or the fixed title and text.
Popup* popup_for(const PopupContent& content, const Story& story, TileSetFont* font);

// What a gesture needs of the screen it runs on.
class InteractionScreen {
 public:
  virtual ~InteractionScreen() = default;
  virtual Game& game() = 0;
  virtual Nation* local_nation() = 0;
  virtual Camera& camera() = 0;
  virtual Interaction* current_interaction() = 0;
  // Installs the gesture that follows this one, or none.
  virtual void set_current_interaction(Interaction* interaction) = 0;
  // Ends the gesture in progress; the screen may then show a tip.
  virtual void clear_interaction() = 0;
  // The popup of the entry under the pointer; null hides it.
  virtual void show_popup(const PopupContent* content) = 0;
};

class Interaction {
 public:
  virtual ~Interaction() = default;
  // Drawn once per frame in the zoomed projection while the gesture is in progress.
  virtual void draw(Display&, const DrawingImages&, const Camera&, Game&) {}
  // position is the pointer's world position; the answer tells whether the event was taken.
  virtual bool accept_event(InputEvent* event, const Position& position, InteractionScreen& screen) = 0;
  // The part of the window the gesture's drawing may cover, kept clear by the colony panels.
  virtual std::optional<WindowDisc> covers(const Camera&) const { return std::nullopt; }
};

// A gesture about one planet.
class PlanetInteraction : public Interaction {
 public:
  explicit PlanetInteraction(Planet* planet) : planet(planet) {}
  Planet* planet;
};

// Squared world distances within which the pointer is over a thing.
inline constexpr std::int64_t unit_candidate_squared = 1000;
inline constexpr std::int64_t unit_under_pointer_squared = 500;
inline constexpr std::int64_t building_under_pointer_squared = 576;

// The unit standing on a walk node nearest the point (the earlier on equal distances), when it
// is within 500 squared units; else none.
Unit* unit_under_pointer(Game& game, const Position& position);
