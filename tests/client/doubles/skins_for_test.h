// The control skins are the process's own: a test that sets them puts back what it found, so
// that no other test sees them in whatever order the tests run.
#pragma once

#include "client/toolkit/border_images.h"

class SkinsForTest {
 public:
  explicit SkinsForTest(ControlSkins skins = {}) : found(control_skins()) { control_skins() = skins; }
  SkinsForTest(const SkinsForTest&) = delete;
  ~SkinsForTest() { control_skins() = found; }

 private:
  ControlSkins found;
};
