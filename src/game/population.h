// Population, housing and food: the humans a colony houses, how it grows them, how it feeds
// them, and how its tenants go out to work and come home.
#pragma once

#include <cstdint>
#include <vector>

#include "game/building.h"
#include "game/colony.h"
#include "game/move_action.h"
#include "game/turn.h"
#include "game/visible.h"

class Housing;
class Human;

// One dwelling of a housing; at most one tenant.
class HousingUnit {
 public:
  explicit HousingUnit(Housing* housing) : housing(housing) {}

  // At home: inside this unit's housing.
  bool tenant_is_in() const;
  // Somewhere on the housing's planet, on foot or inside one of its buildings; not off-planet
  // and not aboard a transport.
  bool tenant_is_away() const;
  // Gives the unit this tenant, or frees it (none).
  void move_in_tenant(GameTurn& turn, Human* tenant);

  Housing* housing;
  Human* tenant = nullptr;
};

// A housing's units are built one at a time, each under scaffolding as long as the housing was.
class HousingBuildingRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
  Building* new_building(Planet* planet, Nation* nation) override;
  std::int64_t time_to_build() const override { return 75; }

  std::int64_t max_units = 3;
};

class Housing : public Building {
  VELMORA_VISIBLE(Housing)

 public:
  using Building::Building;

  // Its tenants at home, in the order of the units; they are what the workers' operations see.
  std::vector<Human*> present_occupants() const override;
  void install(GameTurn& turn) override;
  void destroy(GameTurn& turn) override;

  bool can_grow() const;
  // Starts a unit for the first homeless human of the nation on the planet, when there is room.
  void check_for_homeless(GameTurn& turn);

  std::vector<HousingUnit*> units;  // in the order they were added
};

// A new housing unit: for a homeless human waiting for it, or for a newborn (no tenant).
class BuildHousingUnitAction : public BuildingAction {
 public:
  BuildHousingUnitAction(std::int64_t began_at, std::int64_t complete_at, Human* tenant)
      : BuildingAction(began_at, complete_at), tenant(tenant) {}
  void apply(GameTurn& turn, Building& building) override;

  Human* tenant;
};

// Feeds a colony at a pace that grows with its population, and decides whether it starves.
class ColonyEating : public Bucketable {
 public:
  explicit ColonyEating(Colony* colony) : colony(colony) {}
  void do_turn(GameTurn& turn) override;

  Colony* colony;
};

// A tenant's walk to a free work place; refused or failed, it goes home.
class MoveToWorkAction : public MoveToNodeAction {
 public:
  MoveToWorkAction(Unit* unit, AStarPath* path, Building* building);
  void abort_action(GameTurn& turn) override;
  void complete_action(GameTurn& turn) override;

  Building* building;
};

// ---------------------------------------------------------------------------------------------
// Events

class StarvationEvent : public ColonyEvent {
  VELMORA_EVENT(StarvationEvent)
 public:
  void apply(Game&) override {}

 protected:
  using ColonyEvent::ColonyEvent;
};

// Markers for the client and the computer players; the eater sets the flag itself.
class NewStarvationEvent : public StarvationEvent {
  VELMORA_EVENT(NewStarvationEvent)
 public:
  explicit NewStarvationEvent(Colony* colony) : StarvationEvent(colony) {}
};

class EndStarvationEvent : public StarvationEvent {
  VELMORA_EVENT(EndStarvationEvent)
 public:
  explicit EndStarvationEvent(Colony* colony) : StarvationEvent(colony) {}
};

// The unit gets the tenant, or becomes free (none); the colony's population follows.
class HousingChangeEvent : public BuildingEvent {
  VELMORA_EVENT(HousingChangeEvent)
 public:
  HousingChangeEvent(Building* building, HousingUnit* unit, Human* tenant)
      : BuildingEvent(building), unit(unit), tenant(tenant) {}
  void apply(Game& game) override;

  HousingUnit* unit;
  Human* tenant;
};
