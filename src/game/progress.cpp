/*
 * Counts progress ticks and prints each one with its count and the announced total, and adds a
 * warning once the count passes that total.
 */
#include "game/progress.h"

#include <cstdio>

void ProgressListener::tick(std::optional<std::string> message) {
  ticks += 1;
  if (message)
    std::printf("Progress (%lld/%lld): %s\n", static_cast<long long>(ticks), static_cast<long long>(max_ticks),
                message->c_str());
  else
    std::printf("Progress (%lld/%lld)\n", static_cast<long long>(ticks), static_cast<long long>(max_ticks));
  if (ticks > max_ticks)
    std::printf("Progress warning: Unexpected total ticks, got %lld.\n", static_cast<long long>(ticks));
}
