// Development tool: generates a game without a screen, runs its turns and prints the timing
// and event statistics, and what the collector costs: full collections after generation and
// after the turns, the longest turn holding a collection, and the bytes allocated per turn.
// The game itself takes no arguments; this runner does.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/ais/computer_players.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/event_statistics.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/unit.h"
#include "lib/clock.h"
#include "lib/fatal.h"
#include "lib/memory.h"
#include "lib/numbers.h"
#include "lib/ordered.h"
#include "lib/random.h"
#include "lib/time_stats.h"
#include "velmora_story/velmora_story.h"

namespace {

// Settings read from the command line, with planets and nations equal to default_planets and
// default_nations below; seeded records whether --seed was given, because a seed of 0 is also a
// valid value.
struct Options {
  std::int64_t planets = 55;
  std::int64_t nations = 8;
  std::int64_t turns = 1000;
  bool seeded = false;
  std::uint64_t seed = 0;
  // The universe's radius; by default it grows with the planets (as the square root of their
  // count), so that asking for more planets gives more rather than fewer.
  std::int64_t radius = 0;
  // Between turns, give the collector the time a 33 ms frame would sleep, as the program does.
  bool frames = false;
};

// The figures that --scale multiplies and that the default radius grows from: with --scale 4 there
// are 220 planets and 32 nations, and the radius is round(1200 * sqrt(220 / 55)) = 2400.
constexpr std::int64_t default_planets = 55, default_nations = 8, default_radius = 1200;

// Reports the problem and the usage text on standard error, then ends the process with status 2,
// so callers never return from it.
[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(stderr,
               "headless: %s\n"
               "usage: headless [--scale K] [--planets N] [--nations N] [--radius N] [--turns N] [--seed N]\n"
               "  --scale K   K times the default universe: 55K planets, 8K nations, radius 1200 sqrt(K)\n"
               "  --planets N the radius grows as sqrt(N / 55) unless --radius is given\n"
               "  --frames    collect in the time a 33 ms frame would sleep after each turn\n",
               problem.c_str());
  std::exit(2);
}

// A missing value, which happens when the option is the last argument, ends the run through usage
// just as a bad value does.
std::int64_t parse_count(const char* option, const char* text) {
  if (text == nullptr) usage(std::string(option) + " needs a value");
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  // Rejects empty text, anything after the digits (as in '12x') and negative numbers, so only a
  // plain whole number from 0 up gets through.
  if (*text == '\0' || *end != '\0' || value < 0)
    usage(std::string(option) + " takes a whole number from 0, not '" + text + "'");
  return value;
}

// Options apply in the order given, so a later option overrides an earlier one for the same
// setting.
Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // --frames is the only option that takes no value, so it continues the loop and skips the ++i
    // below that steps over a value.
    if (std::strcmp(option, "--frames") == 0) {
      options.frames = true;
      continue;
    }
    if (std::strcmp(option, "--planets") == 0) {
      options.planets = parse_count(option, value);
    } else if (std::strcmp(option, "--scale") == 0) {
      const std::int64_t scale = parse_count(option, value);
      if (scale == 0) usage("--scale takes a whole number from 1");
      options.planets = default_planets * scale;
      options.nations = default_nations * scale;
    } else if (std::strcmp(option, "--radius") == 0) {
      options.radius = parse_count(option, value);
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
    // Steps past the value the option just consumed.
    ++i;
  }
  // With no --radius, or --radius 0, the radius follows the planet count: --planets 220 gives
  // round(1200 * sqrt(4)) = 2400, and --planets 0 leaves the radius at 0.
  if (options.radius == 0)
    options.radius = static_cast<std::int64_t>(
        std::lround(static_cast<double>(default_radius) *
                    std::sqrt(static_cast<double>(options.planets) / static_cast<double>(default_planets))));
  return options;
}

// Expects the values already sorted in ascending order and takes the nearest index: a fraction of
// 0.5 over 4 values gives index 0.5 * 3 + 0.5 = 2, the third value. An empty vector gives 0.
double percentile(std::vector<double> sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

// What each nation holds at the end: planets explored, colonies, buildings by rule, units.
void print_nations(Game& game) {
  // Nature is left out of the per-nation lines; its units are counted once, as wild animals, at
  // the end.
  for (Nation* nation : game.nations) {
    if (nation == game.nature) continue;
    OrderedMap<std::string, std::int64_t> buildings;
    for (Colony* colony : nation->colonies)
      for (Building* building : colony->buildings) buildings[building->building_rule()->name] += 1;
    std::int64_t alive = 0;
    // alive adds as 0 or 1, so units still listed but no longer alive are left out of the count.
    for (Unit* unit : nation->units) alive += unit->alive;
    std::printf("%s: planets explored %zu, colonies %zu, units alive %lld, buildings:", nation->name.c_str(),
                nation->explored_planets.size(), nation->colonies.size(), static_cast<long long>(alive));
    for (const auto& [name, count] : buildings) std::printf(" %s %lld,", name.c_str(), static_cast<long long>(count));
    std::printf("\n");
  }
  std::printf("wild animals: %zu\n", game.nature->units.size());
}

// A full collection now, timed, in milliseconds.
double timed_collection() {
  ClockTime start = monotonic_now();
  collect_now();
  return elapsed_since(start).to_seconds() * 1000;
}

// Bytes in mebibytes, formatted by format_real: for example, 3145728 bytes gives 3.
std::string megabytes(std::uint64_t bytes) { return format_real(static_cast<double>(bytes) / (1024.0 * 1024.0)); }

}  // namespace

int main(int argc, char** argv) {
  install_signal_handlers();
  prepare_collector();
  // The collector is prepared before parsing, and the seed is set before the game is generated.
  Options options = parse(argc, argv);
  if (options.seeded) seed_random(options.seed);

  GameConfig config;
  config.story = new_velmora_story();
  config.n_nations = options.nations;
  config.n_player_nations = 1;
  config.n_planets = options.planets;
  config.verse_radius = options.radius;
  add_computer_players(config);

  Game* game = new Game();
  // Only generate_entry is timed; assigning the AIs afterwards is not part of the generation
  // figure.
  ClockTime generation_start = monotonic_now();
  game->generate_entry(config, nullptr);
  const double generation_ms = elapsed_since(generation_start).to_seconds() * 1000;
  game->assign_ais_to_all_nations_exept_one_local();

  std::printf("nations:");
  for (Nation* nation : game->nations) std::printf(" %s", nation->name.c_str());
  std::printf("\nplayers: %zu\n", game->players.size());
  // Lots are summed over every planet to show the universe's size.
  std::size_t lots = 0;
  for (Planet* planet : game->planets) lots += planet->lots.size();
  std::printf("universe: radius %lld, planets %zu, lots %zu, generated in %s ms\n",
              static_cast<long long>(options.radius), game->planets.size(), lots, format_real(generation_ms).c_str());

  // Generation leaves garbage behind: collect it now rather than inside a turn. Its length is
  // about what a collection inside a turn would cost.
  const double first_collection = timed_collection();
  std::printf("full collection after generation: %s ms (heap %s MiB)\n", format_real(first_collection).c_str(),
              megabytes(heap_size()).c_str());
  // These counters are read after the first collection, so the turns' figures leave generation
  // out.
  const std::uint64_t collections_before_turns = collections_so_far();
  const std::uint64_t bytes_before_turns = bytes_allocated_so_far();
  // If there are 100 turns or fewer, turn 100 never comes and this stays at the count before the
  // turns.
  std::uint64_t bytes_at_turn_100 = bytes_before_turns;

  EventStatistics statistics;
  std::vector<double> turn_seconds;
  turn_seconds.reserve(static_cast<std::size_t>(options.turns));
  std::int64_t collecting_turns = 0;
  double collecting_max = 0.0, turns_total = 0.0;
  // 33 ms in nanoseconds: the frame length whose leftover, after each turn, is offered to the
  // collector under --frames.
  constexpr std::int64_t frame_nanoseconds = 33000000;
  std::int64_t spare_collections = 0;
  double spare_max = 0.0;
  for (std::int64_t i = 0; i < options.turns; ++i) {
    // Records the allocation count at the start of turn 100, so that the second per-turn figure
    // leaves out the first 100 turns.
    if (i == 100) bytes_at_turn_100 = bytes_allocated_so_far();
    // A turn counts as collecting when the collection count changes while it runs; only such turns
    // feed collecting_max.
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
    if (options.frames) {
      ClockTime spare_start = monotonic_now();
      // The budget is 33 ms less the turn's length: a 20 ms turn leaves 13000000 ns, and a turn
      // longer than 33 ms passes a negative budget. Only calls that report a collection are
      // counted and timed.
      if (collect_in_spare_time(frame_nanoseconds - (took.seconds * 1000000000 + took.nanoseconds))) {
        ++spare_collections;
        spare_max = std::max(spare_max, elapsed_since(spare_start).to_seconds());
      }
    }
  }
  const std::uint64_t bytes_after_turns = bytes_allocated_so_far();
  const std::uint64_t collections_in_turns = collections_so_far() - collections_before_turns;
  // Three full collections in a row after the turns; the report prints the first one and then the
  // other two.
  double after_turns[3];
  for (double& each : after_turns) each = timed_collection();

  print_nations(*game);
  std::printf("%s\n", time_stats().to_s().c_str());
  statistics.print_info();
  // Sorts indices rather than the times, so that the five slowest turns are printed with their
  // turn numbers; turn_seconds itself is sorted only afterwards, for the percentiles and the
  // maximum.
  std::vector<std::size_t> order(turn_seconds.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return turn_seconds[a] > turn_seconds[b]; });
  std::printf("slowest turns:");
  for (std::size_t i = 0; i < std::min<std::size_t>(5, order.size()); ++i)
    std::printf(" %zu (%s ms)", order[i], format_real(turn_seconds[order[i]] * 1000).c_str());
  std::printf("\n");
  std::sort(turn_seconds.begin(), turn_seconds.end());
  // The players' share is their average time multiplied by their count, divided by the summed turn
  // time; when there is no turn time it prints as 0.
  const TimeStat& players = time_stats()["players"];
  std::printf(
      "players: %s%% of the turns' time\n",
      format_real(turns_total > 0 ? 100.0 * players.avg * static_cast<double>(players.count) / turns_total : 0.0)
          .c_str());
  std::printf("collections inside turns: %lld, the longest such turn %s ms\n", static_cast<long long>(collecting_turns),
              format_real(collecting_max * 1000).c_str());
  std::printf("collections during the turns: %llu\n", static_cast<unsigned long long>(collections_in_turns));
  if (options.frames)
    std::printf("collections in the frames' spare time: %lld, the longest %s ms\n",
                static_cast<long long>(spare_collections), format_real(spare_max * 1000).c_str());
  std::printf("full collection after generation: %s ms\n", format_real(first_collection).c_str());
  std::printf("full collection after %lld turns: %s ms (then %s, %s; heap %s MiB)\n",
              static_cast<long long>(options.turns), format_real(after_turns[0]).c_str(),
              format_real(after_turns[1]).c_str(), format_real(after_turns[2]).c_str(), megabytes(heap_size()).c_str());
  // Prints '-' when there is nothing to divide by: with 100 or fewer turns, the figure after turn
  // 100 has no turns.
  const auto per_turn = [](std::uint64_t bytes, std::int64_t turns) {
    return turns > 0 ? format_real(static_cast<double>(bytes) / static_cast<double>(turns)) : std::string("-");
  };
  std::printf("bytes allocated per turn: %s over all turns, %s after turn 100\n",
              per_turn(bytes_after_turns - bytes_before_turns, options.turns).c_str(),
              per_turn(bytes_after_turns - bytes_at_turn_100, options.turns - 100).c_str());
  // turn_seconds is sorted by now, so the maximum is its last element; with no turns, the median,
  // p99 and max all print as 0.
  std::printf("turns: %lld, median %s ms, p99 %s ms, max %s ms\n", static_cast<long long>(options.turns),
              format_real(percentile(turn_seconds, 0.5) * 1000).c_str(),
              format_real(percentile(turn_seconds, 0.99) * 1000).c_str(),
              format_real(turn_seconds.empty() ? 0.0 : turn_seconds.back() * 1000).c_str());
  return 0;
}
