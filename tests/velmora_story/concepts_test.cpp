/*
 * Tests the concept rules a VelmoraStory builds and the rich-text templates their descriptions
 * come from. The first test checks that the story's concept registry holds eleven concepts in
 * construction order, each pointing back to its story, and then pins each description's plain text
 * and its sequence of links. The last concept lists the ten others. The second test builds a
 * template by hand on a bare Story to pin how placeholders are substituted and what an index
 * beyond the arguments does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_concept.h"
#include "velmora_story/velmora_story.h"

namespace {

// The links of a rich text, in order.
std::vector<const NamedRule*> links_of(const RichText& text) {
  // Links keep the order and repeats of the pieces. A Nation placeholder used twice gives the
  // Nation concept twice, and a text without links gives an empty vector.
  std::vector<const NamedRule*> links;
  for (const RichPiece& piece : text.pieces)
    if (piece.link != nullptr) links.push_back(piece.link);
  return links;
}

// The registry order is the order in which the story creates the concepts. That is why the Game
// concept, made last, can list all the others.
TEST(VelmoraConcepts, ElevenConceptsInTheirOrderWithTheirTexts) {
  VelmoraStory* s = new_velmora_story();
  std::vector<GameConcept*> concepts = {s->concept_building_workers, s->concept_atmo,   s->concept_biome,
                                        s->concept_thermal_range,    s->concept_planet, s->concept_nation,
                                        s->concept_building,         s->concept_colony, s->concept_winning,
                                        s->concept_losing,           s->concept_concept};
  // game_concepts is compared as a vector, so both membership and order count.
  EXPECT_EQ(s->game_concepts.to_vector(), concepts);
  std::vector<std::string> names = {"Building Workers", "Atmosphere", "Biome",       "Planet Temperature",
                                    "Planet",           "Nation",     "Building",    "Colony",
                                    "Winning",          "Losing",     "Game concept"};
  for (std::size_t i = 0; i < concepts.size(); ++i) {
    EXPECT_EQ(concepts[i]->name, names[i]);
    // Each concept's story pointer must be the story that made it, not merely some Story.
    EXPECT_EQ(concepts[i]->story, s) << names[i];
  }
  // The Atmosphere concept has an empty description: no pieces at all, not one empty piece.
  EXPECT_TRUE(s->concept_atmo->description.pieces.empty());
  // plain() joins the text of all pieces. Line breaks are part of the text.
  EXPECT_EQ(s->concept_building_workers->description.plain(),
            "The number of workers in a building affects\nits efficiency. More workers will speed up\n"
            "processes execution.");
  // This description is plain text only, so none of its pieces carries a link.
  EXPECT_TRUE(links_of(s->concept_building_workers->description).empty());

  // A placeholder used twice links twice; "%1s" keeps its "s".
  EXPECT_EQ(s->concept_colony->description.plain(),
            "A colony is a settlement by a Nation\non a Planet. In fact, a Nation can have a\n"
            "single colony per Planet.\n\nA colony group Buildings and\nhas a population.");
  // Five placeholders give five links, in the order they appear in the text.
  EXPECT_EQ(links_of(s->concept_colony->description),
            std::vector<const NamedRule*>(
                {s->concept_nation, s->concept_planet, s->concept_nation, s->concept_planet, s->concept_building}));
  // The expected text ends with a newline, so a trailing line break is kept, not trimmed.
  EXPECT_EQ(s->concept_planet->description.plain(),
            "Planets are the big circles all around your\nscreen. They each have a characteristic\n"
            "Planet Temperature and are covered by Biomes.\n");
  // Biome's description links one concept, Atmosphere, even though that concept was made later in
  // the list.
  EXPECT_EQ(links_of(s->concept_biome->description), std::vector<const NamedRule*>({s->concept_atmo}));

  // The last lists the ten made before it, not itself.
  const RichText& listing = s->concept_concept->description;
  // All but the last entry of concepts, so the listing must not link to itself.
  std::vector<const NamedRule*> listed(concepts.begin(), concepts.end() - 1);
  EXPECT_EQ(links_of(listing), listed);
  // 61 is the length of the expected literal: a 40-character first line, its newline, "of the
  // game.\n", a blank line, and the first six characters of the first entry.
  EXPECT_EQ(listing.plain().substr(0, 61), "Game concepts describe the general rules\nof the game.\n\n- Buil");
  // 19 is the length of "- Winning\n" (10) plus "- Losing\n" (9). The listing therefore ends with
  // the last two concepts, each on a dash line with a trailing newline.
  EXPECT_EQ(listing.plain().substr(listing.plain().size() - 19), "- Winning\n- Losing\n");
}

// Pins the substitution rules of build_o on a concept made by hand.
TEST(VelmoraConcepts, RichTextTemplates) {
  Story story;
  // Making a concept with a story registers it in that story, as the check below on game_concepts
  // shows.
  auto* concept_rule = new GameConcept("Thing", to_o("x"), &story);
  // "%0" is replaced at both places. A "%" not followed by a digit, as after the second "%0" and
  // in "100%", stays as written: the result is "Thing and Thing% and 100%".
  RichText built = build_o("%0 and %0% and 100%", {to_o(concept_rule)});
  EXPECT_EQ(built.plain(), "Thing and Thing% and 100%");
  // Two links, one per "%0". The literal text between them adds none.
  EXPECT_EQ(links_of(built).size(), 2u);
  EXPECT_EQ(story.game_concepts.to_vector(), std::vector<GameConcept*>({concept_rule}));
  // Placeholder index 1 with only one argument (index 0) makes the process die with a message
  // matching "Assert failed".
  EXPECT_DEATH(build_o("%1", {to_o("only one")}), "Assert failed");
}

}  // namespace
