/*
 * Tests dispatch through the event visitor. Each concrete event class calls the visit overload for
 * its own type. A visitor that overrides only a base class's overload receives, through that
 * overload, the events of every class derived from it. RecordingVisitor overrides one entry for
 * each class that VELMORA_EVENT_CLASSES lists, plus the GameEvent entry, and stores the name of
 * the entry it was reached through; the test compares that name with class_name(). one_of_each
 * builds one instance of each class, mostly with null arguments, so dispatch is tested without a
 * running game.
 */
#include "game/event_visitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "game/all_events.h"

namespace {

// Records the entry each event reaches, when every entry is overridden.
class RecordingVisitor : public EventVisitor {
 public:
  std::string entry;
  void visit(GameEvent&) override { entry = "GameEvent"; }
// Expands once for each (Name, Base) pair in the list into an override that stores the class name
// as text. Base is not used here.
#define RECORD_ENTRY(Name, Base) \
  void visit(Name&) override { entry = #Name; }
  VELMORA_EVENT_CLASSES(RECORD_ENTRY)
#undef RECORD_ENTRY
};

// One instance of every event class that can be made on its own (the others are abstract).
std::vector<GameEvent*> one_of_each() {
  Entity* animal = new TestAnimal(nullptr);
  return {
      new NationEvent(nullptr),
      new NationDestroyEvent(nullptr),
      new DropEvent(nullptr, nullptr),
      new NukeDetonation(nullptr),
      new EntityEvent(nullptr),
      new ActionChangeEvent(nullptr, nullptr),
      new BeginMoveEvent(animal, nullptr, 1),
      new MoveEvent(animal, nullptr),
      new BuildingEvent(nullptr),
      new BuildEvent(nullptr, nullptr, nullptr),
      new InstallBuildingEvent(nullptr),
      new UpgradeBuildingEvent(nullptr, nullptr),
      new DestroyBuildingEvent(nullptr),
      new ProcessBeginEvent(nullptr, nullptr),
      new ProcessEndEvent(nullptr, nullptr),
      new ExitBuildingEvent(nullptr, {}),
      new EnterBuildingEvent(nullptr, {}),
      new WatchTowerAlertEvent(nullptr, nullptr, true),
      new ConvertBuildingEvent(nullptr, nullptr, nullptr),
      new HousingChangeEvent(nullptr, nullptr, nullptr),
      new LotUseEvent(nullptr, nullptr),
      new UnitEvent(nullptr),
      new NewUnitEvent(nullptr),
      new UnitDeathEvent(nullptr),
      new DamageEvent(nullptr, 1),
      new TrainEvent(nullptr, nullptr, 1),
      new SkillRankChangeEvent(nullptr, nullptr, 1),
      new HealEvent(nullptr, 1),
      new FallEvent(nullptr),
      new BoardEvent(nullptr, nullptr),
      new UnboardEvent(nullptr, nullptr),
      new ProjectileEvent(nullptr),
      new NewProjectileEvent(nullptr),
      new GunShotEvent(nullptr, nullptr, nullptr),
      new WeaponEvent(nullptr),
      new NewFightEvent(nullptr, nullptr),
      new NewWildAnimalEvent(nullptr),
      new WareChangeFromBuildingEvent(nullptr, nullptr, 1, nullptr),
      new ColonyDeathEvent(nullptr),
      new NewColonyEvent(nullptr),
      new NewStarvationEvent(nullptr),
      new EndStarvationEvent(nullptr),
      new BeginTradeEvent(nullptr),
      new CompleteTradeEvent(nullptr),
  };
}

// Catches the building events only, through their base's entry.
class BuildingEventsVisitor : public EventVisitor {
 public:
  std::vector<std::string> caught;
  // Only the BuildingEvent entry is overridden, so a building event reaches it only if the default
  // entries pass it up to its base.
  void visit(BuildingEvent& event) override { caught.push_back(event.class_name()); }
};

class RootVisitor : public EventVisitor {
 public:
  int caught = 0;
  void visit(GameEvent&) override { caught += 1; }
};

}  // namespace

TEST(EventVisitor, EveryEventReachesItsOwnEntry) {
  for (GameEvent* event : one_of_each()) {
    RecordingVisitor visitor;
    event->accept(visitor);
    EXPECT_EQ(visitor.entry, event->class_name());
  }
}

TEST(EventVisitor, AnEntryLeftAloneGoesToItsBasesEntry) {
  BuildingEventsVisitor buildings;
  RootVisitor root;
  std::vector<GameEvent*> events = one_of_each();
  for (GameEvent* event : events) {
    event->accept(buildings);
    event->accept(root);
  }
  // The expected list follows one_of_each's order. It confirms that exactly these twelve classes
  // reach the BuildingEvent entry, while LotUseEvent, listed right after them, does not.
  EXPECT_EQ(buildings.caught,
            (std::vector<std::string>{"BuildingEvent", "BuildEvent", "InstallBuildingEvent", "UpgradeBuildingEvent",
                                      "DestroyBuildingEvent", "ProcessBeginEvent", "ProcessEndEvent",
                                      "ExitBuildingEvent", "EnterBuildingEvent", "WatchTowerAlertEvent",
                                      "ConvertBuildingEvent", "HousingChangeEvent"}));
  // Every event reaches the root entry exactly once, so every chain of default entries ends at
  // GameEvent.
  EXPECT_EQ(root.caught, static_cast<int>(events.size()));
}

TEST(EventVisitor, AColonysDeathIsOneEventOfBothKinds) {
  GameEvent* event = new ColonyDeathEvent(nullptr);
  EXPECT_NE(dynamic_cast<ColonyEvent*>(event), nullptr);
  EXPECT_NE(dynamic_cast<DeathEvent*>(event), nullptr);
  // Both conversions give the same address, so the colony and death bases share a single GameEvent
  // subobject.
  EXPECT_EQ(static_cast<GameEvent*>(dynamic_cast<ColonyEvent*>(event)),
            static_cast<GameEvent*>(dynamic_cast<DeathEvent*>(event)));
}
