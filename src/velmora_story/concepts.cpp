// Construction stage: the game concepts, whose texts link to one another; each joins the story's
// concepts when made, so the last one lists all those before it.

#include "velmora_story/velmora_story.h"

#include "game/game_concept.h"

void VelmoraStory::build_concepts() {
  game_concepts.clear();
  concept_building_workers = new GameConcept("Building Workers",
                                             to_o("The number of workers in a building affects\n"
                                                  "its efficiency. More workers will speed up\n"
                                                  "processes execution."),
                                             this);
  concept_atmo = new GameConcept("Atmosphere", to_o(""), this);
  concept_biome = new GameConcept(
      "Biome",
      build_o("A biome defines the vegetation and the\neffect on the %0 of surfaces of planets.\n",
              {to_o(concept_atmo)}),
      this);
  concept_thermal_range = new GameConcept("Planet Temperature", to_o(""), this);
  concept_planet = new GameConcept("Planet",
                                   build_o("Planets are the big circles all around your\n"
                                           "screen. They each have a characteristic\n"
                                           "%0 and are covered by %1s.\n",
                                           {to_o(concept_thermal_range), to_o(concept_biome)}),
                                   this);
  concept_nation = new GameConcept("Nation", to_o(""), this);
  concept_building = new GameConcept("Building", to_o(""), this);
  concept_colony = new GameConcept("Colony",
                                   build_o("A colony is a settlement by a %0\n"
                                           "on a %1. In fact, a %0 can have a\n"
                                           "single colony per %1.\n\n"
                                           "A colony group %2s and\n"
                                           "has a population.",
                                           {to_o(concept_nation), to_o(concept_planet), to_o(concept_building)}),
                                   this);
  concept_winning = new GameConcept("Winning", to_o(""), this);
  concept_losing = new GameConcept("Losing", to_o(""), this);
  concept_concept = new GameConcept(
      "Game concept",
      build_o("Game concepts describe the general rules\nof the game.\n\n%0\n", {to_o_list_multiline(game_concepts)}),
      this);
}
