// The random-order driver on a universe generated with the game's own catalogue.
//
// CI runs a few seeds briefly. A longer run:
//   VELMORA_RANDOM_SEEDS=20 VELMORA_RANDOM_TURNS=5000 build/tests/story_tests --gtest_filter='RandomOrders*'
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/silent_progress.h"
#include "fixtures/random_orders.h"
#include "fixtures/test_game.h"
#include "game/all_events.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/transport.h"
#include "lib/random.h"
#include "velmora_story/velmora_story.h"

namespace {

template <class T>
void add_new(std::vector<T*>& list, const std::vector<T*>& more) {
  for (T* each : more)
    if (std::find(list.begin(), list.end(), each) == list.end()) list.push_back(each);
}

RandomOrderRules rules_of(VelmoraStory& s) {
  RandomOrderRules rules;
  add_new(rules.buildings, s.primary_buildings());
  add_new(rules.buildings, s.secondary_buildings());
  add_new(rules.buildings, s.general_buildings());
  add_new(rules.buildings, s.plannable_buildings());
  add_new<BuildingRule>(rules.buildings, {s.flag_building(), s.housing()});
  add_new<BuildingRule>(rules.buildings, {s.catapult(), s.field_catapult(), s.bean_bridge(),
                                          s.wolf_den(), s.cow_pasture()});
  rules.resources = {s.coal(),    s.iron(),     s.leather(),       s.wheat(),  s.meat(),        s.bread(),
                     s.textile(), s.rock(),     s.wood(),          s.sword(),  s.halberd(),     s.bow(),
                     s.sling(),   s.gun(),      s.laser_gun(),     s.spyglass(), s.nuke(),      s.metal_armor(),
                     s.hood(),    s.parachute(), s.jetpack(),      s.plank(),  s.material(),    s.food(),
                     s.standard(), s.catapult_item(), s.gate_item(), s.helmet()};
  add_new(rules.processes, s.free_processes());
  add_new(rules.processes, s.not_free_processes());
  add_new<ProcessRule>(rules.processes, {s.recruit_unit(), s.raise_horse(), s.build_sword(), s.craft_gun(),
                                         s.make_bread(), s.craft_nuke()});
  return rules;
}

// A stock, the catalogue's weapons and tools in hand, and a horse.
Seating seating_of(VelmoraStory& s) {
  return {{s.plank(), s.rock(), s.wood(), s.bread(), s.wheat(), s.textile(), s.sword(), s.bow(), s.iron(), s.coal()},
          {s.halberd(), s.sword(), s.bow(), s.gun(), s.nuke(), s.catapult_item(), s.spyglass(), nullptr},
          s.human,
          s.horse(),
          nullptr};
}

TEST(RandomOrders, AUniverseOfTheCatalogueKeepsItsBookkeeping) {
  const std::int64_t first = env_or("VELMORA_RANDOM_FIRST_SEED", 1);
  const std::int64_t seeds = env_or("VELMORA_RANDOM_SEEDS", 2);
  const std::int64_t turns = env_or("VELMORA_RANDOM_TURNS", 400);
  for (std::int64_t seed = first; seed < first + seeds; ++seed) {
    seed_random(static_cast<std::uint64_t>(seed));
    auto* story = new_velmora_story();
    GameConfig config;
    config.story = story;
    config.n_nations = 3;
    config.n_player_nations = 1;
    config.n_planets = 8;
    add_idle_players(config);
    auto* game = new Game();
    {
      Silence quiet;
      game->generate_entry(config, new SilentProgress());
    }
    seat_nations(*game, *game->last_turn, seating_of(*story));
    std::string broken = drive_random_orders(*game, rules_of(*story), turns);
    EXPECT_EQ(broken, "") << "seed " << seed;
  }
}

}  // namespace
