// Construction stage: the Story-level values (the human rule, skills, the helmet) and the
// nation names.

#include "velmora_story/velmora_story.h"

#include "game/entity.h"

void VelmoraStory::build_story_values() {
  human = new EntityRule("Human");
  human->width = 1;
  human->movement = Movement::walking;
  human->speed = 6;
  melee_skill_ = new SkillRule("Melee");
  ranged_skill_ = new SkillRule("Ranged");
  skills_ = {melee_skill_, ranged_skill_};
  helmet_ = new ResourceRule("Helmet", slot_wear);
}

void VelmoraStory::build_nation_names() {
  nation_names_ = {"Babylon", "Inca",    "Maya",   "Mesopotamia", "Aksum",  "Kush",
                   "Yam",     "Xiongnu", "Yuezhi", "Tuwana",      "Mauryan"};
}
