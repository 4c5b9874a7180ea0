// Hoods: a human wearing one is seen only by eyes on its own planet.
#pragma once

#include "game/resources.h"

class HoodResourceRule : public ResourceRule {
 public:
  using ResourceRule::ResourceRule;
};
