// Skills and the services that stand beside a unit's orders near covering buildings: training
// near an academy, healing near a hospital.
#pragma once

#include <cstdint>
#include <vector>

#include "game/building.h"
#include "game/rules.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/visible.h"

class Human;
class Lot;
class Unit;

// A kind of skill.
class SkillRule : public NamedRule {
 public:
  using NamedRule::NamedRule;
};

// A human's standing in one skill.
class Skill : public Ruled {
 public:
  explicit Skill(SkillRule* skill_rule) { rule = skill_rule; }
  SkillRule* skill_rule() const { return rule_as<SkillRule>(); }

  std::int64_t rank = 0;
  std::int64_t training = 0;  // points gathered toward the next rank
};

// Gives a human training while an academy covers where it stands.
class UnitTraining : public Bucketable {
 public:
  static constexpr std::int64_t train_reload_period = 30;

  explicit UnitTraining(Human* unit) : unit(unit) {}
  void do_turn(GameTurn& turn) override;

  Human* unit;
};

// Heals a unit while a hospital that can service it covers where it stands.
class UnitHealing : public Bucketable {
 public:
  static constexpr std::int64_t heal_reload_period = 30;

  explicit UnitHealing(Unit* unit) : unit(unit) {}
  void do_turn(GameTurn& turn) override;

  Unit* unit;
};

// A building kind that covers its own lots and range lots beyond each end.
class CoveringBuildingRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
  std::int64_t range = 0;
};

class CoveringBuilding : public Building {
  VELMORA_VISIBLE(CoveringBuilding)

 public:
  using Building::Building;

  // After the inherited install, covers the lots; an upgrade covers anew what its rule reaches.
  void install(GameTurn& turn) override;
  // After the inherited destroy, uncovers every lot it covered.
  void destroy(GameTurn& turn) override;
  virtual void cover_lot(GameTurn& turn, Lot* lot) = 0;
  virtual void uncover_lot(GameTurn& turn, Lot* lot) = 0;

  // What it covers now, in covering order (a lot may appear twice on a small ring); kept so that
  // the building lets go of exactly these lots whatever its rule has become.
  std::vector<Lot*> covered_lots;
};

class AcademyBuildingRule : public CoveringBuildingRule {
 public:
  using CoveringBuildingRule::CoveringBuildingRule;
  Building* new_building(Planet* planet, Nation* nation) override;
  std::int64_t train_per_tick = 0;  // points at each training step
};

class Academy : public CoveringBuilding {
  VELMORA_VISIBLE(Academy)

 public:
  using CoveringBuilding::CoveringBuilding;
  // Starts the training of the humans of its own nation that stand on the lot.
  void cover_lot(GameTurn& turn, Lot* lot) override;
  // Trainings under way end at their next step.
  void uncover_lot(GameTurn& turn, Lot* lot) override;
  // What it gives at each training step; none once upgraded into a kind that does not train.
  std::int64_t train_per_tick() const;
};

class HospitalBuildingRule : public CoveringBuildingRule {
 public:
  using CoveringBuildingRule::CoveringBuildingRule;
  Building* new_building(Planet* planet, Nation* nation) override;
  // Humans when it heals animals, transports when it heals vehicles; never wild animals.
  bool can_service(Unit* unit) const;

  std::int64_t heal_per_tick = 0;  // health at each healing step
  bool heals_animals = false;
  bool heals_vehicles = false;
};

class Hospital : public CoveringBuilding {
  VELMORA_VISIBLE(Hospital)

 public:
  using CoveringBuilding::CoveringBuilding;
  void cover_lot(GameTurn& turn, Lot* lot) override;
  void uncover_lot(GameTurn& turn, Lot* lot) override;
  // Its rule as a hospital; none once upgraded into a kind that does not heal.
  HospitalBuildingRule* hospital_rule() const { return dynamic_cast<HospitalBuildingRule*>(rule); }
};

// An event about one skill of a human.
class SkillEvent : public UnitEvent {
  VELMORA_EVENT(SkillEvent)
 public:
  SkillEvent(Human* unit, SkillRule* skill_rule);
  // The human's skill of that kind.
  Skill* skill() const;

  SkillRule* skill_rule;
};

class TrainEvent : public SkillEvent {
  VELMORA_EVENT(TrainEvent)
 public:
  TrainEvent(Human* unit, SkillRule* skill_rule, std::int64_t training)
      : SkillEvent(unit, skill_rule), training(training) {}
  void apply(Game& game) override;
  std::int64_t training;  // the skill's new points
};

// A new rank; the points start again from 0.
class SkillRankChangeEvent : public SkillEvent {
  VELMORA_EVENT(SkillRankChangeEvent)
 public:
  SkillRankChangeEvent(Human* unit, SkillRule* skill_rule, std::int64_t rank)
      : SkillEvent(unit, skill_rule), rank(rank) {}
  void apply(Game& game) override;
  std::int64_t rank;
};

class HealEvent : public UnitEvent {
  VELMORA_EVENT(HealEvent)
 public:
  HealEvent(Unit* unit, std::int64_t heal) : UnitEvent(unit), heal(heal) {}
  void apply(Game& game) override;
  std::int64_t heal;  // the health gained
};
