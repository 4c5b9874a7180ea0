/*
 * Tests what each nation sees and remembers, and how watch towers spot units. Nations gain and
 * lose eyes at lots with a height and a distance band. Losing sight leaves a memory of lots and
 * planets: a planet's record is a copy of its air at that moment. Finished watch towers watch the
 * lots a high near eye on their first lot sees. Foreign units crossing into or out of that area
 * raise one alert each way, each alert right after the move that crossed. The fixture's helpers
 * each run game turns, and `walk` gathers every event until the unit is idle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/fog_of_war.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/transport.h"
#include "game/unit.h"
#include "game/unit_orders.h"
#include "game/watch_towers.h"

namespace {

// A human that dies on stepping onto one lot, as a fall or a suffocation would kill it.
class DoomedHuman : public Human {
 public:
  // Takes the normal step first, so the unit stands on the fatal lot when it dies.
  void step(GameTurn& turn, MoveNode* node) override {
    Human::step(turn, node);
    if (node->lot == fatal) die(turn);
  }
  Lot* fatal = nullptr;
};

struct Alert {
  Building* tower;
  bool activate;
  // Lets `EXPECT_EQ` compare whole vectors of alerts, and `PrintTo` lets gtest print them when
  // they differ.
  bool operator==(const Alert& other) const { return tower == other.tower && activate == other.activate; }
};

void PrintTo(const Alert& alert, std::ostream* out) {
  *out << alert.tower->building_rule()->name << "@" << alert.tower << (alert.activate ? " spots" : " lets go");
}

// Keeps the alerts in event order, which the tests compare with the expected sequence of spots and
// releases.
std::vector<Alert> alerts_in(const std::vector<GameEvent*>& events) {
  std::vector<Alert> alerts;
  for (GameEvent* event : events)
    if (auto* alert = dynamic_cast<WatchTowerAlertEvent*>(event)) alerts.push_back({alert->building, alert->activate});
  return alerts;
}

// Planet A (23 lots, lot 0 facing +x) with its walk ring, and a small planet B beyond A's near
// band but within its far band, seen from A's lot 0.
struct FogOfWarTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* a = new Planet(Position(0, 0), 60);
  Planet* b = new Planet(Position(450, 0), 30);
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");
  EntityRule human{"Human"};

  FogOfWarTest() {
    set_up_world(game, &story, {a, b}, {aster, borea});
    // The air densities are set after `set_up_world` and are the values that the planet memories
    // are checked against.
    a->atmo_density = 400;
    b->atmo_density = 600;
  }

  Lot* lot(std::int64_t i) {
    const std::int64_t n = static_cast<std::int64_t>(a->lots.size());
    // Wraps any index onto the ring, negatives included. With 23 lots, `lot(-3)` gives (-3 % 23 +
    // 23) % 23 = 20, and `lot(25)` gives lot 2.
    return a->lots[static_cast<std::size_t>(((i % n) + n) % n)];
  }
  MoveNode* node_on(std::int64_t i) {
    const auto& nodes = lot(i)->walk_nodes;
    // The middle node of the lot, so a unit placed there stands well inside it.
    return nodes[nodes.size() / 2];
  }
  Building* raise_tower(std::int64_t i, Nation* nation) {
    Building* tower = story.bell_tower.build(*game.do_turn(), lot(i), nation);
    while (tower->action != nullptr) game.do_turn();
    return tower;
  }
  // `Kind` lets a test spawn a subclass such as `DoomedHuman`; the unit is announced in a turn of
  // its own.
  template <class Kind = Human>
  Kind* spawn(std::int64_t i, Nation* nation) {
    auto* unit = new Kind();
    unit->rule = &human;
    unit->nation = nation;
    unit->walk_on(node_on(i));
    game.do_turn()->add_event(new NewUnitEvent(unit));
    return unit;
  }
  // Orders the unit to walk to each lot in turn; returns every event until it is idle again.
  std::vector<GameEvent*> walk(Unit* unit, std::vector<std::int64_t> lots) {
    // The first move goes into the nation's orders and the rest into its queued orders, to run one
    // after another.
    unit->nation->orders.push_back(new MoveOrder(unit->nation, unit, node_on(lots[0])));
    for (std::size_t i = 1; i < lots.size(); ++i)
      unit->nation->queued_orders.push_back(new MoveOrder(unit->nation, unit, node_on(lots[i])));
    std::vector<GameEvent*> events;
    for (int i = 0; i < 3000; ++i) {
      GameTurn* turn = game.do_turn();
      events.insert(events.end(), turn->events.begin(), turn->events.end());
      // The first turn is never taken as idle, since the order has not yet become an action then.
      if (i > 0 && unit->action == nullptr) break;
    }
    return events;
  }
  // The half-width of a tower's area, which lies symmetric around its lot.
  std::int64_t reach_of(Building* tower) {
    const std::int64_t n = static_cast<std::int64_t>(a->lots.size());
    // For an area of 7 lots, k = 3. Offsets -3 through 3 around the tower's lot must all be
    // watched, and 4 × 3 + 2 = 14 must stay below the 23 lots.
    const std::int64_t k = (static_cast<std::int64_t>(tower->watched_lots.size()) - 1) / 2;
    const std::int64_t at =
        static_cast<std::int64_t>(std::find(a->lots.begin(), a->lots.end(), tower->lots[0]) - a->lots.begin());
    for (std::int64_t d = -k; d <= k; ++d) EXPECT_TRUE(tower->watched_lots.contains(lot(at + d))) << "offset " << d;
    EXPECT_EQ(static_cast<std::int64_t>(tower->watched_lots.size()), 2 * k + 1);
    EXPECT_LT(4 * k + 2, n) << "the planet holds two areas side by side";
    return k;
  }
};

bool has_lot_on(const std::vector<Lot*>& lots, const Planet* planet) {
  // True when any of the lots belongs to the given planet.
  return std::any_of(lots.begin(), lots.end(), [&](Lot* l) { return l->planet == planet; });
}

TEST_F(FogOfWarTest, ANewEyeRemembersThePlanetsJustBeyondItsReach) {
  Lot* viewer = lot(0);
  // Planet B lies in lot 0's far band but not its near one. That is exactly the band beyond a near
  // eye.
  ASSERT_TRUE(has_lot_on(viewer->seen(Height::low(), Distance::far()), b));
  ASSERT_FALSE(has_lot_on(viewer->seen(Height::low(), Distance::near()), b));

  aster->add_eyes_at(viewer, Height::low(), Distance::near());
  ASSERT_NE(aster->memory_of(b), nullptr);
  EXPECT_EQ(aster->memory_of(b)->atmo_density, 600);
  EXPECT_EQ(aster->memory_of(a), nullptr) << "the new eye sees its own planet";
  EXPECT_TRUE(aster->memory_of_lots.empty());

  // Recorded again while still unseen: the record takes the air of the moment, in its place.
  b->atmo_density = 650;
  // Lot 1 still has B only in its far band, so the new eye writes the record a second time.
  ASSERT_TRUE(has_lot_on(lot(1)->seen(Height::low(), Distance::far()), b));
  aster->add_eyes_at(lot(1), Height::low(), Distance::near());
  EXPECT_EQ(aster->memory_of(b)->atmo_density, 650);
  EXPECT_EQ(aster->memory_of_planets.size(), 1u);

  // The farthest band has nothing beyond it; a planet in sight is not recorded.
  borea->add_eyes_at(viewer, Height::low(), Distance::extra_far());
  borea->add_eyes_at(viewer, Height::low(), Distance::near());
  EXPECT_TRUE(borea->memory_of_planets.empty());
}

TEST_F(FogOfWarTest, RemovingAnEyeRemembersWhatWentDark) {
  Lot* viewer = lot(0);
  aster->add_eyes_at(viewer, Height::low(), Distance::near());
  aster->add_eyes_at(viewer, Height::high(), Distance::near());
  aster->add_eyes_at(lot(11), Height::low(), Distance::near());

  // The high eye still covers every lot the low one saw.
  aster->remove_eyes_at(viewer, Height::low(), Distance::near());
  EXPECT_TRUE(aster->memory_of_lots.empty());
  EXPECT_EQ(aster->memory_of(a), nullptr);

  // The eye on lot 11 keeps the planet in sight: only the lots are remembered.
  aster->remove_eyes_at(viewer, Height::high(), Distance::near());
  EXPECT_EQ(aster->memory_of(a), nullptr);
  for (Lot* seen : viewer->seen(Height::high(), Distance::near())) {
    // Once both eyes on lot 0 are gone, a lot is remembered exactly when the eye on lot 11 does
    // not see it low.
    EXPECT_EQ(aster->remembers(seen), !aster->sees(seen, Height::low()));
  }
  EXPECT_TRUE(aster->remembers(viewer));
  EXPECT_FALSE(aster->remembers(lot(11)));

  // The last eye on the planet goes: its air of that moment is remembered.
  a->atmo_density = 321;
  aster->remove_eyes_at(lot(11), Height::low(), Distance::near());
  ASSERT_NE(aster->memory_of(a), nullptr);
  EXPECT_EQ(aster->memory_of(a)->atmo_density, 321);
  EXPECT_TRUE(aster->remembers(lot(11)));
  a->atmo_density = 100;
  EXPECT_EQ(aster->memory_of(a)->atmo_density, 321) << "a snapshot";
}

TEST_F(FogOfWarTest, AWalkingUnitLeavesItsFormerLotsRemembered) {
  Unit* unit = spawn(8, borea);
  walk(unit, {15});
  // Once the unit has moved from lot 8 to lot 15, Borea no longer sees lot 8, but the lot is still
  // in its memory.
  EXPECT_FALSE(borea->sees(lot(8), Height::low()));
  EXPECT_TRUE(borea->remembers(lot(8)));
  EXPECT_TRUE(borea->sees(lot(15), Height::low()));
}

TEST_F(FogOfWarTest, AnInstalledTowerWatchesWhatAHighEyeOnItsFirstLotSees) {
  Building* tower = story.bell_tower.build(*game.do_turn(), lot(0), aster);
  EXPECT_TRUE(tower->watched_lots.empty()) << "not while under scaffolding";
  while (tower->action != nullptr) game.do_turn();
  const std::vector<Lot*>& seen = lot(0)->seen(Height::high(), Distance::near());
  // The watched area must match what a high near eye on lot 0 sees, in the same order.
  EXPECT_EQ(tower->watched_lots.to_vector(), seen);
  // Each lot in the area lists this tower as its only watcher.
  for (Lot* watched : seen) EXPECT_EQ(watched->watched_by.to_vector(), std::vector<Building*>{tower});
  reach_of(tower);

  // Other kinds watch nothing.
  Building* hut = story.hut.build(*game.do_turn(), lot(11), aster);
  while (hut->action != nullptr) game.do_turn();
  EXPECT_TRUE(hut->watched_lots.empty());
  EXPECT_TRUE(lot(11)->watched_by.empty());
}

TEST_F(FogOfWarTest, AnUpgradeWatchesWithTheNewKind) {
  Building* building = story.tower.build(*game.do_turn(), lot(0), aster);
  while (building->action != nullptr) game.do_turn();
  // The plain tower kind watches nothing, so lot 0 has no watcher before the upgrade.
  EXPECT_TRUE(lot(0)->watched_by.empty());
  UpgradeBuildingAction(0, 0, &story.bell_tower).apply(*game.do_turn(), *building);
  EXPECT_EQ(building->watched_lots.to_vector(), lot(0)->seen(Height::high(), Distance::near()));
  EXPECT_TRUE(lot(1)->watched_by.contains(building));
  // Should a tower ever become another kind, it watches nothing any more.
  UpgradeBuildingAction(0, 0, &story.hut).apply(*game.do_turn(), *building);
  EXPECT_TRUE(building->watched_lots.empty());
  EXPECT_TRUE(lot(1)->watched_by.empty());
}

// Walking in from lot 8 to the tower's lot, then out to lot 15 on the far side.
TEST_F(FogOfWarTest, OnlyForeignUnitsRaiseOneAlertEnteringAndOneLeaving) {
  struct Case {
    std::string name;
    Nation* tower_nation;
    Nation* unit_nation;
    bool alerts;
  };
  // A tower without a nation still treats a Borea unit as foreign.
  const std::vector<Case> cases = {
      {"foreign unit", aster, borea, true},
      {"own unit", aster, aster, false},
      {"tower without a nation", nullptr, borea, true},
  };
  for (const Case& c : cases) {
    // Each case raises a new tower on lot 0. The previous case's tower and unit are removed at the
    // end of the loop, so no earlier tower or unit is left.
    Building* tower = raise_tower(0, c.tower_nation);
    Unit* unit = spawn(8, c.unit_nation);
    std::vector<GameEvent*> events = walk(unit, {0, 15});
    ASSERT_EQ(unit->walk_node, node_on(15)) << c.name;
    std::vector<Alert> expected;
    if (c.alerts) expected = {{tower, true}, {tower, false}};
    EXPECT_EQ(alerts_in(events), expected) << c.name;
    // Each alert follows the step that crossed the area's edge.
    for (std::size_t i = 0; i < events.size(); ++i) {
      auto* alert = dynamic_cast<WatchTowerAlertEvent*>(events[i]);
      if (alert == nullptr) continue;
      // The event just before each alert must be a move. Its target lot lies inside the area on a
      // spot and outside it on a release.
      auto* move = i > 0 ? dynamic_cast<MoveEvent*>(events[i - 1]) : nullptr;
      ASSERT_NE(move, nullptr) << c.name;
      EXPECT_EQ(tower->watched_lots.contains(move->to->lot), alert->activate) << c.name;
      EXPECT_EQ(tower->watched_lots.contains(move->from->lot), !alert->activate) << c.name;
    }
    EXPECT_TRUE(tower->spotted.empty()) << c.name;
    EXPECT_TRUE(unit->watched_by.empty()) << c.name;
    tower->destroy(*game.do_turn());
    unit->die(*game.do_turn());
  }
}

TEST_F(FogOfWarTest, ASingleStepIntoOneAreaAndOutOfAnotherSpotsFirstThenLets) {
  Building* west = raise_tower(0, aster);
  const std::int64_t k = reach_of(west);
  // The east tower at 2k + 1 watches lots k + 1 to 3k + 1, right next to the west tower's lots -k
  // to k. Lot k + 1 is the first lot of the east area.
  Building* east = raise_tower(2 * k + 1, aster);
  ASSERT_TRUE(east->watched_lots.contains(lot(k + 1)));
  ASSERT_FALSE(east->watched_lots.contains(lot(k)));
  Unit* unit = spawn(k - 1, borea);
  // The unit starts at k - 1 inside the west area and ends at k + 2 inside the east one.
  std::vector<GameEvent*> events = walk(unit, {k + 2});
  std::vector<Alert> expected = {{west, true}, {east, true}, {west, false}};
  ASSERT_EQ(alerts_in(events), expected);
  auto crossing = std::find_if(events.begin(), events.end(), [&](GameEvent* event) {
    auto* move = dynamic_cast<MoveEvent*>(event);
    return move != nullptr && move->to->lot == lot(k + 1);
  });
  // The crossing move must be followed by at least two more events, so that `crossing[1]` and
  // `crossing[2]` exist.
  ASSERT_LE(crossing + 3, events.end());
  EXPECT_EQ(static_cast<WatchTowerAlertEvent*>(crossing[1])->building, east);
  EXPECT_EQ(static_cast<WatchTowerAlertEvent*>(crossing[2])->building, west);
  EXPECT_EQ(unit->watched_by.to_vector(), std::vector<Building*>{east});
  EXPECT_EQ(east->spotted.to_vector(), std::vector<Unit*>{unit});
  EXPECT_TRUE(west->spotted.empty());
}

TEST_F(FogOfWarTest, ADestroyedTowerLetsGoOfItsLotsAtOnceAndOfItsUnitsAtTheirNextStep) {
  Building* tower = raise_tower(0, aster);
  std::vector<Lot*> area = tower->watched_lots.to_vector();
  Unit* unit = spawn(3, borea);
  walk(unit, {2});
  ASSERT_EQ(tower->spotted.to_vector(), std::vector<Unit*>{unit});

  GameTurn* turn = game.do_turn();
  tower->destroy(*turn);
  // Destruction itself raises no alert, even though a unit is spotted.
  EXPECT_TRUE(alerts_in(turn->events).empty());
  EXPECT_TRUE(tower->watched_lots.empty());
  for (Lot* watched : area) EXPECT_FALSE(watched->watched_by.contains(tower));
  EXPECT_TRUE(unit->watched_by.contains(tower)) << "left as it is until the unit steps";

  std::vector<Alert> closing = {{tower, false}};
  // The unit's first step after the destruction closes the old alert.
  EXPECT_EQ(alerts_in(walk(unit, {0})), closing);
  EXPECT_TRUE(tower->spotted.empty());
  EXPECT_TRUE(unit->watched_by.empty());
  // Walking back into the tower's former area raises nothing.
  EXPECT_TRUE(alerts_in(walk(unit, {3})).empty()) << "nothing more in the former area";
}

TEST_F(FogOfWarTest, ADyingUnitClosesTheAlertsOfEveryTower) {
  Building* first = raise_tower(0, aster);
  Building* second = raise_tower(2, aster);
  const std::vector<Alert> both_closing = {{first, false}, {second, false}};
  // Coming from the west, the unit enters the first tower's area first.
  const std::int64_t start = -(reach_of(first) + 2);

  Unit* dying = spawn(start, borea);
  walk(dying, {1});
  ASSERT_EQ(dying->watched_by.size(), 2u);
  GameTurn* turn = game.do_turn();
  dying->die(*turn);
  EXPECT_EQ(alerts_in(turn->events), both_closing);
  EXPECT_TRUE(dying->watched_by.empty());
  EXPECT_TRUE(first->spotted.empty());
  EXPECT_TRUE(second->spotted.empty());
}

TEST_F(FogOfWarTest, AUnitKilledByItsStepIsNotSpotted) {
  Building* tower = raise_tower(0, aster);
  const std::int64_t k = reach_of(tower);
  auto* unit = spawn<DoomedHuman>(k + 3, borea);
  // Lot k is the outermost lot of the area on the unit's way in from k + 3, so the step that
  // enters the area kills the unit.
  unit->fatal = lot(k);
  std::vector<GameEvent*> events = walk(unit, {0});
  EXPECT_FALSE(unit->alive);
  EXPECT_TRUE(alerts_in(events).empty());
  EXPECT_TRUE(tower->spotted.empty());
  EXPECT_TRUE(unit->watched_by.empty());
}

}  // namespace
