// The layout of a new universe: the planets drawn in a disc, largest first, the fly and orbit
// rings of close planets joined, and natural passages placed between them.
#pragma once

#include <cstdint>
#include <vector>

class Game;
class GameConfig;
class GameTurn;
class Lot;
class Planet;
class ProgressListener;

class LayoutGenerator {
 public:
  explicit LayoutGenerator(Game* game) : game(game) {}
  virtual ~LayoutGenerator() = default;

  // Forms the planets, each at least dist_between_planets from the surfaces of the earlier
  // ones, and registers their rings; gives up after 100000 attempts in all.
  void form_planets(const GameConfig& config, GameTurn& turn, ProgressListener& progress);
  // Joins the rings of every close pair and places natural passages; the biomes must be laid.
  void build_passages(const GameConfig& config, GameTurn& turn, ProgressListener& progress);
  void setup_nature(const GameConfig&, GameTurn&, ProgressListener&) {}

  // The sizes planets are drawn from, in the order they are listed.
  static std::vector<std::int64_t> planet_sizes(const GameConfig& config);
  // A ring of about size / 2 lots.
  virtual std::int64_t radius_for_size(std::int64_t size) const;
  // The fly and orbit links from a toward b and back, when their surfaces are close enough.
  void link_rings(const GameConfig& config, Planet* a, Planet* b);

  Game* game;

 private:
  // A natural passage of the facing lot's biome, from a toward b, where one fits.
  void place_natural_passage(GameTurn& turn, Planet* a, Planet* b, Lot* facing);
};
