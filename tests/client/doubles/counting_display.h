// A display that draws nothing and keeps nothing but the number of draws, so that only the
// drawing's own work is measured.
#pragma once

#include <cstdint>

#include "client/display/recording_display.h"

class CountingDisplay : public RecordingDisplay {
 public:
  CountingDisplay() : RecordingDisplay(1920, 1080) {}
  void blit(const Opengles1Image*, double, double) override { ++draws; }
  void blit_rotated(const Opengles1Image*, double, double, double) override { ++draws; }
  void blit_stretched(const Opengles1Image*, double, double, double, double, double, double, double, double) override {
    ++draws;
  }
  void draw_arrays(const char*, const Opengles1Image*, double, double, double, DrawMode, const float*, const float*,
                   const float*, std::int64_t) override {
    ++draws;
  }
  void draw_colored(const char*, const float*, const float*, std::int64_t) override { ++draws; }
  std::int64_t draws = 0;
};
