/*
 * Tests army recruiting. RecruitArmyOrder, applied at once on the current turn, prints the
 * colony's weapons best first for the kind of army. It then takes one weapon per soldier from the
 * wares, calls workers out of their huts in order and queues a PickOrder for each soldier. Every
 * case builds a fresh ArmyWorld, so wares, workers and queued orders never carry over from one
 * case to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/colony_world.h"
#include "game/army.h"
#include "game/nation.h"

namespace {

// A colony of Aster with two huts, the first holding three workers and the second two.
struct ArmyWorld : ColonyWorld {
  Colony* colony;
  std::vector<Human*> first_hut, second_hut;

  ArmyWorld() {
    colony = found_test_colony(game, aster, lot(20));
    first_hut = staff(place(&story.hut, lot(10), aster), 3);
    second_hut = staff(place(&story.hut, lot(30), aster), 2);
  }
  std::vector<Human*> staff(Building* hut, int n) {
    std::vector<Human*> workers;
    for (int i = 0; i < n; ++i) {
      // Each worker is spawned on the hut's first lot and put inside by an event on the current
      // turn, so it starts with inside set; the tests read inside == nullptr as called out.
      Human* human = spawn(hut->lots.front(), aster);
      turn()->add_event(new EnterBuildingEvent(hut, {human}));
      workers.push_back(human);
    }
    return workers;
  }
  // Applies the order and answers what it printed.
  std::string recruit(ArmyEquipmentType* type, std::int64_t count) {
    // Capturing stdout around the order turns its printed weapon list into the answer.
    testing::internal::CaptureStdout();
    RecruitArmyOrder(colony, type, count, 1, false).apply(*turn());
    return testing::internal::GetCapturedStdout();
  }
  std::vector<PickOrder*> picks() const {
    std::vector<PickOrder*> found;
    // cast_not_null makes any queued order other than a pick fail the test instead of being
    // skipped.
    for (Order* order : aster->queued_orders) found.push_back(cast_not_null<PickOrder>(order));
    return found;
  }
};

TEST(Army, WeaponsAreListedBestFirstForTheKindOfArmy) {
  struct Case {
    std::string name;
    ArmyEquipmentType* type;
    std::string printed;
  };
  // Timber is in the wares but is not a weapon, so it never shows; only the order of bow and club
  // changes with the kind of army, and any ranks them as ranged does.
  for (const Case& c : std::vector<Case>{{"ranged", ArmyEquipmentType::ranged_weapons(), "3 Bow, 2 Club\n"},
                                         {"melee", ArmyEquipmentType::melee_weapons(), "2 Club, 3 Bow\n"},
                                         {"any", ArmyEquipmentType::any_weapons(), "3 Bow, 2 Club\n"}}) {
    ArmyWorld world;
    world.colony->wares.set(&world.story.club, 2);
    world.colony->wares.set(&world.story.timber, 9);
    world.colony->wares.set(&world.story.bow, 3);
    EXPECT_EQ(world.recruit(c.type, 1), c.printed) << c.name;
  }
  EXPECT_EQ(*ArmyEquipmentType::ranged_weapons(), ArmyEquipmentType(1));
  EXPECT_EQ(std::hash<ArmyEquipmentType>()(*ArmyEquipmentType::any_weapons()), 3u);
}

TEST(Army, AWeaponWithoutAPeriodIsRankedAsIfItStruckEveryTick) {
  TestStory story;
  WeaponRule stick{"Stick", story.slot_carry};
  stick.hit_force = 3;  // and a hit period of 0
  ProjectileWeaponRule sling{"Sling", story.slot_carry};
  sling.hit_force = 1;
  sling.hit_period = 10;
  sling.ranged_force = 2;  // and a ranged period of 0
  RRC sticks(&stick, 1), slings(&sling, 1);
  // With no period the force counts as if struck every tick: the stick's force 3 ranks as 3000 and
  // the sling's ranged force 2 as 2000.
  EXPECT_EQ(BestWeaponPerType(ArmyEquipmentType::melee_weapons()).value_of(&sticks), 3000);
  EXPECT_EQ(BestWeaponPerType(ArmyEquipmentType::ranged_weapons()).value_of(&slings), 2000);
  // Under any, the sling's melee blow of 1 every 10 ticks does not outrank its ranged value of
  // 2000.
  EXPECT_EQ(BestWeaponPerType(ArmyEquipmentType::any_weapons()).value_of(&slings), 2000);
}

TEST(Army, ARangedArmyOfFourTakesTheBowsThenASwordFromTheFirstBuildingOn) {
  ArmyWorld world;
  world.colony->wares.set(&world.story.bow, 3);
  world.colony->wares.set(&world.story.club, 2);
  // The list shows the stock before handing out: three bows go first, then the fourth soldier
  // takes one of the two clubs.
  EXPECT_EQ(world.recruit(ArmyEquipmentType::ranged_weapons(), 4), "3 Bow, 2 Club\n");
  EXPECT_EQ(world.colony->wares[&world.story.bow], 0);
  EXPECT_EQ(world.colony->wares[&world.story.club], 1);
  for (Human* human : world.first_hut) EXPECT_EQ(human->inside, nullptr);
  EXPECT_EQ(world.second_hut[0]->inside, nullptr);
  // Soldiers are called out in building order: all three of the first hut, then only the first of
  // the second.
  EXPECT_NE(world.second_hut[1]->inside, nullptr);

  std::vector<PickOrder*> picks = world.picks();
  ASSERT_EQ(picks.size(), 4u);
  const std::vector<Human*> soldiers = {world.first_hut[0], world.first_hut[1], world.first_hut[2],
                                        world.second_hut[0]};
  const std::vector<ResourceRule*> weapons = {&world.story.bow, &world.story.bow, &world.story.bow, &world.story.club};
  for (std::size_t i = 0; i < picks.size(); ++i) {
    EXPECT_EQ(picks[i]->unit, soldiers[i]) << "soldier " << i;
    ASSERT_NE(picks[i]->lot->resource_on_ground, nullptr) << "soldier " << i;
    EXPECT_EQ(picks[i]->lot->resource_on_ground->rule, weapons[i]) << "soldier " << i;
    EXPECT_EQ(picks[i]->lot->resource_on_ground->count, 1) << "soldier " << i;
    // Each weapon is dropped on its own lot, one per lot, so no two picks share a lot.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(picks[i]->lot, picks[j]->lot) << "soldiers " << j << " and " << i;
  }

  // The next turn each soldier sets off for its weapon, or queues the trip after the step aside
  // it took on leaving a crowded doorway.
  world.turn();
  EXPECT_TRUE(world.aster->queued_orders.empty());
  for (std::size_t i = 0; i < soldiers.size(); ++i) {
    bool picking = dynamic_cast<PickAction*>(soldiers[i]->action) != nullptr;
    bool queued = !soldiers[i]->orders_queue.empty() && soldiers[i]->orders_queue.back() == picks[i];
    EXPECT_TRUE(picking || queued) << "soldier " << i;
  }
}

TEST(Army, OnlyTheWorkersAskedForAndArmedLeaveTheirWork) {
  struct Case {
    std::string name;
    std::int64_t count;
    std::int64_t bows;
    std::size_t called_out;
  };
  // Eight asked of five workers calls out five; four asked with one bow calls out one; with no
  // bows nobody leaves. In every case the bows drop by the number called out.
  for (const Case& c : std::vector<Case>{{"two of five", 2, 8, 2},
                                         {"more than the workers", 8, 8, 5},
                                         {"more than the weapons", 4, 1, 1},
                                         {"no weapons", 3, 0, 0}}) {
    ArmyWorld world;
    world.colony->wares.set(&world.story.bow, c.bows);
    world.recruit(ArmyEquipmentType::any_weapons(), c.count);
    std::size_t out = 0;
    for (const auto* hut : {&world.first_hut, &world.second_hut})
      for (Human* human : *hut) out += human->inside == nullptr;
    EXPECT_EQ(out, c.called_out) << c.name;
    EXPECT_EQ(world.picks().size(), c.called_out) << c.name;
    EXPECT_EQ(world.colony->wares[&world.story.bow], c.bows - static_cast<std::int64_t>(c.called_out)) << c.name;
  }
}

TEST(Army, ASpentWeaponIsNotHandedOutAndAColonyWithoutCentreDoesNothing) {
  ArmyWorld world;
  world.colony->wares.set(&world.story.club, 0);
  world.colony->wares.set(&world.story.bow, 1);
  // With the clubs at 0 there is no melee weapon left, so the melee army falls back to the bow and
  // lists only it.
  EXPECT_EQ(world.recruit(ArmyEquipmentType::melee_weapons(), 2), "1 Bow\n");
  EXPECT_EQ(world.colony->wares[&world.story.club], 0);
  EXPECT_EQ(world.picks().size(), 1u);

  // A colony made directly, without found_test_colony, has no centre, so the order prints nothing
  // and takes none of its bows.
  auto* bare = new Colony(world.planet, world.aster);
  bare->wares.set(&world.story.bow, 2);
  testing::internal::CaptureStdout();
  RecruitArmyOrder(bare, ArmyEquipmentType::ranged_weapons(), 1, 1, false).apply(*world.turn());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(bare->wares[&world.story.bow], 2);
}

}  // namespace
