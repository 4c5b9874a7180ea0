// The parameters of a new game.
#pragma once

#include <cstdint>
#include <vector>

class AiFactory;
class BiomesGenerator;
class Game;
class Planet;
class Story;

class GameConfig {
 public:
  // The number of progress steps that generation reports.
  std::int64_t generate_ticks() const;

  // --- Game root
  Story* story = nullptr;  // must be set before generation

  // --- Nations
  std::int64_t n_nations = 0;         // computer nations
  std::int64_t n_player_nations = 0;  // nations for players at this computer

  // --- Players: the program hands the game its computer players, which the model never names.
  // Each computer nation gets a player from one of these factories, drawn at random.
  std::vector<AiFactory*> ai_factories;
  // Makes the nature nation's player.
  AiFactory* nature_factory = nullptr;

  // --- Universe
  // What deals the climates of the planets of game.
  BiomesGenerator* new_biomes_generator(Game& game) const;
  std::int64_t n_planets = 55;
  std::int64_t verse_radius = 1200;
  std::int64_t dist_between_planets = 100;
  std::int64_t dist_for_natural_passage = 180;
  std::int64_t dist_for_atmo_passage = 180;
  std::int64_t dist_for_orbit_passage = 240;
  std::int64_t planet_lots_min = 12;
  std::int64_t planet_lots_max = 120;

  // --- Starting spots: a planet where a first colony can live, by its air, its size and
  // whether farms there yield both wood and food.
  bool planet_is_good_starting_spot(Planet* planet) const;
};
