// Generation progress: one line per step with its number and the total announced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ProgressListener {
 public:
  explicit ProgressListener(std::int64_t max_ticks) : max_ticks(max_ticks) {}
  virtual ~ProgressListener() = default;

  virtual void tick(std::optional<std::string> message = std::nullopt);

  std::int64_t max_ticks;
  std::int64_t ticks = 0;
};
