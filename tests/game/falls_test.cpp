/*
 * Tests fall damage. A walking human that steps down a fly node's fall link onto the walk ring is
 * hurt, unless it flies, is not a Human, or wears gear that changes the hit: a parachute according
 * to atmosphere density, a jetpack, or armour. The fixture builds the world with set_up_world from
 * one planet and one nation, and defines rules for walking and flying humans and four wearables in
 * the story's wear slot. spawn places a unit and announces it in a fresh turn; falls_until_idle
 * then runs turns and counts the FallEvents. Further tests cover fatal falls, steps that are no
 * fall, and which movement context a wearer plans with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/falls.h"
#include "game/game.h"
#include "game/move_action.h"
#include "game/planet.h"
#include "game/unit.h"
#include "game/unit_orders.h"

namespace {

struct FallsTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* planet = new Planet(Position(0, 0), 60);
  Nation* aster = new Nation("Aster");
  EntityRule walker{"Human"}, flyer{"Flying Human"};
  ParachuteRule parachute{"Parachute", story.slot_wear};
  JetpackRule jetpack{"Jetpack", story.slot_wear};
  ArmorResourceRule plate{"Plate", story.slot_wear, 40};
  ResourceRule cap{"Cap", story.slot_wear};

  FallsTest() {
    set_up_world(game, &story, {planet}, {aster});
    flyer.movement = Movement::flying;
  }

  // Takes the first fly node in map order, and its fall link gives the landing node on the walk
  // ring.
  AirNode* fly_node() const { return static_cast<AirNode*>(planet->fly_nodes.begin()->second); }

  template <class Kind = Human>
  Kind* spawn(MoveNode* node, EntityRule* kind, ResourceRule* worn = nullptr) {
    auto* unit = new Kind();
    unit->rule = kind;
    unit->nation = aster;
    // The worn resource is stored in the wear slot with a count of 1.
    if (worn != nullptr) unit->resources.set(story.slot_wear, new RRC(worn, 1));
    unit->walk_on(node);
    // The new turn becomes game.last_turn so that the NewUnitEvent is recorded in it.
    game.last_turn = game.do_turn();
    game.last_turn->add_event(new NewUnitEvent(unit));
    return unit;
  }

  // Runs turns until the unit is idle; returns the fall events of those turns.
  int falls_until_idle(Unit* unit) {
    int falls = 0;
    for (int i = 0; i < 3000; ++i) {
      GameTurn* turn = game.do_turn();
      for (GameEvent* event : turn->events)
        if (dynamic_cast<FallEvent*>(event) != nullptr) ++falls;
      // The check comes after counting, so the events of the turn in which the move ends are still
      // included.
      if (unit->action == nullptr) break;
    }
    return falls;
  }
};

TEST_F(FallsTest, ADropFromTheFlyRingHurtsAWalkingHumanUnlessItsWearSoftensTheFall) {
  struct Case {
    const char* name;
    bool human;
    bool flies;
    ResourceRule* worn;
    std::int64_t atmo;
    std::int64_t damage;
  };
  // At 99 a parachute still takes the full 5, at 100 and 199 it takes 4, at 499 it takes 1 and at
  // 500 it takes none. Plate worth 40 lowers the hit from 5 to 2.
  const std::vector<Case> cases = {
      {"nothing worn", true, false, nullptr, 800, 5},
      {"a cap is no parachute", true, false, &cap, 800, 5},
      {"parachute in thin air", true, false, &parachute, 99, 5},
      {"parachute at 100", true, false, &parachute, 100, 4},
      {"parachute at 199", true, false, &parachute, 199, 4},
      {"parachute at 499", true, false, &parachute, 499, 1},
      {"parachute at 500", true, false, &parachute, 500, 0},
      {"jetpack in no air", true, false, &jetpack, 0, 0},
      {"armour scales the hit", true, false, &plate, 0, 2},
      {"a flying human", true, true, nullptr, 0, 0},
      {"a walking unit that is no human", false, false, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    planet->atmo_density = c.atmo;
    AirNode* above = fly_node();
    MoveNode* below = above->fall->to_node();
    EntityRule* kind = c.flies ? &flyer : &walker;
    // Cases that are not human use spawn<Unit>, so the damage depends on the unit being a Human
    // and not only on how it moves.
    Unit* unit = c.human ? static_cast<Unit*>(spawn<Human>(above, kind, c.worn)) : spawn<Unit>(above, kind, c.worn);
    aster->orders.push_back(new MoveOrder(aster, unit, below));
    int falls = falls_until_idle(unit);
    EXPECT_EQ(unit->walk_node, below) << c.name;
    EXPECT_EQ(unit->health(), 100 - c.damage) << c.name;
    // A FallEvent is expected only when damage is dealt, so a drop that deals no damage leaves no
    // fall in the events.
    EXPECT_EQ(falls, c.damage > 0 ? 1 : 0) << c.name;
    // Out of the way of the next case.
    unit->die(*game.do_turn());
  }
}

TEST_F(FallsTest, AFallThatKillsEndsTheMoveAndStillShows) {
  AirNode* above = fly_node();
  Human* unit = spawn(above, &walker);
  // Health of 5 equals an unprotected fall's damage, so the landing kills the human.
  unit->set_health(5);
  // The target lies one node past the landing, which lets the test see that the move stops where
  // the human died.
  aster->orders.push_back(new MoveOrder(aster, unit, above->fall->to_node()->next));
  EXPECT_EQ(falls_until_idle(unit), 1);
  EXPECT_FALSE(unit->alive);
  EXPECT_EQ(unit->walk_node, above->fall->to_node()) << "the dead human goes no further";
}

// The step's link may be gone (a passage torn down under a walker) or the human already dead
// from an earlier stage of the step: neither is a fall, and neither stops the game.
TEST_F(FallsTest, StepsByNoFallingLinkOrOfTheDeadHurtNobody) {
  AirNode* above = fly_node();
  MoveNode* below = above->fall->to_node();
  MoveNode* far_away = below;
  for (int i = 0; i < 20; ++i) far_away = far_away->next;

  Human* strayed = spawn(above, &walker);
  auto* move = new MoveToNodeAction(strayed, far_away);
  GameTurn* turn = game.do_turn();
  // step is called directly with a node that no link from the fly node reaches: the human moves
  // there and loses no health.
  move->step(*turn, far_away);
  EXPECT_EQ(strayed->walk_node, far_away);
  EXPECT_EQ(strayed->health(), 100) << "no link from the fly node leads there";

  Human* dead = spawn(above, &walker);
  turn = game.do_turn();
  dead->die(*turn);
  // Only the events added after the death are checked, so the death's own events do not count.
  std::size_t before = turn->events.size();
  (new MoveToNodeAction(dead, below))->step(*turn, below);
  for (std::size_t i = before; i < turn->events.size(); ++i) {
    EXPECT_EQ(dynamic_cast<DamageEvent*>(turn->events[i]), nullptr) << "a dead human is not hit by its fall";
    EXPECT_EQ(dynamic_cast<FallEvent*>(turn->events[i]), nullptr) << "a dead human does not fall";
  }
}

TEST_F(FallsTest, AJetpackWearerPlansWithTheJetpackContextWhateverItsWayOfMoving) {
  MoveNode* start = planet->walk_nodes.begin()->second;
  EXPECT_EQ(spawn(start, &walker)->move_context(game), game.walk_context);
  EXPECT_EQ(spawn(start->next, &walker, &parachute)->move_context(game), game.walk_context);
  EXPECT_EQ(spawn(start->next->next, &flyer)->move_context(game), game.fly_context);
  EXPECT_EQ(spawn(start->next->next->next, &flyer, &jetpack)->move_context(game), game.jetpack_context);

  // The planning itself goes through it: only the jetpack context weighs rises.
  for (bool wears_jetpack : {false, true}) {
    Human* unit = spawn(fly_node()->fall->to_node()->prev->prev, &walker, wears_jetpack ? &jetpack : nullptr);
    // A walker that wears a jetpack also plans with the jetpack context, as the flyer with a
    // jetpack did above.
    EXPECT_EQ(unit->move_context(game),
              wears_jetpack ? static_cast<MoveContext*>(game.jetpack_context) : game.walk_context);
    aster->orders.push_back(new MoveOrder(aster, unit, unit->walk_node->prev->prev));
    testing::internal::CaptureStdout();
    game.do_turn();
    game.do_turn();
    std::string printed = testing::internal::GetCapturedStdout();
    // The message is expected only when the plan is made with the jetpack context, which is the
    // only context that weighs rises.
    EXPECT_EQ(printed.find("jetpack blocked?") != std::string::npos, wears_jetpack)
        << (wears_jetpack ? "with" : "without") << " a jetpack";
    // Finishing the move and clearing the captured output keep each pass from affecting the next.
    falls_until_idle(unit);
  }
}

}  // namespace
