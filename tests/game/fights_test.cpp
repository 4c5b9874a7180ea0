/*
 * Exercises fights between units on a shared test world: melee and ranged bouts, gun shots blocked
 * by range or a planet's curve, how fights start and end, units meeting enemies while walking, and
 * the capture or fall of buildings. The `FightsTest` fixture owns the story, the game, two planets
 * and three nations. Its helpers each advance the game by at least one turn, so every test reads
 * its state through `game.tick` and the turns it ran. `CaptureTest` adds a Borea colony with stock
 * and a hut, and an Aster attacker that gets its orders through the nation's order list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/colony.h"
#include "game/fights.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/skills.h"
#include "game/unit.h"
#include "game/unit_orders.h"
#include "game/weapons.h"

namespace {

// Keeps, in their original order, the events whose dynamic type is `Kind` or derives from it; the
// pointers still refer to the turn's own events.
template <class Kind>
std::vector<Kind*> events_of(const std::vector<GameEvent*>& events) {
  std::vector<Kind*> found;
  for (GameEvent* event : events)
    if (auto* kind = dynamic_cast<Kind*>(event)) found.push_back(kind);
  return found;
}

// One planet whose walk nodes lie about 5 units apart (node 20 is 98 units from node 0), and
// three nations.
struct FightsTest : ::testing::Test {
  TestStory story;
  Game game;
  // The moon sits 400 units out, far enough that a gun on the planet plays no part in the moon
  // cases.
  Planet* planet = new Planet(Position(0, 0), 160);
  Planet* moon = new Planet(Position(400, 0), 60);  // small enough to hide its far side from a gun
  std::vector<MoveNode*> walk, moon_walk;
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");
  Nation* cyrene = new Nation("Cyrene");

  FightsTest() {
    set_up_world(game, &story, {planet, moon}, {aster, borea, cyrene});
    // Copied only after `set_up_world` has run on both planets, so `walk[i]` and `moon_walk[i]`
    // index the nodes that exist then.
    walk = planet->walk_nodes.values();
    moon_walk = moon->walk_nodes.values();
  }

  // Gives the unit the story's person rule and the nation, and puts one weapon in the carry slot
  // when a weapon is passed. It then places the unit on the node and runs one turn, which becomes
  // `last_turn`. The unit is announced in that turn, so each spawn moves `game.tick` on by one.
  Human* spawn(MoveNode* node, Nation* nation, WeaponRule* weapon = nullptr) {
    auto* unit = new Human();
    unit->rule = &story.person;
    unit->nation = nation;
    if (weapon != nullptr) unit->resources.set(story.slot_carry, new RRC(weapon, 1));
    unit->walk_on(node);
    game.last_turn = game.do_turn();
    game.last_turn->add_event(new NewUnitEvent(unit));
    return unit;
  }
  // One bout of the unit against the enemy, run in a turn of its own; returns its events.
  std::vector<GameEvent*> bout(Unit* unit, Unit* enemy) {
    // The fight is announced as the unit's new action before `apply` runs once, so the bout
    // strikes at once rather than waiting for the unit's act time.
    GameTurn* turn = game.do_turn();
    auto* fight = new FightAction(unit, enemy);
    turn->add_event(new ActionChangeEvent(unit, fight));
    fight->apply(*turn);
    return turn->events;
  }
  std::vector<GameEvent*> run_until_idle(Unit* unit, int max_turns = 3000) {
    return ::run_until_idle(game, unit, max_turns);
  }
  Building* build(BuildingRule& kind, std::size_t lot, Nation* nation) {
    // Starts the building in a turn of its own, then runs turns until its action clears, which is
    // when it stands finished.
    Building* building = kind.build(*game.do_turn(), planet->lots[lot], nation);
    while (building->action != nullptr) game.do_turn();
    return building;
  }
};

TEST_F(FightsTest, AMeleeBoutStrikesWithTheRankedHitForceAndComesBackAfterTheHitPeriod) {
  struct Case {
    std::string name;
    WeaponRule* weapon;
    std::int64_t rank;
    std::int64_t damage, period;
  };
  // The club cases expect 10 damage at rank 0, 14 at rank 2 and 20 at rank 5, each with a hit
  // period of 30. Bare hands strike for 2 every 20 ticks.
  const std::vector<Case> cases = {
      {"club at rank 0", &story.club, 0, 10, 30}, {"club at rank 5", &story.club, 5, 20, 30},
      {"club at rank 2", &story.club, 2, 14, 30}, {"bow close by strikes with its hit force", &story.bow, 0, 4, 50},
      {"bare hands", nullptr, 0, 2, 20},
  };
  // Each case uses nodes `at` and `at + 2` and then moves on by 10 nodes. Pairs from earlier cases
  // therefore never stand on the same or adjacent nodes.
  std::size_t at = 0;
  for (const Case& c : cases) {
    Human* fighter = spawn(walk[at], aster, c.weapon);
    Human* enemy = spawn(walk[at + 2], borea);  // about 10 units away
    (*fighter->skills.find(&story.melee))->rank = c.rank;
    std::vector<GameEvent*> events = bout(fighter, enemy);
    EXPECT_EQ(enemy->health(), 100 - c.damage) << c.name;
    // `do_turn` has already moved the tick on past the bout's turn, so that turn ran at `game.tick
    // - 1`. The next act comes one hit period after it.
    EXPECT_EQ(fighter->act_at, game.tick - 1 + c.period) << c.name;
    ASSERT_EQ(events_of<WeaponEvent>(events).size(), 1u) << c.name;
    EXPECT_EQ(events_of<WeaponEvent>(events)[0]->unit, fighter) << c.name;
    // A training event is expected below rank 5 and none at rank 5.
    EXPECT_EQ(events_of<TrainEvent>(events).size(), c.rank < 5 ? 1u : 0u) << c.name << ": a melee strike trains";
    EXPECT_TRUE(events_of<NewProjectileEvent>(events).empty()) << c.name;
    at += 10;
  }
}

TEST_F(FightsTest, ABowmanFarAwayLaunchesAShotLedAheadOfAWalkingEnemy) {
  Human* bowman = spawn(walk[0], aster, &story.bow);
  // Twenty nodes lie about 98 units apart, beyond the two nodes of the melee cases, so the bow
  // shoots instead of striking.
  Human* enemy = spawn(walk[20], borea);
  std::vector<GameEvent*> events = bout(bowman, enemy);
  std::vector<NewProjectileEvent*> shots = events_of<NewProjectileEvent>(events);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->projectile->target, walk[20]) << "a standing enemy is aimed at on its node";
  EXPECT_EQ(shots[0]->projectile->target_entity, enemy);
  EXPECT_EQ(enemy->health(), 100) << "the damage comes with the shot";
  EXPECT_EQ(bowman->act_at, game.tick - 1 + 50) << "the bow's hit period, not its ranged period";
  EXPECT_TRUE(events_of<WeaponEvent>(events).empty());

  // 98 units: 49 × π / 4 = 38 ticks of flight, 6 steps of a walker of speed 6.
  for (bool west : {false, true}) {
    // With a move action the enemy counts as walking, and `heading_west` picks the direction in
    // which the aim is led.
    enemy->action = new MoveToNodeAction(enemy, walk[40]);
    enemy->heading_west = west;
    events = bout(bowman, enemy);
    MoveNode* expected = walk[20];
    // Leading the aim by 6 steps goes along `prev` when heading west and along `next` otherwise,
    // starting from the enemy's node 20.
    for (int i = 0; i < 6; ++i) expected = west ? expected->prev : expected->next;
    ASSERT_EQ(events_of<NewProjectileEvent>(events).size(), 1u);
    EXPECT_EQ(events_of<NewProjectileEvent>(events)[0]->projectile->target, expected) << "west " << west;
  }
}

TEST_F(FightsTest, AGunFiresAtOnceAndOutOfReachNothingIsStruckUntilTheNextBout) {
  Human* gunner = spawn(walk[0], aster, &story.gun);
  Human* enemy = spawn(walk[20], borea);
  std::vector<GameEvent*> events = bout(gunner, enemy);
  ASSERT_EQ(events_of<GunShotEvent>(events).size(), 1u);
  EXPECT_EQ(events_of<GunShotEvent>(events)[0]->source, walk[0]);
  EXPECT_EQ(events_of<GunShotEvent>(events)[0]->target, walk[20]);
  // The gun's 4 damage lands within the same bout: 100 - 4 = 96, with no projectile in flight.
  EXPECT_EQ(enemy->health(), 96);

  // Beyond the gun's range of 200 units, or in range but over the moon's curve: no shot, and
  // the gunner looks again later.
  struct Case {
    std::string name;
    MoveNode* from;
    MoveNode* to;
  };
  // `walk[100]` is about 490 units away at 5 units a node, well past the range. `moon_walk[37]`
  // lies within range but behind the moon's curve.
  for (const Case& c : {Case{"out of range", walk[0], walk[100]}, Case{"hidden", moon_walk[0], moon_walk[37]}}) {
    Human* shooter = spawn(c.from, aster, &story.gun);
    Human* target = spawn(c.to, borea);
    events = bout(shooter, target);
    EXPECT_TRUE(events_of<GunShotEvent>(events).empty()) << c.name;
    EXPECT_EQ(target->health(), 100) << c.name;
    // The shooter is still scheduled one hit period of 50 later and keeps its fight, so it looks
    // again then.
    EXPECT_EQ(shooter->act_at, game.tick - 1 + 50) << c.name;
    EXPECT_NE(shooter->action, nullptr) << c.name;
  }
}

TEST_F(FightsTest, AFightEndsWhenTheEnemyIsDeadOrGoneAndStopsWhenTheFighterLeftTheMap) {
  Human* fighter = spawn(walk[0], aster, &story.club);
  Human* enemy = spawn(walk[2], borea);
  // At 10 health, the club's rank-0 blow of 10 kills.
  enemy->set_health(10);
  bout(fighter, enemy);
  EXPECT_FALSE(enemy->alive);
  EXPECT_EQ(fighter->action, nullptr) << "the killing blow settles the fighter";

  Human* killed = spawn(walk[2], borea);
  Human* hidden = spawn(walk[4], borea);
  // With `transit_to(nullptr)` the unit is off the walk map while still alive.
  hidden->transit_to(nullptr);  // inside a building or aboard
  GameTurn* turn = game.do_turn();
  killed->die(*turn);
  // Each bout reinstalls the fight through `bout`, so a null action afterwards means the fight
  // itself gave up.
  for (Human* gone : {killed, hidden}) {
    std::vector<GameEvent*> events = bout(fighter, gone);
    EXPECT_TRUE(events_of<WeaponEvent>(events).empty());
    EXPECT_EQ(fighter->action, nullptr) << "the fighter settles";
  }

  Human* enemy2 = spawn(walk[2], borea);
  fighter->transit_to(nullptr);
  std::vector<GameEvent*> events = bout(fighter, enemy2);
  EXPECT_EQ(enemy2->health(), 100);
  EXPECT_NE(fighter->action, nullptr) << "off the map the fight neither strikes nor settles";
  // Off the map the fighter's act time is not pushed past the current tick.
  EXPECT_LT(fighter->act_at, game.tick);
}

TEST_F(FightsTest, AnAttackStartsTheFightOfBothUnitsAttackerFirst) {
  Human* attacker = spawn(walk[10], aster, &story.club);
  Human* enemy = spawn(walk[10], borea);
  enemy->action = new MoveToNodeAction(enemy, walk[50]);
  auto* attack = new AttackAction(attacker, enemy);
  attacker->action = attack;
  GameTurn* turn = game.do_turn();
  // Runs the attack's completion directly, as if the attacker had reached its enemy; both units
  // stand on node 10.
  attack->complete_action(*turn);
  std::vector<NewFightEvent*> fights = events_of<NewFightEvent>(turn->events);
  ASSERT_EQ(fights.size(), 1u);
  EXPECT_EQ(fights[0]->units[0], attacker);
  EXPECT_EQ(fights[0]->units[1], enemy);
  for (auto [unit, other] : {std::pair<Unit*, Unit*>{attacker, enemy}, {enemy, attacker}}) {
    auto* fight = dynamic_cast<FightAction*>(unit->action);
    ASSERT_NE(fight, nullptr) << "whatever the enemy did is replaced";
    EXPECT_EQ(fight->with, other);
    // Both fights act from the tick after the turn that started them.
    EXPECT_EQ(unit->act_at, game.tick);
  }
  game.do_turn();
  // In the next turn both strike: the club at rank 0 takes 10 from the enemy, and the enemy's bare
  // hands take 2 from the attacker.
  EXPECT_EQ(enemy->health(), 90);
  EXPECT_EQ(attacker->health(), 98);
}

TEST_F(FightsTest, AnAttackOnAGoneEnemyDoesNotStartAFight) {
  Human* attacker = spawn(walk[10], aster, &story.club);
  Human* hidden = spawn(walk[10], borea);
  // `walk_off` is called before `transit_to(nullptr)`, so the unit leaves its node before going
  // off the map.
  hidden->walk_off();
  hidden->transit_to(nullptr);
  auto* marker = new MoveToNodeAction(hidden, walk[20]);
  hidden->action = marker;
  auto* attack = new AttackAction(attacker, hidden);
  attacker->action = attack;
  GameTurn* turn = game.do_turn();
  attack->complete_action(*turn);
  EXPECT_TRUE(events_of<NewFightEvent>(turn->events).empty());
  EXPECT_EQ(hidden->action, marker) << "an enemy off the map keeps its work";
  EXPECT_EQ(attacker->action, nullptr);

  // A dead enemy is no target: the walk toward it ends.
  Human* dead = spawn(walk[40], borea);
  aster->orders.push_back(new AttackOrder(aster, attacker, dead));
  game.do_turn();
  // One turn turns the order into an attack action that walks toward the target; the target only
  // dies after this.
  ASSERT_NE(dynamic_cast<AttackAction*>(attacker->action), nullptr);
  dead->die(*game.do_turn());
  run_until_idle(attacker);
  EXPECT_EQ(attacker->action, nullptr);
}

TEST_F(FightsTest, AttackOrdersOnOwnUnitsOrOnTheDeadAreDropped) {
  Human* attacker = spawn(walk[10], aster, &story.club);
  Human* friend_unit = spawn(walk[30], aster);
  Human* dead = spawn(walk[40], borea);
  dead->die(*game.do_turn());
  // The friendly unit, a dead enemy and the attacker itself are tried in turn. Each order gets one
  // turn and must leave the attacker idle.
  for (Unit* target : {static_cast<Unit*>(friend_unit), static_cast<Unit*>(dead), static_cast<Unit*>(attacker)}) {
    aster->orders.push_back(new AttackOrder(aster, attacker, target));
    game.do_turn();
    EXPECT_EQ(attacker->action, nullptr);
  }
}

TEST_F(FightsTest, AWalkerEngagesTheLastEnemyInReachAndNeverItsOwnSide) {
  // Standing on node 0 and ordered toward node 40, the walker passes the friend at node 6. It then
  // meets two enemies of different nations together on node 14.
  Human* walker = spawn(walk[0], aster);
  Human* friend_unit = spawn(walk[6], aster);
  Human* first = spawn(walk[14], borea);
  Human* second = spawn(walk[14], cyrene);
  aster->orders.push_back(new MoveOrder(aster, walker, walk[40]));
  std::vector<GameEvent*> engaged;
  MoveAction* move = nullptr;
  // `move` holds the walker's action from before the turn that started the fight. `engaged` holds
  // the events of that last turn alone.
  for (int i = 0; i < 500 && dynamic_cast<FightAction*>(walker->action) == nullptr; ++i) {
    move = dynamic_cast<MoveAction*>(walker->action);
    GameTurn* turn = game.do_turn();
    engaged = turn->events;
  }
  auto* fight = dynamic_cast<FightAction*>(walker->action);
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->with, second) << "the later one in the game's list";
  std::int64_t changes = 0;
  for (ActionChangeEvent* change : events_of<ActionChangeEvent>(engaged))
    if (change->animal == walker && dynamic_cast<FightAction*>(change->new_action) != nullptr) ++changes;
  // Both enemies in reach produce a fight change in the same turn; the later one is the one that
  // stays as the action.
  EXPECT_EQ(changes, 2) << "one change per enemy in reach";
  EXPECT_EQ(first->action, nullptr) << "the enemies are not told";
  EXPECT_EQ(second->action, nullptr);
  EXPECT_EQ(friend_unit->health(), 100);
  EXPECT_LT(walker->walk_node->position.dist_with(walk[14]->position), 20);
  ASSERT_NE(move, nullptr);
  EXPECT_GT(move->next_move_duration(), 1);
  // The turn that started the fight ran at `game.tick - 1`. The walker acts next once the pending
  // step's duration has passed, which is more than one tick.
  EXPECT_EQ(walker->act_at, game.tick - 1 + move->next_move_duration())
      << "the move still waits out its step: the first bout comes then, not at the next tick";
}

// Borea's colony around a centre on lot 10 with a hut on lot 14, holding timber 30, grain 1
// and stone 2, is attacked by an Aster unit from lot 20.
struct CaptureTest : FightsTest {
  // These members are set up in declaration order and only after the `FightsTest` constructor has
  // built the world. As a result, the colony and the hut are there before the attacker spawns.
  Colony* old_colony = found_test_colony(game, borea, planet->lots[10]);
  Building* hut = build(story.hut, 14, borea);
  Human* attacker = spawn(planet->lots[20]->walk_nodes.front(), aster);

  CaptureTest() {
    old_colony->wares.set(&story.timber, 30);
    old_colony->wares.set(&story.grain, 1);
    old_colony->wares.set(&story.stone, 2);
  }
  // The order reaches the attacker through Aster's order list. The events of every turn until the
  // attacker is idle again are returned.
  std::vector<GameEvent*> attack(Building* building) {
    aster->orders.push_back(new AttackBuildingOrder(aster, attacker, building));
    return run_until_idle(attacker);
  }
};

TEST_F(CaptureTest, TheCentreAndItsBuildingsJoinTheAttackersColonyOnThePlanetWithTheStock) {
  // Aster already has a colony on the same planet, at lot 40, with some stock of its own.
  Colony* mine = found_test_colony(game, aster, planet->lots[40]);
  mine->wares.set(&story.timber, 5);
  mine->wares.set(&story.stone, 9);
  mine->wares.set(&story.ore, 7);
  Building* centre = old_colony->center;
  ASSERT_EQ(hut->colony, old_colony);
  attack(centre);
  EXPECT_FALSE(old_colony->is_alive);
  EXPECT_TRUE(borea->colonies.empty());
  for (Building* building : {centre, hut}) {
    EXPECT_EQ(building->nation, aster);
    EXPECT_EQ(building->colony, mine);
    EXPECT_FALSE(building->destroyed);
  }
  // Aster's own centre comes first, then the captured centre and the hut in their former order.
  EXPECT_EQ(mine->buildings, (std::vector<Building*>{mine->center, centre, hut})) << "two centres";
  EXPECT_EQ(mine->wares[&story.timber], 30) << "replaced, not added";
  EXPECT_EQ(mine->wares[&story.stone], 2);
  // Of the taken stock, timber 30 and stone 2 replace Aster's 5 and 9, while a grain count of 1 is
  // not carried over. Ore, which Borea did not hold, stays at 7.
  EXPECT_EQ(mine->wares[&story.grain], 0) << "a single unit is not carried over";
  EXPECT_EQ(mine->wares[&story.ore], 7);
  EXPECT_TRUE(aster->sees(planet->lots[10], Height::low())) << "the eyes changed hands";
  EXPECT_FALSE(borea->sees(planet->lots[10], Height::low()));
  EXPECT_EQ(attacker->action, nullptr);
}

TEST_F(CaptureTest, WithoutAColonyOnThePlanetTheAttackerGetsANewOneAroundTheCentre) {
  Building* centre = old_colony->center;
  attack(centre);
  // Aster has no colony on the planet here, so exactly one new colony must appear, built around
  // the captured centre.
  ASSERT_EQ(aster->colonies.size(), 1u);
  Colony* taken = aster->colonies.front();
  EXPECT_NE(taken, old_colony);
  EXPECT_EQ(taken->center, centre);
  EXPECT_EQ(taken->buildings, (std::vector<Building*>{centre, hut}));
  EXPECT_EQ(taken->wares[&story.timber], 30);
  EXPECT_EQ(taken->wares[&story.stone], 2);
  EXPECT_EQ(taken->wares[&story.grain], 0);
  EXPECT_EQ(centre->nation, aster);
  EXPECT_EQ(hut->nation, aster);
}

TEST_F(CaptureTest, AnyOtherBuildingFallsOneTickAfterArrivalAndTheAttackerStaysIdle) {
  aster->orders.push_back(new AttackBuildingOrder(aster, attacker, hut));
  game.do_turn();
  // Queued behind the attack, this move is expected to stay queued rather than run once the hut
  // falls.
  attacker->orders_queue.push_back(new MoveOrder(aster, attacker, walk[0]));
  std::int64_t arrived = -1, fell = -1;
  for (int i = 0; i < 3000 && attacker->action != nullptr; ++i) {
    GameTurn* turn = game.do_turn();
    for (ActionChangeEvent* change : events_of<ActionChangeEvent>(turn->events))
      if (dynamic_cast<FightBuildingAction*>(change->new_action) != nullptr) arrived = turn->tick;
    if (!events_of<DestroyBuildingEvent>(turn->events).empty()) fell = turn->tick;
  }
  ASSERT_GE(arrived, 0);
  EXPECT_EQ(fell, arrived + 1);
  EXPECT_TRUE(hut->destroyed);
  EXPECT_EQ(old_colony->buildings, (std::vector<Building*>{old_colony->center}));
  EXPECT_EQ(attacker->action, nullptr);
  ASSERT_NE(attacker->walk_node, nullptr);
  EXPECT_EQ(attacker->walk_node->occupied_by, attacker) << "idle, it holds its node again";
  EXPECT_EQ(attacker->orders_queue.size(), 1u) << "queued orders stay queued";
  // Fifty more turns show that the queued move does not start on its own.
  for (int i = 0; i < 50; ++i) game.do_turn();
  EXPECT_EQ(attacker->action, nullptr);
}

TEST_F(CaptureTest, ABuildingThatFellOnTheWayIsNotDestroyedAgain) {
  aster->orders.push_back(new AttackBuildingOrder(aster, attacker, hut));
  GameTurn* turn = game.do_turn();
  turn = game.do_turn();
  // The hut falls and leaves its colony two turns after the order. A new hut then takes its lot
  // while the attacker is still on its way.
  hut->destroy(*turn);
  hut->leave_colony();
  Building* rebuilt = build(story.hut, 14, borea);
  std::vector<GameEvent*> events = run_until_idle(attacker);
  EXPECT_TRUE(events_of<DestroyBuildingEvent>(events).empty());
  EXPECT_FALSE(rebuilt->destroyed);
  EXPECT_EQ(planet->lots[14]->occupied_by, rebuilt);
  EXPECT_EQ(attacker->action, nullptr);
}

TEST_F(CaptureTest, OrdersOnOwnOrFallenBuildingsAreDropped) {
  Human* defender = spawn(planet->lots[16]->walk_nodes.front(), borea);
  // Borea attacks its own hut; the order is dropped within the one turn that processes it.
  borea->orders.push_back(new AttackBuildingOrder(borea, defender, hut));
  game.do_turn();
  EXPECT_EQ(defender->action, nullptr);
  EXPECT_FALSE(hut->destroyed);

  GameTurn* turn = game.do_turn();
  hut->destroy(*turn);
  // Aster's order targets the hut after it has been destroyed.
  aster->orders.push_back(new AttackBuildingOrder(aster, attacker, hut));
  game.do_turn();
  EXPECT_EQ(attacker->action, nullptr);
}

TEST_F(FightsTest, AConvertedTowerLetsGoOfTheUnitsOfItsNewSide) {
  Building* tower = build(story.bell_tower, 30, borea);
  Human* scout = spawn(planet->lots[31]->walk_nodes.front(), aster);
  Human* stranger = spawn(planet->lots[31]->walk_nodes.back(), cyrene);
  GameTurn* turn = game.do_turn();
  // The tower spots a unit of the side it will join and a unit of a third nation, before it
  // changes hands in the same turn.
  for (Human* unit : {scout, stranger}) turn->add_event(new WatchTowerAlertEvent(tower, unit, true));
  turn->add_event(new ConvertBuildingEvent(tower, aster, nullptr));
  EXPECT_FALSE(tower->spotted.contains(scout));
  EXPECT_FALSE(scout->watched_by.contains(tower));
  EXPECT_TRUE(tower->spotted.contains(stranger)) << "still a foreigner to the tower";
  EXPECT_EQ(tower->nation, aster);
}

}  // namespace
