// A hand-made world for the drawing tests: one planet of the real catalogue, the local nation
// that draws it, a camera and the world drawer on a given display and image catalogue.
#pragma once

#include <cstdint>
#include <vector>

#include "client/assets/assets.h"
#include "client/assets/drawing.h"
#include "client/world/camera.h"
#include "client/world/world_drawer.h"
#include "fixtures/test_game.h"
#include "game/ecology.h"
#include "game/fog_of_war.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/unit.h"
#include "velmora_story/velmora_story.h"

struct WorldScene {
  WorldScene(Display& display, DrawingImages& images, std::vector<Planet*> more_planets = {})
      : camera(&display), drawer(&display, &images, &camera, game) {
    associate_images(*story, nullptr, images);
    planet->thermal_range_cache = story->temperate_range();
    std::vector<Planet*> planets{planet};
    for (Planet* other : more_planets) {
      other->thermal_range_cache = story->temperate_range();
      planets.push_back(other);
    }
    nation->color = Color{0.2, 0.4, 0.8, 1};
    set_up_world(*game, story, planets, {nation});
    game->local_nation = nation;
    game->last_turn = new GameTurn(*game);
    camera.zoom = 1.0;
    camera.dx = 0;
    camera.dy = 0;
  }

  void see(Lot* lot) {
    nation->eyes_on(Height::low(), false).set(lot, 1);
    nation->eyes_on_planet.set(lot->planet, 1);
  }
  void remember(Lot* lot) {
    nation->memory_of_lots.set(lot, new MemoryOfLot(lot));
    if (nation->memory_of(lot->planet) == nullptr) {
      auto* memory = new MemoryOfPlanet(lot->planet);
      memory->update();
      nation->memory_of_planets.set(lot->planet, memory);
    }
  }
  // A plant of half size on the lot.
  Plant* plant(Lot* lot, BiomeRule* rule) {
    lot->biome = new Biome(rule);
    auto* plant = new Plant(rule->items.front(), 50);
    lot->biome_item = plant;
    return plant;
  }
  void at_tick(std::int64_t tick) {
    game->tick = tick;
    game->last_turn = new GameTurn(*game);
  }

  VelmoraStory* story = new_velmora_story();
  Game* game = new Game();
  Planet* planet = new Planet(Position(0, 0), 100);
  Nation* nation = new Nation("Locals");
  Camera camera;
  WorldDrawer drawer;
};
