/*
 * Runs orders through whole game turns on one planet and checks what they leave behind: using a
 * carried item on a lot or aborting, boarding and unboarding a transport, a transport's death, and
 * gathering a lot's produce. The fixture spawns units on walk nodes, and each spawn plays one turn
 * to add its NewUnitEvent. Tests then push orders onto the nation's list and call run, which plays
 * many turns with standard output captured, so the exact printed lines can be compared.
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
#include "game/gathering.h"
#include "game/items.h"
#include "game/planet.h"
#include "game/transport.h"

namespace {

// An item that can be used anywhere except on the lots it refuses; it records its uses.
class MarkerRule : public ResourceRule, public ApplicableItemRule {
 public:
  using ResourceRule::ResourceRule;
  // Only the lot stored in refused is rejected; while it is null, every lot accepts the item.
  bool applicable_at(Game&, Unit*, Lot* lot) override { return lot != refused; }
  // Records each use, so a test can check both how many times the effect ran and where.
  void apply(GameTurn&, Unit*, Lot* lot) override { used_at.push_back(lot); }
  Lot* refused = nullptr;
  std::vector<Lot*> used_at;
};

struct ItemUseAndTransportTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* planet = new Planet(Position(0, 0), 60);
  // The planet's walk nodes as a vector, so tests can pick start and target nodes by index.
  std::vector<MoveNode*> walk;
  Nation* aster = new Nation("Aster");
  EntityRule human{"Human"};
  TransportUnitRule cart{"Cart"};
  MarkerRule marker{"Marker", story.slot_carry};
  StandardItemRule standard{"Standard", story.slot_carry};

  ItemUseAndTransportTest() {
    set_up_world(game, &story, {planet}, {aster});
    walk = planet->walk_nodes.values();
    cart.slots = 1;
  }
  template <class Kind>
  Kind* spawn(EntityRule* kind, MoveNode* node) {
    auto* unit = new Kind();
    unit->rule = kind;
    unit->nation = aster;
    unit->walk_on(node);
    game.do_turn()->add_event(new NewUnitEvent(unit));
    return unit;
  }
  // Plays the given number of turns with standard output captured and returns everything printed,
  // so tests can expect exact messages or silence.
  std::string run(int turns) {
    testing::internal::CaptureStdout();
    for (int i = 0; i < turns; ++i) game.do_turn();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(ItemUseAndTransportTest, UsingTheCarriedItemOnALot) {
  Human* unit = spawn<Human>(&human, walk[0]);
  unit->resources.set(story.slot_carry, new RRC(&marker, 1));
  aster->orders.push_back(new ApplyItemOrder(aster, unit, planet->lots[3]));
  // A successful use prints nothing within these turns.
  EXPECT_EQ(run(200), "");
  EXPECT_EQ(marker.used_at, std::vector<Lot*>{planet->lots[3]});
  EXPECT_EQ(unit->resources[story.slot_carry], nullptr) << "the item leaves the hands before its effect";
  EXPECT_EQ(unit->action, nullptr);
}

TEST_F(ItemUseAndTransportTest, AnItemThatCannotBeUsedThereAbortsAndStaysInHand) {
  struct Case {
    ResourceRule* item;  // null: lost on the way
    bool refused;
  };
  // Three failing cases: a marker that refuses lot 3, empty hands, and a standard item; each one
  // prints the same abort line.
  for (Case c : {Case{&marker, true}, Case{nullptr, false}, Case{&standard, false}}) {
    Human* unit = spawn<Human>(&human, walk[0]);
    unit->resources.set(story.slot_carry, c.item == nullptr ? nullptr : new RRC(c.item, 1));
    // Reset on every case, so only the first case refuses the lot.
    marker.refused = c.refused ? planet->lots[3] : nullptr;
    aster->orders.push_back(new ApplyItemOrder(aster, unit, planet->lots[3]));
    EXPECT_EQ(run(200), "aborting colony building\n");
    EXPECT_EQ(unit->action, nullptr);
    EXPECT_TRUE(marker.used_at.empty());
    if (c.item != nullptr) {
      EXPECT_EQ(unit->resources[story.slot_carry]->rule, c.item);
    }
    // Frees walk[0] for the next case's unit.
    unit->walk_off();
  }
}

TEST_F(ItemUseAndTransportTest, PassengersBoardBeyondTheSlotsAndGetOutLastFirst) {
  auto* transport = spawn<TransportUnit>(&cart, walk[10]);
  Human* first = spawn<Human>(&human, walk[0]);
  Human* second = spawn<Human>(&human, walk[20]);
  aster->orders.push_back(new BoardTransportOrder(aster, first, transport));
  aster->orders.push_back(new BoardTransportOrder(aster, second, transport));
  std::string out = run(300);
  // Both passengers are aboard although cart.slots is 1, kept in the order they boarded.
  EXPECT_EQ(transport->occupants, (std::vector<Human*>{first, second}));
  EXPECT_EQ(first->walk_node, nullptr);
  EXPECT_EQ(second->transport, transport);
  EXPECT_EQ(second->lot_estimation(), transport->lot());

  aster->orders.push_back(new MoveOrder(aster, transport, walk[40]));
  run(300);
  EXPECT_EQ(first->lot_estimation(), walk[40]->lot) << "a passenger's lot follows its transport";

  aster->orders.push_back(new UnboardTransportOrder(aster, transport, walk[45]));
  // Unboarding prints these two lines and lets only the last passenger out, leaving the first one
  // aboard.
  EXPECT_EQ(run(300), "UnborderTrans Order\ncomplete UnboardAction\n");
  EXPECT_EQ(transport->occupants, std::vector<Human*>{first});
  EXPECT_EQ(second->transport, nullptr);
  // The passenger gets a node at once; the further turns below let it finish settling.
  EXPECT_NE(second->walk_node, nullptr);
  EXPECT_EQ(transport->action, nullptr);
  run(300);
  EXPECT_NE(second->walk_node->lot, nullptr);
  EXPECT_EQ(second->action, nullptr) << "the passenger settled near the transport";
}

TEST_F(ItemUseAndTransportTest, AnEmptyTransportUnboardsNobodyAndStaysIdle) {
  auto* transport = spawn<TransportUnit>(&cart, walk[10]);
  aster->orders.push_back(new UnboardTransportOrder(aster, transport, walk[12]));
  // With nobody aboard, the order still completes and the transport ends on the target node.
  EXPECT_EQ(run(200), "UnborderTrans Order\ncomplete UnboardAction\n");
  EXPECT_EQ(transport->action, nullptr);
  EXPECT_EQ(transport->walk_node, walk[12]);
}

TEST_F(ItemUseAndTransportTest, ATransportSettlingOnToFreeNodesKeepsThatMove) {
  auto* transport = spawn<TransportUnit>(&cart, walk[10]);
  // Holds walk[40], the target of the unboard order, so the transport cannot stop there.
  Human* blocker = spawn<Human>(&human, walk[40]);
  (void)blocker;
  aster->orders.push_back(new UnboardTransportOrder(aster, transport, walk[40]));
  std::string out = run(400);
  EXPECT_EQ(transport->action, nullptr);
  EXPECT_NE(transport->walk_node, walk[40]) << "it moved on to where its body fits";
  EXPECT_EQ(transport->walk_node->occupied_by, transport);
}

TEST_F(ItemUseAndTransportTest, PassengersOfADeadTransportGetOutWhereItStood) {
  auto* transport = spawn<TransportUnit>(&cart, walk[10]);
  Human* passenger = spawn<Human>(&human, walk[0]);
  aster->orders.push_back(new BoardTransportOrder(aster, passenger, transport));
  run(300);
  ASSERT_EQ(passenger->transport, transport);
  GameTurn* turn = game.do_turn();
  // The transport dies inside a turn taken from do_turn, and its passenger comes out at once onto
  // the node it stood on.
  transport->die(*turn);
  EXPECT_TRUE(transport->occupants.empty());
  EXPECT_EQ(passenger->transport, nullptr);
  EXPECT_EQ(passenger->walk_node, walk[10]);
  EXPECT_TRUE(passenger->alive);
}

TEST_F(ItemUseAndTransportTest, NobodyBoardsADeadTransport) {
  // Dead before the order, or dying while the human walks to it: the human stays on the map.
  for (bool dies_on_the_way : {false, true}) {
    auto* transport = spawn<TransportUnit>(&cart, walk[10]);
    Human* walker = spawn<Human>(&human, walk[0]);
    if (!dies_on_the_way) transport->die(*game.do_turn());
    aster->orders.push_back(new BoardTransportOrder(aster, walker, transport));
    game.do_turn();
    if (dies_on_the_way) transport->die(*game.do_turn());
    run(300);
    EXPECT_EQ(walker->transport, nullptr) << dies_on_the_way;
    EXPECT_TRUE(transport->occupants.empty()) << dies_on_the_way;
    ASSERT_NE(walker->walk_node, nullptr) << dies_on_the_way;
    EXPECT_EQ(walker->walk_node->occupied_by, walker) << dies_on_the_way;
    EXPECT_EQ(walker->action, nullptr) << dies_on_the_way;
    // Frees walk[0] for the next iteration's walker.
    walker->walk_off();
  }
}

TEST_F(ItemUseAndTransportTest, GatheringHarvestsTheLotsProduceAndDropsWhatWasCarried) {
  Lot* field = planet->lots[4];
  Biome* meadow = story.meadow.new_biome();
  Biome* rocks = story.rocks.new_biome();
  field->biome = meadow;
  // A plant of size 39 is too young to gather, and 40 is enough, as the next lines check.
  auto* plant = new Plant(&story.crop, 39);
  field->biome_item = plant;
  EXPECT_FALSE(field->can_be_gathered()) << "young";
  plant->size = 40;
  EXPECT_TRUE(field->can_be_gathered());
  Lot* stony = planet->lots[9];
  stony->biome = rocks;
  stony->biome_item = new BiomeItem(&story.boulder);
  EXPECT_FALSE(stony->can_be_gathered()) << "rocks produce nothing";

  Human* unit = spawn<Human>(&human, walk[0]);
  // Three stones are already in hand, and the harvest must push them onto the ground.
  unit->resources.set(story.slot_carry, new RRC(&story.stone, 3));
  aster->orders.push_back(new GatherOrder(aster, unit, field));
  run(300);
  RRC* harvest = unit->resources[story.slot_carry];
  ASSERT_NE(harvest, nullptr);
  EXPECT_EQ(harvest->rule, &story.grain);
  // The harvest gives ten grain, and the carried stones were dropped onto the field itself.
  EXPECT_EQ(harvest->count, 10);
  EXPECT_EQ(field->resource_on_ground->rule, &story.stone);
  EXPECT_LT(plant->size, 40) << "cut down to a seedling, growing again";
  EXPECT_EQ(unit->action, nullptr);

  aster->orders.push_back(new GatherOrder(aster, unit, stony));
  run(300);
  // The pointer is the same RRC as before: nothing was dropped and nothing taken.
  EXPECT_EQ(unit->resources[story.slot_carry], harvest) << "a land that produces nothing gives and takes nothing";
}

}  // namespace
