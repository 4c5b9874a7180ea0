// Development tool: generates a game without a screen, runs its turns and prints the timing
// and event statistics. The game itself takes no arguments; this runner does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/ais/computer_players.h"
#include "game/event_statistics.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/nation.h"
#include "game/unit.h"
#include "lib/ordered.h"
#include "lib/clock.h"
#include "lib/fatal.h"
#include "lib/memory.h"
#include "lib/numbers.h"
#include "lib/random.h"
#include "lib/time_stats.h"
#include "velmora_story/velmora_story.h"

namespace {

struct Options {
  std::int64_t planets = 55;
  std::int64_t nations = 8;
  std::int64_t turns = 1000;
  bool seeded = false;
  std::uint64_t seed = 0;
};

[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(stderr,
               "headless: %s\n"
               "usage: headless [--planets N] [--nations N] [--turns N] [--seed N]\n",
               problem.c_str());
  std::exit(2);
}

std::int64_t parse_count(const char* option, const char* text) {
  if (text == nullptr) usage(std::string(option) + " needs a value");
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 0) usage(std::string(option) + " takes a whole number from 0, not '" + text + "'");
  return value;
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(option, "--planets") == 0) {
      options.planets = parse_count(option, value);
    } else if (std::strcmp(option, "--nations") == 0) {
      options.nations = parse_count(option, value);
    } else if (std::strcmp(option, "--turns") == 0) {
      options.turns = parse_count(option, value);
    } else if (std::strcmp(option, "--seed") == 0) {
      options.seed = static_cast<std::uint64_t>(parse_count(option, value));
      options.seeded = true;
    } else {
      usage(std::string("unknown option '") + option + "'");
    }
    ++i;
  }
  return options;
}

double percentile(std::vector<double> sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

// What each nation holds at the end: planets explored, colonies, buildings by rule, units.
void print_nations(Game& game) {
  for (Nation* nation : game.nations) {
    if (nation == game.nature) continue;
    OrderedMap<std::string, std::int64_t> buildings;
    for (Colony* colony : nation->colonies)
      for (Building* building : colony->buildings) buildings[building->building_rule()->name] += 1;
    std::int64_t alive = 0;
    for (Unit* unit : nation->units) alive += unit->alive;
    std::printf("%s: planets explored %zu, colonies %zu, units alive %lld, buildings:", nation->name.c_str(),
                nation->explored_planets.size(), nation->colonies.size(), static_cast<long long>(alive));
    for (const auto& [name, count] : buildings) std::printf(" %s %lld,", name.c_str(), static_cast<long long>(count));
    std::printf("\n");
  }
  std::printf("wild animals: %zu\n", game.nature->units.size());
}

}  // namespace

int main(int argc, char** argv) {
  install_signal_handlers();
  Options options = parse(argc, argv);
  if (options.seeded) seed_random(options.seed);

  GameConfig config;
  config.story = new_velmora_story();
  config.n_nations = options.nations;
  config.n_player_nations = 1;
  config.n_planets = options.planets;
  add_computer_players(config);

  Game* game = new Game();
  game->generate_entry(config, nullptr);
  game->assign_ais_to_all_nations_exept_one_local();

  std::printf("nations:");
  for (Nation* nation : game->nations) std::printf(" %s", nation->name.c_str());
  std::printf("\nplayers: %zu\n", game->players.size());

  // Generation leaves garbage behind: collect it now rather than inside a turn. Its length is
  // about what a collection inside a turn would cost.
  ClockTime collect_start = monotonic_now();
  collect_now();
  std::printf("full collection after generation: %s ms\n", format_real(elapsed_since(collect_start).to_seconds() * 1000).c_str());

  EventStatistics statistics;
  std::vector<double> turn_seconds;
  turn_seconds.reserve(static_cast<std::size_t>(options.turns));
  std::int64_t collecting_turns = 0;
  double collecting_max = 0.0, turns_total = 0.0;
  for (std::int64_t i = 0; i < options.turns; ++i) {
    const std::uint64_t collections = collections_so_far();
    ClockTime start = monotonic_now();
    GameTurn* turn = game->do_turn();
    ClockTime took = elapsed_since(start);
    time_stats()["turn"].register_duration(took);
    turn_seconds.push_back(took.to_seconds());
    turns_total += took.to_seconds();
    if (collections_so_far() != collections) {
      ++collecting_turns;
      collecting_max = std::max(collecting_max, took.to_seconds());
    }
    statistics.register_turn(*turn);
  }

  print_nations(*game);
  std::printf("%s\n", time_stats().to_s().c_str());
  statistics.print_info();
  std::vector<std::size_t> order(turn_seconds.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return turn_seconds[a] > turn_seconds[b]; });
  std::printf("slowest turns:");
  for (std::size_t i = 0; i < std::min<std::size_t>(5, order.size()); ++i)
    std::printf(" %zu (%s ms)", order[i], format_real(turn_seconds[order[i]] * 1000).c_str());
  std::printf("\n");
  std::sort(turn_seconds.begin(), turn_seconds.end());
  const TimeStat& players = time_stats()["players"];
  std::printf("players: %s%% of the turns' time\n",
              format_real(turns_total > 0 ? 100.0 * players.avg * static_cast<double>(players.count) / turns_total : 0.0).c_str());
  std::printf("collections inside turns: %lld, the longest such turn %s ms\n", static_cast<long long>(collecting_turns),
              format_real(collecting_max * 1000).c_str());
  std::printf("turns: %lld, median %s ms, p99 %s ms, max %s ms\n", static_cast<long long>(options.turns),
              format_real(percentile(turn_seconds, 0.5) * 1000).c_str(),
              format_real(percentile(turn_seconds, 0.99) * 1000).c_str(),
              format_real(turn_seconds.empty() ? 0.0 : turn_seconds.back() * 1000).c_str());
  return 0;
}
