/*
 * Covers three diagnostics: the progress printer, the timing of the players' phase, and the
 * per-class event counter with its text report. ProgressListener and EventStatistics are driven
 * directly, and their printed or returned text is compared whole. PlayersTime reads the shared
 * time_stats table before and after turns, so it checks a difference rather than an absolute
 * count.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/test_game.h"
#include "game/event.h"
#include "game/event_statistics.h"
#include "game/nation.h"
#include "game/progress.h"
#include "game/turn.h"
#include "lib/time_stats.h"

namespace {

TEST(ProgressListener, PrintsStepsAndWarnsBeyondTheTotal) {
  // Told to expect 3 steps; a fourth tick still prints, numbered 4/3, followed by the warning.
  ProgressListener progress(3);
  testing::internal::CaptureStdout();
  progress.tick("Generating planets");
  // A tick without a label prints only the counter.
  progress.tick();
  progress.tick("c");
  progress.tick("d");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Progress (1/3): Generating planets\n"
            "Progress (2/3)\n"
            "Progress (3/3): c\n"
            "Progress (4/3): d\n"
            "Progress warning: Unexpected total ticks, got 4.\n");
}

TEST(PlayersTime, RegisteredFromTheSecondTurnOn) {
  TestStory story;
  Game* game = make_test_game(&story);
  // The count is read first because time_stats is shared across the whole run.
  std::int64_t before = time_stats()["players"].count;
  game->do_turn();
  EXPECT_EQ(time_stats()["players"].count, before) << "the first turn runs at tick 0";
  game->do_turn();
  EXPECT_EQ(time_stats()["players"].count, before + 1);
}

// Event classes named as the statistics count them.
struct EventA : GameEvent {
  // The name the counter is keyed by.
  const char* class_name() const override { return "EventA"; }
  void apply(Game&) override {}
};

// Fills a statistics object's counter directly from name-count pairs and returns its report, so
// the report can be checked without running turns.
std::string statistics_of(const std::vector<std::pair<std::string, int>>& counts) {
  EventStatistics statistics;
  for (const auto& [name, count] : counts) statistics.counter[name] = count;
  return statistics.info();
}

TEST(EventStatistics, CountsEventsByClassName) {
  Game game;
  GameTurn turn(game);
  turn.add_event(new EventA());
  turn.add_event(new EventA());
  Nation nation("Aster");
  game.nations.push_back(&nation);
  turn.add_event(new NationDestroyEvent(&nation));
  EventStatistics statistics;
  // Each event of the turn is counted under its class_name, so two EventA and one
  // NationDestroyEvent give 2 and 1.
  statistics.register_turn(turn);
  EXPECT_EQ(statistics.counter.at("EventA"), 2);
  EXPECT_EQ(statistics.counter.at("NationDestroyEvent"), 1);
}

TEST(EventStatistics, EmptyPrintsPopulationAndList) { EXPECT_EQ(statistics_of({}), " population: 0\n list:\n"); }

TEST(EventStatistics, SummaryDistributionAndList) {
  // Counts 7, 1 and 2 give three kinds totalling 10, with an average of 10/3 = 3.33. The buckets
  // run <=1, <=2, <=8, so 7 falls under 8, and the list runs from the largest count down.
  EXPECT_EQ(statistics_of({{"MoveEvent", 7}, {"BuildEvent", 1}, {"WareEvent", 2}}),
            " population: 3\n"
            " minimum value: 1\n"
            " maximum value: 7\n"
            " total value: 10\n"
            " average value: 3.33\n"
            " distribution:\n"
            "  <=1: sub-population=1 (33.33%); cumulated value=1 (10.00%)\n"
            "  <=2: sub-population=1 (33.33%); cumulated value=2 (20.00%)\n"
            "  <=8: sub-population=1 (33.33%); cumulated value=7 (70.00%)\n"
            " list:\n"
            "  MoveEvent: 7 (70.00%)\n"
            "  WareEvent: 2 (20.00%)\n"
            "  BuildEvent: 1 (10.00%)\n");
}

TEST(EventStatistics, ZeroCountsStartTheLimitAtOne) {
  // A count of 0 gets its own <=0 bucket, while 3 falls under <=4.
  std::string text = statistics_of({{"A", 0}, {"B", 3}});
  EXPECT_NE(text.find("  <=0: sub-population=1 (50.00%); cumulated value=0 (0.00%)\n"
                      "  <=4: sub-population=1 (50.00%); cumulated value=3 (100.00%)\n"),
            std::string::npos)
      << text;
}

TEST(EventStatistics, ManyKindsListTenFromEachEnd) {
  std::vector<std::pair<std::string, int>> counts;
  // Twenty-five kinds, counted 1 to 25.
  for (int i = 1; i <= 25; ++i) counts.push_back({"E" + std::to_string(i), i});
  std::string text = statistics_of(counts);
  std::string list = text.substr(text.find(" list:\n"));
  // Check the names in order, ignoring the percentages.
  std::vector<std::string> names;
  std::size_t at = 0;
  // Each list entry starts after a newline and two spaces; its name ends at the colon, or at the
  // newline of the "..." line.
  while ((at = list.find("\n  ", at)) != std::string::npos) {
    at += 3;
    names.push_back(list.substr(at, list.find_first_of(":\n", at) - at));
  }
  std::vector<std::string> wanted;
  // Expected: the ten largest, then the ellipsis, then the ten smallest, so E11 to E15 are left
  // out.
  for (int i = 25; i >= 16; --i) wanted.push_back("E" + std::to_string(i));
  wanted.push_back("...");
  for (int i = 10; i >= 1; --i) wanted.push_back("E" + std::to_string(i));
  EXPECT_EQ(names, wanted);
}

}  // namespace
