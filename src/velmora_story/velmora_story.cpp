#include "velmora_story/velmora_story.h"

std::vector<std::string> VelmoraStory::nation_names() const { return {}; }

VelmoraStory* new_velmora_story() { return new VelmoraStory(); }
