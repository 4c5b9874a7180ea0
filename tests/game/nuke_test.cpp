/*
 * Tests the nuke item: arming it on a lot by item use or by a direct apply, its detonation 300
 * ticks later, and what the blast does to units, biomes, biome items, the planet's thermal range
 * and its air. It also tests the ways a detonation is cancelled. NukeTest places two planets far
 * apart, registers both with the walkable graph and splits the first planet's lots into meadow
 * with crops and rocks. The helpers spawn, arm and run each advance the game by turns, so timings
 * measured in a test include the turns these helpers used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/ecology.h"
#include "game/game.h"
#include "game/ground.h"
#include "game/items.h"
#include "game/nuke.h"
#include "game/planet.h"
#include "game/transport.h"

namespace {

// Two planets far apart. The first bears meadow with a crop on every lot on its first half and
// rocks on the second; only the rocks suit the climate a blast leaves.
struct NukeTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* planet = new Planet(Position(0, 0), 120);  // 47 lots
  Planet* other = new Planet(Position(3000, 0), 40);
  Nation* aster = new Nation("Aster");
  Biome* meadow = story.meadow.new_biome();
  Biome* rocks = story.rocks.new_biome();
  Lot* target = nullptr;

  NukeTest() {
    game.story = &story;
    game.planets = {planet, other};
    // Registering lays out the walk nodes that walk() and walk_on need.
    for (Planet* each : game.planets) game.walkable->register_planet(each);
    game.nations = {aster};
    keep_standing(aster);
    init_test_sights(game);
    for (std::size_t i = 0; i < planet->lots.size(); ++i) {
      Lot* lot = planet->lots[i];
      // With 47 lots, integer halving gives lots 0 to 22 to meadow and 23 to 46 to rocks. The
      // target, lot 10, is meadow; lot 40 is rocks.
      Biome* biome = i < planet->lots.size() / 2 ? meadow : rocks;
      biome->lots.push_back(lot);
      lot->biome = biome;
      if (biome == meadow) lot->biome_item = new BiomeItem(&story.crop);
    }
    planet->biomes = {meadow, rocks};
    // This temperate range and the density of 600 are the baselines the blast tests compare
    // against.
    planet->thermal_range_cache = &story.temperate;
    planet->atmo_density = 600;
    target = planet->lots[10];
  }

  // Each spawn takes one turn, and the NewUnitEvent is added to that turn.
  Human* spawn(MoveNode* node, std::int64_t health = 100) {
    auto* unit = new Human();
    unit->rule = &story.person;
    unit->nation = aster;
    unit->set_health(health);
    unit->walk_on(node);
    game.do_turn()->add_event(new NewUnitEvent(unit));
    return unit;
  }
  MoveNode* walk(Planet* where, std::size_t i) { return where->walk_nodes.values()[i]; }

  // Arms a nuke on the lot at the next turn, and returns that turn's tick.
  std::int64_t arm(Lot* lot) {
    GameTurn* turn = game.do_turn();
    // The nuke is applied with no user unit, straight onto the lot during this new turn.
    story.nuke.apply(*turn, nullptr, lot);
    return turn->tick;
  }
  std::string run(int turns) {
    // Captures everything printed over the turns, so a test can require exactly one line or none
    // at all.
    testing::internal::CaptureStdout();
    for (int i = 0; i < turns; ++i) game.do_turn();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(NukeTest, ArmedByItemUseItDetonatesExactlyAtItsDelayOnce) {
  Human* bomber = spawn(walk(planet, 0));
  bomber->resources.set(story.slot_carry, new RRC(&story.nuke, 1));
  // The bomber starts at walk node 0, which is not on the target lot.
  aster->orders.push_back(new ApplyItemOrder(aster, bomber, target));
  std::int64_t armed_at = -1;
  std::int64_t boom_at = -1;
  for (int i = 0; i < 1000 && boom_at < 0; ++i) {
    testing::internal::CaptureStdout();
    GameTurn* turn = game.do_turn();
    std::string out = testing::internal::GetCapturedStdout();
    // The turn in which the item first lies on the target counts as the arming turn, which is the
    // start of the 300-tick delay.
    if (armed_at < 0 && target->resource_on_ground != nullptr) armed_at = turn->tick;
    if (out.find("BOOM!") != std::string::npos) {
      EXPECT_EQ(out, "BOOM!\n");
      boom_at = turn->tick;
      ASSERT_EQ(turn->events.size() > 0, true);
    }
  }
  ASSERT_GE(armed_at, 0) << "the item lies on the lot once armed";
  EXPECT_EQ(boom_at - armed_at, 300);
  EXPECT_EQ(bomber->resources[story.slot_carry], nullptr);
  EXPECT_EQ(target->resource_on_ground, nullptr) << "the blast takes the item";
  // The bomber stands on the same planet, so the blast takes it from 100 down to 50.
  EXPECT_EQ(bomber->health(), 50);
  EXPECT_EQ(run(400), "") << "inert after";
}

TEST_F(NukeTest, ArmingLeavesTheNodeFreeAndTheItemOnTheGround) {
  EXPECT_TRUE(story.nuke.applicable_at(game, nullptr, target));
  arm(target);
  MoveNode* node = target->walk_nodes.front();
  EXPECT_EQ(node->occupied_by, nullptr);
  ASSERT_EQ(node->transited_by.size(), 1u);
  EXPECT_NE(dynamic_cast<LiveNuke*>(node->transited_by.front()), nullptr);
  ASSERT_NE(target->resource_on_ground, nullptr);
  EXPECT_EQ(target->resource_on_ground->rule, &story.nuke);
  EXPECT_EQ(target->resource_on_ground->count, 1);
  EXPECT_TRUE(story.nuke.applicable_at(game, nullptr, target)) << "an armed nuke does not stand in the way";
  spawn(node);
  EXPECT_FALSE(story.nuke.applicable_at(game, nullptr, target)) << "a unit stands there";
}

TEST_F(NukeTest, TheBlastHurtsEveryUnitStandingOnThePlanetOnly) {
  Human* weak = spawn(walk(planet, 40), 40);
  Human* weak_too = spawn(walk(planet, 50), 30);  // next to weak in the game's list
  Human* strong = spawn(walk(planet, 60));
  Human* far = spawn(walk(other, 0), 10);
  auto* cart = new TransportUnit();
  // Setting the width changes the shared person rule, so the cart and everyone spawned after it
  // use width 1.
  story.person.width = 1;
  cart->rule = &story.person;
  cart->nation = aster;
  cart->walk_on(walk(planet, 70));
  game.do_turn()->add_event(new NewUnitEvent(cart));
  Human* passenger = spawn(walk(planet, 90), 10);
  // Boarding takes the passenger off the map before arming, which is why the blast misses it.
  game.do_turn()->add_event(new BoardEvent(passenger, cart));
  arm(target);
  EXPECT_EQ(run(300), "BOOM!\n");
  EXPECT_FALSE(weak->alive);
  EXPECT_FALSE(weak_too->alive) << "the unit after a killed one is hit as well";
  // Units at 100 end at 50, while those at 40 and 30 die.
  EXPECT_EQ(strong->health(), 50);
  EXPECT_EQ(cart->health(), 50);
  EXPECT_TRUE(passenger->alive) << "off the map";
  EXPECT_EQ(passenger->health(), 10);
  EXPECT_EQ(far->health(), 10) << "another planet";
}

TEST_F(NukeTest, TheBlastIrradiatesThePlanetAndThinsItsAir) {
  // A copy is taken because the meadow biome is replaced by the blast, and the order of the lots
  // is compared afterwards.
  std::vector<Lot*> meadow_lots = meadow->lots;
  arm(target);
  GameTurn* blast = nullptr;
  testing::internal::CaptureStdout();
  for (int i = 0; i < 300; ++i) blast = game.do_turn();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "BOOM!\n");
  // The last of the two events in the blast turn is the NukeDetonation.
  ASSERT_EQ(blast->events.size(), 2u);
  auto* detonation = dynamic_cast<NukeDetonation*>(blast->events.back());
  ASSERT_NE(detonation, nullptr);
  EXPECT_EQ(detonation->lot, target);
  EXPECT_EQ(planet->act_at, blast->tick + 1) << "the air drifts with the new lands from the next tick";

  EXPECT_EQ(planet->thermal_range_cache, &story.fallout);
  // Both expected densities, this one and the 749 after a second blast from 999, match a cut to
  // three quarters rounded down.
  EXPECT_EQ(planet->atmo_density, 450) << "below the 500 under which units choke";
  ASSERT_EQ(planet->biomes.size(), 2u);
  Biome* wasteland = planet->biomes[0];
  EXPECT_EQ(wasteland->rule, &story.wasteland);
  EXPECT_EQ(wasteland->lots, meadow_lots) << "in order";
  for (Lot* lot : meadow_lots) {
    EXPECT_EQ(lot->biome, wasteland);
    ASSERT_NE(lot->biome_item, nullptr);
    EXPECT_EQ(lot->biome_item->rule, &story.rubble);
  }
  EXPECT_EQ(planet->biomes[1], rocks) << "rocks suit the new climate: unchanged";
  for (Lot* lot : rocks->lots) EXPECT_EQ(lot->biome_item, nullptr) << "no item, none given";
  // The second planet's density was never set, and the blast leaves it at 0.
  EXPECT_EQ(other->atmo_density, 0);
}

TEST_F(NukeTest, IrradiatedLandWithoutItemsOfItsOwnLeavesTheOldItemsStanding) {
  // With no items listed for wasteland, the crops from before are kept.
  story.wasteland.items.clear();
  arm(target);
  EXPECT_EQ(run(300), "BOOM!\n");
  EXPECT_EQ(planet->biomes[0]->rule, &story.wasteland);
  EXPECT_EQ(target->biome_item->rule, &story.crop);
}

TEST_F(NukeTest, ASecondBlastLeavesTheLandsAndThinsTheAirAgain) {
  arm(target);
  run(300);
  std::vector<Biome*> after_first = planet->biomes;
  // The second blast lands on the rocks, whose biome already suits the fallout.
  arm(planet->lots[40]);  // on the rocks
  // Without the drift of the air meanwhile.
  planet->cancel_act();
  planet->atmo_density = 999;
  EXPECT_EQ(run(300), "BOOM!\n");
  EXPECT_EQ(planet->biomes, after_first);
  EXPECT_EQ(planet->atmo_density, 749);
}

TEST_F(NukeTest, AnythingButANukeOnTheLotAtTheDelayCancelsIt) {
  struct Case {
    const char* name;
    bool pick_up;
    ResourceRule* lying;  // what lies on the nuke's lot at the delay, after the pick-up
  };
  const std::vector<Case> cases = {{"picked up", true, nullptr},
                                   {"picked up, stone dropped", true, &story.stone},
                                   {"stone there before", false, &story.stone}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Each case uses its own lot (5, 10 and 15) and its own unit, since all cases share one game.
    Lot* lot = planet->lots[5 + 5 * i];
    // In this case the stone lies there before arming, so the nuke never rests on the lot by
    // itself.
    if (!c.pick_up) lot->resource_on_ground = new RRC(c.lying, 1);
    Human* unit = spawn(walk(planet, 60 + 3 * i));
    arm(lot);
    if (c.pick_up) {
      // The item lies on the lot itself, which was bare.
      ASSERT_NE(lot->resource_on_ground, nullptr) << c.name;
      game.do_turn()->add_event(new DropEvent(lot, c.lying == nullptr ? nullptr : new RRC(c.lying, 1)));
    }
    // The density is read per case; a cancelled blast must leave it as it was.
    std::int64_t density = planet->atmo_density;
    EXPECT_EQ(run(300), "detonation cancelled\n") << c.name;
    EXPECT_EQ(unit->health(), 100) << c.name;
    EXPECT_EQ(planet->atmo_density, density) << c.name;
    EXPECT_EQ(planet->thermal_range_cache, &story.temperate) << c.name;
    // The lot is cleared, so what was left in this case does not linger into later turns.
    lot->resource_on_ground = nullptr;
  }
}

}  // namespace
