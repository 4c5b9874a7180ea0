// A pointer gesture of the play screen, and the side of the screen that gestures work with.
// The screen hands each pointer event to the gesture in progress; a gesture ends by asking the
// screen to clear it or by installing the gesture that follows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/world/camera.h"
#include "game/position.h"

class Display;
class DrawingImages;
class Building;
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

// What lies under a press, piece by piece; pointer_dispatch.h gives the order a press asks them
// in. The pictures are what the last frame drew; the distances are squared world units, from a
// unit's walk node and from a building's position.
inline constexpr std::int64_t unit_candidate_squared = 1000;
inline constexpr std::int64_t unit_under_pointer_squared = 500;
inline constexpr std::int64_t building_under_pointer_squared = 576;
inline constexpr double unit_press_reach = 16;  // window pixels from the figure

// Where a press lies: the whole world position the distances are measured from, the exact world
// point the pictures are measured against, and the camera's zoom.
struct PressSpot {
  Position position;
  PositionF point;
  double zoom = 1;
};
PressSpot press_spot(const Camera& camera, double x, double y);

// The units a press may take: of one nation, or of any (null); none of `figure_only` but by a
// press on its figure, when one was drawn.
struct UnitFilter {
  const Nation* nation = nullptr;
  const std::vector<Unit*>* figure_only = nullptr;
};

// The unit whose figure the last frame drew under the press; where figures overlap, the one it
// drew last.
Unit* unit_figure_under(Game& game, const PositionF& point, const UnitFilter& filter = {});
// Off the figures: the unit standing on a walk node nearest the press (the earlier on equal
// distances) when within 500 squared units, and within reach of its figure when one was drawn.
Unit* unit_near(Game& game, const PressSpot& spot, const UnitFilter& filter = {});
// The unit the press takes: on a figure, else near one.
Unit* unit_under_pointer(Game& game, const PressSpot& spot, const UnitFilter& filter = {});
// The nation's building whose picture the last frame drew under the press; where pictures
// overlap, the one it drew last.
Building* building_picture_under(Game& game, Nation* nation, const PositionF& point);
// Off the pictures: the nation's first building (colonies and buildings in order) within 576
// squared units of the press.
Building* building_near(Nation* nation, const Position& position);
// The nation's building a press takes when no unit may: on its picture, else near it.
Building* building_under_press(Game& game, Nation* nation, const PressSpot& spot);
