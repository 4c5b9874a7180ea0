// Soak test: plays the default game with every nation a computer player for many turns and
// checks the model's invariants as it goes. Exits 1 at the first broken invariant, with a line
// saying which; at the end prints the turn times and the process's peak memory.
//   soak [--seed N] [--turns N] [--check-every N]
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/default_game.h"
#include "fixtures/silent_progress.h"
#include "game/ais/aida.h"
#include "game/ais/computer_players.h"
#include "game/ais/nature.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/player.h"
#include "game/progress.h"
#include "game/story.h"
#include "game/unit.h"
#include "lib/clock.h"
#include "lib/fatal.h"
#include "lib/memory.h"
#include "lib/numbers.h"
#include "lib/random.h"
#include "velmora_story/velmora_story.h"

namespace {

// Reads the value that follows the flag at argv[i] and moves i onto that value, so the caller's
// loop skips it. It exits with status 2 if the flag is the last argument, or if the value is not a
// whole decimal number from 0: "12x" is refused for its trailing text and "-3" for its sign.
std::int64_t number_after(int& i, int argc, char** argv) {
  if (i + 1 >= argc) {
    std::fprintf(stderr, "soak: %s needs a value\n", argv[i]);
    std::exit(2);
  }
  char* end = nullptr;
  long long value = std::strtoll(argv[++i], &end, 10);
  if (*end != '\0' || value < 0) {
    std::fprintf(stderr, "soak: %s takes a whole number from 0\n", argv[i - 1]);
    std::exit(2);
  }
  return value;
}

// The first broken invariant, or an empty text.
std::string broken_invariant(Game& game) {
  // The checks run in a fixed order and return at the first failure, so one run reports a single
  // broken invariant.
  for (Entity* entity : game.animals)
    if (!entity->alive) return "a dead entity among the game's animals";
  for (Nation* nation : game.nations) {
    for (Unit* unit : nation->units) {
      if (!unit->alive) return "a dead unit in the units of " + nation->name;
      // A human that is inside something or carried by a transport is off the map. Its walk node
      // is not checked, and neither is a unit that has no node.
      auto* human = dynamic_cast<Human*>(unit);
      bool off_map = human != nullptr && (human->inside != nullptr || human->transport != nullptr);
      MoveNode* node = unit->walk_node;
      if (off_map || node == nullptr) continue;
      if (std::find(game.planets.begin(), game.planets.end(), node->gravity_center) == game.planets.end())
        return "a unit of " + nation->name + " on a node of no planet";
      // Standing still it occupies its node; moving, it is listed as passing there.
      const std::vector<BaseEntity*>& passing = node->transited_by;
      // A unit that neither occupies its node nor is listed among the node's transits is flagged
      // only when it has no action. A unit with an action may be between nodes.
      if (node->occupied_by != unit && std::find(passing.begin(), passing.end(), unit) == passing.end() &&
          unit->action == nullptr)
        return "an idle unit of " + nation->name + " not on the node it says";
    }
    // Every ware count in every colony of the nation must be zero or more.
    for (Colony* colony : nation->colonies)
      for (const auto& [rule, count] : colony->wares)
        if (count < 0) return "a negative stock of " + rule->name + " in a colony of " + nation->name;
    // Eye counts are kept per lot, nested by height, and each must be zero or more.
    for (const auto& by_height : nation->eyes_on_lots)
      for (const auto& counts : by_height)
        for (const auto& [lot, count] : counts)
          if (count < 0) return "a negative eye count of " + nation->name;
    for (const auto& [planet, count] : nation->eyes_on_planet)
      if (count < 0) return "a negative planet eye count of " + nation->name;
  }
  // Only computer players and the nature player have their idle lists checked; other kinds of
  // player are passed over.
  for (Player* player : game.players) {
    if (auto* aida = dynamic_cast<Aida*>(player))
      for (Unit* unit : aida->idles)
        if (!unit->alive) return "a dead unit among a computer player's idles";
    if (auto* mother = dynamic_cast<MotherNature*>(player))
      for (Unit* unit : mother->idles)
        if (!unit->alive) return "a dead unit among the nature player's idles";
  }
  // An empty text means every check passed; main tests for it with empty().
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  install_signal_handlers();
  std::uint64_t seed = 1;
  // Without flags the run plays 20000 turns with seed 1 and checks the invariants every 100 turns.
  std::int64_t turns = 20000, check_every = 100;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0)
      seed = static_cast<std::uint64_t>(number_after(i, argc, argv));
    else if (std::strcmp(argv[i], "--turns") == 0)
      turns = number_after(i, argc, argv);
    else if (std::strcmp(argv[i], "--check-every") == 0)
      check_every = std::max<std::int64_t>(1, number_after(i, argc, argv));
    else {
      // Any unknown argument ends the run with status 2, the same status as a bad value.
      std::fprintf(stderr, "usage: soak [--seed N] [--turns N] [--check-every N]\n");
      return 2;
    }
  }

  // The generator is seeded before the game is generated and before the computer players are
  // picked at random below.
  seed_random(seed);
  GameConfig config;
  config.story = new_velmora_story();
  config.n_nations = 8;
  // With no player nations, no seat is kept for a human player.
  config.n_player_nations = 0;
  add_computer_players(config);
  auto* game = new Game();
  game->generate_entry(config, new SilentProgress());
  // Every nation a computer one: no seat is kept for a player at this computer.
  for (Nation* nation : game->nations) {
    // The nature nation gets no computer player here; assign_nature below takes care of it.
    if (nation == game->nature) continue;
    // Each nation gets a player from a randomly chosen factory. The link is made in both
    // directions and the player is registered with the game.
    Player* player = random_element(game->ai_factories)->create();
    player->nations.push_back(nation);
    nation->players.push_back(player);
    game->players.push_back(player);
  }
  game->assign_nature();
  collect_now();

  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(turns));
  std::int64_t collecting = 0;
  double collecting_max = 0, other_max = 0;
  for (std::int64_t i = 0; i < turns; ++i) {
    // If the collection count changes across do_turn, a collection happened during that turn.
    // Those turns are counted, and their longest time is kept apart from the other turns' maximum.
    const std::uint64_t collections = collections_so_far();
    ClockTime start = monotonic_now();
    game->do_turn();
    times.push_back(elapsed_since(start).to_seconds() * 1000);
    if (collections_so_far() != collections) {
      ++collecting;
      collecting_max = std::max(collecting_max, times.back());
    } else {
      other_max = std::max(other_max, times.back());
    }
    // The invariants are checked after every check_every-th turn and after the last one. With 250
    // turns and an interval of 100, the checks come after turns 100, 200 and 250.
    if ((i + 1) % check_every == 0 || i + 1 == turns) {
      std::string broken = broken_invariant(*game);
      if (!broken.empty()) {
        std::printf("soak seed %llu: turn %lld: %s\n", static_cast<unsigned long long>(seed),
                    static_cast<long long>(game->tick - 1), broken.c_str());
        return 1;
      }
    }
  }

  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  // at(fraction) returns the entry at index min(n-1, floor(fraction*n)) of the sorted times. With
  // 200 turns, at(0.5) reads index 100 and at(0.99) reads index 198; with no turns it returns 0.
  auto at = [&](double fraction) {
    return sorted.empty() ? 0.0
                          : sorted[std::min(sorted.size() - 1,
                                            static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
  };
  std::size_t colonies = 0, planets = 0;
  for (Nation* nation : game->nations) {
    colonies += nation->colonies.size();
    // Colonies are counted for every nation, nature included, but the nature nation's explored
    // planets are left out.
    planets += nation == game->nature ? 0 : nation->explored_planets.size();
  }
  // Every nation that was given a computer player, those that fell included: how many hold no
  // colony, one, or more.
  std::int64_t holding[3] = {0, 0, 0};
  // Colonies that never got past their flag: nothing built beside it and nobody living there.
  std::int64_t lone_flags = 0;
  // Only nations held by computer players are tallied, including nations that have fallen.
  for (Player* player : game->players)
    if (dynamic_cast<Aida*>(player) != nullptr)
      for (Nation* nation : player->nations) {
        // The colony count, capped at 2, is the index: 0 means none, 1 means one, and 2 means two
        // or more.
        holding[std::min<std::size_t>(nation->colonies.size(), 2)] += 1;
        // A lone flag is a colony whose only building is its center, that center is the story's
        // flag building, and its population is zero.
        for (Colony* colony : nation->colonies)
          if (colony->buildings.size() == 1 && colony->center->rule == game->story->flag_building() &&
              colony->population == 0)
            ++lone_flags;
      }
  rusage usage{};
  // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes.
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "soak seed %llu: ok, %lld turns, median %s ms, p99 %s ms, max %s ms (%s ms without a collection; %lld "
      "collections inside turns, the longest such turn %s ms), colonies %zu (nations with none %lld, one %lld, more "
      "%lld; "
      "lone flags %lld), "
      "planets explored %zu, peak memory %ld MB\n",
      static_cast<unsigned long long>(seed), static_cast<long long>(turns), format_real(at(0.5)).c_str(),
      format_real(at(0.99)).c_str(), format_real(sorted.empty() ? 0.0 : sorted.back()).c_str(),
      format_real(other_max).c_str(), static_cast<long long>(collecting), format_real(collecting_max).c_str(), colonies,
      static_cast<long long>(holding[0]), static_cast<long long>(holding[1]), static_cast<long long>(holding[2]),
      static_cast<long long>(lone_flags), planets, usage.ru_maxrss / 1024);
  return 0;
}
