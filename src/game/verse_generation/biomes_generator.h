// The dealing of climates to the planets of a new universe: the hottest nearest the centre.
#pragma once

#include <cstdint>

class Game;
class GameConfig;
class GameTurn;
class Planet;
class PlanetThermalRangeRule;
class ProgressListener;

class BiomesGenerator {
 public:
  explicit BiomesGenerator(Game* game) : game(game) {}
  virtual ~BiomesGenerator() = default;

  virtual void assign_biomes(const GameConfig& config, GameTurn& turn, ProgressListener& progress) = 0;

  Game* game;
};

// The catalogue's climates are dealt in its order, again and again, one per planet; then the
// hottest dealt go to the planets nearest the centre.
class HotCenterBiomesGenerator : public BiomesGenerator {
 public:
  using BiomesGenerator::BiomesGenerator;
  void assign_biomes(const GameConfig& config, GameTurn& turn, ProgressListener& progress) override;
};

// Coldest first; the order among equal heats is not kept.
struct ThermalRangeByHeat {
  std::int64_t compare(const PlanetThermalRangeRule* a, const PlanetThermalRangeRule* b) const;
  bool operator()(const PlanetThermalRangeRule* a, const PlanetThermalRangeRule* b) const { return compare(a, b) < 0; }
};

// Nearest the centre (0,0) first, by truncated distance; the order among equals is not kept.
struct DistanceFromCenter {
  std::int64_t compare(const Planet* a, const Planet* b) const;
  bool operator()(const Planet* a, const Planet* b) const { return compare(a, b) < 0; }
};
