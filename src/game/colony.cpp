#include "game/colony.h"

#include <algorithm>
#include <cstdio>

#include "game/game.h"
#include "game/ground.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/story.h"
#include "lib/random.h"

// ---------------------------------------------------------------------------------------------
// Colonies

void Colony::die(GameTurn& turn) {
  turn.add_event(new ColonyDeathEvent(this));
  if (nation->colonies.empty() && nation->units.empty())
    std::printf("Nation %s is dead!!!!!!!!!!!!!!!!!!\n", nation->name.c_str());
}

ColonyCenterBuildingRule::ColonyCenterBuildingRule(std::string name, std::int64_t skippable_lots)
    : BuildingRule(std::move(name)), skippable_lots(skippable_lots) {
  max_skippable_lots = std::max(max_skippable_lots, skippable_lots);
}

Colony* GameTurn::join_or_create_colony(Planet* planet, Nation* nation, Building* center) {
  for (Colony* colony : nation->colonies)
    if (colony->planet == planet) return colony;
  return create_colony(planet, nation, center);
}

Colony* GameTurn::create_colony(Planet* planet, Nation* nation, Building* center) {
  auto* colony = new Colony(planet, nation);
  act_in(colony, 1);
  colony->center = center;
  center->colony = colony;
  colony->buildings.push_back(center);
  nation->colonies.push_back(colony);
  planet->colonies.push_back(colony);
  add_event(new NewColonyEvent(colony));
  return colony;
}

// ---------------------------------------------------------------------------------------------
// Founding by flag

bool FlagRule::applicable_at(Game&, Unit*, Lot* lot) { return lot->occupied_by == nullptr; }

void FlagRule::apply(GameTurn& turn, Unit* unit, Lot* lot) {
  Nation* nation = unit->nation;
  VASSERT(nation != nullptr);
  Story& story = *turn.game->story;
  Building* flag = story.flag_building()->build(turn, lot, nation);
  // The stock goes to the nation's colony on the planet even when this flag is out of its reach.
  Colony* colony = turn.join_or_create_colony(lot->planet, nation, flag);
  for (Source* input : story.sew_flag()->input) {
    auto* rrc = dynamic_cast<RRC*>(input);
    if (rrc == nullptr) continue;
    ResourceRule* rule = rrc->rule;
    if (auto* meta = dynamic_cast<MetaResourceRule*>(rule)) rule = random_element(meta->alternatives);
    // The starting stock is written directly, with no stock change event.
    colony->wares.add(RRC(rule, rrc->count));
  }
}

// ---------------------------------------------------------------------------------------------
// Events

void WareChangeEvent::apply(Game&) {
  if (diff < 0)
    colony->wares.remove(RRC(rule, -diff));
  else
    colony->wares.add(RRC(rule, diff));
}

void ColonyDeathEvent::apply(Game& game) {
  DeathEvent::apply(game);
  auto& of_nation = colony->nation->colonies;
  of_nation.erase(std::remove(of_nation.begin(), of_nation.end(), colony), of_nation.end());
  auto& of_planet = colony->planet->colonies;
  of_planet.erase(std::remove(of_planet.begin(), of_planet.end(), colony), of_planet.end());
}

// ---------------------------------------------------------------------------------------------
// Orders

namespace {

// A set the recruits can be given: each slot holds a positive count of a plain resource. A count
// of 0 or below would have the colony pay a negative price, and a generic resource cannot be
// held, nor taken back into a stock.
bool is_equipment(const ResourcesSet& set) {
  for (const auto& [slot, rrc] : set) {
    if (slot == nullptr || rrc == nullptr || rrc->rule == nullptr || rrc->count <= 0 ||
        dynamic_cast<MetaResourceRule*>(rrc->rule) != nullptr)
      return false;
  }
  return true;
}

}  // namespace

void RecruitOrder::apply(GameTurn&) {
  if (colony == nullptr || !is_equipment(equipment)) {
    std::puts("recruit order invalid");
    return;
  }
  auto& sets = colony->recruit_equips;
  if (activate) {
    bool was_empty = sets.empty();
    sets.push_back(equipment);
    if (!was_empty) return;
  } else {
    auto found = std::find(sets.begin(), sets.end(), equipment);
    if (found != sets.end()) sets.erase(found);
    if (!sets.empty()) return;
  }
  // Applied later in this same turn, since the nation is going through its orders now.
  Building* center = colony->center;
  const auto& processes = center->building_rule()->processes;
  // A centre kind that recruits nothing has no process to switch.
  if (processes.empty()) return;
  colony->nation->orders.push_back(new ProcessOrder(colony->nation, center, processes.front(), activate));
}

void DropOrder::apply(GameTurn& turn) {
  if (!can_order_building(nation, building)) return;
  // Only what the stock holds goes to the ground: the stock never goes below zero, and a
  // building of no colony has no stock to give from.
  Colony* colony = building->colony;
  std::int64_t count = colony == nullptr ? 0 : std::min(rrc.count, colony->wares[rrc.rule]);
  if (count <= 0) return;
  turn.drop(building->lots[building->lots.size() / 2], new RRC(rrc.rule, count));
  turn.add_event(new WareChangeFromBuildingEvent(colony, rrc.rule, -count, building));
}

void IntegrateOrder::apply(GameTurn& turn) {
  // Only humans carry items into a colony.
  if (dynamic_cast<Human*>(unit) == nullptr) return;
  if (!can_order(turn)) return;
  if (!can_walk_to(building)) return;
  install(turn, new IntegrateAction(unit, building));
}

namespace {

MoveNode* middle_walk_node(Building* building) {
  const auto& nodes = building->lots.front()->walk_nodes;
  return nodes[nodes.size() / 2];
}

}  // namespace

IntegrateAction::IntegrateAction(Unit* unit, Building* building)
    : MoveToNodeAction(unit, middle_walk_node(building)), building(building) {}

void IntegrateAction::complete_action(GameTurn& turn) {
  auto* human = cast_not_null<Human>(animal);
  ItemSlot* carry = turn.game->story->slot_carry;
  RRC* item = human->resources[carry];
  if (building->colony != nullptr && item != nullptr) {
    turn.add_event(new WareChangeFromBuildingEvent(building->colony, item->rule, item->count, building));
    human->resources.set(carry, nullptr);
  }
  end_move(turn);
}
