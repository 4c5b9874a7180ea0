#include "lib/memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#ifdef VELMORA_GC
#include <gc.h>
#endif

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

#ifdef VELMORA_GC
// The collector's warning about placing large blocks again and again tells a player nothing and
// is not printed; its other warnings are.
TEST(CollectorWarnings, TheLargeBlockOneIsDroppedOthersArePrinted) {
  delete new int(1);  // the collector is set up
  GC_warn_proc warn = GC_get_warn_proc();
  testing::internal::CaptureStderr();
  warn(const_cast<char*>("GC Warning: Repeated allocation of very large block (appr. size %ld):\n"
                         "\tMay lead to memory leak and poor performance\n"),
       266240);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  warn(const_cast<char*>("GC Warning: Out of Memory! Heap size: %lu MiB. Returning NULL!\n"), 24);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "GC Warning: Out of Memory! Heap size: 24 MiB. Returning NULL!\n");
}
#endif

#ifdef VELMORA_GC
// The count the allocation tests read: this thread's allocations, each at its size, where the
// collector's own count sees small ones only when a list of them is refilled (a whole block),
// and sees every thread's.
TEST(ThreadAllocationCount, CountsEachOfThisThreadsAllocationsAtItsSizeAndNoneOfAnothers) {
  std::vector<std::int64_t*> kept;  // kept, so that the compiler does not leave the allocations out
  kept.reserve(3);
  const std::uint64_t start = bytes_allocated_by_this_thread();
  for (int i = 0; i < 3; ++i) kept.push_back(new std::int64_t[3]);
  EXPECT_EQ(bytes_allocated_by_this_thread() - start, 3 * 3 * sizeof(std::int64_t));

  std::atomic<bool> go = false, done = false;
  std::uint64_t theirs = 0;
  std::thread other([&] {
    while (!go) std::this_thread::yield();
    const std::uint64_t before = bytes_allocated_by_this_thread();
    std::vector<char> buffer(1 << 20);
    theirs = bytes_allocated_by_this_thread() - before + (buffer[0] == 0 ? 0 : 1);
    done = true;
  });
  const std::uint64_t before = bytes_allocated_by_this_thread();
  go = true;
  while (!done) std::this_thread::yield();
  EXPECT_EQ(bytes_allocated_by_this_thread() - before, 0u);
  other.join();
  EXPECT_EQ(theirs, 1u << 20);
  for (std::int64_t* numbers : kept) delete[] numbers;
}
#endif
