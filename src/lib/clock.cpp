/*
 * Reads the monotonic clock as whole seconds plus nanoseconds, subtracts two readings with a
 * borrow, and sleeps for a fractional number of seconds.
 */
#include "lib/clock.h"

#include <ctime>

ClockTime monotonic_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return {now.tv_sec, now.tv_nsec};
}

ClockTime elapsed_since(const ClockTime& start) {
  ClockTime now = monotonic_now();
  ClockTime result{now.seconds - start.seconds, now.nanoseconds - start.nanoseconds};
  // Borrow example: start 1.9 s, now 3.1 s gives 2 s and -0.8e9 ns, which becomes 1 s and 0.2e9
  // ns.
  if (result.nanoseconds < 0) {
    result.nanoseconds += 1000000000;
    result.seconds -= 1;
  }
  return result;
}

void sleep_seconds(double seconds) {
  if (seconds <= 0) return;
  timespec wait{};
  wait.tv_sec = static_cast<time_t>(seconds);
  wait.tv_nsec = static_cast<long>((seconds - static_cast<double>(wait.tv_sec)) * 1e9);
  while (nanosleep(&wait, &wait) != 0) {
  }
}
