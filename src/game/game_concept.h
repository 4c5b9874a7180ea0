// Game concepts: short help texts on the general rules of the game, written in rich text, which
// the interface shows in popups.
#pragma once

#include <string>

#include "game/rich_text.h"
#include "game/rules.h"

class Story;

// One concept, explained in a popup; made, it joins its story's concepts.
class GameConcept : public NamedRule {
 public:
  GameConcept(std::string name, RichText description, Story* story);
  void init();

  RichText description;
  Story* story;
};
