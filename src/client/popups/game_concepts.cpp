#include "client/popups/game_concepts.h"

#include "client/popups/popup.h"
#include "game/game_concept.h"
#include "game/story.h"

Popup* game_concept_popup(const GameConcept* concept_rule, const Story& story, TileSetFont* font) {
  // A catalogue without the concept of concepts titles its concepts by their names alone.
  RichText title = story.concept_concept == nullptr
                       ? to_o(concept_rule->name)
                       : build_o(game_concept_title, {to_o(story.concept_concept), to_o(concept_rule->name)});
  return new Popup(title, concept_rule->description, font);
}
