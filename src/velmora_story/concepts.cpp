// Construction stage: the game concepts, whose texts link to one another; each joins the story's
// concepts when made, so the last one lists all those before it.

#include "velmora_story/velmora_story.h"

#include "game/game_concept.h"

namespace {

// The number after each text equals the count of distinct placeholders in it. colony_text uses %0
// and %1 twice each and still counts 3.
constexpr RichTemplate biome_text{"A biome defines the vegetation and the\neffect on the %0 of surfaces of planets.\n",
                                  1};
constexpr RichTemplate planet_text{
    "Planets are the big circles all around your\n"
    "screen. They each have a characteristic\n"
    "%0 and are covered by %1s.\n",
    2};
constexpr RichTemplate colony_text{
    "A colony is a settlement by a %0\n"
    "on a %1. In fact, a %0 can have a\n"
    "single colony per %1.\n\n"
    "A colony group %2s and\n"
    "has a population.",
    3};
constexpr RichTemplate concept_text{"Game concepts describe the general rules\nof the game.\n\n%0\n", 1};

}  // namespace

const std::vector<RichTemplate>& concept_templates() {
  // Made on the first call and kept for the program's life. It holds copies of the four templates
  // in this order.
  static const std::vector<RichTemplate> templates = {biome_text, planet_text, colony_text, concept_text};
  return templates;
}

void VelmoraStory::build_concepts() {
  // Emptied first, so a second run does not keep concepts from the first in the list.
  game_concepts.clear();
  concept_building_workers = new GameConcept("Building Workers",
                                             to_o("The number of workers in a building affects\n"
                                                  "its efficiency. More workers will speed up\n"
                                                  "processes execution."),
                                             this);
  concept_atmo = new GameConcept("Atmosphere", to_o(""), this);
  // Built from concept_atmo, which must exist already; planet and colony below depend in the same
  // way on concepts made before them.
  concept_biome = new GameConcept("Biome", build_o(biome_text, {to_o(concept_atmo)}), this);
  concept_thermal_range = new GameConcept("Planet Temperature", to_o(""), this);
  concept_planet =
      new GameConcept("Planet", build_o(planet_text, {to_o(concept_thermal_range), to_o(concept_biome)}), this);
  concept_nation = new GameConcept("Nation", to_o(""), this);
  concept_building = new GameConcept("Building", to_o(""), this);
  concept_colony = new GameConcept(
      "Colony", build_o(colony_text, {to_o(concept_nation), to_o(concept_planet), to_o(concept_building)}), this);
  concept_winning = new GameConcept("Winning", to_o(""), this);
  concept_losing = new GameConcept("Losing", to_o(""), this);
  // The list argument is built before this concept's constructor runs, so it is made while
  // concept_concept is not yet among game_concepts.
  concept_concept = new GameConcept("Game concept", build_o(concept_text, {to_o_list_multiline(game_concepts)}), this);
}
