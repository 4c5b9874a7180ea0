// The main of every test binary. GoogleTest keeps two records per thread (the failure reporter
// and the trace stack) in thread slots, which the collector does not scan: made in collected
// memory, they would be reclaimed after the first failure and the next failure would crash.
// They are made here, once, as uncollectable memory.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "lib/memory.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  {
    UncollectableScope uncollectable;
    ::testing::ScopedFakeTestPartResultReporter reporter(nullptr);
    ::testing::ScopedTrace trace(__FILE__, __LINE__, "");
  }
  return RUN_ALL_TESTS();
}
