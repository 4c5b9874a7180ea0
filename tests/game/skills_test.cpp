/*
 * Tests skills, academy training and hospital healing. The fixture builds planet A of 23 lots and
 * planet B of 5 lots for two nations. Its helpers spawn units on the middle walk node of a lot,
 * raise buildings by running turns until construction ends, queue move orders, and collect each
 * turn's TrainEvent or HealEvent for one unit. An academy or hospital registers itself in the
 * coverage sets of the lots it reaches. The tests expect a unit standing in that coverage to be
 * marked in_training or awaits_healing, its training or healing object to act on a timer, and that
 * object to emit events until the unit leaves, dies or is capped.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/breathing.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/skills.h"
#include "game/transport.h"
#include "game/unit.h"
#include "game/unit_orders.h"
#include "game/wildlife.h"

namespace {

// Planet A of 23 lots with its walk ring, and a tiny planet B of 5 lots.
struct SkillsTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* a = new Planet(Position(0, 0), 60);
  Planet* b = new Planet(Position(2000, 0), 13);
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");

  // Registers both planets and both nations with the test story before any test body runs.
  SkillsTest() { set_up_world(game, &story, {a, b}, {aster, borea}); }

  // Wraps any index, negative too, onto the planet's lots: on A's 23 lots, lot(-2) is ((-2 % 23) +
  // 23) % 23 = 21.
  Lot* lot(std::int64_t i, Planet* planet = nullptr) {
    Planet* p = planet == nullptr ? a : planet;
    const std::int64_t n = static_cast<std::int64_t>(p->lots.size());
    return p->lots[static_cast<std::size_t>(((i % n) + n) % n)];
  }
  // The middle of the lot's walk nodes, so units start well inside the lot rather than on a
  // border.
  MoveNode* node_on(std::int64_t i) {
    const auto& nodes = lot(i)->walk_nodes;
    return nodes[nodes.size() / 2];
  }
  // Each spawn runs one turn to carry the NewUnitEvent, so it advances the game by one tick; the
  // rule defaults to story.person.
  template <class Kind = Human>
  Kind* spawn(std::int64_t i, Nation* nation, EntityRule* kind = nullptr) {
    auto* unit = new Kind();
    unit->rule = kind == nullptr ? &story.person : kind;
    unit->nation = nation;
    unit->walk_on(node_on(i));
    game.do_turn()->add_event(new NewUnitEvent(unit));
    return unit;
  }
  // Building starts on a fresh turn, and turns run until the building's action is null, which here
  // means construction is done and coverage is in place.
  Building* raise(BuildingRule& kind, std::int64_t i, Nation* nation, Planet* planet = nullptr) {
    Building* building = kind.build(*game.do_turn(), lot(i, planet), nation);
    while (building->action != nullptr) game.do_turn();
    return building;
  }
  // The order only joins the nation's queue; the unit moves on later turns.
  void move(Unit* unit, std::int64_t i) {
    unit->nation->orders.push_back(new MoveOrder(unit->nation, unit, node_on(i)));
  }
  // Whether the object will act at a tick still to come.
  bool pending(Bucketable* object) const { return object->act_at >= game.tick; }
  // Dereferences the lookup without a check; the tests call it only for humans, which receive
  // every skill on spawning.
  Skill* melee(Human* human) { return *human->skills.find(&story.melee); }

  // The (tick, points) of the unit's training events over the next turns.
  std::vector<std::pair<std::int64_t, std::int64_t>> trainings(Human* human, int turns) {
    std::vector<std::pair<std::int64_t, std::int64_t>> found;
    // Each pass runs one turn, so the caller's count is the number of ticks the game advances.
    for (int i = 0; i < turns; ++i) {
      GameTurn* turn = game.do_turn();
      for (GameEvent* event : turn->events)
        if (auto* train = dynamic_cast<TrainEvent*>(event); train != nullptr && train->unit == human)
          found.emplace_back(turn->tick, train->training);
    }
    return found;
  }
  // The same scan as trainings, but for HealEvent and the amount healed.
  std::vector<std::pair<std::int64_t, std::int64_t>> heals(Unit* unit, int turns) {
    std::vector<std::pair<std::int64_t, std::int64_t>> found;
    for (int i = 0; i < turns; ++i) {
      GameTurn* turn = game.do_turn();
      for (GameEvent* event : turn->events)
        if (auto* heal = dynamic_cast<HealEvent*>(event); heal != nullptr && heal->unit == unit)
          found.emplace_back(turn->tick, heal->heal);
    }
    return found;
  }
};

// Humans get melee and ranged in that key order, both at rank 0 with no training, plus training,
// healing and breathing objects that point back at them; a cart still gets healing.
TEST_F(SkillsTest, ANewHumanReceivesEverySkillAtRankZeroOtherUnitsNone) {
  Human* human = spawn(3, aster);
  ASSERT_EQ(human->skills.keys(), (std::vector<SkillRule*>{&story.melee, &story.ranged}));
  for (const auto& [rule, skill] : human->skills) {
    EXPECT_EQ(skill->skill_rule(), rule);
    EXPECT_EQ(skill->rank, 0);
    EXPECT_EQ(skill->training, 0);
  }
  EXPECT_NE(human->training, nullptr);
  EXPECT_EQ(human->healing->unit, human);
  EXPECT_EQ(human->breathing->unit, human);
  auto* cart = spawn<TransportUnit>(5, aster, &story.cart);
  EXPECT_EQ(cart->healing->unit, cart);
}

// From the cases: rank 0 reaches rank 1 at 1000 points (950 + 100 = 1050, the 50 beyond is lost),
// rank 2 reaches rank 3 at 4000, and rank 4 reaches rank 5 at 16000. Away from battle nothing
// trains past rank 3, in battle nothing past rank 5, and 0 points below the caps still produces an
// event.
TEST_F(SkillsTest, TrainingRaisesRanksUpToTheCapsAndLosesThePointsBeyondTheNeed) {
  struct Case {
    std::string name;
    std::int64_t rank, training, points;
    bool from_battle;
    std::string expected;  // "none", "train N" or "rank N"
  };
  const std::vector<Case> cases = {
      {"below the need", 0, 100, 100, false, "train 200"},
      {"reaching rank 1 loses the 50 beyond", 0, 950, 100, false, "rank 1"},
      {"rank 2 needs 4000", 2, 3899, 100, false, "train 3999"},
      {"rank 2 reaching rank 3", 2, 3900, 100, false, "rank 3"},
      {"no points below the caps", 1, 40, 0, false, "train 40"},
      {"rank 3 away from battle", 3, 0, 100, false, "none"},
      {"rank 3 in battle", 3, 0, 100, true, "train 100"},
      {"rank 4 in battle needs 16000", 4, 15900, 100, true, "rank 5"},
      {"rank 5 in battle", 5, 0, 100, true, "none"},
  };
  Human* human = spawn(3, aster);
  for (const Case& c : cases) {
    // The same human is reused, so each case sets rank and training itself.
    melee(human)->rank = c.rank;
    melee(human)->training = c.training;
    // A fresh turn per case keeps the events list down to this case's event.
    GameTurn* turn = game.do_turn();
    human->train(c.points, c.from_battle, *turn);
    std::string got = "none";
    ASSERT_LE(turn->events.size(), 1u) << c.name;
    if (!turn->events.empty()) {
      if (auto* train = dynamic_cast<TrainEvent*>(turn->events[0]))
        got = "train " + std::to_string(train->training);
      else if (auto* rank = dynamic_cast<SkillRankChangeEvent*>(turn->events[0]))
        got = "rank " + std::to_string(rank->rank);
      EXPECT_EQ(dynamic_cast<SkillEvent*>(turn->events[0])->skill(), melee(human)) << c.name;
    }
    EXPECT_EQ(got, c.expected) << c.name;
    // A rank change starts the next rank's training from 0.
    if (got.starts_with("rank")) {
      EXPECT_EQ(melee(human)->training, 0) << c.name;
    }
  }
  EXPECT_EQ((*human->skills.find(&story.ranged))->rank, 0) << "nothing trains the ranged skill";
}

// The academy on lot 0 covers lots -2 to 2. Only the Aster human on lot 2 starts training: the
// Borea human on lot 1 is of another nation, and lot 3 is outside.
TEST_F(SkillsTest, AnAcademyStartsItsOwnNationsHumansOnItsLotsAndTrainsEveryThirtyTicks) {
  Human* ours = spawn(2, aster);
  Human* theirs = spawn(1, borea);
  Human* outside = spawn(3, aster);
  Building* school = raise(story.school, 0, aster);
  for (std::int64_t i : {-2, -1, 0, 1, 2})
    EXPECT_TRUE(lot(i)->academy_coverage.contains(cast<Academy>(school))) << "lot " << i;
  EXPECT_TRUE(lot(3)->academy_coverage.empty());
  EXPECT_TRUE(lot(-3)->academy_coverage.empty());
  EXPECT_TRUE(ours->in_training);
  EXPECT_FALSE(theirs->in_training) << "another nation's academy does not start it";
  EXPECT_FALSE(outside->in_training);
  // 61 turns hold three steps, 30 ticks apart, of 20 points each, giving totals 20, 40 and 60.
  auto trained = trainings(ours, 61);
  ASSERT_EQ(trained.size(), 3u);
  EXPECT_EQ(trained[0].second, 20);
  EXPECT_EQ(trained[1].first - trained[0].first, 30);
  EXPECT_EQ(trained[2].second, 60);

  // Its next step inside the coverage starts the foreign human, which the academy then trains.
  move(theirs, 2);
  auto foreign = trainings(theirs, 40);
  ASSERT_FALSE(foreign.empty());
  EXPECT_EQ(foreign[0].second, 20);
}

// Academies on lots 0 and 4 both cover lot 2, so one step brings 40 points, and the pause drops
// from 30 to 15. The four counts tested (1, 2, 7, 31 giving 30, 15, 4, 1) match 30 divided by the
// count, rounded down but at least 1.
TEST_F(SkillsTest, CoveringAcademiesAddUpAndShortenThePause) {
  Human* human = spawn(2, aster);
  raise(story.school, 0, aster);
  raise(story.school, 4, aster);
  std::int64_t before = melee(human)->training;
  auto trained = trainings(human, 50);
  ASSERT_GE(trained.size(), 2u);
  EXPECT_EQ(trained[0].second - before, 40);
  EXPECT_EQ(trained[1].first - trained[0].first, 15);

  // Seven academies wait 4 ticks; thirty-one would wait 0 and never act again, so they wait 1.
  for (auto [count, pause] : {std::pair{7, 4}, std::pair{31, 1}}) {
    Human* pupil = spawn(8, aster);
    GameTurn* turn = game.do_turn();
    // new_building skips construction; cover_lot puts lot 8 straight into each academy's coverage.
    for (int i = 0; i < count; ++i) cast<Academy>(story.school.new_building(a, aster))->cover_lot(*turn, lot(8));
    ASSERT_TRUE(pupil->in_training);
    melee(pupil)->rank = 2;  // room for many steps before the next rank
    auto steps = trainings(pupil, 12);
    ASSERT_GE(steps.size(), 2u) << count << " academies";
    EXPECT_EQ(steps[1].first - steps[0].first, pause) << count << " academies";
    EXPECT_EQ(steps[1].second - steps[0].second, 20 * count) << count << " academies";
    // Clearing the lot's set by hand stands in for every academy leaving; the following three
    // turns let the last step run and training end.
    lot(8)->academy_coverage = OrderedSet<Academy*>();
    trainings(pupil, 3);
    EXPECT_FALSE(pupil->in_training) << count << " academies";
  }
}

// Lot 12 is outside the academy's reach: after the move one step with no points follows, then
// training stops and nothing is left scheduled.
TEST_F(SkillsTest, LeavingTheLastAcademyGivesOneLastEmptyStepThenTrainingStops) {
  Human* human = spawn(2, aster);
  raise(story.school, 0, aster);
  trainings(human, 2);
  ASSERT_EQ(melee(human)->training, 20);
  move(human, 12);
  auto trained = trainings(human, 200);
  ASSERT_EQ(trained.size(), 1u) << "one last step, then none";
  EXPECT_EQ(trained[0].second, 20) << "the last step brings no points";
  EXPECT_FALSE(human->in_training);
  EXPECT_FALSE(pending(human->training));
}

// At rank 3 away from battle no points are earned, so no event is produced, yet the human stays in
// training while covered.
TEST_F(SkillsTest, AHumanAtRankThreeGetsNoEventFromAnAcademy) {
  Human* human = spawn(2, aster);
  melee(human)->rank = 3;
  raise(story.school, 0, aster);
  EXPECT_TRUE(trainings(human, 100).empty());
  EXPECT_TRUE(human->in_training) << "the training goes on while covered, without events";
}

// Death is expected to clear both flags and leave neither object scheduled.
TEST_F(SkillsTest, DeadHumansStopTrainingAndHealing) {
  Human* human = spawn(2, aster);
  human->set_health(50);
  raise(story.school, 0, aster);
  raise(story.infirmary, 3, aster);
  ASSERT_TRUE(human->in_training);
  ASSERT_TRUE(human->awaits_healing);
  human->die(*game.do_turn());
  EXPECT_TRUE(trainings(human, 40).empty());
  EXPECT_FALSE(human->in_training);
  EXPECT_FALSE(human->awaits_healing);
  EXPECT_FALSE(pending(human->training));
  EXPECT_FALSE(pending(human->healing));
}

// Lot 3 is within the infirmary's reach. From 98 one heal of 2 reaches the cap of 100, and the
// unit stays watched, so a later wound at 90 is healed by 5 without any new order.
TEST_F(SkillsTest, AHospitalHealsUpToOneHundredAndKeepsWatchingAFullUnit) {
  Human* human = spawn(3, aster);
  human->set_health(98);
  raise(story.infirmary, 0, aster);
  ASSERT_TRUE(human->awaits_healing);
  auto healed = heals(human, 100);
  ASSERT_EQ(healed.size(), 1u);
  EXPECT_EQ(healed[0].second, 2);
  EXPECT_EQ(human->health(), 100);
  EXPECT_TRUE(human->awaits_healing);
  EXPECT_TRUE(pending(human->healing));
  human->set_health(90);
  healed = heals(human, 31);
  ASSERT_EQ(healed.size(), 1u);
  EXPECT_EQ(healed[0].second, 5);

  // A wounded human of another nation walking in is healed too; walking out ends it.
  Human* visitor = spawn(10, borea);
  visitor->set_health(50);
  move(visitor, 4);
  healed = heals(visitor, 150);
  EXPECT_FALSE(healed.empty());
  EXPECT_TRUE(visitor->awaits_healing);
  move(visitor, 12);
  heals(visitor, 200);
  EXPECT_FALSE(visitor->awaits_healing);
}

TEST_F(SkillsTest, WhichUnitsAHospitalServices) {
  // Both flags are set, yet the wolf case still expects no service.
  HospitalBuildingRule both{"Both"};
  both.heals_animals = true;
  both.heals_vehicles = true;
  auto* human = new Human();
  auto* cart = new TransportUnit();
  auto* wolf = new Animal();
  struct Case {
    std::string name;
    HospitalBuildingRule* rule;
    Unit* unit;
    bool serviced;
  };
  for (const Case& c : std::vector<Case>{{"infirmary, human", &story.infirmary, human, true},
                                         {"infirmary, cart", &story.infirmary, cart, false},
                                         {"infirmary, wolf", &story.infirmary, wolf, false},
                                         {"garage, human", &story.garage, human, false},
                                         {"garage, cart", &story.garage, cart, true},
                                         {"both, wolf", &both, wolf, false}})
    EXPECT_EQ(c.rule->can_service(c.unit), c.serviced) << c.name;

  // The infirmary does not start a cart standing in it; the garage does.
  auto* standing = spawn<TransportUnit>(20, aster, &story.cart);
  standing->set_health(50);
  raise(story.infirmary, 17, aster);
  EXPECT_FALSE(standing->awaits_healing);
  raise(story.garage, 21, aster);
  EXPECT_TRUE(standing->awaits_healing);
  EXPECT_EQ(heals(standing, 2).size(), 1u);
}

// On B's ring of 5 a 7-lot or 5-lot span wraps around, yet each lot holds each building once;
// destroying the buildings empties every set.
TEST_F(SkillsTest, CoverageMeetsOnceAroundASmallRingAndLeavesWithTheBuilding) {
  ASSERT_EQ(b->lots.size(), 5u);
  Building* infirmary = raise(story.infirmary, 0, aster, b);  // 7 lots on a ring of 5
  Building* school = raise(story.school, 3, aster, b);        // 5 lots on a ring of 5
  for (Lot* l : b->lots) {
    EXPECT_EQ(l->hospital_coverage.size(), 1u);
    EXPECT_EQ(l->academy_coverage.size(), 1u);
  }
  DestroyBuildingAction(0, 0).apply(*game.do_turn(), *infirmary);
  DestroyBuildingAction(0, 0).apply(*game.do_turn(), *school);
  for (Lot* l : b->lots) {
    EXPECT_TRUE(l->hospital_coverage.empty());
    EXPECT_TRUE(l->academy_coverage.empty());
  }
}

// After the school is upgraded into a hut, which does not cover, no lot keeps it in academy
// coverage, and the later destroy must not fail on the missing entries.
TEST_F(SkillsTest, AnUpgradeCoversWhatTheNewKindReaches) {
  Building* school = raise(story.school, 0, aster);
  // Into a kind that does not cover: nothing stays covered by it.
  UpgradeBuildingAction(0, 0, &story.hut).apply(*game.do_turn(), *school);
  for (Lot* l : a->lots) EXPECT_TRUE(l->academy_coverage.empty());
  // Destroying it later finds nothing left to uncover.
  DestroyBuildingAction(0, 0).apply(*game.do_turn(), *school);
  for (Lot* l : a->lots) EXPECT_TRUE(l->academy_coverage.empty());
}

}  // namespace
