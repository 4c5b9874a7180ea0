/*
 * Checks bow projectiles and weapon reach on a big planet with a small moon close by. The fixture
 * registers both planets with the walkable graph, gives three nations, and offers helpers. spawn
 * puts a Human on a node and announces it in a fresh turn. launch starts a shot from Aster in a
 * fresh turn. run_to advances turns through a tick. Each flight test records game.tick before
 * launch, so hit and landing ticks read as offsets from it. Two things are checked: the arc's
 * centre, radius and direction, and who is struck at the target tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/unit.h"
#include "game/weapons.h"
#include "game/wildlife.h"

namespace {

struct WeaponsTest : ::testing::Test {
  TestStory story;
  Game game;
  // Walk nodes about 5 units apart; node 20 is 98 units from node 0.
  Planet* planet = new Planet(Position(0, 0), 160);
  // A small planet close by, so that the big one's nodes are in bow range of it.
  Planet* moon = new Planet(Position(400, 0), 60);
  std::vector<MoveNode*> walk, moon_walk;
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");
  Nation* cyrene = new Nation("Cyrene");
  EntityRule human{"Human"};

  WeaponsTest() {
    game.story = &story;
    for (Planet* p : {planet, moon}) {
      game.planets.push_back(p);
      game.walkable->register_planet(p);
    }
    walk = planet->walk_nodes.values();
    moon_walk = moon->walk_nodes.values();
    game.nations = {aster, borea, cyrene};
    for (Nation* nation : game.nations) keep_standing(nation);
    init_test_sights(game);
  }

  Human* spawn(MoveNode* node, Nation* nation) {
    auto* unit = new Human();
    unit->rule = &human;
    unit->nation = nation;
    unit->walk_on(node);
    // Each spawn runs one turn, so game.tick moves on with every unit placed.
    game.last_turn = game.do_turn();
    game.last_turn->add_event(new NewUnitEvent(unit));
    return unit;
  }
  // Launches a bow shot during the next turn, as a fight does.
  Projectile* launch(MoveNode* from, MoveNode* at, Unit* target_entity) {
    game.last_turn = game.do_turn();
    GameTurn& turn = *game.last_turn;
    auto* projectile = new Projectile();
    // Every shot is fired by Aster; flying() and the tests on friendly units rely on that.
    projectile->init(&story.bow, aster, from, at, target_entity, turn);
    turn.add_event(new NewProjectileEvent(projectile));
    return projectile;
  }
  // Runs turns up to and including that tick; returns the events of the last one.
  std::vector<GameEvent*> run_to(std::int64_t tick) {
    GameTurn* turn = nullptr;
    while (game.tick <= tick) turn = game.do_turn();
    // If game.tick is already past the tick, no turn runs and no events come back.
    return turn == nullptr ? std::vector<GameEvent*>{} : turn->events;
  }
  bool flying(Projectile* projectile) const {
    const auto& list = aster->projectiles;
    return std::find(list.begin(), list.end(), projectile) != list.end();
  }
};

TEST_F(WeaponsTest, ABowShotFliesItsArcAndStrikesWithTheHitForceAtTheTargetTick) {
  Human* target = spawn(walk[20], borea);
  const std::int64_t t = game.tick;
  Projectile* shot = launch(walk[0], walk[20], target);
  // Fixed for node 0 to node 20, which lie 98 units apart: centre (95, 30), radius 86, eastward,
  // target at t+28, ground at t+61.
  EXPECT_EQ(shot->circle_center, Position(95, 30));
  EXPECT_EQ(shot->circle_radius, 86);
  EXPECT_EQ(shot->orientation, 1.0);
  EXPECT_EQ(shot->hits_target_at, t + 28);
  EXPECT_EQ(shot->hits_ground_at, t + 61);
  EXPECT_TRUE(flying(shot));
  run_to(t + 27);
  EXPECT_EQ(target->health(), 100);
  run_to(t + 28);
  // 100 - 96 = 4 damage, the same amount the dead-target test sums from its DamageEvents.
  EXPECT_EQ(target->health(), 96) << "the bow's hit_force, not its ranged_force";
  EXPECT_FALSE(shot->live);
  EXPECT_FALSE(flying(shot));
  run_to(t + 61);
  EXPECT_EQ(target->health(), 96) << "a spent projectile does not land and strike again";
}

TEST_F(WeaponsTest, FlightsAreLaidOutBothWaysAndALandingBeforeTheTargetIsMirrored) {
  struct Case {
    std::string name;
    std::size_t from, to;
    Position center;
    std::int64_t radius;
    double orientation;
    std::int64_t target_in, ground_in;
  };
  const std::vector<Case> cases = {
      {"eastward", 0, 20, Position(95, 30), 86, 1.0, 28, 61},
      {"westward", 20, 0, Position(95, 30), 85, -1.0, 28, 61},
      // The ground comes at 170 ticks, before the target at 173: it is moved to 176.
      {"beyond the landing", 0, 86, Position(22, 97), 182, 1.0, 173, 176},
  };
  for (const Case& c : cases) {
    const std::int64_t t = game.tick;
    Projectile* shot = launch(walk[c.from], walk[c.to], nullptr);
    EXPECT_EQ(shot->circle_center, c.center) << c.name;
    EXPECT_EQ(shot->circle_radius, c.radius) << c.name;
    EXPECT_EQ(shot->orientation, c.orientation) << c.name;
    EXPECT_EQ(shot->hits_target_at, t + c.target_in) << c.name;
    EXPECT_EQ(shot->hits_ground_at, t + c.ground_in) << c.name;
  }
}

TEST_F(WeaponsTest, AShotWithoutATargetUnitLandsWithoutStrikingAnyone) {
  // The passer transits toward node 86, the spot aimed at, yet the shot has no target unit and
  // strikes nobody.
  Human* passer = spawn(walk[60], borea);
  passer->transit_to(walk[86]);
  const std::int64_t t = game.tick;
  Projectile* shot = launch(walk[0], walk[86], nullptr);
  // Ground for this flight is t+176, so at t+175 the shot is still live.
  run_to(t + 175);
  EXPECT_TRUE(shot->live);
  run_to(t + 176);
  EXPECT_FALSE(shot->live);
  EXPECT_FALSE(flying(shot));
  EXPECT_EQ(passer->health(), 100);
}

TEST_F(WeaponsTest, ATargetThatMovedIsHitWithinTwentyNineUnitsOfTheAimedNode) {
  struct Case {
    std::size_t moved_to;  // distance to node 20
    bool hit;
  };
  // Nodes 15 and 26 are still hit, node 14 is not; a miss keeps the shot live until its ground
  // tick, t+61.
  for (Case c : {Case{15, true}, Case{26, true}, Case{14, false}}) {
    Human* target = spawn(walk[20], borea);
    const std::int64_t t = game.tick;
    Projectile* shot = launch(walk[0], walk[20], target);
    // The target leaves node 20 after the launch, so the shot was aimed at where it stood.
    target->walk_off();
    target->walk_on(walk[c.moved_to]);
    run_to(t + 28);
    const std::string name = "moved to node " + std::to_string(c.moved_to);
    EXPECT_EQ(target->health(), c.hit ? 96 : 100) << name;
    EXPECT_EQ(shot->live, !c.hit) << name;
    run_to(t + 61);
    EXPECT_FALSE(shot->live) << name << ": it lands at the ground tick";
    // Clearing the target's node lets the next case spawn a fresh target on node 20.
    target->walk_off();
  }
}

TEST_F(WeaponsTest, WithTheTargetGoneTheFirstForeignUnitPassingTheNodeIsHit) {
  Human* target = spawn(walk[20], borea);
  Human* friend_unit = spawn(walk[30], aster);
  Human* stranger = spawn(walk[40], cyrene);
  const std::int64_t t = game.tick;
  // Aster fires, so friend_unit shares the shooter's nation while the stranger is Cyrene.
  launch(walk[0], walk[20], target);
  target->walk_off();
  target->walk_on(walk[60]);
  friend_unit->transit_to(walk[20]);
  stranger->transit_to(walk[20]);
  run_to(t + 28);
  EXPECT_EQ(friend_unit->health(), 100) << "the shooter's own units are never hit";
  // Only the stranger takes the 4 damage; the original target, moved to node 60, is untouched.
  EXPECT_EQ(stranger->health(), 96);
  EXPECT_EQ(target->health(), 100);
}

TEST_F(WeaponsTest, AShotPassingOnlyTheShootersOwnUnitsLands) {
  Human* target = spawn(walk[20], borea);
  Human* friend_unit = spawn(walk[30], aster);
  const std::int64_t t = game.tick;
  Projectile* shot = launch(walk[0], walk[20], target);
  target->walk_off();
  target->walk_on(walk[60]);
  friend_unit->transit_to(walk[20]);
  run_to(t + 28);
  // No foreign unit passed, so the shot is not spent at the target tick and lands at t+61.
  EXPECT_TRUE(shot->live);
  EXPECT_EQ(friend_unit->health(), 100);
  run_to(t + 61);
  EXPECT_FALSE(shot->live);
}

TEST_F(WeaponsTest, AShotAtATargetThatDiedInFlightIsSpentOnTheDeadTarget) {
  // The corpse keeps its last node: it takes the strike (a DamageEvent, no second death), and a
  // foreigner passing the aimed node is not hit.
  Human* target = spawn(walk[20], borea);
  Human* stranger = spawn(walk[50], cyrene);
  // Health 50 still lets one more 4-point strike arrive without being the first death.
  target->set_health(50);
  const std::int64_t t = game.tick;
  Projectile* shot = launch(walk[0], walk[20], target);
  {
    // A turn made directly on the game, scoped so it ends before the next do_turn.
    GameTurn turn(game);
    target->die(turn);
  }
  stranger->transit_to(walk[20]);
  std::vector<GameEvent*> events;
  // Gathers the events of every turn through t+28, so a second death at any tick would be caught.
  while (game.tick <= t + 28) {
    GameTurn* turn = game.do_turn();
    events.insert(events.end(), turn->events.begin(), turn->events.end());
  }
  std::int64_t damage_to_target = 0;
  for (GameEvent* event : events) {
    EXPECT_EQ(dynamic_cast<UnitDeathEvent*>(event), nullptr) << "no second death";
    if (auto* damage = dynamic_cast<DamageEvent*>(event)) {
      EXPECT_EQ(damage->unit, target);
      damage_to_target += damage->damage;
    }
  }
  EXPECT_EQ(damage_to_target, 4);
  EXPECT_EQ(stranger->health(), 100);
  EXPECT_FALSE(shot->live) << "spent on the dead target";
}

TEST_F(WeaponsTest, ATargetOffTheMapIsNotHitAndTheShotLands) {
  // Inside a building or aboard a transport a unit stands on no node.
  Human* target = spawn(walk[20], borea);
  const std::int64_t t = game.tick;
  Projectile* shot = launch(walk[0], walk[20], target);
  target->walk_off();
  // Clearing walk_node after walk_off leaves the target on no node at all.
  target->walk_node = nullptr;
  run_to(t + 28);
  EXPECT_TRUE(shot->live);
  run_to(t + 61);
  EXPECT_FALSE(shot->live);
  EXPECT_FALSE(flying(shot));
  EXPECT_EQ(target->health(), 100);
}

TEST_F(WeaponsTest, AShotAimedAtTheShootersOwnNodeArrivesAtTheNextTick) {
  // A lead can put the aim on the shooter's node: the arc to it is empty.
  Human* target = spawn(walk[1], borea);
  const std::int64_t t = game.tick;
  Projectile* shot = launch(walk[0], walk[0], target);
  // An empty arc still takes one tick; the ground tick is t+43.
  EXPECT_EQ(shot->hits_target_at, t + 1);
  EXPECT_EQ(shot->hits_ground_at, t + 43);
  run_to(t + 1);
  EXPECT_EQ(target->health(), 96);
  EXPECT_FALSE(flying(shot));
}

TEST_F(WeaponsTest, AUnitStrikesWithTheWeaponItCarriesElseWithItsHands) {
  ResourceRule flag{"Flag", story.slot_carry};
  struct Case {
    std::string name;
    ResourceRule* carried;
    ResourceRule* worn;
    WeaponRule* expected;
  };
  const std::vector<Case> cases = {
      {"a club", &story.club, nullptr, &story.club},
      {"a bow", &story.bow, nullptr, &story.bow},
      {"a flag", &flag, nullptr, &story.hands},
      {"nothing", nullptr, nullptr, &story.hands},
      {"a club worn, nothing carried", nullptr, &story.club, &story.hands},
  };
  for (const Case& c : cases) {
    Human unit;
    unit.rule = &human;
    // Slot carry holds the weapon used; a worn club counts for nothing and a non-weapon carried
    // falls back to hands.
    if (c.carried != nullptr) unit.resources.set(story.slot_carry, new RRC(c.carried, 1));
    if (c.worn != nullptr) unit.resources.set(story.slot_wear, new RRC(c.worn, 1));
    EXPECT_EQ(unit.weapon(game), c.expected) << c.name;
  }
  Animal wolf;
  wolf.rule = &story.wolf;
  // The wolf carries a club yet still strikes with the claws of its rule.
  wolf.resources.set(story.slot_carry, new RRC(&story.club, 1));
  EXPECT_EQ(wolf.weapon(game), story.claws) << "an animal strikes with its kind's weapon";
}

TEST_F(WeaponsTest, ReachDependsOnTheWeaponTheDistanceThePlanetAndForGunsTheSight) {
  struct Case {
    std::string name;
    WeaponRule* weapon;
    MoveNode* from;
    MoveNode* to;
    bool reaches;
  };
  const std::vector<Case> cases = {
      {"club at 19", &story.club, walk[0], walk[4], true},
      {"club at 24", &story.club, walk[0], walk[5], false},
      {"bow at 98", &story.bow, walk[0], walk[20], true},
      {"bow at 310, beyond its 300", &story.bow, walk[0], walk[86], false},
      // The moon's western node is 181 units from node 0, well within range.
      {"bow to another planet", &story.bow, walk[0], moon_walk[37], false},
      {"gun to another planet", &story.gun, walk[0], moon_walk[37], false},
      {"gun at 24, in sight", &story.gun, moon_walk[0], moon_walk[5], true},
      {"bow over the moon's far side", &story.bow, moon_walk[0], moon_walk[37], true},
      {"gun over the moon's far side, hidden", &story.gun, moon_walk[0], moon_walk[37], false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.weapon->can_hit(c.from, c.to), c.reaches) << c.name;
}

}  // namespace
