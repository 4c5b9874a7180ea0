/*
 * Builds a concept and adds it to its story's game concepts on construction.
 */
#include "game/game_concept.h"

#include <utility>

#include "game/story.h"

GameConcept::GameConcept(std::string name, RichText description, Story* story)
    : NamedRule(std::move(name)), description(std::move(description)), story(story) {
  init();
}

void GameConcept::init() { story->game_concepts.add(this); }
