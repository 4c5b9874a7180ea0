/*
 * Tests choking. A unit that steps on a planet whose atmosphere density is under the story's
 * chocking_under takes 5 damage at each breath check, 45 ticks apart. No damage comes when the
 * unit wears a helmet, stands in breathable air or is off the map. The fixture spawns humans on
 * planet A and moves them with MoveOrder. Over a run of turns it records the tick of the unit's
 * first step and each damage as an offset from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/breathing.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/unit.h"
#include "game/unit_orders.h"

namespace {

// Planet A of 23 lots; units choke under density 500, as in the game.
struct BreathingTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* a = new Planet(Position(0, 0), 60);
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");

  BreathingTest() {
    set_up_world(game, &story, {a}, {aster, borea});
    story.chocking_under = 500;
  }

  MoveNode* node_on(std::int64_t i) {
    const auto& nodes = a->lots[static_cast<std::size_t>(i)]->walk_nodes;
    return nodes[nodes.size() / 2];
  }
  Human* spawn(std::int64_t i) {
    auto* unit = new Human();
    unit->rule = &story.person;
    unit->nation = aster;
    unit->walk_on(node_on(i));
    game.do_turn()->add_event(new NewUnitEvent(unit));
    return unit;
  }
  void move(Unit* unit, std::int64_t i) { aster->orders.push_back(new MoveOrder(aster, unit, node_on(i))); }

  struct Record {
    std::int64_t first_step = -1;    // the tick of the unit's first step
    std::vector<std::int64_t> hits;  // ticks after the first step
    std::vector<std::int64_t> damages;
  };
  Record run(Unit* unit, int turns) {
    Record record;
    for (int i = 0; i < turns; ++i) {
      GameTurn* turn = game.do_turn();
      for (GameEvent* event : turn->events) {
        if (auto* step = dynamic_cast<MoveEvent*>(event);
            step != nullptr && step->animal == unit && record.first_step < 0)
          record.first_step = turn->tick;
        if (auto* damage = dynamic_cast<DamageEvent*>(event); damage != nullptr && damage->unit == unit) {
          record.hits.push_back(turn->tick - record.first_step);
          record.damages.push_back(damage->damage);
        }
      }
    }
    return record;
  }
};

TEST_F(BreathingTest, UnitsChokeEveryCheckPeriodOnThinAirUnlessTheyWearAHelmet) {
  struct Case {
    std::string name;
    std::int64_t density;
    bool helmet;
    std::int64_t walk_to;  // where it walks, a few lots away or far round the planet
    std::vector<std::int64_t> hits;
  };
  // Density 499 is one under the limit and chokes every 45 ticks whether the unit has stopped or
  // still walks; 500 is not under it, and a helmet in the wear slot stops all damage.
  const std::vector<Case> cases = {
      {"499, stops after a short walk", 499, false, 2, {45, 90, 135, 180}},
      {"499, keeps walking", 499, false, 12, {45, 90, 135, 180}},
      {"500", 500, false, 2, {}},
      {"499 with a helmet", 499, true, 2, {}},
  };
  for (const Case& c : cases) {
    a->atmo_density = c.density;
    Human* human = spawn(0);
    if (c.helmet) human->resources.set(story.slot_wear, new RRC(&story.helmet_rule, 1));
    move(human, c.walk_to);
    Record record = run(human, 200);
    ASSERT_GE(record.first_step, 0) << c.name;
    EXPECT_EQ(record.hits, c.hits) << c.name;
    for (std::int64_t damage : record.damages) EXPECT_EQ(damage, 5) << c.name;
    // Killing the unit keeps it from choking on through the next case's run.
    human->die(*game.do_turn());
  }
}

TEST_F(BreathingTest, BreathableAirOrABuildingCancelsThePendingCheck) {
  a->atmo_density = 499;
  Human* human = spawn(0);
  move(human, 1);
  Record record = run(human, 40);
  // After the short walk a check is pending but not yet due.
  ASSERT_TRUE(human->breathing->next_breath.has_value());
  // A step where the air is breathable again cancels the check before it falls due.
  a->atmo_density = 600;
  move(human, 3);
  record = run(human, 100);
  EXPECT_TRUE(record.hits.empty());
  EXPECT_FALSE(human->breathing->next_breath.has_value());

  // A unit off the map breathes freely: its due check finds it so and stops.
  a->atmo_density = 499;
  move(human, 5);
  run(human, 80);
  ASSERT_EQ(human->action, nullptr);
  ASSERT_TRUE(human->breathing->next_breath.has_value());
  // Clearing walk_node as well as walking off is what leaves the unit off the map.
  human->walk_off();
  human->walk_node = nullptr;
  record = run(human, 100);
  EXPECT_TRUE(record.hits.empty());
  EXPECT_FALSE(human->breathing->next_breath.has_value());
}

TEST_F(BreathingTest, AUnitThatChokesToDeathBreathesNoMore) {
  a->atmo_density = 0;
  Human* human = spawn(0);
  human->set_health(8);
  move(human, 1);
  run(human, 120);
  EXPECT_FALSE(human->alive) << "5, then the remaining 3";
  EXPECT_FALSE(human->breathing->next_breath.has_value());
  std::size_t events = 0;
  // A dead unit must cause no further unit events, so 100 more turns are scanned for any event
  // that names it.
  for (int i = 0; i < 100; ++i)
    for (GameEvent* event : game.do_turn()->events)
      if (auto* unit_event = dynamic_cast<UnitEvent*>(event); unit_event != nullptr && unit_event->unit == human)
        ++events;
  EXPECT_EQ(events, 0u);
}

}  // namespace
