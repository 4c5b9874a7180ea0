// A planet of radius 100 (39 lots of about 16 units) of the game's own catalogue, seen whole and
// drawn as the play screen draws it, with the screen's side of the gestures: presses are measured
// against the frame drawn last, as in play.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "client/build_assets.h"
#include "client/interactions/interaction_screen.h"
#include "client/world_scene.h"
#include "game/building.h"
#include "game/turn.h"

struct DrawnWorld {
  RecordingDisplay display{1920, 1080};
  WorldScene scene{display, build_images()};
  TestInteractionScreen screen{*scene.game};
  Planet* planet = scene.planet;

  DrawnWorld() {
    for (Lot* lot : planet->lots) scene.see(lot);
  }

  // The player's colony, founded by a flag on the lot.
  Building* found_colony(std::size_t lot) {
    GameTurn turn(*scene.game);
    Building* flag = scene.story->flag_building()->build(turn, planet->lots[lot], scene.nation);
    turn.create_colony(planet, scene.nation, flag);
    flag->action = nullptr;  // standing whole
    return flag;
  }
  // One of the player's buildings, standing whole on the lot.
  Building* stand(BuildingRule* rule, std::size_t lot) {
    GameTurn turn(*scene.game);
    Building* building = rule->build(turn, planet->lots[lot], scene.nation);
    building->action = nullptr;
    return building;
  }

  // Puts the world point at the window point at the zoom, and draws the frame the presses are
  // measured against (of a turn of its own, as every frame: a turn's drawing keeps where the units
  // show); no gesture, selection or order is left from before.
  void look_at(const Position& at, double zoom, double x = 960, double y = 540) {
    scene.at_tick(scene.game->tick + 1);
    for (Camera* camera : {&scene.camera, &screen.camera_}) {
      camera->zoom = zoom;
      const PositionF view = camera->view_of_window(x, y);
      camera->dx = static_cast<std::int64_t>(view.x) - at.x;
      camera->dy = static_cast<std::int64_t>(view.y) - at.y;
    }
    scene.drawer.draw_world();
    screen.current = nullptr;
    screen.camera_.selected.clear();
    scene.nation->orders.clear();
  }

  // The window point that shows a world point (pointer events carry reals).
  std::pair<double, double> pixel(double x, double y) const {
    const Camera& camera = screen.camera_;
    const PositionF window = camera.window_of_world(PositionF{x, y});
    return {window.x, window.y};
  }
  // The pixel of a point of a building's image (in its own pixels), as it stands on the planet.
  std::pair<double, double> on_picture(Building* building, double px, double py) const {
    const Opengles1Image* image = building->building_rule()->image;
    const double scale = 0.5;
    const double right = (px - image->width / 2.0) * scale, up = (image->height / 2.0 - py) * scale;
    return at_angle(building->lots.front()->angle, up, right);
  }
  // The pixel `up` units over the surface in the direction, moved `along` units round the ring.
  std::pair<double, double> at_angle(double angle, double up, double along) const {
    const double r = static_cast<double>(planet->radius) + up;
    return pixel(r * std::cos(angle) - along * std::sin(angle), r * std::sin(angle) + along * std::cos(angle));
  }
};
