// The planet menu: the rings it offers for a planet and a colony, the popups while hovering, and
// what its entries start: the placement of a building, the per-building menu, an army.
#include <gtest/gtest.h>

#include "client/interactions/build_interaction.h"
#include "client/interactions/menu_world.h"
#include "client/interactions/planet_menu.h"
#include "game/army.h"
#include "game/building_orders.h"
#include "game/ecology.h"

namespace {
constexpr double pi = std::numbers::pi;

// Woods on a temperate planet.
struct PlanetMenuWorld : MenuWorld {
  PlanetMenuInteraction* open() {
    auto* menu = new PlanetMenuInteraction(planet);
    menu->init(game);
    auto [x, y] = screen.pixel_of(planet->position);
    menu->pressed_at(x, y, screen.camera());
    screen.current = menu;
    return menu;
  }
  // The pointer held at a distance from the centre over entry i of a ring anchored at π.
  bool at(PlanetMenuInteraction* menu, std::size_t i, double distance) {
    return held_at(*menu, screen, around(planet, sector_middle(i, pi), distance));
  }
};

TEST(PlanetMenu, TopRingHoldsTheBuildRingsThenTheRecruitRingsOfTheLocalColonyHere) {
  PlanetMenuWorld w;
  w.colony->population = 3;
  PlanetMenuInteraction* menu = w.open();
  ASSERT_EQ(menu->menu->items.size(), 7u);
  EXPECT_NE(dynamic_cast<GeneralBuildMenu*>(menu->menu->items[0]), nullptr);
  EXPECT_NE(dynamic_cast<PrimaryBuildMenu*>(menu->menu->items[1]), nullptr);
  EXPECT_NE(dynamic_cast<SecondaryBuildMenu*>(menu->menu->items[2]), nullptr);
  EXPECT_NE(dynamic_cast<MoreMenuLeaf*>(menu->menu->items[3]), nullptr);
  for (std::size_t i = 4; i < 7; ++i) {
    Menu* army = menu->menu->items[i]->as_menu();
    ASSERT_NE(army, nullptr);
    std::vector<std::int64_t> counts;
    for (MenuItem* item : army->items) counts.push_back(static_cast<RecruitArmyMenuLeaf*>(item)->count);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(army->min_radius, 160);
    EXPECT_EQ(army->max_radius, 240);
  }
  w.colony->population = 12;
  EXPECT_EQ(w.open()->menu->items[4]->as_menu()->items.size(), 8u);

  // Another nation's colony on the planet brings no recruit rings.
  w.game.local_nation = w.borea;
  EXPECT_EQ(w.open()->menu->items.size(), 4u);
}

TEST(PlanetMenu, ExtractionRingKeepsOnlyWhatSuitsThePlanet) {
  PlanetMenuWorld w;
  auto listed = [&] {
    std::vector<BuildingRule*> rules;
    for (MenuItem* item : w.open()->menu->items[1]->as_menu()->items)
      rules.push_back(static_cast<BuildMenuLeaf*>(item)->building_rule);
    return rules;
  };
  // Woods only: the field (meadow, oasis) and the farms of other lands are left out; the ore mine
  // stays, ore lying under the temperate climate.
  EXPECT_EQ(listed(), (std::vector<BuildingRule*>{&w.story.hut, &w.story.workshop, &w.story.wall, &w.story.ore_mine,
                                                  &w.story.tower}));
  w.planet->biomes.push_back(new Biome(&w.story.oasis));
  w.planet->thermal_range_cache = &w.story.fertile;  // only ore underground as well
  w.story.ore_mine.resource = &w.story.oil;
  EXPECT_EQ(listed(), (std::vector<BuildingRule*>{&w.story.hut, &w.story.workshop, &w.story.wall, &w.story.field,
                                                  &w.story.tower}));
  w.story.ore_mine.resource = &w.story.ore;
}

TEST(PlanetMenu, HoveringShowsPopupsAndCrossingActsOnlyBeyondTheRing) {
  PlanetMenuWorld w;
  PlanetMenuInteraction* menu = w.open();

  // Within 60 units of the centre nothing happens, the popup included.
  w.at(menu, 0, 40);
  EXPECT_EQ(w.screen.popups_shown, 0);
  // Over the civic entry: its ring opens and its popup shows.
  w.at(menu, 0, 100);
  ASSERT_NE(w.screen.popup, nullptr);
  EXPECT_EQ(w.screen.popup->title, "Civic Buildings");
  EXPECT_EQ(menu->selected_menu, menu->menu->items[0]);
  // Over the per-building entry in the top ring's outer half (on the way out to the civic ring's
  // leaves) the civic ring stays open; inside the ring's middle, the top ring is open again, and
  // the entry's popup shows.
  w.at(menu, 3, 120);
  EXPECT_EQ(menu->selected_menu, menu->menu->items[0]);
  EXPECT_EQ(w.screen.popup->title, "Civic Buildings");
  w.at(menu, 3, 105);
  EXPECT_EQ(menu->selected_menu, menu->menu);
  EXPECT_EQ(w.screen.popup->title, "Per building options");
  // In no sector (the top ring has seven entries): the popup is hidden.
  w.at(menu, 8, 120);
  EXPECT_EQ(w.screen.popup, nullptr);
  // A release closes the menu and gives nothing.
  PointerButtonEvent up(0, 0, 1, false);
  menu->accept_event(&up, around(w.planet, sector_middle(3, pi), 120), w.screen);
  EXPECT_EQ(w.screen.current, nullptr);
  EXPECT_EQ(w.screen.cleared, 1);
  EXPECT_TRUE(w.aster->orders.empty());
}

TEST(PlanetMenu, EntriesStartPlacementThePerBuildingMenuAndArmies) {
  {
    PlanetMenuWorld w;
    PlanetMenuInteraction* menu = w.open();
    w.at(menu, 0, 100);  // civic ring
    w.at(menu, 1, 200);  // over the workshop
    ASSERT_NE(w.screen.popup, nullptr);
    EXPECT_EQ(w.screen.popup->rule, &w.story.workshop);
    EXPECT_EQ(w.screen.current, menu);
    w.at(menu, 1, 250);  // out across it
    auto* placing = dynamic_cast<BuildInteraction*>(w.screen.current);
    ASSERT_NE(placing, nullptr);
    EXPECT_EQ(placing->building, &w.story.workshop);
    EXPECT_EQ(placing->planet, w.planet);
    EXPECT_EQ(w.screen.cleared, 1);
  }
  {
    PlanetMenuWorld w;
    PlanetMenuInteraction* menu = w.open();
    w.at(menu, 3, 170);
    auto* more = dynamic_cast<MoreInteraction*>(w.screen.current);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->target(), nullptr);
  }
  {
    PlanetMenuWorld w;
    w.colony->population = 5;
    PlanetMenuInteraction* menu = w.open();
    w.at(menu, 5, 100);  // ranged army ring
    w.at(menu, 2, 200);  // three soldiers
    w.at(menu, 2, 260);
    ASSERT_EQ(w.aster->orders.size(), 1u);
    auto* order = dynamic_cast<RecruitArmyOrder*>(w.aster->orders.front());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->colony, w.colony);
    EXPECT_EQ(order->count, 3);
    EXPECT_EQ(*order->equip_type, *ArmyEquipmentType::ranged_weapons());
    EXPECT_TRUE(order->urgent);
    EXPECT_FALSE(order->mounts);
    EXPECT_EQ(w.screen.current, nullptr);
  }
}

TEST(BuildPlacement, FollowsThePointerAlongTheRingAndPlacesOnlyWhereItFits) {
  PlanetMenuWorld w;
  auto* placing = new BuildInteraction(w.planet, &w.story.workshop);  // three lots wide
  w.screen.current = placing;
  // Over the last lot the building wraps onto lots 0 and 1, and lot 0 holds the colony centre.
  held_at(*placing, w.screen, w.lot(57)->position());
  EXPECT_EQ(placing->target_lots, (std::vector<Lot*>{w.lot(57), w.lot(0), w.lot(1)}));
  EXPECT_TRUE(placing->target_blocked);
  // Released there: nothing is ordered and the gesture ends.
  PointerButtonEvent up(0, 0, 1, false);
  placing->accept_event(&up, w.lot(57)->position(), w.screen);
  EXPECT_TRUE(w.aster->orders.empty());
  EXPECT_EQ(w.screen.current, nullptr);

  auto* again = new BuildInteraction(w.planet, &w.story.workshop);
  w.colony->wares.set(&w.story.timber, 7);
  w.colony->wares.set(&w.story.stone, 3);
  held_at(*again, w.screen, w.lot(57)->position());
  held_at(*again, w.screen, w.lot(20)->position());
  EXPECT_FALSE(again->target_blocked);
  again->accept_event(&up, w.lot(20)->position(), w.screen);
  ASSERT_EQ(w.aster->orders.size(), 1u);
  auto* order = dynamic_cast<BuildOrder*>(w.aster->orders.front());
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->rule, &w.story.workshop);
  EXPECT_EQ(order->planet, w.planet);
  EXPECT_EQ(order->lot, w.lot(20));
  EXPECT_EQ(order->nation, w.aster);
}
}  // namespace
