#include "lib/memory.h"

#include <gtest/gtest.h>

#include <cstdint>

// Pointer-free vectors are not scanned, but are themselves kept alive by their owner: their
// contents must come through full collections whole, while growing and once copied.
TEST(PlainVectorTest, KeepsItsNumbersThroughCollections) {
  PlainVector<std::int64_t>* numbers = new PlainVector<std::int64_t>();
  for (std::int64_t i = 0; i < 100000; ++i) {
    numbers->push_back(i * 7);
    if (i % 25000 == 0) collect_now();
  }
  PlainVector<std::int64_t> copy = *numbers;
  collect_now();
  ASSERT_EQ(numbers->size(), 100000u);
  for (std::int64_t i = 0; i < 100000; ++i) {
    ASSERT_EQ((*numbers)[static_cast<std::size_t>(i)], i * 7);
    ASSERT_EQ(copy[static_cast<std::size_t>(i)], i * 7);
  }
}
