// Spyglasses: the item and the building kind that look farther than the near band.
#pragma once

#include "game/building.h"
#include "game/resources.h"

// An item; a unit holding one looks with the far band.
class SpyglassRule : public ResourceRule {
 public:
  using ResourceRule::ResourceRule;
};

// The observatory.
class SpyglassBuildingRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
  Distance* sight_distance() const override;
};
