/*
 * Checks the Wares container of resource counts: adding and removing concrete resources, holding
 * and removing a generic Food resource through its alternatives, the lines printed when a removal
 * falls short, and the text form of resource sources. The fixture owns five concrete rules and a
 * Food rule. contents flattens a container into name-count pairs in its own iteration order, so
 * the tests also pin that order. printed captures stdout around one operation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/resources.h"

namespace {

struct WaresTest : ::testing::Test {
  ResourceRule bread{"Bread"}, meat{"Meat"}, wheat{"Wheat"}, wood{"Wood"}, rock{"Rock"};
  MetaResourceRule food{"Food"};
  // The order of alternatives is the order removal draws on them: bread first, then meat, then
  // wheat.
  WaresTest() { food.alternatives = {&bread, &meat, &wheat}; }

  std::vector<std::pair<std::string, std::int64_t>> contents(const Wares& wares) {
    std::vector<std::pair<std::string, std::int64_t>> result;
    for (const auto& [rule, count] : wares) result.push_back({rule->name, count});
    return result;
  }
  // Runs an operation and returns what it printed.
  template <class F>
  std::string printed(F operation) {
    testing::internal::CaptureStdout();
    operation();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(WaresTest, GenericResourceSumsAndGivesUpAlternativesInOrder) {
  Wares wares;
  // Food held is the sum of its alternatives: 1 bread + 5 wheat = 6, so 6 is held and 7 is not.
  // Removing 3 takes the 1 bread, whose key goes, then 2 wheat, leaving Wheat 3.
  wares.add(RRC(&bread, 1));
  wares.add(RRC(&wheat, 5));
  EXPECT_TRUE(wares.has(RRC(&food, 3)));
  EXPECT_TRUE(wares.has(RRC(&food, 6)));
  EXPECT_FALSE(wares.has(RRC(&food, 7)));
  EXPECT_EQ(printed([&] { wares.remove(RRC(&food, 3)); }), "");
  EXPECT_EQ(contents(wares), (std::vector<std::pair<std::string, std::int64_t>>{{"Wheat", 3}}));

  Wares little;
  // With only 1 bread, removing 3 Food takes the bread, prints the shortage line and does not give
  // it back.
  little.add(RRC(&bread, 1));
  EXPECT_EQ(printed([&] { little.remove(RRC(&food, 3)); }), "Wares does not have any of the needed resource\n");
  EXPECT_TRUE(contents(little).empty()) << "what was taken stays taken";
}

TEST_F(WaresTest, ConcreteRemovalsAndTheirLines) {
  Wares wares;
  wares.add(RRC(&wood, 2));
  // Adding 0 to an existing key leaves its count at 2.
  wares.add(RRC(&wood, 0));
  wares.remove(RRC(&wood, 2));
  EXPECT_TRUE(contents(wares).empty()) << "a count brought to 0 deletes its key";
  EXPECT_EQ(printed([&] { wares.remove(RRC(&rock, 1)); }), "Wares does not have any of the needed resource\n");
  EXPECT_EQ(wares[&rock], 0);

  wares.add(RRC(&rock, 2));
  // Removing 5 from 2 rock prints the "not enough" line and clears the count to 0, which deletes
  // the key again.
  EXPECT_EQ(printed([&] { wares.remove(RRC(&rock, 5)); }), "Wares does not have enough resource\n");
  EXPECT_EQ(wares[&rock], 0) << "a count never goes below 0";
  EXPECT_TRUE(contents(wares).empty());
}

TEST_F(WaresTest, AddingZeroMakesAKeyAndZeroIsAlwaysHeld) {
  Wares wares;
  wares.add(RRC(&wood, 0));
  EXPECT_EQ(contents(wares), (std::vector<std::pair<std::string, std::int64_t>>{{"Wood", 0}}));
  EXPECT_TRUE(wares.has(RRC(&rock, 0)));
  EXPECT_TRUE(wares.has(RRC(&food, 0)));
  wares.add(RRC(&rock, 2));
  wares.add(RRC(&wood, 3));
  // Wood comes first because the zero add made its key before Rock's.
  EXPECT_EQ(contents(wares), (std::vector<std::pair<std::string, std::int64_t>>{{"Wood", 3}, {"Rock", 2}}));
}

TEST_F(WaresTest, SourcesReadAsText) {
  RRC two_wood(&wood, 2);
  EXPECT_EQ(two_wood.to_s(), "2 Wood");
  EXPECT_EQ(AtmoOrRRC(&two_wood).to_s(), "atmo or 2 Wood");
  EXPECT_EQ(AtmoOrRRC().to_s(), "atmo");
}

TEST_F(WaresTest, AddingAGenericResourceIsAProgrammingError) {
  Wares wares;
  // EXPECT_EXIT runs the add in a child process and expects exit code 1 with the assert message.
  EXPECT_EXIT(wares.add(RRC(&food, 1)), ::testing::ExitedWithCode(1), "Runtime error: Assert failed");
}

}  // namespace
