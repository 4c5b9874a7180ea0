// The whole game state and its turn loop.
#pragma once

#include <cstdint>
#include <vector>

#include "game/game_config.h"
#include "game/move_graph/move_context.h"
#include "game/trade_manager.h"
#include "game/turn.h"

class AiFactory;
class Entity;
class GateBuilding;
class Nation;
class Nature;
class Planet;
class Player;
class ProgressListener;
class Story;

// The part of the game the client's turn copies rely on.
class ThinGame {
 public:
  virtual ~ThinGame() = default;

  std::int64_t tick = 0;
  Story* story = nullptr;
  // --- Nations: the nature first, then the others in creation order.
  std::vector<Nation*> nations;
  // --- Gates: in the order they were placed; each is joined to every other.
  std::vector<GateBuilding*> gates;
};

class Game : public ThinGame {
 public:
  // Runs one turn and returns it.
  GameTurn* do_turn();

  // Generates the game from a configuration; a null progress gets a listener of its own.
  void generate_entry(const GameConfig& config, ProgressListener* progress);

  // --- Nations and players
  void populate_ai_factories(const GameConfig& config);
  // The first nation after nature is played here; every other gets a computer player, and
  // the nature nation the nature player, last.
  void assign_ais_to_all_nations_exept_one_local();
  void assign_nature();
  Nature* nature_nation() const;

  // --- Starting spots: each nation but nature gets one human with a flag, the nations spread
  // over the good planets by their direction from the centre of the universe.
  void generate_starting_units(const GameConfig& config, GameTurn& turn);

  // --- Turn engine
  Buckets buckets;
  GameTurn* last_turn = nullptr;
  // The nations a turn checks for their end, copied each turn into the same storage.
  std::vector<Nation*> nations_checked;

  // --- Nations and players
  Nature* nature = nullptr;
  std::vector<Player*> players;
  std::vector<AiFactory*> ai_factories;
  AiFactory* nature_factory = nullptr;
  Nation* local_nation = nullptr;  // the client's

  // --- Planets: every planet of the universe, in the order they were formed.
  std::vector<Planet*> planets;

  // --- Entities: every living unit, wild or not
  std::vector<Entity*> animals;

  // --- Movement graph and the cost models of its searches
  MoveGraph* walkable = new MoveGraph();
  WalkContext* walk_context = new WalkContext(walkable);
  FlyContext* fly_context = new FlyContext(walkable);
  GlideContext* glide_context = new GlideContext(walkable);
  OrbitContext* orbit_context = new OrbitContext(walkable);
  JetpackContext* jetpack_context = new JetpackContext(walkable);
  // --- Trading: the registry of the trade buildings that want or offer each resource
  TradeManager* trade_manager = new TradeManager();

  // --- Line of sight
  // Works out what an eye on every lot sees; once, after the planets and lots exist.
  void init_sights(ProgressListener& progress);
  // Numbers every lot of every planet, planet after planet in ring order (again when the
  // planets changed); the sights keep lots by these numbers.
  void number_lots();
  std::vector<Lot*> lots_by_number;
  std::int64_t n_init_sights_thread() const { return 1; }
  // One worker's share: the lots whose running index k over all planets has k mod n == rank.
  // Rank 0 ticks the progress once per planet.
  void init_sights_threaded(std::int64_t rank, std::int64_t n, ProgressListener& progress);

 private:
  // The generation chain, one stage per feature, in this order.
  void generate(const GameConfig& config, GameTurn& turn, ProgressListener& progress);
  void generate_nations(const GameConfig& config);
  // Planets, biomes, passages, sights and nature, each stage with its progress step.
  void generate_universe(const GameConfig& config, GameTurn& turn, ProgressListener& progress);
  void generate_gates();
  void generate_players(const GameConfig& config);
  void generate_nation_colors();

  void do_pre_turn(GameTurn& turn);
  void do_post_turn(GameTurn& turn);
};
