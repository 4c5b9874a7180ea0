// Planet ecology: climates, the biomes laid around a planet's ring and what grows on them,
// underground deposits, the atmosphere that drifts with the free lots of the biomes, and the
// mines and farms that depend on them.
#pragma once

#include <cstdint>
#include <vector>

#include "game/building.h"
#include "game/planet.h"
#include "game/rules.h"
#include "game/turn.h"
#include "game/visible.h"
#include "lib/ordered.h"

class Biome;
class Game;
class Lot;
class Nation;
class NaturalPassageBuildingRule;
class ResourceRule;
class SpawnerRule;

// A kind of thing that grows or lies on a lot: a tree, a crop, a rock.
class BiomeItemRule : public Rule, public ImagedRule {};

// A thing on a lot. Only plants act; the others are always ripe for gathering.
class BiomeItem : public Bucketable {
 public:
  explicit BiomeItem(BiomeItemRule* rule) : rule(rule) {}

  void do_turn(GameTurn&) override {}
  virtual bool is_mature() const { return true; }
  virtual void cut_down(GameTurn&) {}

  BiomeItemRule* rule;
};

// A growing item: it grows from its size to 101, quickly while young, slowly once ripe.
class Plant : public BiomeItem {
 public:
  Plant(BiomeItemRule* rule, std::int64_t size) : BiomeItem(rule), size(size) {}

  // One growth step.
  void do_turn(GameTurn& turn) override;
  bool is_mature() const override { return size > 39; }
  // Back to a seedling, growing again from the next tick.
  void cut_down(GameTurn& turn) override;

  std::int64_t size;  // 20 to 101
};

// The rule of a kind of land, made by the catalogue.
class BiomeRule : public NamedRule {
 public:
  using NamedRule::NamedRule;

  // A new biome of the class that goes with the rule.
  virtual Biome* new_biome();
  // The bound of the two nested draws of a stretch's width.
  virtual std::int64_t max_width() const { return 30; }

  std::int64_t air_regeneration_rate_per_lot = 0;  // what each free lot adds to the balance
  std::int64_t sparsness = 0;  // a lot gets a first item with chance 1 in sparsness (0 and 1: always)
  std::vector<BiomeItemRule*> items;
  std::vector<NaturalPassageBuildingRule*> passages;  // what generation may place from the biome

  // --- Content indexes: what farms working this land produce
  OrderedSet<ResourceRule*> can_produce;
};

// Land whose items are plants.
class VegetalBiomeRule : public BiomeRule {
 public:
  using BiomeRule::BiomeRule;
  Biome* new_biome() override;
};

class ForestBiomeRule : public VegetalBiomeRule {
 public:
  using VegetalBiomeRule::VegetalBiomeRule;
  Biome* new_biome() override;
};

// Oases come in short stretches.
class OasisBiomeRule : public VegetalBiomeRule {
 public:
  using VegetalBiomeRule::VegetalBiomeRule;
  std::int64_t max_width() const override { return 8; }
};

// The land of one biome rule on one planet; it may cover several separate stretches.
class Biome : public Ruled {
 public:
  explicit Biome(BiomeRule* rule) { this->rule = rule; }
  BiomeRule* biome_rule() const { return rule_as<BiomeRule>(); }

  // Maybe puts a first item on a lot just laid with this biome.
  virtual void create_initial_item(GameTurn& turn, Lot* lot);

  std::vector<Lot*> lots;  // in the order they were laid
};

class VegetalBiome : public Biome {
 public:
  using Biome::Biome;
  // The first items are plants of a random size, growing from the next tick.
  void create_initial_item(GameTurn& turn, Lot* lot) override;
};

class Forest : public VegetalBiome {
 public:
  using VegetalBiome::VegetalBiome;
};

// A planet's climate, made by the catalogue.
class PlanetThermalRangeRule : public NamedRule, public ImagedRule {
 public:
  using NamedRule::NamedRule;

  std::vector<BiomeRule*> compatible_biomes;         // what may be laid on a planet of this climate
  std::vector<ResourceRule*> underground_resources;  // what deposits are drawn from
  std::int64_t heat = 0;                             // generation deals the climates by it
  std::vector<SpawnerRule*> spawners;                // the wild-animal spawners of the climate
};

// A deposit under a lot and its next.
class UndergroundResource {
 public:
  UndergroundResource(ResourceRule* resource, LotRange lots) : resource(resource), lots(lots) {}

  ResourceRule* resource;
  LotRange lots;
};

// A mine stands over deposits of its resource on every lot.
class MiningBuildingRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
  bool can_build_at_basic(Game& game, Planet* planet, Lot* lot, Nation* nation) const override;

  ResourceRule* resource = nullptr;
};

// A farm works the lots beside it whose biome it knows.
class FarmingBuildingRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;

  // A free lot carrying an item of one of the farm's biomes; ripeness and other farms do not
  // matter.
  bool interested_in_at(Game& game, Lot* lot, Nation* nation) const;
  // Some lot within range on either side interests the farm.
  bool can_build_at_basic(Game& game, Planet* planet, Lot* lot, Nation* nation) const override;
  Building* new_building(Planet* planet, Nation* nation) override;

  std::int64_t range = 0;  // lots worked on each side of the building
  std::vector<BiomeRule*> biomes;
};

class FarmBuilding : public Building {
  VELMORA_VISIBLE(FarmBuilding)

 public:
  using Building::Building;

  // Once working, the farm claims the lots in range that interest it, nearest first, the side
  // before the building first at each distance.
  void install(GameTurn& turn) override;

  // The lots it works, each once, in the order claimed; kept in step with Lot::used_by by the
  // lot-use events.
  std::vector<Lot*> farmed_lots;
};
