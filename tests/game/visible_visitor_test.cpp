#include "game/visible_visitor.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/test_entity.h"
#include "game/building.h"
#include "game/ecology.h"
#include "game/passages.h"
#include "game/planet.h"
#include "game/population.h"
#include "game/skills.h"
#include "game/trading.h"
#include "game/transport.h"
#include "game/weapons.h"
#include "game/wildlife.h"

namespace {

// Records the entry each drawable reaches, when every entry is overridden.
class RecordingVisitor : public VisibleVisitor {
 public:
  std::string entry;
  void visit(Visible&) override { entry = "Visible"; }
#define RECORD_ENTRY(Name, Base) \
  void visit(Name&) override { entry = #Name; }
  VELMORA_VISIBLE_CLASSES(RECORD_ENTRY)
#undef RECORD_ENTRY
};

// One drawable of every listed class that can be made (covering buildings are abstract), with
// the class it is.
std::vector<std::pair<Visible*, std::string>> one_of_each() {
  return {
      {new Planet(Position(0, 0), 40), "Planet"},
      {new Building(nullptr, nullptr, nullptr), "Building"},
      {new PassageBuilding(nullptr, nullptr, nullptr), "PassageBuilding"},
      {new BridgeBuilding(nullptr, nullptr, nullptr), "BridgeBuilding"},
      {new GateBuilding(nullptr, nullptr, nullptr), "GateBuilding"},
      {new FarmBuilding(nullptr, nullptr, nullptr), "FarmBuilding"},
      {new Housing(nullptr, nullptr, nullptr), "Housing"},
      {new Academy(nullptr, nullptr, nullptr), "Academy"},
      {new Hospital(nullptr, nullptr, nullptr), "Hospital"},
      {new TradeBuilding(nullptr, nullptr, nullptr), "TradeBuilding"},
      {new Spawner(nullptr, nullptr, nullptr), "Spawner"},
      {new TestAnimal(nullptr), "Entity"},
      {new Unit(), "Unit"},
      {new Human(), "Human"},
      {new HumanMerchant(), "HumanMerchant"},
      {new Animal(), "Animal"},
      {new TransportUnit(), "TransportUnit"},
      {new Pigeon(), "Pigeon"},
      {new DeliveryRocket(), "DeliveryRocket"},
      {new Projectile(), "Projectile"},
  };
}

// Draws every unit one way and buildings another; the rest is left to the root entry.
class UnitsAndBuildingsVisitor : public VisibleVisitor {
 public:
  std::vector<std::string> seen;
  void visit(Visible&) override { seen.push_back("other"); }
  void visit(Unit&) override { seen.push_back("unit"); }
  void visit(Building&) override { seen.push_back("building"); }
};

}  // namespace

TEST(VisibleVisitor, EveryDrawableReachesItsOwnEntry) {
  for (auto& [visible, name] : one_of_each()) {
    RecordingVisitor visitor;
    visible->accept(visitor);
    EXPECT_EQ(visitor.entry, name);
  }
}

TEST(VisibleVisitor, AKindWithoutItsOwnEntryIsDrawnAsItsBase) {
  UnitsAndBuildingsVisitor visitor;
  for (auto& [visible, name] : one_of_each()) visible->accept(visitor);
  std::vector<std::string> expected = {"other"};    // the planet
  expected.insert(expected.end(), 10, "building");  // every kind of building
  expected.push_back("other");                      // an entity that is no unit
  expected.insert(expected.end(), 7, "unit");       // every kind of unit
  expected.push_back("other");                      // the projectile
  EXPECT_EQ(visitor.seen, expected);
}
