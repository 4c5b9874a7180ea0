#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/silent_progress.h"
#include "game/building_orders.h"
#include "game/colony.h"
#include "game/ecology.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/items.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/unit.h"
#include "lib/random.h"
#include "velmora_story/velmora_story.h"

namespace {

// The default game: 55 planets, 8 computer nations and the player's, on the whole catalogue.
struct DefaultGame {
  VelmoraStory* story = new_velmora_story();
  Game* game = new Game();
  Nation* nation = nullptr;  // the player's
  Human* first = nullptr;

  DefaultGame() {
    seed_random(3);
    GameConfig config;
    config.story = story;
    config.n_nations = 8;
    config.n_player_nations = 1;
    game->generate_entry(config, new SilentProgress());
    game->last_turn = game->do_turn();
    nation = game->nations[1];
    first = cast<Human>(nation->units.front());
  }

  void run(int turns) {
    for (int i = 0; i < turns; ++i) game->last_turn = game->do_turn();
  }
  Colony* colony() const { return nation->colonies.empty() ? nullptr : nation->colonies.front(); }
  // Planks, stone and wood together.
  std::int64_t material() const {
    std::int64_t count = 0;
    for (ResourceRule* alternative : story->material()->alternatives) count += colony()->wares[alternative];
    return count;
  }
  // The nearest lot to the flag where the nation may place the rule, or none.
  Lot* site_for(BuildingRule* rule) const {
    Planet* planet = colony()->planet;
    const std::vector<Lot*>& lots = planet->lots;
    const std::size_t n = lots.size();
    std::size_t at = 0;
    while (lots[at] != colony()->center->lots.front()) ++at;
    for (std::size_t d = 1; d < n / 2; ++d)
      for (Lot* lot : {lots[(at + d) % n], lots[(at + n - d) % n]})
        if (rule->can_build_at(*game, planet, lot, nation)) return lot;
    return nullptr;
  }
  // Orders the rule at its site and answers the building once placed.
  Building* order(BuildingRule* rule) {
    Lot* lot = site_for(rule);
    if (lot == nullptr) return nullptr;
    nation->orders.push_back(new BuildOrder(rule, lot->planet, lot, nation));
    run(1);
    return lot->occupied_by;
  }
};

TEST(VelmoraGeneratedGame, TheFirstHumanPlantsItsFlagAndTheColonyBuildsUpgradesAndProduces) {
  DefaultGame g;
  ASSERT_EQ(g.game->planets.size(), 55u);
  ASSERT_EQ(g.game->nations.size(), 10u);
  Lot* flag_lot = g.first->walk_node->lot;
  ASSERT_NE(flag_lot, nullptr);
  g.nation->orders.push_back(new ApplyItemOrder(g.nation, g.first, flag_lot));
  g.run(30);
  ASSERT_NE(g.colony(), nullptr) << "the flag founds a colony";
  EXPECT_EQ(g.colony()->center->building_rule(), g.story->flag_building());
  EXPECT_EQ(flag_lot->occupied_by, g.colony()->center);
  // Enough to pay for everything below, on top of the opening stock.
  g.colony()->wares.add(RRC(g.story->wood(), 300));

  // A farm, a transformation building, a housing and the mines the planet's deposits allow.
  std::int64_t before = g.material();
  Building* camp = g.order(g.story->lumber_camp());
  ASSERT_NE(camp, nullptr);
  EXPECT_EQ(g.material(), before - 15) << "the colony pays the camp";
  Building* workshop = g.order(g.story->workshop());
  ASSERT_NE(workshop, nullptr);
  Building* housing = g.order(g.story->housing());
  ASSERT_NE(housing, nullptr);
  std::vector<Building*> mines;
  for (BuildingRule* rule : g.story->primary_buildings())
    if (dynamic_cast<MiningBuildingRule*>(rule) != nullptr)
      if (Building* mine = g.order(rule)) mines.push_back(mine);
  ASSERT_FALSE(mines.empty()) << "every starting planet has some deposit";
  for (Building* building : std::vector<Building*>{camp, workshop, housing})
    EXPECT_EQ(building->colony, g.colony()) << building->building_rule()->name;

  // A workshop takes 100 ticks plus 10 per unit of material; then it starts making planks.
  g.run(310);
  for (Building* building : std::vector<Building*>{camp, workshop, housing})
    EXPECT_EQ(building->action, nullptr) << building->building_rule()->name << " is still under construction";
  EXPECT_TRUE(workshop->active_processes.contains(g.story->craft_plank()));
  EXPECT_TRUE(camp->active_processes.contains(g.story->gather_wood()));
  for (Building* mine : mines) EXPECT_FALSE(mine->active_processes.empty()) << mine->building_rule()->name;

  // The workshop becomes a small wood workshop, paid by the colony.
  before = g.material();
  g.nation->orders.push_back(new UpgradeBuildingOrder(g.nation, workshop, g.story->wood_workshop0()));
  g.run(1);
  EXPECT_LT(g.material(), before) << "the colony pays the upgrade";
  g.run(700);
  EXPECT_EQ(workshop->building_rule(), g.story->wood_workshop0());

  // A tower becomes an observatory, and the flag a plaque that reaches farther.
  Building* tower = g.order(g.story->tower());
  ASSERT_NE(tower, nullptr);
  g.run(310);
  ASSERT_EQ(tower->action, nullptr);
  g.nation->orders.push_back(new UpgradeBuildingOrder(g.nation, tower, g.story->observatory()));
  g.nation->orders.push_back(new UpgradeBuildingOrder(g.nation, g.colony()->center, g.story->plaque()));
  g.run(700);
  EXPECT_EQ(tower->building_rule(), g.story->observatory());
  EXPECT_EQ(g.colony()->center->building_rule(), g.story->plaque());

  // It is ordered to make bows, and makes one from the colony's wood.
  g.colony()->wares.add(RRC(g.story->wood(), 50));
  g.nation->orders.push_back(new ProcessOrder(g.nation, workshop, g.story->build_bow(), true));
  g.run(1200);
  EXPECT_GT(g.colony()->wares[g.story->bow()], 0);
  EXPECT_GT(g.colony()->wares[g.story->plank()], 0) << "planks are made by themselves";
}

TEST(VelmoraGeneratedGame, MinesFitOnlyWhereTheirClimateLaysTheirDeposit) {
  DefaultGame g;
  VelmoraStory* s = g.story;
  struct Row {
    MiningBuildingRule* mine;
    PlanetThermalRangeRule* only_range;  // none: nowhere
  };
  std::vector<Row> rows = {{s->book_mine(), nullptr},
                           {s->geothermal_plant(), s->volcanic_range()},
                           {s->gold_mine(), s->tropical_range()},
                           {s->rock_mine(), s->chilly_range()}};
  for (const Row& row : rows) {
    std::int64_t sites = 0;
    for (Planet* planet : g.game->planets)
      for (Lot* lot : planet->lots) {
        if (!row.mine->can_build_at_basic(*g.game, planet, lot, nullptr)) continue;
        ++sites;
        EXPECT_EQ(planet->thermal_range(), row.only_range) << row.mine->name;
      }
    EXPECT_EQ(sites > 0, row.only_range != nullptr) << row.mine->name << " fits on " << sites << " lots";
  }
}

}  // namespace
