/*
 * Exercises colony founding, recruit-set orders, ware drops and deliveries, meta-resource
 * withdrawal and colony death through the ColonyWorld fixture. Each test plants flags or places
 * buildings with the fixture's helpers and queues orders on the nation Aster. It then advances
 * with turn() or run_until_idle() and inspects the colony's wares, buildings and the events of the
 * applied turn. Case tables that need a clean start build a fresh ColonyWorld per case, so one
 * case's colony cannot carry into the next. Printed messages are checked by capturing stdout
 * around the turn that produces them.
 */
#include <gtest/gtest.h>

#include "fixtures/colony_world.h"
#include "game/colony.h"
#include "game/ground.h"
#include "game/items.h"
#include "game/nation.h"

namespace {

// Joins the gtest fixture with ColonyWorld so each TEST_F body calls plant, lot, place, spawn and
// turn directly and reaches game, story, planet and aster as members.
struct ColonyTest : ::testing::Test, ColonyWorld {};

// Sums the counts across several resource rules, for places where a meta input may put its whole
// quantity on any one alternative and only the total is fixed.
std::int64_t held(const Wares& wares, const std::vector<ResourceRule*>& rules) {
  std::int64_t total = 0;
  for (ResourceRule* rule : rules) total += wares[rule];
  return total;
}

TEST_F(ColonyTest, PlantingAFlagFoundsAColonyWithTheSewnStock) {
  Building* flag = plant(lot(10), aster);
  // Taken right after planting, before any further turn, so its events and tick are those of the
  // founding.
  GameTurn* founding = game.last_turn;
  ASSERT_NE(flag, nullptr);
  ASSERT_EQ(aster->colonies.size(), 1u);
  Colony* colony = aster->colonies[0];
  EXPECT_EQ(planet->colonies, (std::vector<Colony*>{colony}));
  EXPECT_EQ(colony->center, flag);
  EXPECT_EQ(colony->buildings, (std::vector<Building*>{flag}));
  EXPECT_EQ(flag->colony, colony);
  EXPECT_EQ(flag->rule, &story.flag_post);
  EXPECT_EQ(flag->action, nullptr) << "a centre stands at once";
  EXPECT_TRUE(colony->is_alive);
  // Each meta input becomes one alternative with the whole count; the air input is skipped.
  EXPECT_EQ(held(colony->wares, {&story.timber, &story.stone}), 100);
  // Which alternative receives the whole 100 is not fixed, so either may be the holder.
  EXPECT_TRUE(colony->wares[&story.timber] == 100 || colony->wares[&story.stone] == 100);
  // Grain and bread likewise: one of them holds the full 100.
  EXPECT_TRUE(colony->wares[&story.grain] == 100 || colony->wares[&story.bread] == 100);
  // Cloth has a single holder, so its count is checked directly.
  EXPECT_EQ(colony->wares[&story.cloth], 20);
  EXPECT_EQ(only<NewColonyEvent>(founding->events).size(), 1u);
  EXPECT_TRUE(only<WareChangeEvent>(founding->events).empty()) << "the starting stock is written directly";
  EXPECT_EQ(colony->act_at, founding->tick + 1) << "the colony's first turn comes one tick later";
}

TEST_F(ColonyTest, ASecondFlagJoinsTheColonyInReachAndOtherwiseStandsAlone) {
  // With the first flag on lot 10 and reach 3, lots 13 and 7 lie within reach, while 14 and 6 lie
  // just outside.
  struct Case {
    std::size_t second;  // the flag post reaches 3: at most 2 lots between
    bool joins;
  } cases[] = {{13, true}, {14, false}, {7, true}, {6, false}};
  for (const Case& c : cases) {
    // A fresh world per case, so the second flag always meets a colony of one flag.
    ColonyWorld world;
    Building* first = world.plant(world.lot(10), world.aster);
    Building* second = world.plant(world.lot(c.second), world.aster);
    std::string name = "second flag at " + std::to_string(c.second);
    ASSERT_EQ(world.aster->colonies.size(), 1u) << name;
    Colony* colony = world.aster->colonies[0];
    EXPECT_EQ(colony->center, first) << name;
    // A flag out of reach founds no second colony: its colony stays null and the nation still has
    // exactly one.
    EXPECT_EQ(second->colony, c.joins ? colony : nullptr) << name;
    EXPECT_EQ(colony->buildings.size(), c.joins ? 2u : 1u) << name;
    // The stock goes to the nation's colony on the planet either way.
    EXPECT_EQ(colony->wares[&world.story.cloth], 40) << name;
    // Two founding stocks of 100 grain or bread, split in any way between the two, total 200.
    EXPECT_EQ(held(colony->wares, {&world.story.grain, &world.story.bread}), 200) << name;
  }
}

TEST_F(ColonyTest, AFlagCarriedToAnOccupiedLotIsNotPlanted) {
  Human* planter = spawn(lot(20), aster);
  // The planter carries one flag in its carry slot, and ApplyItemOrder plants it at the target
  // lot.
  planter->resources.set(story.slot_carry, new RRC(&story.flag, 1));
  // A hut of no nation on lot 24 makes the first attempt fail.
  place(&story.hut, lot(24), nullptr);
  aster->orders.push_back(new ApplyItemOrder(aster, planter, lot(24)));
  testing::internal::CaptureStdout();
  // The abort shows only as the printed line, and no colony is created.
  run_until_idle(planter);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "aborting colony building\n");
  EXPECT_TRUE(aster->colonies.empty());

  // The same planter, still holding its flag, retries on the free lot 26.
  aster->orders.push_back(new ApplyItemOrder(aster, planter, lot(26)));
  run_until_idle(planter);
  ASSERT_EQ(aster->colonies.size(), 1u);
  EXPECT_EQ(aster->colonies[0]->center, lot(26)->occupied_by);
  EXPECT_EQ(planter->resources[story.slot_carry], nullptr) << "the flag is used up";
}

TEST_F(ColonyTest, RecruitSetsSwitchTheCentresProcessOnWithTheFirstAndOffWithTheLast) {
  Building* flag = plant(lot(10), aster);
  Colony* colony = flag->colony;
  ResourcesSet a, b;
  a.set(story.slot_carry, new RRC(&story.timber, 1));
  b.set(story.slot_wear, new RRC(&story.cloth, 2));
  // A separate object with the same content as a, showing that sets are matched by value and
  // duplicates are kept.
  ResourcesSet a_again;
  a_again.set(story.slot_carry, new RRC(&story.timber, 1));
  // Each step is one order. process_events is the expected ProcessEvent class names of its turn,
  // and listed is the size of recruit_equips afterwards. Only the change from 0 sets to 1 begins
  // the process and only 1 to 0 ends it; step 6 removes b when it is no longer listed and changes
  // nothing.
  struct Step {
    const ResourcesSet* set;
    bool activate;
    std::vector<std::string> process_events;
    std::size_t listed;
  } steps[] = {
      {&a, true, {"ProcessBeginEvent"}, 1},
      {&b, true, {}, 2},
      {&a_again, true, {}, 3},  // an equal set is listed again
      {&a, false, {}, 2},       // removes one copy
      {&b, false, {}, 1},
      {&b, false, {}, 1},  // not listed: nothing
      {&a, false, {"ProcessEndEvent"}, 0},
  };
  int index = 0;
  for (const Step& step : steps) {
    // Each order runs in its own turn so that turn's ProcessEvents can be read alone.
    aster->orders.push_back(new RecruitOrder(colony, *step.set, step.activate));
    GameTurn* applied = turn();
    EXPECT_EQ(names(only<ProcessEvent>(applied->events)), step.process_events) << "step " << index;
    EXPECT_EQ(colony->recruit_equips.size(), step.listed) << "step " << index;
    ++index;
  }
}

TEST_F(ColonyTest, RecruitSetsWithoutAPositiveCountOfAPlainItemAreDropped) {
  // A gun x-2 would hand recruits "-2" guns and add two to the stock for each.
  Colony* colony = plant(lot(10), aster)->colony;
  // Zero and negative counts, the meta resource material and an empty slot must each be rejected.
  struct Case {
    std::string name;
    RRC* item;
  } cases[] = {{"count 0", new RRC(&story.timber, 0)},
               {"count -2", new RRC(&story.timber, -2)},
               {"generic resource", new RRC(&story.material, 1)},
               {"no item", nullptr}};
  for (const Case& c : cases) {
    ResourcesSet set;
    // Written through the map directly, which also stores the null item of the last case.
    set.map.set(story.slot_carry, c.item);
    aster->orders.push_back(new RecruitOrder(colony, set, true));
    testing::internal::CaptureStdout();
    GameTurn* applied = turn();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "recruit order invalid\n") << c.name;
    EXPECT_TRUE(colony->recruit_equips.empty()) << c.name;
    // A rejected set must not start the centre's process.
    EXPECT_TRUE(only<ProcessEvent>(applied->events).empty()) << c.name;
  }
}

TEST_F(ColonyTest, ACentreThatRecruitsNothingOnlyKeepsTheSets) {
  // A bare centre rule made here, so the colony has no recruiting process for sets to switch.
  ColonyCenterBuildingRule marker("Marker", 3);
  // Founded through create_colony on the current turn rather than by planting, so the flag post
  // and its starting stock play no part.
  Colony* colony = turn()->create_colony(planet, aster, place(&marker, lot(10), aster));
  ResourcesSet a;
  a.set(story.slot_carry, new RRC(&story.timber, 1));
  aster->orders.push_back(new RecruitOrder(colony, a, true));
  GameTurn* applied = turn();
  EXPECT_EQ(colony->recruit_equips.size(), 1u);
  // The set is still listed, but with no process there is nothing to begin.
  EXPECT_TRUE(only<ProcessEvent>(applied->events).empty());
}

TEST_F(ColonyTest, DroppingWaresPutsOnTheGroundOnlyWhatTheStockHolds) {
  // The drop asks for 5 timber. A stock of 10 gives all 5, a stock of 3 gives 3, and an empty
  // stock gives none. A workshop on lot 30, outside the colony, gives none, and the colony's 10
  // stay.
  struct Case {
    std::string name;
    std::int64_t stock;
    bool in_colony;
    std::int64_t dropped;
  } cases[] = {
      {"the whole quantity", 10, true, 5},
      {"a short stock gives what it holds", 3, true, 3},
      {"an empty stock gives nothing", 0, true, 0},
      {"a building of no colony has nothing to give", 10, false, 0},
  };
  for (const Case& c : cases) {
    ColonyWorld world;
    Building* flag = world.plant(world.lot(10), world.aster);
    Colony* colony = flag->colony;
    // Lot 12 is within the flag's reach, so the workshop joins the colony; lot 30 is not.
    Building* hall = world.place(&world.story.workshop, world.lot(c.in_colony ? 12 : 30), world.aster);
    // The founding stock is cleared so only the case's timber is in play.
    colony->wares = Wares();
    if (c.stock > 0) colony->wares.set(&world.story.timber, c.stock);
    world.aster->orders.push_back(new DropOrder(world.aster, hall, RRC(&world.story.timber, 5)));
    GameTurn* applied = world.turn();
    // The dropped ware is expected on the building's second lot.
    RRC* ground = hall->lots[1]->resource_on_ground;
    EXPECT_EQ(ground == nullptr ? 0 : ground->count, c.dropped) << c.name;
    // Outside the colony nothing is taken, so the stock stays whole.
    EXPECT_EQ(colony->wares[&world.story.timber], c.in_colony ? c.stock - c.dropped : c.stock) << c.name;
    auto changes = only<WareChangeFromBuildingEvent>(applied->events);
    // One change event for any drop, and none when nothing moves.
    ASSERT_EQ(changes.size(), c.dropped > 0 ? 1u : 0u) << c.name;
    if (c.dropped > 0) {
      EXPECT_EQ(changes[0]->diff, -c.dropped) << c.name;
      EXPECT_EQ(changes[0]->building, hall) << c.name;
    }
  }
}

TEST_F(ColonyTest, AHumanBringsItsCarriedItemIntoTheColony) {
  Building* flag = plant(lot(10), aster);
  Colony* colony = flag->colony;
  colony->wares = Wares();
  Building* stray = place(&story.hut, lot(40), aster);  // beyond reach: no colony
  struct Case {
    std::string name;
    Building* to;
    std::int64_t carried;
    std::int64_t gained;
  } cases[] = {
      {"a carried item", flag, 10, 10},
      {"nothing carried", flag, 0, 0},
      {"a building of no colony", stray, 10, 0},
  };
  for (const Case& c : cases) {
    // A new carrier per case, each starting on lot 20.
    Human* carrier = spawn(lot(20), aster);
    if (c.carried > 0) carrier->resources.set(story.slot_carry, new RRC(&story.timber, c.carried));
    std::int64_t before = colony->wares[&story.timber];
    aster->orders.push_back(new IntegrateOrder(aster, carrier, c.to));
    std::vector<GameEvent*> events = run_until_idle(carrier);
    EXPECT_EQ(colony->wares[&story.timber] - before, c.gained) << c.name;
    auto changes = only<WareChangeFromBuildingEvent>(events);
    ASSERT_EQ(changes.size(), c.gained > 0 ? 1u : 0u) << c.name;
    if (c.gained > 0) {
      EXPECT_EQ(changes[0]->diff, c.gained) << c.name;
      // The gain is credited to the building the item was brought to.
      EXPECT_EQ(changes[0]->building, flag) << c.name;
      EXPECT_EQ(carrier->resources[story.slot_carry], nullptr) << c.name;
    } else if (c.carried > 0) {
      // A building of no colony does not take the item, so the carrier keeps it.
      EXPECT_NE(carrier->resources[story.slot_carry], nullptr) << c.name << ": the item is kept";
    }
    // Whatever the outcome, the carrier ends on the middle walk node of the target's first lot.
    EXPECT_EQ(carrier->walk_node, c.to->lots.front()->walk_nodes[c.to->lots.front()->walk_nodes.size() / 2])
        << c.name << ": the walk ends at the building";
    // Taken off the building's node before the next case's carrier sets out.
    carrier->walk_off();
  }
}

TEST_F(ColonyTest, OnlyHumansAreSentToBringItemsIn) {
  Building* flag = plant(lot(10), aster);
  // A cart unit built by hand, set on lot 20's first walk node and announced with a NewUnitEvent.
  auto* wagon = new TransportUnit();
  wagon->rule = &story.cart;
  wagon->nation = aster;
  wagon->walk_on(lot(20)->walk_nodes.front());
  turn()->add_event(new NewUnitEvent(wagon));
  aster->orders.push_back(new IntegrateOrder(aster, wagon, flag));
  turn();
  // The order is ignored for a non-human, so the wagon gets no action.
  EXPECT_EQ(wagon->action, nullptr);
}

TEST_F(ColonyTest, ATakenMetaQuantityComesFromTheAlternativesInOrder) {
  Building* flag = plant(lot(10), aster);
  Colony* colony = flag->colony;
  colony->wares = Wares();
  colony->wares.set(&story.timber, 3);
  colony->wares.set(&story.stone, 10);
  // Taking 5 of material: the 3 timber go first, and the other 2 come from stone, leaving 8.
  turn()->add_event(new WareChangeFromBuildingEvent(colony, &story.material, -5, flag));
  EXPECT_EQ(colony->wares[&story.timber], 0);
  // An emptied resource is removed from the map rather than kept at 0.
  EXPECT_FALSE(colony->wares.map.contains(&story.timber));
  EXPECT_EQ(colony->wares[&story.stone], 8);
}

TEST_F(ColonyTest, ANationFallsWhenItsLastColonyDiesAfterItsLastUnit) {
  // With a unit left the nation survives silently; with none, the last colony's death prints the
  // nation's death line.
  struct Case {
    bool keeps_a_unit;
    std::string printed;
  } cases[] = {{true, ""}, {false, "Nation Aster is dead!!!!!!!!!!!!!!!!!!\n"}};
  for (const Case& c : cases) {
    ColonyWorld world;
    Building* flag = world.plant(world.lot(10), world.aster);
    Colony* colony = flag->colony;
    // With its units cleared, the colony is all the nation has left.
    if (!c.keeps_a_unit) world.aster->units.clear();
    EXPECT_FALSE(world.aster->has_lost()) << "a colony keeps the nation standing";
    GameTurn* dying = world.turn();
    testing::internal::CaptureStdout();
    // die is called directly on a live turn so its events land in that turn.
    colony->die(*dying);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_TRUE(colony->is_dead());
    EXPECT_TRUE(world.aster->colonies.empty());
    EXPECT_TRUE(world.planet->colonies.empty());
    // The dead colony keeps its centre.
    EXPECT_EQ(colony->center, flag);
    EXPECT_EQ(flag->colony, colony) << "its buildings keep the link";
    EXPECT_EQ(world.aster->has_lost(), !c.keeps_a_unit);
    auto deaths = only<ColonyDeathEvent>(dying->events);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->mortal(), colony);
    EXPECT_NE(dynamic_cast<DeathEvent*>(dying->events.back()), nullptr) << "it is a death event too";
  }
}

}  // namespace
