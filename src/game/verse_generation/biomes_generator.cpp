/*
 * Deals one climate to each planet of a new universe. It cycles through the story's thermal ranges
 * until there is one per planet, sorts them by heat, and hands the hottest to the planets nearest
 * the centre.
 */
#include "game/verse_generation/biomes_generator.h"

#include <algorithm>
#include <vector>

#include "game/ecology.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/story.h"

BiomesGenerator* GameConfig::new_biomes_generator(Game& game) const { return new HotCenterBiomesGenerator(&game); }

std::int64_t ThermalRangeByHeat::compare(const PlanetThermalRangeRule* a, const PlanetThermalRangeRule* b) const {
  return a->heat - b->heat;
}

std::int64_t DistanceFromCenter::compare(const Planet* a, const Planet* b) const {
  const Position centre(0, 0);
  return a->position.dist_with(centre) - b->position.dist_with(centre);
}

void HotCenterBiomesGenerator::assign_biomes(const GameConfig&, GameTurn& turn, ProgressListener&) {
  const std::size_t n = game->planets.size();
  // An empty universe deals nothing: the list could never come back to a length of 0.
  if (n == 0) return;
  const std::vector<PlanetThermalRangeRule*>& catalogue = game->story->thermal_ranges();
  // Without a climate the list would never grow.
  if (catalogue.empty()) VFATAL("The catalogue has no thermal range to deal");
  std::vector<PlanetThermalRangeRule*> dealt;
  dealt.reserve(n);
  // With 5 planets and a catalogue [A, B], the dealt list is A, B, A, B, A. A is dealt three times
  // and B twice.
  while (dealt.size() < n)
    for (PlanetThermalRangeRule* range : catalogue) {
      dealt.push_back(range);
      if (dealt.size() == n) break;
    }
  std::sort(dealt.begin(), dealt.end(), ThermalRangeByHeat());
  std::vector<Planet*> by_distance = game->planets;
  std::sort(by_distance.begin(), by_distance.end(), DistanceFromCenter());
  // `dealt` is sorted coldest first, so `back()` is the hottest remaining range. It goes to the
  // nearest planet left, since planets are visited nearest first.
  for (Planet* planet : by_distance) {
    PlanetThermalRangeRule* range = dealt.back();
    dealt.pop_back();
    planet->generate_biomes(turn, range);
  }
}
