#include "game/ecology.h"

#include <algorithm>
#include <cstdlib>

#include "game/game.h"
#include "game/resources.h"
#include "lib/random.h"

namespace {

template <class T>
bool holds(const std::vector<T*>& list, const T* value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void erase_value(std::vector<T*>& list, const T* value) {
  auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) list.erase(found);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Biomes and what grows on them

Biome* BiomeRule::new_biome() { return new Biome(this); }
Biome* VegetalBiomeRule::new_biome() { return new VegetalBiome(this); }
Biome* ForestBiomeRule::new_biome() { return new Forest(this); }

void Biome::create_initial_item(GameTurn&, Lot* lot) {
  BiomeRule* biome = biome_rule();
  if (biome->items.empty()) return;
  if (random_int(biome->sparsness) != 0) return;
  // Not a plant: it never acts.
  lot->biome_item = new BiomeItem(random_element(biome->items));
}

void VegetalBiome::create_initial_item(GameTurn& turn, Lot* lot) {
  BiomeRule* biome = biome_rule();
  if (random_int(biome->sparsness) != 0) return;
  if (biome->items.empty()) return;  // a barren vegetal land grows nothing rather than stopping
  BiomeItemRule* item = random_element(biome->items);
  auto* plant = new Plant(item, random_between(20, 99));
  lot->biome_item = plant;
  turn.act_in(plant, 1);
}

void Plant::do_turn(GameTurn& turn) {
  size += 1;
  if (size <= 79)
    turn.act_in(this, random_between(200, 500) / 10);
  else if (size <= 100)
    turn.act_in(this, random_between(500, 2000));
  // At 101 it stops growing until it is cut.
}

void Plant::cut_down(GameTurn& turn) {
  size = 20;
  turn.act_next(this);
}

// ---------------------------------------------------------------------------------------------
// A planet's climate, land, deposits and air

PlanetThermalRangeRule* Planet::thermal_range() const {
  VASSERT(thermal_range_cache != nullptr);
  return thermal_range_cache;
}

void Planet::generate_biomes(GameTurn& turn, PlanetThermalRangeRule* range) {
  thermal_range_cache = range;
  // A climate whose every biome draws stretches of width 0 would never cover the ring:
  // random(random(w)) is 0 for every w below 3.
  VASSERT(std::any_of(range->compatible_biomes.begin(), range->compatible_biomes.end(),
                      [](BiomeRule* rule) { return rule->max_width() > 2; }));
  VASSERT(!range->underground_resources.empty());

  // Stretch after stretch in ring order from a random lot, the last cut short where the ring
  // closes. A rule drawn for a stretch of width 0 still gets its (empty) biome.
  OrderedMap<BiomeRule*, Biome*> by_rule;
  Lot* start = random_element(lots);
  Lot* current = start;
  bool closed = false;
  while (!closed) {
    BiomeRule* rule = random_element(range->compatible_biomes);
    std::int64_t width = random_int(random_int(rule->max_width()));
    Biome* biome = nullptr;
    if (Biome** known = by_rule.find(rule)) {
      biome = *known;
    } else {
      biome = rule->new_biome();
      by_rule.set(rule, biome);
      biomes.push_back(biome);
    }
    for (std::int64_t i = 0; i < width && !closed; ++i) {
      current->biome = biome;
      biome->lots.push_back(current);
      biome->create_initial_item(turn, current);
      current = current->next();
      closed = current == start;
    }
  }

  atmo_density = atmo_generation_balance();

  // Each deposit takes a lot and its next; dropping the lot before it as well keeps a later
  // deposit's next off this one.
  std::vector<Lot*> candidates = lots;
  const std::int64_t deposits = static_cast<std::int64_t>(lots.size()) / 8 + 1;
  for (std::int64_t i = 0; i < deposits; ++i) {
    Lot* lot = random_element(candidates);
    auto* deposit = new UndergroundResource(random_element(range->underground_resources), LotRange(lot, lot->next()));
    underground_resources.push_back(deposit);
    lot->underground = deposit;
    lot->next()->underground = deposit;
    erase_value(candidates, lot);
    erase_value(candidates, lot->next());
    erase_value(candidates, lot->prev());
  }

  turn.act_in(this, 1);
}

std::int64_t Planet::atmo_generation_balance() const {
  std::int64_t regenerated = 0;
  for (Biome* biome : biomes) {
    const std::int64_t rate = biome->biome_rule()->air_regeneration_rate_per_lot;
    for (Lot* lot : biome->lots)
      if (lot->occupied_by == nullptr) regenerated += rate;
  }
  // A barren land may pull below 0; only the top is capped.
  return std::min<std::int64_t>(500 * regenerated / static_cast<std::int64_t>(lots.size()), 1000);
}

void Planet::do_turn(GameTurn& turn) {
  // A step of a 64th of the way, at least 1, and sooner the farther off the balance is.
  const std::int64_t diff = atmo_generation_balance() - atmo_density;
  if (diff != 0) {
    std::int64_t step = diff / 64;
    if (step == 0) step = diff > 0 ? 1 : -1;
    atmo_density += step;
  }
  const std::int64_t wait = diff == 0 ? 240 : std::max<std::int64_t>(1, 240 / std::abs(diff));
  turn.act_in(this, wait);
}

void Building::apply_atmo_effect(ProcessRule* process) {
  planet->atmo_density = std::clamp<std::int64_t>(planet->atmo_density + process->atmo_effect, 0, 1000);
}

void Building::cut_down_plants(GameTurn& turn) {
  for (Lot* lot : lots)
    if (auto* plant = dynamic_cast<Plant*>(lot->biome_item)) plant->cut_down(turn);
}

// ---------------------------------------------------------------------------------------------
// Mines and farms

bool MiningBuildingRule::can_build_at_basic(Game& game, Planet* planet, Lot* lot, Nation* nation) const {
  if (!BuildingRule::can_build_at_basic(game, planet, lot, nation)) return false;
  // Two touching deposits of the same resource may carry one mine between them.
  for (Lot* covered : cover(lot))
    if (covered->underground == nullptr || covered->underground->resource != resource) return false;
  return true;
}

bool FarmingBuildingRule::interested_in_at(Game&, Lot* lot, Nation*) const {
  return lot->occupied_by == nullptr && lot->biome_item != nullptr && lot->biome != nullptr &&
         holds(biomes, lot->biome->biome_rule());
}

bool FarmingBuildingRule::can_build_at_basic(Game& game, Planet* planet, Lot* lot, Nation* nation) const {
  if (!BuildingRule::can_build_at_basic(game, planet, lot, nation)) return false;
  Lot* before = lot->prev();
  Lot* after = lot;
  for (std::int64_t i = 0; i < width; ++i) after = after->next();
  for (std::int64_t i = 0; i < range; ++i) {
    if (interested_in_at(game, before, nation) || interested_in_at(game, after, nation)) return true;
    before = before->prev();
    after = after->next();
  }
  return false;
}

Building* FarmingBuildingRule::new_building(Planet* planet, Nation* nation) {
  return new FarmBuilding(this, planet, nation);
}

void FarmBuilding::install(GameTurn& turn) {
  Building::install(turn);
  // Upgraded into a kind that farms nothing: nothing more to claim.
  auto* farm_rule = dynamic_cast<FarmingBuildingRule*>(rule);
  if (farm_rule == nullptr || lots.empty()) return;
  // Where the range reaches round a small planet the two sides meet; past that point each would
  // look at what the other already has, so no more than the lots beside the building are looked at.
  const std::int64_t outside = static_cast<std::int64_t>(planet->lots.size() - lots.size());
  std::int64_t looked_at = 0;
  auto claim = [&](Lot* lot) {
    if (looked_at++ >= outside) return false;
    if (farm_rule->interested_in_at(*turn.game, lot, nation)) turn.add_event(new LotUseEvent(lot, this));
    return true;
  };
  Lot* before = lots.front()->prev();
  Lot* after = lots.back()->next();
  for (std::int64_t i = 0; i < farm_rule->range; ++i) {
    if (!claim(before) || !claim(after)) return;
    before = before->prev();
    after = after->next();
  }
}

void Building::release_farmed_lots(GameTurn& turn) {
  auto* farm = dynamic_cast<FarmBuilding*>(this);
  if (farm == nullptr) return;
  // Each release takes its lot out of the list: the walk goes over a copy.
  const std::vector<Lot*> held = farm->farmed_lots;
  for (Lot* lot : held) turn.add_event(new LotUseEvent(lot, nullptr, farm));
}

void LotUseEvent::add_to_farm() {
  auto* farm = dynamic_cast<FarmBuilding*>(building);
  // An upgraded farm claims again; it still works each lot once.
  if (farm != nullptr && !holds(farm->farmed_lots, lot)) farm->farmed_lots.push_back(lot);
}

Building* LotUseEvent::user_after_release() {
  FarmBuilding* farm = releasing != nullptr ? releasing : dynamic_cast<FarmBuilding*>(lot->used_by);
  if (farm != nullptr) erase_value(farm->farmed_lots, lot);
  // A farm letting go of a lot that another farm claimed after it leaves that farm's claim alone.
  if (releasing != nullptr && lot->used_by != releasing) return lot->used_by;
  // Otherwise the lot goes on to a farm that still works it, the last placed, or to none.
  Building* next_user = nullptr;
  for (Building* other : lot->planet->buildings) {
    auto* other_farm = dynamic_cast<FarmBuilding*>(other);
    if (other_farm != nullptr && other_farm != farm && holds(other_farm->farmed_lots, lot)) next_user = other_farm;
  }
  return next_user;
}
