/*
 * Feeds the game one malformed order at a time and checks the single line printed when the turn
 * drops it. Each order lacks one thing it needs: a unit, node, lot, building, rule, nation,
 * colony, process or trade good. Every order goes straight into the nation's order list, and unit
 * orders also go a second time into the queued list; a turn then runs with stdout captured. After
 * each run the human and the cart must still be alive, have no action and occupy their own walk
 * node. Once all cases have run, the colony must have no recruit equipment and lot 30 must be
 * empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/colony_world.h"
#include "game/army.h"
#include "game/building_orders.h"
#include "game/colony.h"
#include "game/fights.h"
#include "game/gathering.h"
#include "game/items.h"
#include "game/nation.h"
#include "game/trading.h"
#include "game/transport.h"
#include "game/unit_orders.h"
#include "game/workers.h"

namespace {

// Joins the gtest fixture with ColonyWorld. All cases run one after another against the same
// colony, market, human and cart, so any order that took partial effect would show in the later
// checks.
struct MalformedOrdersTest : ::testing::Test, ColonyWorld {};

// Every order naming nothing where it needs a target is dropped with its line, given directly or
// queued, and leaves its unit standing idle on its node.
TEST_F(MalformedOrdersTest, OrdersWithMissingTargetsAreDroppedWithALine) {
  Colony* colony = found_test_colony(game, aster, lot(20));
  auto* market = cast_not_null<TradeBuilding>(place(&story.market, lot(23), aster));
  Human* human = spawn(lot(5), aster);
  // The cart is built by hand and announced to the turn with a NewUnitEvent. It gives
  // UnboardTransportOrder a unit of the transport kind, while every other unit order uses the
  // human.
  auto* cart = new TransportUnit();
  cart->rule = &story.cart;
  cart->nation = aster;
  cart->walk_on(lot(40)->walk_nodes.front());
  turn()->add_event(new NewUnitEvent(cart));
  // One timber in the carry slot makes a real resource set, so the recruit case lacks only its
  // colony.
  ResourcesSet set;
  set.set(story.slot_carry, new RRC(&story.timber, 1));
  // A real destination node, so the "move of no unit" case lacks only its unit.
  MoveNode* node = lot(8)->walk_nodes.front();
  // make builds a fresh order on each call, because every push hands a new order to a list and
  // unit orders are pushed twice. line is the whole expected stdout of that turn. unit_order marks
  // the orders that may also wait in the queue.
  struct Case {
    std::string name;
    std::function<Order*()> make;
    std::string line;
    bool unit_order;
  };
  const std::vector<Case> cases = {
      {"move to no node", [&] { return new MoveOrder(aster, human, nullptr); }, "move to no node\n", true},
      {"move of no unit", [&] { return new MoveOrder(aster, nullptr, node); }, "order for no unit\n", true},
      {"pick at no lot", [&] { return new PickOrder(aster, human, nullptr); }, "order for no lot\n", true},
      {"gather at no lot", [&] { return new GatherOrder(aster, human, nullptr); }, "order for no lot\n", true},
      {"use at no lot", [&] { return new ApplyItemOrder(aster, human, nullptr); }, "order for no lot\n", true},
      {"attack no unit", [&] { return new AttackOrder(aster, human, nullptr); }, "attack on no unit\n", true},
      {"attack no building", [&] { return new AttackBuildingOrder(aster, human, nullptr); }, "order for no building\n",
       true},
      {"board nothing", [&] { return new BoardTransportOrder(aster, human, nullptr); }, "no transport to board\n",
       true},
      {"unboard at no node", [&] { return new UnboardTransportOrder(aster, cart, nullptr); }, "move to no node\n",
       true},
      {"integrate into nothing", [&] { return new IntegrateOrder(aster, human, nullptr); }, "order for no building\n",
       true},
      {"enter nothing", [&] { return new EnterBuildingOrder(aster, human, nullptr); }, "order for no building\n", true},
      {"build with no rule", [&] { return new BuildOrder(nullptr, planet, lot(30), aster); }, "build order invalid\n",
       false},
      {"build at no lot", [&] { return new BuildOrder(&story.hut, planet, nullptr, aster); }, "build order invalid\n",
       false},
      {"build for no nation", [&] { return new BuildOrder(&story.hut, planet, lot(30), nullptr); },
       "build order invalid\n", false},
      {"destroy nothing", [&] { return new DestroyOrder(aster, planet, nullptr); }, "order for no building\n", false},
      {"upgrade nothing", [&] { return new UpgradeBuildingOrder(aster, nullptr, &story.hall); },
       "order for no building\n", false},
      {"no process", [&] { return new ProcessOrder(aster, colony->center, nullptr, true); }, "order for no process\n",
       false},
      {"drop from nothing", [&] { return new DropOrder(aster, nullptr, RRC(&story.timber, 1)); },
       "order for no building\n", false},
      {"exit nothing", [&] { return new ExitBuildingOrder(aster, nullptr, {human}); }, "order for no building\n",
       false},
      {"recruit for no colony", [&] { return new RecruitOrder(nullptr, set, true); }, "recruit order invalid\n", false},
      {"army of no colony",
       [&] { return new RecruitArmyOrder(nullptr, ArmyEquipmentType::any_weapons(), 1, 1, false); },
       "recruit army order invalid\n", false},
      {"army of no kind", [&] { return new RecruitArmyOrder(colony, nullptr, 1, 1, false); },
       "recruit army order invalid\n", false},
      {"trade at no building", [&] { return new TradeInOrder(aster, nullptr, &story.timber, true); },
       "order for no building\n", false},
      {"trade in nothing", [&] { return new TradeAwayOrder(aster, market, nullptr, true); }, "trade order invalid\n",
       false},
  };
  for (const Case& c : cases) {
    for (bool queued : {false, true}) {
      if (queued && !c.unit_order) continue;  // only unit orders wait in a queue
      (queued ? aster->queued_orders : aster->orders).push_back(c.make());
      testing::internal::CaptureStdout();
      // The turn consumes the pushed order. The captured text must equal the one line exactly, so
      // an extra line or a missing line both fail.
      turn();
      EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.name << (queued ? ", queued" : "");
      // Both units are checked even when the order named only one of them, or none.
      for (Unit* unit : std::vector<Unit*>{human, cart}) {
        EXPECT_TRUE(unit->alive) << c.name;
        EXPECT_EQ(unit->action, nullptr) << c.name;
        EXPECT_EQ(unit->walk_node->occupied_by, unit) << c.name;
      }
    }
  }
  // After every case: no recruit order added equipment, and the three build orders aimed at lot 30
  // placed nothing there.
  EXPECT_TRUE(colony->recruit_equips.empty());
  EXPECT_EQ(lot(30)->occupied_by, nullptr);
}

}  // namespace
