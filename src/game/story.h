// The content root: every accessor to the catalogue that the game model needs. The one
// concrete catalogue answers all of them; features declare their accessors here, grouped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules.h"
#include "lib/ordered.h"

class AnimalRule;
class BiomeRule;
class BuildingRule;
class ColonyCenterBuildingRule;
class Distance;
class EntityRule;
class GameConcept;
class GateItemRule;
class HousingBuildingRule;
class ItemSlot;
class MetaResourceRule;
class NaturalPassageBuildingRule;
class PlanetThermalRangeRule;
class ProcessRule;
class ResourceRule;
class SkillRule;
class WeaponRule;

class Story {
 public:
  Story();
  virtual ~Story() = default;

  // The catalogue's last construction step, once every rule is made: the work that spans
  // several rules.
  virtual void init();

  // --- Nations
  virtual std::vector<std::string> nation_names() const { VABSTRACT("nation_names"); }

  // --- Resources
  ItemSlot* slot_carry;
  ItemSlot* slot_wear;
  // Both slots, carry first.
  const std::vector<ItemSlot*>& slots();
  virtual ResourceRule* wood() const { VABSTRACT("wood"); }
  virtual ResourceRule* rock() const { VABSTRACT("rock"); }
  virtual ResourceRule* meat() const { VABSTRACT("meat"); }

  // --- Buildings and processes
  // The building menus.
  virtual const std::vector<BuildingRule*>& general_buildings() const { VABSTRACT("general_buildings"); }
  virtual const std::vector<BuildingRule*>& primary_buildings() const { VABSTRACT("primary_buildings"); }
  virtual const std::vector<BuildingRule*>& secondary_buildings() const { VABSTRACT("secondary_buildings"); }
  // What the computer players' colony planner may place.
  virtual const std::vector<BuildingRule*>& plannable_buildings() const { VABSTRACT("plannable_buildings"); }
  // The building material.
  virtual MetaResourceRule* material() const { VABSTRACT("material"); }
  // Processes that start by themselves when their building is placed, whatever their inputs.
  virtual const std::vector<ProcessRule*>& free_processes() const { VABSTRACT("free_processes"); }
  // Processes that never start by themselves.
  virtual const std::vector<ProcessRule*>& not_free_processes() const { VABSTRACT("not_free_processes"); }

  // --- Units
  virtual ResourceRule* flag_item() const { VABSTRACT("flag_item"); }
  EntityRule* human = nullptr;  // the rule of every human

  // --- Weapons: what a unit that carries no weapon strikes with
  virtual WeaponRule* bare_hands_weapon() const { VABSTRACT("bare_hands_weapon"); }

  // --- Wildlife: the animal kinds of the game; the model itself never reads the list
  virtual const std::vector<AnimalRule*>& wild_animals() const { VABSTRACT("wild_animals"); }

  // --- Colonies
  // The centre a planted flag raises.
  virtual ColonyCenterBuildingRule* flag_building() const { VABSTRACT("flag_building"); }
  // Its inputs make a new colony's starting stock.
  virtual ProcessRule* sew_flag() const { VABSTRACT("sew_flag"); }
  // What colonies eat.
  virtual MetaResourceRule* food() const { VABSTRACT("food"); }

  // --- Population
  virtual HousingBuildingRule* housing() const { VABSTRACT("housing"); }

  // --- Ecology: the climates dealt to planets
  virtual const std::vector<PlanetThermalRangeRule*>& thermal_ranges() const { VABSTRACT("thermal_ranges"); }

  // --- Starting spots: the lands whose farms of the extraction menu yield wood, and food;
  // worked out on first use and kept. A catalogue without such farms stops the program.
  virtual const OrderedSet<BiomeRule*>& biomes_producing_building_materials();
  virtual const OrderedSet<BiomeRule*>& biomes_producing_food();

  // --- Nuclear items: the land and the climate a blast leaves
  virtual BiomeRule* irradiated() const { VABSTRACT("irradiated"); }
  virtual PlanetThermalRangeRule* irradiated_range() const { VABSTRACT("irradiated_range"); }

  // --- Passages and gates
  virtual const std::vector<NaturalPassageBuildingRule*>& natural_passages() const { VABSTRACT("natural_passages"); }
  // What a demolished gate leaves behind, and what raises a gate.
  virtual GateItemRule* gate_item() const { VABSTRACT("gate_item"); }

  // --- Content indexes: what farms produce on each land, and what each plannable kind produces
  void init_content_indexes();

  // --- Falls: the damage of a fall with nothing worn to soften it
  std::int64_t fall_damage = 5;

  // --- Skills and training
  std::int64_t max_skill_level = 5;              // the highest rank
  std::int64_t max_skill_level_by_training = 3;  // the highest rank reached away from battle
  std::int64_t train_per_attack = 100;           // points for each melee strike dealt
  std::int64_t training_between_ranks = 1000;    // points from rank 0 to 1; doubles at every rank
  // The skill that training raises and melee strikes read.
  virtual SkillRule* melee_skill() const { VABSTRACT("melee_skill"); }
  // A skill every human receives and nothing trains.
  virtual SkillRule* ranged_skill() const { VABSTRACT("ranged_skill"); }
  // The skills of every new human, in order.
  virtual const std::vector<SkillRule*>& skills() const { VABSTRACT("skills"); }

  // --- Breathing
  std::int64_t max_chocking_effect = 5;  // the damage of one check at full effect
  std::int64_t chocking_under = 500;     // units choke under this atmosphere density
  std::int64_t breathing_check_period = 45;
  // The worn item that lets a unit breathe anywhere.
  virtual ResourceRule* helmet() const { VABSTRACT("helmet"); }

  // --- Line of sight: squared world units
  std::int64_t sight_dist_near = 90000;
  std::int64_t sight_dist_farther = 200000;
  std::int64_t sight_dist(const Distance* band) const;

  // --- Game concepts: the help texts of the interface, in the order they were made
  OrderedSet<GameConcept*> game_concepts;
  GameConcept* concept_building_workers = nullptr;
  GameConcept* concept_atmo = nullptr;
  GameConcept* concept_biome = nullptr;
  GameConcept* concept_thermal_range = nullptr;
  GameConcept* concept_planet = nullptr;
  GameConcept* concept_nation = nullptr;
  GameConcept* concept_building = nullptr;
  GameConcept* concept_colony = nullptr;
  GameConcept* concept_winning = nullptr;
  GameConcept* concept_losing = nullptr;
  GameConcept* concept_concept = nullptr;  // lists the others

 private:
  std::vector<ItemSlot*> slots_;
  // --- Starting spots
  std::optional<OrderedSet<BiomeRule*>> biomes_producing_building_materials_;
  std::optional<OrderedSet<BiomeRule*>> biomes_producing_food_;
};
