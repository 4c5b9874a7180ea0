// The game's one content catalogue.
#pragma once

#include "game/story.h"

class VelmoraStory : public Story {
 public:
  std::vector<std::string> nation_names() const override;
};

// A new catalogue, initialised.
VelmoraStory* new_velmora_story();
