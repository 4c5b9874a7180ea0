// A walkable planet of 58 lots (radius 150, centre at the origin) where Aster is the player,
// with a colony whose centre stands on lot 0 and reaches the whole ring, and a screen stand-in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/interactions/building_menu.h"
#include "client/interactions/interaction_screen.h"
#include "fixtures/colony_world.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/ecology.h"

// The test catalogue, answering its generic material as the trade menus ask for it.
class MenuStory : public TestStory {
 public:
  MetaResourceRule* material() const override { return const_cast<MetaResourceRule*>(&(TestStory::material)); }
};

struct MenuWorld : BasicColonyWorld<MenuStory> {
  Colony* colony;
  TestInteractionScreen screen{game};

  MenuWorld() {
    game.local_nation = aster;
    colony = found_test_colony(game, aster, lot(0));
    planet->thermal_range_cache = &story.temperate;  // ore and oil underground
    planet->biomes = {new Biome(&story.woods)};
    // The planet where both menus fit whole around its centre at zoom 1, clear of the event
    // column and the popup's corner.
    screen.camera_.dx = 1050;
    screen.camera_.dy = 600;
  }

  // The path of the pointer, held, that crosses the entry outward through the rings that hold it.
  std::vector<Position> path_to(MenuItem* entry) {
    std::vector<Menu*> chain;
    for (Menu* ring = entry->parent; ring != nullptr; ring = ring->parent) chain.insert(chain.begin(), ring);
    std::vector<Position> path;
    for (std::size_t depth = 0; depth < chain.size(); ++depth) {
      Menu* ring = chain[depth];
      MenuItem* item = depth + 1 < chain.size() ? chain[depth + 1] : entry;
      std::size_t index = std::find(ring->items.begin(), ring->items.end(), item) - ring->items.begin();
      double angle = sector_middle(index, ring->anchor_angle);
      double middle = static_cast<double>(ring->min_radius + ring->max_radius) / 2;
      path.push_back(around(planet, angle, middle));
      if (depth + 1 == chain.size()) path.push_back(around(planet, angle, static_cast<double>(ring->max_radius) + 20));
    }
    return path;
  }

  // Presses on the building as the dispatch does, just over its ground, and answers the menu.
  MoreInteraction* open_on(Building* building) {
    auto [x, y] =
        screen.pixel_of(around(planet, building->lots.front()->angle, static_cast<double>(planet->radius) + 20));
    auto* menu = new MoreInteraction(building, x, y, screen);
    screen.current = menu;
    return menu;
  }

  template <class Leaf>
  static std::vector<Leaf*> leaves(Menu* ring) {
    std::vector<Leaf*> found;
    for (MenuItem* item : ring->items) {
      if (auto* leaf = dynamic_cast<Leaf*>(item)) found.push_back(leaf);
      if (Menu* sub = item->as_menu()) {
        auto more = leaves<Leaf>(sub);
        found.insert(found.end(), more.begin(), more.end());
      }
    }
    return found;
  }
};
