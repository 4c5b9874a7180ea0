#include "velmora_story/velmora_story.h"

// The construction stages, in the order in which every rule refers only to rules made before it;
// each stage lives in the file named beside it.
VelmoraStory::VelmoraStory() {
  build_story_values();      // story_values.cpp
  build_concepts();          // concepts.cpp
  build_nation_names();      // story_values.cpp
  build_resources();         // resources.cpp
  build_weapons();           // weapons.cpp
  build_items();             // items.cpp
  build_animals();           // creatures.cpp
  build_spawners();          // creatures.cpp
  build_merchants();         // vehicles.cpp
  build_transports();        // vehicles.cpp
  build_processes();         // processes.cpp
  build_natural_passages();  // planet_content.cpp
  build_biomes();            // planet_content.cpp
  build_thermal_ranges();    // planet_content.cpp
  build_catapults();         // planet_content.cpp
  build_farms();             // buildings.cpp
  build_workshops();         // buildings.cpp
  build_mines();             // buildings.cpp
  build_civic_buildings();   // buildings.cpp, with the gate's item after the gate
  build_colony_buildings();  // buildings.cpp
  build_process_lists();     // processes.cpp
}

void VelmoraStory::init() {
  Story::init();
  chilly_range_->spawners.push_back(wolf_den_);
  temperate_range_->spawners.push_back(wolf_den_);
  temperate_range_->spawners.push_back(cow_pasture_);
  temperate_range_->spawners.push_back(horse_pasture_);
  tropical_range_->spawners.push_back(elephant_pasture_);
  tropical_range_->spawners.push_back(cheetah_den_);
  savanna_range_->spawners.push_back(cheetah_den_);
  desertic_range_->spawners.push_back(camel_pasture_);
  volcanic_range_->spawners.push_back(dino_den_);
}

VelmoraStory* new_velmora_story() {
  auto* story = new VelmoraStory();
  story->init();
  return story;
}
