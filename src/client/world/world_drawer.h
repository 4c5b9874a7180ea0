// The drawing of the world as the local nation knows it: planets with their atmospheres, lots,
// buildings, ground items, veins and colony panels, and what stands on and flies between them
// (units with their items and markers, passengers, projectiles). One visitor over the model's
// drawable classes does it all; the model itself never draws.
//
// What the camera does not show is skipped: a planet, unit or projectile whose bounding circle
// lies outside the visible rectangle of the world draws nothing, which leaves the pixels as
// they would be. The planet drawing is in planet_drawing.cpp, the colony panel in
// colony_panel.cpp, units in unit_drawing.cpp and buildings in building_drawing.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/display/drawn_box.h"
#include "client/world/colony_panel.h"
#include "client/world/halo.h"
#include "client/world/planet_drawing.h"
#include "game/position.h"
#include "game/visible_visitor.h"

class Camera;
class Display;
class DrawingImages;
class Game;
class Lot;
class Nation;
class Opengles1Image;

class WorldDrawer : public VisibleVisitor {
 public:
  WorldDrawer(Display* display, DrawingImages* assets, Camera* camera, Game* game)
      : display(display), assets(assets), camera(camera), game(game) {}

  // --- The world of one frame, in painting order: every halo under every planet, then the
  // planets with what stands on them, then every unit, then every projectile.
  void draw_world();
  void draw_atmospheres();
  void draw_planets();
  // The disc an open menu covers this frame, which the colony panels keep clear of; none when no
  // menu is open.
  std::optional<WindowDisc> panel_keep_out;
  void draw_units();
  void draw_projectiles();

  // --- Planets (planet_drawing.cpp)
  // The atmosphere halo of a planet the local nation sees or remembers.
  void draw_atmo(Planet& planet);
  void visit(Planet& planet) override;
  // The fog tint for what is drawn on the lot: none where the local nation sees it, grey where
  // it only remembers it, transparent elsewhere.
  void switch_seen(const Lot* lot);
  // The same for a lot whose state is already known.
  void switch_seen(FogState state);
  void reset_seen();
  // The marker triangle inside the surface, opposite to angle (which points to the centre), in
  // the nation's colour (grey for none), with a health bar below 100 percent.
  void draw_indicator(Planet& planet, double angle, Nation* nation, bool selected, std::optional<std::int64_t> health);
  // The item growing or lying on the lot.
  void draw_biome(Planet& planet, Lot& lot);

  // --- Buildings (building_drawing.cpp)
  void visit(Building& building) override;
  void visit(BridgeBuilding& bridge) override;
  void visit(Housing& housing) override;
  // The scaffolding of a building of the width, standing for the progress (thousandths).
  // Answers what shows of it.
  DrawnBox draw_scaffolding(const Opengles1Image* image, double angle, const PositionF& position,
                            std::int64_t progress);
  // The marker under the middle of the building, in its nation's colour.
  void draw_indicator(Building& building, std::optional<std::int64_t> health);

  // --- Units and projectiles (unit_drawing.cpp)
  void visit(Entity& entity) override;
  void visit(Unit& unit) override;
  void visit(TransportUnit& transport) override;
  void visit(Projectile& projectile) override;

  // The tick the world is shown at: the last turn's (the game's own before its first turn).
  std::int64_t shown_tick() const;

  // --- Culling: whether a circle of the world (view units) shows in the window.
  bool in_view(const PositionF& view_center, double radius) const;

  Display* display;
  DrawingImages* assets;
  Camera* camera;
  Game* game;

 private:
  // The drawing of a unit after its passengers, if any.
  void draw_unit(Unit& unit);
  // The carried item of the unit drawn at o, turned from angle a.
  void draw_carried(Unit& unit, double ox, double oy, double a, bool skip_melee);
  // A planet out of view still shows what reaches into the window: its bridges and the
  // off-screen alarms of its watch towers.
  void draw_out_of_view(Planet& planet);
  // Whether anything of the building can reach into the window; a building that cannot still
  // shows its off-screen alarm.
  bool building_in_view(Building& building) const;
  void draw_out_of_view(Building& building);
  void draw_bell(Building& building, const PositionF& pos, double angle);
  // The colony panel's lines and smoothing for this frame, drawn over the planet when `drawn`.
  void advance_panel(Planet& planet, bool drawn);

  ColonyPanel panel_;
  HaloImages halo_images_;  // made at the first halo drawn
};
