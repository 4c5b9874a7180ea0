#include "velmora_story/velmora_story.h"

std::vector<std::string> VelmoraStory::nation_names() const {
  return {"Babylon", "Inca", "Maya", "Mesopotamia", "Aksum", "Kush", "Yam", "Xiongnu", "Yuezhi", "Tuwana", "Mauryan"};
}

VelmoraStory* new_velmora_story() { return new VelmoraStory(); }
