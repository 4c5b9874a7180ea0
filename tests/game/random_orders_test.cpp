// A seeded driver of random orders: random nations give every kind of order, well-formed and
// malformed, directly and queued, while the model's bookkeeping is checked after each turn.
//
// CI runs a few seeds briefly. A longer run:
//   VELMORA_RANDOM_SEEDS=20 VELMORA_RANDOM_TURNS=5000 build/tests/model_tests --gtest_filter='RandomOrders*'
// (VELMORA_RANDOM_FIRST_SEED picks where the seeds start.)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/army.h"
#include "game/building_orders.h"
#include "game/colony.h"
#include "game/fights.h"
#include "game/game.h"
#include "game/gathering.h"
#include "game/items.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/population.h"
#include "game/trading.h"
#include "game/transport.h"
#include "game/unit_orders.h"
#include "game/wildlife.h"
#include "game/workers.h"
#include "lib/random.h"

namespace {

std::int64_t env_or(const char* name, std::int64_t fallback) {
  const char* value = std::getenv(name);
  return value == nullptr ? fallback : std::atoll(value);
}

// Standard output goes nowhere while the driver runs: every dropped order prints its line.
class Silence {
 public:
  Silence() {
    std::fflush(stdout);
    saved = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~Silence() {
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
  }

 private:
  int saved;
};

// Everything the driver has seen, so that orders can name the dead, the fallen and the foreign.
struct Pools {
  std::vector<Unit*> units;
  std::vector<Building*> buildings;
  std::vector<Colony*> colonies;
  std::unordered_set<const void*> known;
  std::unordered_set<const Unit*> listed_animals;  // those that have stood or passed on a node

  template <class T>
  void note(std::vector<T*>& list, T* object) {
    if (object != nullptr && known.insert(object).second) list.push_back(object);
  }
  void refresh(Game& game) {
    for (Entity* entity : game.animals)
      if (auto* unit = dynamic_cast<Unit*>(entity)) note(units, unit);
    for (Planet* planet : game.planets)
      for (Building* building : planet->buildings.to_vector()) note(buildings, building);
    for (Nation* nation : game.nations)
      for (Colony* colony : nation->colonies) note(colonies, colony);
  }
};

template <class T>
T* pick_or_null(const std::vector<T*>& list) {
  if (list.empty() || random_int(12) == 0) return nullptr;
  return list[static_cast<std::size_t>(random_int(static_cast<std::int64_t>(list.size())))];
}

template <class T>
T* pick_or_null(const std::vector<T*>& list, const std::function<bool(T*)>& wanted) {
  std::vector<T*> fitting;
  for (T* each : list)
    if (wanted(each)) fitting.push_back(each);
  return pick_or_null(fitting);
}

class Driver {
 public:
  Driver(Game& game, TestStory& story) : game(game), story(story) {
    buildings = {&story.hut, &story.workshop, &story.hall, &story.wall, &story.field, &story.ore_mine, &story.tower,
                 &story.observatory, &story.catapult, &story.field_catapult, &story.flag_post, &story.obelisk,
                 &story.housing_rule, &story.school, &story.infirmary, &story.market, &story.loft, &story.bell_tower,
                 &story.wolf_den, &story.woodcutter};
    resources = {&story.timber, &story.stone, &story.grain, &story.bread, &story.cloth, &story.material, &story.food_meta,
                 &story.club, &story.bow, &story.gun, &story.flag, &story.nuke, &story.catapult_kit, &story.gate_stone,
                 &story.helmet_rule, &story.lumber};
    processes = {&story.rest, &story.saw, &story.forge, &story.recruit, &story.build_cart, &story.reap, &story.dig};
  }

  // One turn: a few random nations each give a few random orders, then the turn runs.
  void turn() {
    pools.refresh(game);
    std::vector<Nation*> nations = game.nations;
    for (int n = 0; n < 3 && !nations.empty(); ++n) {
      Nation* nation = nations[static_cast<std::size_t>(random_int(static_cast<std::int64_t>(nations.size())))];
      for (std::int64_t i = random_int(4); i > 0; --i) {
        Order* order = random_order(nation);
        (random_int(3) == 0 ? nation->queued_orders : nation->orders).push_back(order);
      }
    }
    game.last_turn = game.do_turn();
  }

  Game& game;
  TestStory& story;
  Pools pools;

 private:
  // Mostly its own nation, sometimes another or none.
  Nation* issuer(Nation* nation) {
    std::int64_t roll = random_int(10);
    if (roll == 0) return nullptr;
    if (roll == 1) return pick_or_null(game.nations);
    return nation;
  }
  Unit* unit_of(Nation* nation) {
    if (random_int(4) == 0) return pick_or_null(pools.units);
    return pick_or_null<Unit>(pools.units, [nation](Unit* unit) { return unit->nation == nation && unit->alive; });
  }
  // A unit of that kind, of the nation (or of any nation when none is given).
  template <class Kind>
  Kind* kind_of(Nation* nation) {
    return cast<Kind>(pick_or_null<Unit>(pools.units, [nation](Unit* unit) {
      return dynamic_cast<Kind*>(unit) != nullptr && (nation == nullptr || unit->nation == nation || random_int(6) == 0);
    }));
  }
  Planet* planet() { return pick_or_null(game.planets); }
  Lot* lot() {
    Planet* on = planet();
    return on == nullptr ? nullptr : pick_or_null(on->lots);
  }
  // Mostly a lot a few steps from the unit, so that the work gets done.
  Lot* lot_near(Unit* unit) {
    Lot* here = unit == nullptr ? nullptr : unit->lot_estimation();
    if (here == nullptr || random_int(3) == 0) return lot();
    const auto& lots = here->planet->lots;
    const std::int64_t n = static_cast<std::int64_t>(lots.size());
    const std::int64_t at = std::find(lots.begin(), lots.end(), here) - lots.begin();
    return lots[static_cast<std::size_t>(((at + random_int(21) - 10) % n + n) % n)];
  }
  MoveNode* node() {
    Planet* on = planet();
    if (on == nullptr) return nullptr;
    std::vector<MoveNode*> nodes = (random_int(5) == 0 ? on->fly_nodes : on->walk_nodes).values();
    return pick_or_null(nodes);
  }
  Building* building_of(Nation* nation) {
    if (random_int(3) == 0) return pick_or_null(pools.buildings);
    return pick_or_null<Building>(pools.buildings, [nation](Building* b) { return b->nation == nation; });
  }
  Colony* colony_of(Nation* nation) {
    if (random_int(4) == 0) return pick_or_null(pools.colonies);
    return pick_or_null<Colony>(pools.colonies, [nation](Colony* c) { return c->nation == nation; });
  }
  std::int64_t count() { return random_int(34) - 3; }
  RRC quantity() { return RRC(pick_or_null(resources), count()); }
  ResourcesSet equipment() {
    ResourcesSet set;
    for (std::int64_t i = random_int(3); i > 0; --i) {
      ItemSlot* slot = random_int(2) == 0 ? story.slot_carry : story.slot_wear;
      if (random_int(15) == 0)
        set.map.set(slot, nullptr);
      else
        set.map.set(slot, new RRC(pick_or_null(resources), count()));
    }
    return set;
  }

  Order* random_order(Nation* nation) {
    Nation* by = issuer(nation);
    auto* trade_building = cast<TradeBuilding>(pick_or_null<Building>(pools.buildings, [nation](Building* b) {
      return dynamic_cast<TradeBuilding*>(b) != nullptr && (b->nation == nation || random_int(4) == 0);
    }));
    switch (random_int(20)) {
      case 0: return new MoveOrder(by, unit_of(nation), node());
      case 1: {
        Unit* unit = unit_of(nation);
        return new PickOrder(by, unit, lot_near(unit));
      }
      case 2: return new AttackOrder(by, unit_of(nation), pick_or_null(pools.units));
      case 3: return new AttackBuildingOrder(by, unit_of(nation), pick_or_null(pools.buildings));
      case 4: {
        Unit* unit = unit_of(nation);
        return new ApplyItemOrder(by, unit, lot_near(unit));
      }
      case 5: {
        Unit* unit = unit_of(nation);
        return new GatherOrder(by, unit, lot_near(unit));
      }
      case 6: return new BoardTransportOrder(by, kind_of<Human>(nation), kind_of<TransportUnit>(nullptr));
      case 7: return new UnboardTransportOrder(by, kind_of<TransportUnit>(nation), node());
      case 8: return new IntegrateOrder(by, unit_of(nation), building_of(nation));
      case 9: return new EnterBuildingOrder(by, unit_of(nation), building_of(nation));
      case 10: {
        Lot* at = lot();
        Planet* on = at == nullptr || random_int(8) == 0 ? planet() : at->planet;
        return new BuildOrder(pick_or_null(buildings), on, at, by);
      }
      case 11: return new DestroyOrder(by, planet(), building_of(nation));
      case 12: return new UpgradeBuildingOrder(by, building_of(nation), pick_or_null(buildings));
      case 13: return new ProcessOrder(by, building_of(nation), pick_or_null(processes), random_int(2) == 0);
      case 14: return new DropOrder(by, building_of(nation), quantity());
      case 15: {
        Building* from = building_of(nation);
        std::vector<Human*> humans;
        if (from != nullptr) humans = from->present_occupants();
        if (random_int(3) == 0) humans.push_back(dynamic_cast<Human*>(unit_of(nation)));
        return new ExitBuildingOrder(by, from, humans);
      }
      case 16: return new RecruitOrder(colony_of(nation), equipment(), random_int(3) != 0);
      case 17: {
        static ArmyEquipmentType* kinds[] = {ArmyEquipmentType::ranged_weapons(), ArmyEquipmentType::melee_weapons(),
                                             ArmyEquipmentType::any_weapons(), nullptr};
        return new RecruitArmyOrder(colony_of(nation), kinds[random_int(4)], count(), 1, false);
      }
      case 18: return new TradeInOrder(by, trade_building, pick_or_null(resources), random_int(3) != 0);
      default: return new TradeAwayOrder(by, trade_building, pick_or_null(resources), random_int(3) != 0);
    }
  }

  std::vector<BuildingRule*> buildings;
  std::vector<ResourceRule*> resources;
  std::vector<ProcessRule*> processes;
};

// ---------------------------------------------------------------------------------------------
// The invariants: each answers the first break it finds, or nothing.

std::string describe(const BaseEntity* entity) { return entity == nullptr ? "none" : entity->to_s(); }

bool covers(const BaseEntity* entity, const MoveNode* node) {
  if (entity->walk_node == nullptr) return false;
  for (MoveNode* covered : entity->walk_node->around_inclusive(entity->base_rule()->width))
    if (covered == node) return true;
  return false;
}

bool transits(const BaseEntity* entity, const MoveNode* node) {
  const auto& passing = node->transited_by;
  return std::find(passing.begin(), passing.end(), entity) != passing.end();
}

std::string check_nodes(Game& game) {
  for (Planet* planet : game.planets)
    for (auto* nodes : {&planet->walk_nodes, &planet->fly_nodes, &planet->orbit_nodes})
      for (const auto& [angle, node] : *nodes) {
        if (BaseEntity* holder = node->occupied_by) {
          if (!holder->alive) return "a dead " + describe(holder) + " occupies a node";
          if (!covers(holder, node)) return describe(holder) + " occupies a node away from its body";
        }
        for (BaseEntity* passing : node->transited_by) {
          if (!passing->alive) return "a dead " + describe(passing) + " passes a node";
          if (!covers(passing, node)) return describe(passing) + " passes a node away from its body";
        }
      }
  return "";
}

std::string check_units(Game& game, Pools& pools) {
  std::unordered_set<Unit*> living;
  for (Entity* entity : game.animals) {
    auto* unit = dynamic_cast<Unit*>(entity);
    if (unit == nullptr) continue;
    living.insert(unit);
    if (!unit->alive) return "dead " + describe(unit) + " among the game's units";
    if (unit->health() < 1) return describe(unit) + " lives with no health";
    auto* human = dynamic_cast<Human*>(unit);
    Building* inside = human == nullptr ? nullptr : human->inside;
    TransportUnit* aboard = human == nullptr ? nullptr : human->transport;
    if (unit->walk_node == nullptr) {
      if (inside == nullptr && aboard == nullptr) return describe(unit) + " is nowhere";
    } else if (inside != nullptr || aboard != nullptr) {
      return describe(unit) + " stands on the map while inside or aboard";
    }
    if (inside != nullptr) {
      std::vector<Human*> in = inside->present_occupants();
      bool home = dynamic_cast<Housing*>(inside) != nullptr;
      if (!home && std::find(in.begin(), in.end(), human) == in.end()) return describe(unit) + " is inside a building that does not list it";
    }
    if (aboard != nullptr) {
      if (!aboard->alive) return describe(unit) + " is aboard a dead transport";
      if (std::find(aboard->occupants.begin(), aboard->occupants.end(), human) == aboard->occupants.end())
        return describe(unit) + " is aboard a transport that does not list it";
    }
    if (unit->walk_node != nullptr) {
      MoveNode* node = unit->walk_node;
      bool occupies = node->occupied_by == unit;
      bool passes = transits(unit, node);
      // Loose by the rules: a move's first segment enters no node yet (nor does a move given
      // during it), and a wild animal stands where it was made without claiming its nodes until
      // it first settles.
      bool first_segment = dynamic_cast<MoveAction*>(unit->action) != nullptr;
      bool fresh_animal = dynamic_cast<Animal*>(unit) != nullptr && pools.listed_animals.count(unit) == 0;
      if ((occupies || passes) && dynamic_cast<Animal*>(unit) != nullptr) pools.listed_animals.insert(unit);
      if (!occupies && !passes && !first_segment && !fresh_animal) return describe(unit) + " is listed at no node, acting " + (unit->action == nullptr ? std::string("nothing") : type_name(typeid(*unit->action)));
      if (unit->action == nullptr && !fresh_animal)
        for (MoveNode* covered : node->around_inclusive(unit->base_rule()->width))
          if (covered->occupied_by != unit) return "idle " + describe(unit) + " does not hold its body's nodes";
    }
    // Wild animals join a nation's list only when the nature player reads their event.
    if (unit->nation != nullptr && dynamic_cast<Animal*>(unit) == nullptr) {
      const auto& units = unit->nation->units;
      if (std::find(units.begin(), units.end(), unit) == units.end()) return describe(unit) + " is not among the units of " + unit->nation->name;
    }
  }
  for (Nation* nation : game.nations)
    for (Unit* unit : nation->units) {
      if (!unit->alive) return "dead " + describe(unit) + " among " + nation->name + "'s units";
      if (unit->rule != nullptr && living.count(unit) == 0) return describe(unit) + " of " + nation->name + " is not in the game";
    }
  for (Planet* planet : game.planets)
    for (Building* building : planet->buildings.to_vector()) {
      for (Human* worker : building->occupants)
        if (!worker->alive || worker->inside != building) return "building lists " + describe(worker) + " not inside";
      for (Unit* seen : building->spotted.to_vector())
        if (!seen->alive) return "a tower keeps dead " + describe(seen) + " in view";
      if (auto* spawner = dynamic_cast<Spawner*>(building))
        for (Animal* animal : spawner->animals)
          if (!animal->alive) return "a spawner's herd lists dead " + describe(animal);
    }
  for (Unit* unit : living)
    if (auto* transport = dynamic_cast<TransportUnit*>(unit))
      for (Human* passenger : transport->occupants)
        if (!passenger->alive || passenger->transport != transport) return "transport lists " + describe(passenger) + " not aboard";
  return "";
}

std::string check_items(Game& game, const Pools& pools) {
  std::unordered_map<const RRC*, std::string> holders;
  auto hold = [&holders](const RRC* rrc, const std::string& where) -> std::string {
    if (rrc == nullptr) return where + " holds a null item";
    if (rrc->count <= 0) return where + " holds " + rrc->to_s();
    auto [it, fresh] = holders.emplace(rrc, where);
    if (!fresh) return rrc->to_s() + " is held both by " + it->second + " and " + where;
    return "";
  };
  for (Planet* planet : game.planets)
    for (Lot* lot : planet->lots)
      if (lot->resource_on_ground != nullptr)
        if (std::string broken = hold(lot->resource_on_ground, "the ground"); !broken.empty()) return broken;
  for (Entity* entity : game.animals)
    if (auto* unit = dynamic_cast<Unit*>(entity))
      for (const auto& [slot, rrc] : unit->resources)
        if (std::string broken = hold(rrc, describe(unit)); !broken.empty()) return broken;
  for (Colony* colony : pools.colonies) {
    for (const auto& [rule, count] : colony->wares)
      if (count < 0) return "a colony holds " + std::to_string(count) + " " + rule->name;
    for (const ResourcesSet& set : colony->recruit_equips)
      for (const auto& [slot, rrc] : set)
        if (std::string broken = hold(rrc, "a recruit set"); !broken.empty()) return broken;
  }
  return "";
}

// The eyes a nation should have: one per living unit on the map and per standing building.
std::string check_eyes(Game& game) {
  for (Nation* nation : game.nations) {
    Nation expected("expected");
    for (Entity* entity : game.animals) {
      auto* unit = dynamic_cast<Unit*>(entity);
      if (unit == nullptr || unit->nation != nation || !unit->registered_eye) continue;
      if (unit->registered_eye->lot != unit->lot()) return describe(unit) + " has an eye where it does not stand";
      expected.mod_eyes_at(unit->registered_eye->lot, unit->registered_eye->height, unit->registered_eye->band, 1);
    }
    for (Planet* planet : game.planets)
      for (Building* building : planet->buildings.to_vector())
        if (building->nation == nation && !building->lots.empty()) {
          BuildingRule* rule = building->building_rule();
          expected.mod_eyes_at(building->lots.front(), rule->height, rule->sight_distance(), 1);
        }
    for (std::size_t high = 0; high < 2; ++high)
      for (std::size_t local = 0; local < 2; ++local) {
        const auto& have = nation->eyes_on_lots[high][local];
        const auto& want = expected.eyes_on_lots[high][local];
        for (const auto& [lot, count] : have.map)
          if (count != want[lot]) return nation->name + " counts " + std::to_string(count) + " eyes on a lot instead of " + std::to_string(want[lot]);
        for (const auto& [lot, count] : want.map)
          if (count != have[lot]) return nation->name + " misses eyes on a lot";
      }
  }
  return "";
}

std::string check_all(Game& game, Pools& pools) {
  for (const std::string& broken : {check_nodes(game), check_units(game, pools), check_eyes(game), check_items(game, pools)})
    if (!broken.empty()) return broken;
  return "";
}

// Drives a world for the turns; answers the first break, with its turn, or nothing.
std::string drive(Game& game, TestStory& story, std::int64_t turns) {
  Driver driver(game, story);
  Silence quiet;
  for (std::int64_t t = 0; t < turns; ++t) {
    driver.turn();
    driver.pools.refresh(game);
    std::string broken = check_all(game, driver.pools);
    if (!broken.empty()) return "turn " + std::to_string(t) + ": " + broken;
  }
  return "";
}

// ---------------------------------------------------------------------------------------------
// The worlds

// Gives the nation a colony at the first free lot from lot on, with a stock, a market, a cart
// and humans carrying weapons, flags and tools.
void seat(Game& game, TestStory& story, GameTurn& turn, Nation* nation, Lot* lot) {
  Planet* planet = lot->planet;
  const std::size_t n = planet->lots.size();
  std::size_t at = static_cast<std::size_t>(std::find(planet->lots.begin(), planet->lots.end(), lot) - planet->lots.begin());
  auto free_lot = [&](std::size_t from) {
    for (std::size_t k = 0; k < n; ++k)
      if (planet->lots[(from + k) % n]->occupied_by == nullptr) return planet->lots[(from + k) % n];
    return static_cast<Lot*>(nullptr);
  };
  Lot* centre = free_lot(at);
  if (centre == nullptr) return;
  Colony* colony = found_test_colony(game, nation, centre);
  for (ResourceRule* rule : std::initializer_list<ResourceRule*>{&story.timber, &story.stone, &story.bread, &story.cloth,
                                                                 &story.club, &story.bow})
    colony->wares.set(rule, 40);
  if (Lot* site = free_lot(at + 4)) story.market.build(turn, site, nation);
  auto stand = [&](Unit* unit, std::size_t offset) {
    unit->nation = nation;
    unit->walk_node = planet->lots[(at + offset) % n]->walk_nodes.front();
    turn.add_event(new NewUnitEvent(unit));
    unit->settle(turn);
  };
  ResourceRule* items[] = {&story.flag, &story.club, &story.bow, &story.gun, &story.nuke, &story.catapult_kit, nullptr};
  for (std::size_t i = 0; i < 7; ++i) {
    auto* human = new Human();
    human->rule = &story.person;
    if (items[i] != nullptr) human->resources.set(story.slot_carry, new RRC(items[i], 1));
    stand(human, 6 + 2 * i);
  }
  auto* cart = new TransportUnit();
  cart->rule = &story.cart;
  stand(cart, 22);
}

// Two planets joined by gates; three nations with a colony each, a wolf den and items lying about.
struct FixtureWorld {
  TestStory story;
  Game game;
  Planet* home = new Planet(Position(0, 0), 150);
  Planet* far = new Planet(Position(2500, 0), 120);
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");
  Nation* cyrene = new Nation("Cyrene");

  FixtureWorld() {
    game.nature = new Nature();
    set_up_world(game, &story, {home, far}, {game.nature, aster, borea, cyrene});
    GameTurn* turn = game.do_turn();
    game.last_turn = turn;
    for (Planet* planet : {home, far}) story.gate.build(*turn, planet->lots[2], nullptr);
    story.wolf_den.build(*turn, far->lots[30], game.nature);
    seat(game, story, *turn, aster, home->lots[10]);
    seat(game, story, *turn, borea, home->lots[35]);
    seat(game, story, *turn, cyrene, far->lots[10]);
    for (std::size_t i = 50; i < 56; ++i)
      home->lots[i]->resource_on_ground = new RRC(i % 2 == 0 ? &story.stone : &story.club, 5);
  }
};

// A universe generated on the test catalogue, each nation seated where its first human stands.
Game* generated_world(TestStory* story, std::uint64_t seed) {
  TestGameOptions options;
  options.n_nations = 3;
  options.n_planets = 6;
  options.seed = seed;
  Silence quiet;
  Game* game = make_test_game(story, options);
  // Seated before any turn: a nation without units would fall at the first.
  GameTurn* turn = game->last_turn;
  std::size_t next = 0;
  for (Nation* nation : game->nations) {
    if (nation == game->nature) continue;
    Unit* first = nation->units.empty() ? nullptr : nation->units.front();
    Lot* at = first != nullptr && first->lot() != nullptr ? first->lot() : game->planets[next++ % game->planets.size()]->lots[0];
    seat(*game, *story, *turn, nation, at);
  }
  return game;
}

std::int64_t first_seed() { return env_or("VELMORA_RANDOM_FIRST_SEED", 1); }

TEST(RandomOrders, AHandMadeWorldKeepsItsBookkeeping) {
  const std::int64_t seeds = env_or("VELMORA_RANDOM_SEEDS", 3);
  const std::int64_t turns = env_or("VELMORA_RANDOM_TURNS", 700);
  for (std::int64_t seed = first_seed(); seed < first_seed() + seeds; ++seed) {
    FixtureWorld world;
    seed_random(static_cast<std::uint64_t>(seed));
    std::string broken = drive(world.game, world.story, turns);
    EXPECT_EQ(broken, "") << "seed " << seed;
  }
}

TEST(RandomOrders, AGeneratedUniverseKeepsItsBookkeeping) {
  const std::int64_t seeds = env_or("VELMORA_RANDOM_SEEDS", 2);
  const std::int64_t turns = env_or("VELMORA_RANDOM_TURNS", 500);
  for (std::int64_t seed = first_seed(); seed < first_seed() + seeds; ++seed) {
    auto* story = new TestStory();
    Game* game = generated_world(story, static_cast<std::uint64_t>(seed));
    std::string broken = drive(*game, *story, turns);
    EXPECT_EQ(broken, "") << "seed " << seed;
  }
}

}  // namespace
