// A test binary whose tests fail on purpose, with collections between the failures, for the
// test that every failure is reported under the collector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef VELMORA_GC
#include <gc.h>
#endif

namespace {

void churn() {
  for (int round = 0; round < 50; ++round) {
    std::vector<std::string>* garbage = new std::vector<std::string>(1000, std::string(40, 'x'));
    (void)garbage;
  }
#ifdef VELMORA_GC
  GC_gcollect();
#endif
}

TEST(FailingOnPurpose, SeveralFailuresInOneTest) {
  for (int i = 0; i < 3; ++i) {
    churn();
    EXPECT_EQ(i, -1) << "failure " << i;
  }
}

TEST(FailingOnPurpose, AndInTheNextTest) {
  churn();
  EXPECT_TRUE(false) << "failure 3";
}

}  // namespace
