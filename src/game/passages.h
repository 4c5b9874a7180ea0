// Passages, bridges and gates: the buildings that let walkers reach other planets, and the
// items that raise a gate or a field catapult on the spot.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/building.h"
#include "game/items.h"
#include "game/resources.h"
#include "game/visible.h"

class FallableLink;
class MoveNode;

// A building on a lot facing a planet within its reach; once installed it adds a one-way
// falling link from its lot to the nearest walk node of that planet.
class PassageBuildingRule : public BuildingRule {
 public:
  PassageBuildingRule(std::string name, std::int64_t width, std::vector<BuildingRule*> upgradable_to,
                      std::int64_t max_passage_length, std::vector<RRC*> costs);

  // The planet a passage on the lot would reach: the one in reach whose direction is closest
  // to the lot's angle, the first of equals, provided it is less than a quarter turn off.
  Planet* can_link_to(Game& game, Planet* planet, Lot* lot) const;
  bool can_link_to_something(Game& game, Planet* planet, Lot* lot) const;
  // The walk node of planet nearest to the lot's surface point, the first of equals.
  MoveNode* closest_node_on_other_planet(Lot* lot, Planet* planet) const;

  bool can_build_at_basic(Game& game, Planet* planet, Lot* lot, Nation* nation) const override;
  Building* new_building(Planet* planet, Nation* nation) override;

  // Squared world units.
  std::int64_t max_passage_length;

 private:
  // The reach is measured from the lot's surface point to the planet's centre, squared, less
  // the planet's radius once.
  bool reaches(Lot* lot, Planet* other) const;
};

// Placed by universe generation from the biomes' lists; stands at once.
class NaturalPassageBuildingRule : public PassageBuildingRule {
 public:
  NaturalPassageBuildingRule(std::string name, std::int64_t width, std::int64_t max_passage_length)
      : PassageBuildingRule(std::move(name), width, {}, max_passage_length, {}) {}
  bool need_initial_scaffolding() const override { return false; }
};

// A natural passage whose far end is built at the same time on the facing lot of the other
// planet, so that the two ends join the planets both ways.
class BridgeBuildingRule : public NaturalPassageBuildingRule {
 public:
  using NaturalPassageBuildingRule::NaturalPassageBuildingRule;

  // The lot of the facing planet that faces back, or none.
  Lot* closest_lot_on_other_planet(Game& game, Lot* lot) const;
  // Both ends must pass the passage test.
  bool can_build_at_basic(Game& game, Planet* planet, Lot* lot, Nation* nation) const override;
  // Builds both ends; answers the requested one, the base.
  Building* build(GameTurn& turn, Lot* lot, Nation* nation) override;
  Building* new_building(Planet* planet, Nation* nation) override;

  // Whether the far end is built and tested too.
  bool recursive = true;
};

// Costs nothing and cannot be upgraded, but is built under scaffolding.
class HistoricPassageBuildingRule : public PassageBuildingRule {
 public:
  HistoricPassageBuildingRule(std::string name, std::int64_t width, std::int64_t max_passage_length)
      : PassageBuildingRule(std::move(name), width, {}, max_passage_length, {}) {}
};

// Deployed by an item, so it stands at once.
class PortablePassageBuildingRule : public PassageBuildingRule {
 public:
  using PassageBuildingRule::PassageBuildingRule;
  bool need_initial_scaffolding() const override { return false; }
};

// Raised by applying a gate item; every gate is joined to every other, whatever the distance.
class GateRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
  bool need_initial_scaffolding() const override { return false; }
  Building* new_building(Planet* planet, Nation* nation) override;
};

class PassageBuilding : public Building {
  VELMORA_VISIBLE(PassageBuilding)

 public:
  using Building::Building;
  PassageBuildingRule* passage_rule() const { return rule_as<PassageBuildingRule>(); }
  // Once working, the passage links its first lot to the planet it faces.
  void install(GameTurn& turn) override;

  FallableLink* link = nullptr;  // none until installed
};

class BridgeBuilding : public PassageBuilding {
  VELMORA_VISIBLE(BridgeBuilding)

 public:
  using PassageBuilding::PassageBuilding;

  // The end on the other planet; still named after that end is destroyed.
  BridgeBuilding* other_end = nullptr;
  bool is_base = false;  // the end that was asked for

  // --- Client: the tick at which the bridge between both ends was last drawn
  std::int64_t last_drawn_at = -1;
};

class GateBuilding : public Building {
  VELMORA_VISIBLE(GateBuilding)

 public:
  using Building::Building;
  // A demolished gate leaves its item behind.
  void destroy(GameTurn& turn) override;
};

// The item that raises a gate where it is used.
class GateItemRule : public ResourceRule, public ApplicableItemRule {
 public:
  using ResourceRule::ResourceRule;
  bool applicable_at(Game& game, Unit* unit, Lot* lot) override;
  void apply(GameTurn& turn, Unit* unit, Lot* lot) override;

  GateRule* building_rule = nullptr;
};

// The item that deploys a portable passage where it is used.
class PassageItemRule : public ResourceRule, public ApplicableItemRule {
 public:
  PassageItemRule(std::string name, ItemSlot* slot, PortablePassageBuildingRule* building_rule)
      : ResourceRule(std::move(name), slot), building_rule(building_rule) {}
  bool applicable_at(Game& game, Unit* unit, Lot* lot) override;
  void apply(GameTurn& turn, Unit* unit, Lot* lot) override;

  PortablePassageBuildingRule* building_rule;
};
