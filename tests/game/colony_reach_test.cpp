/*
 * Checks how a colony relates to the buildings around it: which sites lie in its reach, how it
 * pays for placements and upgrades, when its wares let a process run complete, and where the units
 * its buildings make appear. ReachWorld adds to the ColonyWorld fixture a free three-lot shed, a
 * three-lot barn costing 20 material, and a helper that founds a colony around a centre building
 * on a new turn. Reach is counted in lots lying between a site and a building of the colony,
 * bounded by the allowance of the colony's centre rule. UpgradeWorld adds a small upgrade tree to
 * follow which later orders replace an upgrade under way and what the colony pays for them.
 */
#include <gtest/gtest.h>

#include "fixtures/colony_world.h"
#include "game/building_orders.h"
#include "game/colony.h"
#include "game/transport.h"

namespace {

struct ReachWorld : ColonyWorld {
  BuildingRule shed{"Shed"};  // three lots, no costs
  BuildingRule barn{"Barn"};  // three lots, 20 material

  ReachWorld() {
    shed.width = 3;
    barn.width = 3;
    // The barn test pays these 20 material out of 20 timber, so timber counts as material.
    barn.costs = {new RRC(&story.material, 20)};
  }
  // A colony of the nation around a centre of the rule at lot.
  Colony* found(ColonyCenterBuildingRule* rule, Lot* at, Nation* nation) {
    // The centre is placed first, and create_colony then takes it as the colony's centre on a new
    // turn.
    Building* center = place(rule, at, nation);
    return turn()->create_colony(planet, nation, center);
  }
};

struct ColonyReachTest : ::testing::Test, ReachWorld {};

TEST_F(ColonyReachTest, ASiteIsInReachWhenFewerLotsThanTheCentreAllowsLieBetween) {
  struct Case {
    std::string name;
    bool obelisk;
    bool left;  // a three-lot site before the centre; else a one-lot site after it
    std::int64_t between;
    bool in_reach;
  } cases[] = {
      {"flag, 2 after", false, false, 2, true},     {"flag, 3 after", false, false, 3, false},
      {"flag, 2 before", false, true, 2, true},     {"flag, 3 before", false, true, 3, false},
      {"obelisk, 11 after", true, false, 11, true}, {"obelisk, 12 after", true, false, 12, false},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so the colonies of earlier cases cannot reach the site.
    ReachWorld world;
    // The obelisk cases probe 11 and 12 lots between, so the global bound must allow at least 12.
    ASSERT_GE(max_skippable_lots, 12);
    Colony* colony = world.found(c.obelisk ? &world.story.obelisk : &world.story.flag_post, world.lot(30), world.aster);
    BuildingRule* rule = c.left ? &world.shed : &world.story.hut;
    // A shed before the centre at 30 with 2 lots between starts at 25, covering 25..27 with 28 and
    // 29 between; a hut after it with 2 between sits at 33, with 31 and 32 between.
    Lot* site = world.lot(static_cast<std::size_t>(c.left ? 30 - c.between - 3 : 30 + c.between + 1));
    EXPECT_EQ(rule->nearest_colony(site, world.aster), c.in_reach ? colony : nullptr) << c.name;
    EXPECT_EQ(rule->can_build_at(world.game, world.planet, site, world.aster), c.in_reach) << c.name;
    EXPECT_TRUE(rule->can_build_at(world.game, world.planet, site, nullptr))
        << c.name << ": no nation, no colony to ask";
    EXPECT_TRUE(world.story.obelisk.can_build_at(world.game, world.planet, world.lot(5), world.aster))
        << c.name << ": a centre needs no reach";
  }
}

TEST_F(ColonyReachTest, ReachRunsFromEveryBuildingOfTheColonyWithTheCentresAllowance) {
  Colony* colony = found(&story.flag_post, lot(30), aster);
  // The shed covers 32..34, so reach now extends from 34 with the flag's allowance of 2: lot 37
  // has 35 and 36 between it and the shed, while lot 38 has three.
  Building* joined = place(&shed, lot(32), aster);  // one lot between
  EXPECT_EQ(joined->colony, colony);
  EXPECT_EQ(colony->buildings, (std::vector<Building*>{colony->center, joined}));
  EXPECT_EQ(story.hut.nearest_colony(lot(37), aster), colony) << "two lots beyond the shed";
  EXPECT_EQ(story.hut.nearest_colony(lot(38), aster), nullptr);
}

TEST_F(ColonyReachTest, TheNearestGapWinsAndTheSideBeforeTheFootprintAtEqualGaps) {
  // Two colonies of one nation on a planet never arise in play; here they show the scan order.
  Colony* before = found(&story.obelisk, lot(20), aster);
  Colony* after = found(&story.obelisk, lot(26), aster);
  // Equal gaps go to the colony before the site; at 24 the smaller gap after it wins, and at 22
  // the gap before it is only 1.
  EXPECT_EQ(story.hut.nearest_colony(lot(23), aster), before) << "2 lots on each side";
  EXPECT_EQ(story.hut.nearest_colony(lot(24), aster), after) << "1 lot after, 3 before";
  EXPECT_EQ(story.hut.nearest_colony(lot(22), aster), before);
}

TEST_F(ColonyReachTest, AForeignBuildingBesideTheSiteDoesNotBlockTheReach) {
  Colony* own = found(&story.flag_post, lot(30), aster);
  found(&story.flag_post, lot(32), borea);
  // The foreign centre on 32 stands between the own centre on 30 and the site on 33, yet 31 and 32
  // still count as a gap of 2.
  EXPECT_EQ(story.hut.nearest_colony(lot(33), aster), own) << "the foreign centre lies right beside the site";
}

TEST_F(ColonyReachTest, TheColonyMustHoldEveryCostAndPaysThemWhenTheBuildingJoins) {
  Colony* colony = found(&story.flag_post, lot(30), aster);
  colony->wares.set(&story.timber, 7);
  // Placement asks the colony to hold every cost quantity, so timber alone is not enough for the
  // workshop.
  EXPECT_FALSE(story.workshop.can_build_at(game, planet, lot(32), aster)) << "the stone is missing";
  colony->wares.set(&story.stone, 3);
  EXPECT_TRUE(story.workshop.can_build_at(game, planet, lot(32), aster));

  // The wares are reset so that only the barn's payment moves the counts.
  colony->wares = Wares();
  colony->wares.set(&story.timber, 20);
  aster->orders.push_back(new BuildOrder(&barn, planet, lot(32), aster));
  // Running a turn carries out the order from aster's list.
  GameTurn* built = turn();
  Building* barn_building = lot(32)->occupied_by;
  ASSERT_NE(barn_building, nullptr);
  EXPECT_EQ(barn_building->colony, colony);
  EXPECT_EQ(colony->wares[&story.timber], 0);
  auto changes = only<WareChangeFromBuildingEvent>(built->events);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]->rule, &story.material);
  EXPECT_EQ(changes[0]->diff, -20);
  EXPECT_EQ(changes[0]->building, barn_building);
  EXPECT_EQ(built->events.back(), changes[0]) << "paid after the placement";
}

TEST_F(ColonyReachTest, AnUpgradeIsPaidWhenItStartsAndDroppedSilentlyWhenTheColonyCannotPay) {
  Colony* colony = found(&story.flag_post, lot(30), aster);
  colony->wares.set(&story.timber, 7);
  colony->wares.set(&story.stone, 3);
  Building* workshop = place(&story.workshop, lot(32), aster);
  Building* loner = place(&story.workshop, lot(50), aster);
  Building* tower = place(&story.tower, lot(10), aster);
  // Lot 50 lies beyond the flag's reach, so this workshop joins no colony.
  EXPECT_EQ(loner->colony, nullptr);
  EXPECT_FALSE(loner->can_upgrade_to(&story.hall)) << "no colony holds the hall's stone";
  EXPECT_TRUE(tower->can_upgrade_to(&story.observatory)) << "an upgrade without costs needs no colony";

  aster->orders.push_back(new UpgradeBuildingOrder(aster, workshop, &story.hall));
  testing::internal::CaptureStdout();
  // The refused upgrade prints nothing and records no events.
  GameTurn* refused = turn();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(refused->events.empty());
  EXPECT_EQ(dynamic_cast<UpgradeBuildingAction*>(workshop->action), nullptr);

  // With one stone held, the same order starts the upgrade and pays that stone at once.
  colony->wares.set(&story.stone, 1);
  aster->orders.push_back(new UpgradeBuildingOrder(aster, workshop, &story.hall));
  GameTurn* started = turn();
  ASSERT_NE(dynamic_cast<UpgradeBuildingAction*>(workshop->action), nullptr);
  auto changes = only<WareChangeFromBuildingEvent>(started->events);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]->diff, -1);
  EXPECT_EQ(colony->wares[&story.stone], 0);
}

// A post upgrades to a mast (4 stone, 140 ticks) or a beacon (2 stone, 120 ticks); a mast
// upgrades to a spire (1 stone, 110 ticks).
struct UpgradeWorld : ReachWorld {
  BuildingRule post{"Post"}, mast{"Mast"}, beacon{"Beacon"}, spire{"Spire"};
  BuildingRule* named(const std::string& name) {
    // Only upgrade targets have names here; any other text, such as demolish, gives null, which
    // the test turns into a demolition.
    for (BuildingRule* rule : {&mast, &beacon, &spire})
      if (rule->name == name) return rule;
    return nullptr;
  }
  UpgradeWorld() {
    post.upgradable_to = {&mast, &beacon};
    mast.upgradable_to = {&spire};
    mast.costs = {new RRC(&story.stone, 4)};
    beacon.costs = {new RRC(&story.stone, 2)};
    spire.costs = {new RRC(&story.stone, 1)};
  }
};

TEST(UpgradeOrders, AnUpgradeIsPaidOnceAndOnlyAnotherOrderReplacesIt) {
  // Each step orders, at its tick, an upgrade of the post to the rule named, or its demolition.
  struct Step {
    std::int64_t at;
    std::string to;
  };
  struct Case {
    std::string name;
    std::vector<Step> steps;
    std::int64_t stone_left;               // of 10
    std::int64_t complete_at;              // of the action under way after the last step
    std::vector<std::string> upgraded_to;  // by tick 1000, in order
    bool destroyed;
  };
  // From 10 stone, a mast ordered at 10 pays 4 and ends at 150, and ordering it again costs
  // nothing and keeps 150. A beacon at 60 pays 2 more, leaving 4, and ends at 60 + 120 = 180. A
  // demolition at 60 ends at 460. After the mast completes at 150, a spire at 160 pays 1, leaving
  // 5, and ends at 270.
  const Case cases[] = {
      {"the same target again while under way: paid once, the finish kept",
       {{10, "Mast"}, {60, "Mast"}, {149, "Mast"}},
       6,
       150,
       {"Mast"},
       false},
      {"another target while under way: replaces it and pays",
       {{10, "Mast"}, {60, "Beacon"}},
       4,
       180,
       {"Beacon"},
       false},
      {"a demolition while under way: replaces it", {{10, "Mast"}, {60, "demolish"}}, 6, 460, {}, true},
      {"after completion, the next upgrade", {{10, "Mast"}, {160, "Spire"}}, 5, 270, {"Mast", "Spire"}, false},
  };
  for (const Case& c : cases) {
    UpgradeWorld world;
    Colony* colony = world.found(&world.story.flag_post, world.lot(30), world.aster);
    colony->wares.set(&world.story.stone, 10);
    Building* post = world.place(&world.post, world.lot(32), world.aster);
    ASSERT_EQ(post->colony, colony) << c.name;
    std::vector<std::string> upgraded_to;
    std::int64_t complete_at = -1;
    testing::internal::CaptureStdout();
    auto step = c.steps.begin();
    // One turn per tick up to 1000; a tick with a step gives its order first and runs its turn
    // inside the branch.
    while (world.game.tick <= 1000) {
      if (step != c.steps.end() && world.game.tick == step->at) {
        BuildingRule* next = world.named(step->to);
        Order* order = next == nullptr ? static_cast<Order*>(new DestroyOrder(world.aster, world.planet, post))
                                       : new UpgradeBuildingOrder(world.aster, post, next);
        world.aster->orders.push_back(order);
        ++step;
        GameTurn* ordered = world.turn();
        // Read right after the last order's turn, so it is the completion of whatever action that
        // order left under way.
        if (step == c.steps.end() && post->action != nullptr) complete_at = post->action->complete_at;
        for (auto* upgrade : world.only<UpgradeBuildingEvent>(ordered->events))
          upgraded_to.push_back(upgrade->next_rule->name);
        // Skips the plain turn below, so that a step's tick is not run twice.
        continue;
      }
      for (auto* upgrade : world.only<UpgradeBuildingEvent>(world.turn()->events))
        upgraded_to.push_back(upgrade->next_rule->name);
    }
    // Every repeated or replaced order goes through without printed output.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.name << ": dropped without a word";
    EXPECT_EQ(colony->wares[&world.story.stone], c.stone_left) << c.name;
    EXPECT_EQ(complete_at, c.complete_at) << c.name;
    EXPECT_EQ(upgraded_to, c.upgraded_to) << c.name;
    EXPECT_EQ(post->destroyed, c.destroyed) << c.name;
  }
}

TEST_F(ColonyReachTest, ARunCompletesOnlyWhenTheColonyHoldsItsInputs) {
  Colony* colony = found(&story.flag_post, lot(30), aster);
  Building* shop = place(&shed, lot(32), aster);
  // shop joins the colony; loner at 50 is beyond reach and belongs to none.
  Building* loner = place(&shed, lot(50), aster);
  // Air counts when atmo_density is 500 or more. Muddy takes air when the air is thick and timber
  // only when it is thin; the saw turns one timber into one stone.
  struct Case {
    std::string name;
    ProcessRule* process;
    std::int64_t density;
    std::int64_t timber;
    bool completes;
    std::int64_t timber_after;
    std::int64_t stone_after;
  } cases[] = {
      {"air only, thin air", &story.filter, 499, 0, false, 0, 0},
      {"air only, thick air", &story.filter, 500, 0, true, 0, 0},
      {"air or timber, thin air, timber held", &story.muddy, 499, 1, true, 0, 0},
      {"air or timber, thin air, none held", &story.muddy, 499, 0, false, 0, 0},
      {"air or timber, thick air", &story.muddy, 500, 1, true, 1, 0},
      {"timber into stone", &story.saw, 0, 3, true, 2, 1},
      {"timber into stone, none held", &story.saw, 0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    colony->wares = Wares();
    if (c.timber > 0) colony->wares.set(&story.timber, c.timber);
    planet->atmo_density = c.density;
    GameTurn* running = turn();
    ASSERT_EQ(shop->can_complete_process(*running, c.process), c.completes) << c.name;
    EXPECT_FALSE(loner->can_complete_process(*running, &story.rest)) << c.name << ": a building of no colony";
    // A completion is tried only where it can succeed, and the case then checks what it took and
    // what it made.
    if (!c.completes) continue;
    shop->complete_process(*running, c.process);
    EXPECT_EQ(colony->wares[&story.timber], c.timber_after) << c.name;
    EXPECT_EQ(colony->wares[&story.stone], c.stone_after) << c.name;
  }
}

TEST_F(ColonyReachTest, RecruitsStandAtTheCentreAndAreEquippedFromTheSetsInTurn) {
  Colony* colony = found(&story.flag_post, lot(30), aster);
  Building* center = colony->center;
  // Recruits take the sets in turn: a, b, then a again.
  ResourcesSet a, b;
  a.set(story.slot_carry, new RRC(&story.timber, 1));
  b.set(story.slot_wear, new RRC(&story.cloth, 2));
  b.set(story.slot_carry, new RRC(&story.stone, 1));  // never held: skipped
  colony->recruit_equips = {a, b};
  colony->wares.set(&story.timber, 1);
  colony->wares.set(&story.cloth, 10);
  colony->wares.set(&story.bread, 30);
  std::vector<std::pair<ResourceRule*, ResourceRule*>> expected = {
      {&story.timber, nullptr}, {nullptr, &story.cloth}, {nullptr, nullptr}};  // the third has A, but no timber is left
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Bread 30 pays for three recruits at 10 each; cloth 10 loses 2 to the second recruit, leaving
    // 8.
    GameTurn* running = turn();
    center->complete_process(*running, &story.recruit);
    auto born = only<NewUnitEvent>(running->events);
    ASSERT_EQ(born.size(), 1u) << "recruit " << i;
    auto* human = dynamic_cast<Human*>(born[0]->unit);
    ASSERT_NE(human, nullptr) << "recruit " << i;
    EXPECT_EQ(human->rule, &story.person);
    EXPECT_EQ(human->nation, aster);
    EXPECT_EQ(human->walk_node->lot, lot(30)) << "recruit " << i << " stands at the centre";
    RRC* carried = human->resources[story.slot_carry];
    RRC* worn = human->resources[story.slot_wear];
    EXPECT_EQ(carried == nullptr ? nullptr : carried->rule, expected[i].first) << "recruit " << i;
    EXPECT_EQ(worn == nullptr ? nullptr : worn->rule, expected[i].second) << "recruit " << i;
    auto changes = only<WareChangeFromBuildingEvent>(running->events);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back()->rule, &story.food_meta) << "the inputs are paid last";
    EXPECT_EQ(changes.back()->diff, -10);
    // Takes the recruit off its node at the centre before the next one is made there.
    human->walk_off();
  }
  EXPECT_EQ(colony->wares[&story.bread], 0);
  EXPECT_EQ(colony->wares[&story.cloth], 8);
}

TEST_F(ColonyReachTest, AVehicleStandsOnTheMiddleLotOfTheBuildingThatMadeIt) {
  found(&story.flag_post, lot(30), aster);
  // The shed covers 32..34, so its middle lot is 33.
  Building* yard = place(&shed, lot(32), aster);
  GameTurn* running = turn();
  // Calling complete_process directly is enough to produce the cart.
  yard->complete_process(*running, &story.build_cart);
  auto born = only<NewUnitEvent>(running->events);
  ASSERT_EQ(born.size(), 1u);
  ASSERT_NE(dynamic_cast<TransportUnit*>(born[0]->unit), nullptr);
  EXPECT_EQ(born[0]->unit->walk_node->lot, lot(33));
  EXPECT_EQ(born[0]->unit->nation, aster);
}

TEST_F(ColonyReachTest, RecruitsHoldQuantitiesOfTheirOwnAndTheSetsStayAsGiven) {
  Colony* colony = found(&story.flag_post, lot(30), aster);
  ResourcesSet a;
  // The quantity stored in the set, kept so the test can compare against it.
  RRC* given = new RRC(&story.timber, 1);
  a.set(story.slot_carry, given);
  colony->recruit_equips = {a};
  colony->wares.set(&story.timber, 10);
  colony->wares.set(&story.bread, 30);
  GameTurn* running = turn();
  colony->center->complete_process(*running, &story.recruit);
  Unit* first = only<NewUnitEvent>(running->events).at(0)->unit;
  RRC* held = first->resources[story.slot_carry];
  ASSERT_NE(held, nullptr);
  // The recruit holds a quantity of its own, not the one stored in the set.
  EXPECT_NE(held, given);
  held->count += 5;  // as when a pile of the same kind merges into it
  running = turn();
  colony->center->complete_process(*running, &story.recruit);
  Unit* second = only<NewUnitEvent>(running->events).at(0)->unit;
  // The second recruit and the set both still have 1, so the change to the first recruit's
  // quantity reached neither.
  EXPECT_EQ(second->resources[story.slot_carry]->count, 1);
  EXPECT_EQ(colony->recruit_equips.front()[story.slot_carry]->count, 1);
  EXPECT_EQ(colony->wares[&story.timber], 8) << "each recruit paid for one";
}

TEST_F(ColonyReachTest, AProducedUnitNeverTakesANodeSomeoneHolds) {
  // Every node around the centre and the yard is held: the newcomer walks on to free ground.
  found(&story.flag_post, lot(30), aster);
  Building* yard = place(&shed, lot(32), aster);
  for (ProcessRule* process : {&story.recruit, &story.build_cart}) {
    // The holder is spawned away from the area and taken off its node, then made to hold every
    // walk node on lots 28..35, around the centre at 30 and the yard on 32..34.
    Human* holder = spawn(lot(40), aster);
    holder->walk_off();
    std::vector<MoveNode*> held;
    for (std::size_t i = 28; i <= 35; ++i)
      for (MoveNode* node : lot(i)->walk_nodes) {
        node->occupied_by = holder;
        held.push_back(node);
      }
    // Bread is refilled each round for the recruit's input.
    yard->colony->wares.set(&story.bread, 30);
    GameTurn* running = turn();
    (process == &story.recruit ? yard->colony->center : yard)->complete_process(*running, process);
    Unit* made = only<NewUnitEvent>(running->events).at(0)->unit;
    for (MoveNode* node : held) EXPECT_EQ(node->occupied_by, holder) << process->name;
    EXPECT_NE(dynamic_cast<MoveToNodeAction*>(made->action), nullptr) << process->name << " walks to free ground";
    // The newcomer's walk ends on a free node, which it then holds.
    run_until_idle(made);
    EXPECT_EQ(made->walk_node->occupied_by, made) << process->name;
    // The nodes are released so that the next round starts from the same state.
    for (MoveNode* node : held) node->occupied_by = nullptr;
    made->walk_off();
  }
}

TEST_F(ColonyReachTest, ADemolishedBuildingLeavesItsColonyAndTheCentreStaysTheCentre) {
  Colony* colony = found(&story.flag_post, lot(30), aster);
  Building* center = colony->center;
  Building* shop = place(&shed, lot(32), aster);
  for (Building* falling : {shop, center}) {
    // An action that begins and is due at the current tick, applied directly with no order and no
    // wait.
    DestroyBuildingAction demolition(game.tick, game.tick);
    demolition.apply(*turn(), *falling);
    EXPECT_TRUE(falling->destroyed);
    EXPECT_EQ(falling->colony, colony) << "the link stays";
  }
  // Both buildings have left the colony's list, yet the colony keeps its centre pointer and stays
  // alive.
  EXPECT_TRUE(colony->buildings.empty());
  EXPECT_EQ(colony->center, center);
  EXPECT_TRUE(colony->is_alive);
}

}  // namespace
