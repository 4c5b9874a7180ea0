// The per-building menu: the entries a building gets, and the order each entry gives when the
// pointer crosses it outward.
#include <gtest/gtest.h>

#include <functional>

#include "client/interactions/menu_world.h"
#include "game/colony.h"
#include "game/population.h"
#include "game/trading.h"
#include "game/workers.h"

namespace {

// Sets both links, the human's `inside` and the building's `occupants`, so that the building's
// menu counts the human as someone inside it.
Human* human_in(MenuWorld& w, Building* building) {
  auto* human = new Human();
  human->rule = &w.story.person;
  human->nation = w.aster;
  human->inside = building;
  building->occupants.push_back(human);
  return human;
}

// Crosses the entry and answers the orders the player's nation was given.
std::vector<Order*> cross(MenuWorld& w, MoreInteraction* menu, MenuItem* entry) {
  // Each point of the path is fed to `held_at` in order, as a move with the button held. The
  // orders list is returned as a copy taken once the last point has been handled.
  for (const Position& at : w.path_to(entry)) held_at(*menu, w.screen, at);
  return w.aster->orders;
}

template <class O>
O* only_order(const std::vector<Order*>& orders) {
  // `EXPECT_EQ` records a count other than 1 but lets the test go on. The return then gives
  // nullptr for a wrong count or for a single order of another class, so the caller's `ASSERT_NE`
  // stops that case on either.
  EXPECT_EQ(orders.size(), 1u);
  return orders.size() == 1 ? dynamic_cast<O*>(orders.front()) : nullptr;
}

// A case gets a fresh `MenuWorld` in the loop below: `setup` builds the world and returns the
// building the menu opens on, `entry` picks the item to cross, and `expect` checks the orders that
// crossing gave.
struct LeafCase {
  const char* name;
  std::function<Building*(MenuWorld&)> setup;
  std::function<MenuItem*(MenuWorld&, MoreInteraction*)> entry;
  std::function<void(MenuWorld&, Building*, const std::vector<Order*>&)> expect;
};

// Picks the leaf of class `Leaf` at index n, in the order `MenuWorld::leaves` lists them. An index
// past the end gives nullptr, which the loop reports through its `ASSERT_NE` on the entry.
template <class Leaf>
std::function<MenuItem*(MenuWorld&, MoreInteraction*)> nth(std::size_t n) {
  return [n](MenuWorld&, MoreInteraction* menu) -> MenuItem* {
    auto found = MenuWorld::leaves<Leaf>(menu->menu);
    return n < found.size() ? found[n] : nullptr;
  };
}

// The workshop stands on lot 10 and the market on lot 20, both of the player's nation, so a case
// can use one of them as its `setup` directly.
Building* workshop(MenuWorld& w) { return w.place(&w.story.workshop, w.lot(10), w.aster); }
Building* market(MenuWorld& w) { return w.place(&w.story.market, w.lot(20), w.aster); }

TEST(BuildingMenu, EachEntryGivesItsOrderWhenCrossedOutward) {
  // Static, so the case lambdas can name it without capturing anything. Its occupancy of 3 is what
  // the exit case fills with three humans.
  static BuildingRule mill("Mill");
  mill.occupancy = 3;
  const LeafCase cases[] = {
      {"destroy", workshop, nth<DirectDestroyMenuLeaf>(0),
       [](MenuWorld& w, Building* b, const std::vector<Order*>& orders) {
         auto* order = only_order<DestroyOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->building, b);
         EXPECT_EQ(order->planet, w.planet);
         EXPECT_EQ(order->nation, w.aster);
       }},
      {"affordable upgrade",
       [](MenuWorld& w) {
         Building* b = workshop(w);
         // A stock of 1 stone is what this case counts on to make the upgrade to hall affordable;
         // the next case, with no stone set, expects no order.
         w.colony->wares.set(&w.story.stone, 1);
         return b;
       },
       nth<DirectUpgradeMenuLeaf>(0),
       [](MenuWorld& w, Building* b, const std::vector<Order*>& orders) {
         auto* order = only_order<UpgradeBuildingOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->building, b);
         EXPECT_EQ(order->next_rule, &w.story.hall);
       }},
      {"upgrade not affordable when the menu opened", workshop, nth<DirectUpgradeMenuLeaf>(0),
       [](MenuWorld&, Building*, const std::vector<Order*>& orders) { EXPECT_TRUE(orders.empty()); }},
      {"upgrade under way, its costs held again",
       [](MenuWorld& w) {
         Building* b = workshop(w);
         w.colony->wares.set(&w.story.stone, 1);
         // The upgrade is ordered and a turn is run. The stone is then set back to 1, so the leaf
         // is inactive only because the upgrade is under way, not because stone is short.
         w.aster->orders.push_back(new UpgradeBuildingOrder(w.aster, b, &w.story.hall));
         w.turn();
         EXPECT_TRUE(b->upgrading_to(&w.story.hall));
         w.colony->wares.set(&w.story.stone, 1);
         return b;
       },
       [](MenuWorld&, MoreInteraction* menu) -> MenuItem* {
         // The inactive leaf is still returned, so crossing it is checked to give no order.
         auto* leaf = MenuWorld::leaves<DirectUpgradeMenuLeaf>(menu->menu).at(0);
         EXPECT_FALSE(leaf->active) << "shown inactive";
         return leaf;
       },
       [](MenuWorld&, Building*, const std::vector<Order*>& orders) { EXPECT_TRUE(orders.empty()); }},
      {"process not running starts", workshop,
       [](MenuWorld& w, MoreInteraction* menu) -> MenuItem* {
         // Found by its process, not by its place, since the ring's order does not matter to this
         // case.
         for (auto* leaf : MenuWorld::leaves<ProcessMenuLeaf>(menu->menu))
           if (leaf->process == &w.story.saw) return leaf;
         return nullptr;
       },
       [](MenuWorld& w, Building* b, const std::vector<Order*>& orders) {
         auto* order = only_order<ProcessOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->building, b);
         EXPECT_EQ(order->process, &w.story.saw);
         EXPECT_TRUE(order->turn_on);
       }},
      {"process running stops",
       [](MenuWorld& w) {
         Building* b = workshop(w);
         // With rest already running, the first process leaf is expected to be rest's, and
         // crossing it orders rest turned off.
         b->active_processes.set(&w.story.rest, new ActiveProcess(&w.story.rest));
         return b;
       },
       nth<ProcessMenuLeaf>(0),
       [](MenuWorld& w, Building*, const std::vector<Order*>& orders) {
         auto* order = only_order<ProcessOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->process, &w.story.rest);
         EXPECT_FALSE(order->turn_on);
       }},
      {"drop of a product in stock",
       [](MenuWorld& w) {
         Building* b = workshop(w);
         // A stock of 4 is set, yet the drop order carries a count of 1 of stone.
         w.colony->wares.set(&w.story.stone, 4);
         return b;
       },
       nth<DropMenuLeaf>(0),
       [](MenuWorld& w, Building* b, const std::vector<Order*>& orders) {
         auto* order = only_order<DropOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->building, b);
         EXPECT_EQ(order->rrc.rule, &w.story.stone);
         EXPECT_EQ(order->rrc.count, 1);
       }},
      {"drop of a product out of stock", workshop, nth<DropMenuLeaf>(0),
       [](MenuWorld&, Building*, const std::vector<Order*>& orders) { EXPECT_TRUE(orders.empty()); }},
      {"trade away a resource not offered yet",
       [](MenuWorld& w) {
         // Timber is in stock and not offered yet, so the first trade-away leaf activates it.
         w.colony->wares.set(&w.story.timber, 3);
         return market(w);
       },
       nth<TradeAwayMenuLeaf>(0),
       [](MenuWorld& w, Building* b, const std::vector<Order*>& orders) {
         auto* order = only_order<TradeAwayOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->building, b);
         EXPECT_EQ(order->resource, &w.story.timber);
         EXPECT_TRUE(order->activate);
       }},
      {"trade in a resource already wanted stops",
       [](MenuWorld& w) {
         // Fruit is already in `trading_in`, so crossing its trade-in leaf gives an order with
         // `activate` false.
         w.colony->trading_in.add(&w.story.fruit);
         return market(w);
       },
       [](MenuWorld& w, MoreInteraction* menu) -> MenuItem* {
         for (auto* leaf : MenuWorld::leaves<TradeInMenuLeaf>(menu->menu))
           if (leaf->rule == &w.story.fruit) return leaf;
         return nullptr;
       },
       [](MenuWorld& w, Building*, const std::vector<Order*>& orders) {
         auto* order = only_order<TradeInOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->resource, &w.story.fruit);
         EXPECT_FALSE(order->activate);
       }},
      {"recruit with a club, not yet given",
       [](MenuWorld& w) {
         // With only clubs in stock, the recruit leaves run bare-handed first, then club, so
         // `nth<RecruitMenuLeaf>(1)` is the club entry.
         w.colony->wares.set(&w.story.club, 2);
         return w.colony->center;
       },
       nth<RecruitMenuLeaf>(1),
       [](MenuWorld& w, Building*, const std::vector<Order*>& orders) {
         auto* order = only_order<RecruitOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->colony, w.colony);
         ASSERT_NE(order->equipment[w.story.slot_carry], nullptr);
         EXPECT_EQ(order->equipment[w.story.slot_carry]->rule, &w.story.club);
         EXPECT_TRUE(order->activate);
       }},
      {"recruit bare-handed, already given, is taken back",
       [](MenuWorld& w) {
         // An empty `ResourcesSet` in `recruit_equips` marks bare-handed recruiting as already
         // given, so leaf 0 takes it back: its order has empty equipment and `activate` false.
         w.colony->recruit_equips.push_back(ResourcesSet());
         return w.colony->center;
       },
       nth<RecruitMenuLeaf>(0),
       [](MenuWorld&, Building*, const std::vector<Order*>& orders) {
         auto* order = only_order<RecruitOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_TRUE(order->equipment.empty());
         EXPECT_FALSE(order->activate);
       }},
      {"exit sends the last worker out",
       [](MenuWorld& w) {
         Building* b = w.place(&mill, w.lot(30), w.aster);
         // Three humans fill the mill's occupancy of 3. The order is expected to name only the
         // last of the occupants.
         for (int i = 0; i < 3; ++i) human_in(w, b);
         return b;
       },
       nth<ExitBuildingMenuLeaf>(0),
       [](MenuWorld&, Building* b, const std::vector<Order*>& orders) {
         auto* order = only_order<ExitBuildingOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->building, b);
         EXPECT_EQ(order->humans, std::vector<Human*>{b->occupants.back()});
       }},
      {"exit with nobody inside", [](MenuWorld& w) { return w.place(&mill, w.lot(30), w.aster); },
       nth<ExitBuildingMenuLeaf>(0),
       [](MenuWorld&, Building*, const std::vector<Order*>& orders) { EXPECT_TRUE(orders.empty()); }},
      {"housing unit sends its tenant out",
       [](MenuWorld& w) {
         auto* housing = static_cast<Housing*>(w.place(&w.story.housing_rule, w.lot(40), w.aster));
         auto* unit = new HousingUnit(housing);
         housing->units.push_back(unit);
         // The tenant is linked only through the unit and `inside`, not through `occupants`. The
         // order still names exactly that tenant.
         unit->tenant = new Human();
         unit->tenant->inside = housing;
         return housing;
       },
       nth<HousingUnitMenuLeaf>(0),
       [](MenuWorld&, Building* b, const std::vector<Order*>& orders) {
         auto* order = only_order<ExitBuildingOrder>(orders);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->humans, std::vector<Human*>{static_cast<Housing*>(b)->units.front()->tenant});
       }},
  };
  for (const LeafCase& c : cases) {
    // Counts the test's recorded results before the case, so that a change after it can be blamed
    // on this case by name.
    int failures_before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    // A fresh world for each case, so no stock, order or screen state carries over from one case
    // to the next.
    MenuWorld w;
    Building* building = c.setup(w);
    MoreInteraction* menu = w.open_on(building);
    // `ASSERT` returns from the whole test, so a failure here skips every case after this one.
    ASSERT_EQ(menu->target(), building) << c.name;
    MenuItem* entry = c.entry(w, menu);
    ASSERT_NE(entry, nullptr) << c.name;
    // Only output printed during the crossing is captured and compared.
    testing::internal::CaptureStdout();
    std::vector<Order*> orders = cross(w, menu, entry);
    std::string out = testing::internal::GetCapturedStdout();
    c.expect(w, building, orders);
    // Every case, with or without an order, expects the crossing to clear the screen exactly once
    // and leave no current interaction.
    EXPECT_EQ(w.screen.cleared, 1) << c.name;
    EXPECT_EQ(w.screen.current, nullptr) << c.name;
    // Only a housing-unit entry that gave an order is expected to print its line; every other case
    // must print nothing.
    bool housing_exit = !orders.empty() && dynamic_cast<HousingUnitMenuLeaf*>(entry) != nullptr;
    EXPECT_EQ(out, housing_exit ? "ExitBuildingOrder housing\n" : "") << c.name;
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != failures_before)
      ADD_FAILURE() << "in case: " << c.name;
  }
}

TEST(BuildingMenu, ProcessAndDropRingsLeaveOutMakingHumans) {
  MenuWorld w;
  static BuildingRule barracks("Barracks");
  // Recruit is listed among the barracks' processes but is expected to be left out of the ring.
  // The drops expected are stone, ore and oil, in that order.
  barracks.processes = {&w.story.recruit, &w.story.saw, &w.story.dig};
  MoreInteraction* menu = w.open_on(w.place(&barracks, w.lot(10), w.aster));
  ASSERT_EQ(menu->menu->items.size(), 3u);  // processes, drops, destroy
  auto* processes = dynamic_cast<ProcessMenu*>(menu->menu->items[0]);
  auto* drops = dynamic_cast<DropMenu*>(menu->menu->items[1]);
  ASSERT_NE(processes, nullptr);
  ASSERT_NE(drops, nullptr);
  std::vector<ProcessRule*> listed;
  for (auto* leaf : MenuWorld::leaves<ProcessMenuLeaf>(processes)) listed.push_back(leaf->process);
  EXPECT_EQ(listed, (std::vector<ProcessRule*>{&w.story.saw, &w.story.dig}));
  std::vector<ResourceRule*> dropped;
  for (auto* leaf : MenuWorld::leaves<DropMenuLeaf>(drops)) dropped.push_back(leaf->rule);
  EXPECT_EQ(dropped, (std::vector<ResourceRule*>{&w.story.stone, &w.story.ore, &w.story.oil}));

  // A building without processes has neither ring; one whose processes make nothing has both.
  MoreInteraction* hut_menu = w.open_on(w.place(&w.story.hut, w.lot(20), w.aster));
  EXPECT_EQ(hut_menu->menu->items.size(), 1u);
  // A building whose only process is recruit still gets both rings, each empty, which tells "no
  // processes" apart from "processes that make nothing".
  static BuildingRule idle("Idle");
  idle.processes = {&w.story.recruit};
  MoreInteraction* idle_menu = w.open_on(w.place(&idle, w.lot(25), w.aster));
  ASSERT_EQ(idle_menu->menu->items.size(), 3u);
  EXPECT_TRUE(idle_menu->menu->items[0]->as_menu()->items.empty());
  EXPECT_TRUE(idle_menu->menu->items[1]->as_menu()->items.empty());
}

TEST(BuildingMenu, TradeRingsListTheStockAndWhatTheColonyUses) {
  MenuWorld w;
  // Grain at 0 and the generic material at 2 check that a zero count is listed and that the
  // material is shown through its alternatives.
  w.colony->wares.set(&w.story.grain, 0);
  w.colony->wares.set(w.story.material(), 2);
  // The workshop is placed so that timber and stone appear in the trade-in ring as resources the
  // colony uses.
  w.place(&w.story.workshop, w.lot(10), w.aster);  // saw takes timber, forge stone
  MoreInteraction* menu = w.open_on(market(w));
  std::vector<ResourceRule*> away, in;
  for (auto* leaf : MenuWorld::leaves<TradeAwayMenuLeaf>(menu->menu)) away.push_back(leaf->rule);
  for (auto* leaf : MenuWorld::leaves<TradeInMenuLeaf>(menu->menu)) in.push_back(leaf->rule);
  // The generic material stands for its alternatives; a count of 0 is listed.
  EXPECT_EQ(away, (std::vector<ResourceRule*>{&w.story.grain, &w.story.timber, &w.story.stone}));
  EXPECT_EQ(in, (std::vector<ResourceRule*>{&w.story.timber, &w.story.stone, &w.story.fruit}));
}

TEST(BuildingMenu, RecruitEntriesPairEveryCarriedWithEveryWornItem) {
  MenuWorld w;
  w.colony->wares.set(&w.story.club, 1);
  w.colony->wares.set(&w.story.helmet_rule, 1);
  // Timber is in stock but no equipment, and the bow has none left; neither is expected to show up
  // in any entry.
  w.colony->wares.set(&w.story.timber, 9);  // not equipment
  w.colony->wares.set(&w.story.bow, 0);     // none left
  MoreInteraction* menu = w.open_on(w.colony->center);
  std::vector<std::pair<ResourceRule*, ResourceRule*>> sets;
  for (auto* leaf : MenuWorld::leaves<RecruitMenuLeaf>(menu->menu)) {
    // An empty slot gives nullptr, read here as "nothing carried" or "nothing worn".
    RRC* carry = leaf->equipment[w.story.slot_carry];
    RRC* wear = leaf->equipment[w.story.slot_wear];
    sets.emplace_back(carry ? carry->rule : nullptr, wear ? wear->rule : nullptr);
  }
  ResourceRule* club = &w.story.club;
  ResourceRule* helmet = &w.story.helmet_rule;
  // Carried items form the outer loop and worn items the inner one, with "none" first in each:
  // bare, helmet, club, club with helmet.
  EXPECT_EQ(sets, (std::vector<std::pair<ResourceRule*, ResourceRule*>>{
                      {nullptr, nullptr}, {nullptr, helmet}, {club, nullptr}, {club, helmet}}));
}

TEST(BuildingMenu, TheMenuKeepsItsBuildingWhereverThePointerGoes) {
  MenuWorld w;
  Building* own = workshop(w);
  Building* other_own = w.place(&w.story.workshop, w.lot(30), w.aster);
  Building* foreign = w.place(&w.story.workshop, w.lot(45), w.borea);
  MoreInteraction* menu = w.open_on(own);

  // With its process ring open, over the other buildings' lots and pictures, and over bare ground
  // and the planet: the menu stays the pressed building's, its ring open.
  auto path = w.path_to(MenuWorld::leaves<ProcessMenuLeaf>(menu->menu)[2]);
  // Moving to the first point of the path opens the process ring; `ASSERT_NE` confirms that the
  // selected menu left the top level.
  held_at(*menu, w.screen, path[0]);
  Menu* processes = menu->selected_menu;
  ASSERT_NE(processes, menu->menu);
  // The points cover, in turn, the other own building, a point 170 from the planet's centre at its
  // lot's angle, the foreign building, the same distance at lot 50, and the planet's centre.
  for (const Position& at : {other_own->position(), around(w.planet, other_own->lots.front()->angle, 170),
                             foreign->position(), around(w.planet, w.lot(50)->angle, 170), w.planet->position}) {
    held_at(*menu, w.screen, at);
    EXPECT_EQ(menu->target(), own);
  }
  // Crossing its destroy entry pulls down the pressed building, and no other.
  for (const Position& at : w.path_to(MenuWorld::leaves<DirectDestroyMenuLeaf>(menu->menu)[0]))
    held_at(*menu, w.screen, at);
  // Exactly one destroy order is expected, naming the pressed building; the orders are cleared
  // before the next part.
  ASSERT_EQ(w.aster->orders.size(), 1u);
  auto* order = dynamic_cast<DestroyOrder*>(w.aster->orders[0]);
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->building, own);
  w.aster->orders.clear();

  // Opened from the planet's menu: another nation's building is not taken; the first of the
  // player's own the pointer comes over is, and kept.
  auto* from_planet = new MoreInteraction(w.planet);
  w.screen.current = from_planet;
  held_at(*from_planet, w.screen, foreign->position());
  EXPECT_EQ(from_planet->target(), nullptr);
  EXPECT_TRUE(from_planet->menu->items.empty());
  held_at(*from_planet, w.screen, other_own->position());
  EXPECT_EQ(from_planet->target(), other_own);
  held_at(*from_planet, w.screen, own->position());
  EXPECT_EQ(from_planet->target(), other_own);

  // Releasing without crossing an entry gives nothing and ends the menu.
  MoreInteraction* again = w.open_on(own);
  // A release of button 1, given at a point 170 from the planet's centre along the pressed
  // building's lot angle, where no entry is expected to be crossed.
  PointerButtonEvent up(0, 0, 1, false);
  again->accept_event(&up, around(w.planet, own->lots.front()->angle, 170), w.screen);
  EXPECT_TRUE(w.aster->orders.empty());
  EXPECT_EQ(w.screen.current, nullptr);
}

}  // namespace
