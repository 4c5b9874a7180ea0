#include "game/ais/plan_colony.h"

#include <cstdio>
#include <string>

#include "game/building.h"
#include "game/colony.h"
#include "game/ecology.h"
#include "game/game.h"
#include "game/passages.h"
#include "game/planet.h"
#include "game/population.h"
#include "game/resources.h"
#include "game/story.h"
#include "game/trading.h"
#include "lib/fatal.h"
#include "lib/numbers.h"
#include "lib/search/comparator_sort.h"

namespace {

Story& story_of(const ColonyProblem& problem) { return *problem.game->story; }

template <class T>
bool holds(const std::vector<T*>& list, const T* value) {
  for (const T* each : list)
    if (each == value) return true;
  return false;
}

// The counted products of the rule's processes, processes in their order, products in theirs.
template <class Visit>
void for_each_product(const BuildingRule* rule, Visit visit) {
  for (ProcessRule* process : rule->processes)
    for (ProcessProduct* product : process->product)
      if (auto* rrc = dynamic_cast<RRC*>(product)) visit(*rrc);
}

bool produces(const BuildingRule* rule, const ResourceRule* kind) {
  bool found = false;
  for_each_product(rule, [&](const RRC& rrc) { found = found || rrc.rule == kind; });
  return found;
}

bool holds_all(const MetaWares& wares, const std::vector<RRC*>& costs) {
  for (const RRC* cost : costs)
    if (!wares.has_rrc(*cost)) return false;
  return true;
}

void take(MetaWares& wares, const std::vector<RRC*>& costs) {
  for (const RRC* cost : costs) wares.remove(*cost);
}

void give_back(MetaWares& wares, const std::vector<RRC*>& costs) {
  for (const RRC* cost : costs) wares.add(*cost);
}

Lot* past(Lot* lot, std::int64_t width) {
  for (std::int64_t i = 0; i < width; ++i) lot = lot->next();
  return lot;
}

bool is_trade(const BuildingRule* rule) { return dynamic_cast<const TradeBuildingRule*>(rule) != nullptr; }
bool is_housing(const BuildingRule* rule) { return dynamic_cast<const HousingBuildingRule*>(rule) != nullptr; }
bool is_passage(const BuildingRule* rule) { return dynamic_cast<const PassageBuildingRule*>(rule) != nullptr; }

// Whether another planned building than step is of a kind and answers true to same.
template <class Same>
bool another_planned(const PlanState& state, const PlanBuild* step, Same same) {
  for (PlanOrder* order : state.orders) {
    auto* build = dynamic_cast<PlanBuild*>(order);
    if (build != nullptr && build != step && same(build)) return true;
  }
  return false;
}

const char* text(bool value) { return value ? "true" : "false"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The planned stock

void MetaWares::add(const RRC& rrc) { this->map[rrc.rule] += rrc.count; }

void MetaWares::remove(const RRC& rrc) { this->map[rrc.rule] -= rrc.count; }

bool MetaWares::has_rrc(const RRC& rrc) const { return (*this)[rrc.rule] >= rrc.count; }

// ---------------------------------------------------------------------------------------------
// The planning state

void PlanState::reset() {
  colony_center_rule = nullptr;
  occupied_lots.clear();
  buildable_lots.clear();
  wares.clear();
  produced_resources.clear();
  links_to_planet.clear();
  has_trade = false;
}

bool PlanState::has_building_materials() const {
  Story& story = story_of(*context);
  return produced_resources.contains(story.wood()) || produced_resources.contains(story.rock());
}

bool PlanState::has_food() const {
  const std::vector<ResourceRule*>& foods = story_of(*context).food()->alternatives;
  for (const auto& [kind, count] : produced_resources)
    if (holds(foods, kind)) return true;
  return false;
}

bool PlanState::can_craft_flags() const { return produced_resources.has(story_of(*context).flag_item()); }

std::int64_t PlanState::housings() const {
  std::int64_t count = 0;
  for (PlanOrder* order : orders) {
    auto* build = dynamic_cast<PlanBuild*>(order);
    if (build != nullptr && is_housing(build->rule)) ++count;
  }
  return count;
}

// ---------------------------------------------------------------------------------------------
// Plan steps

std::int64_t PlanOrder::plan_value(ColonyProblem&, PlanState&) { return 0; }

void PlanOrder::apply_on_state(ColonyProblem&, PlanState& state) { state.orders.push_back(this); }

void PlanOrder::backtrack_from_state(ColonyProblem&, PlanState& state) {
  VASSERT(!state.orders.empty() && state.orders.back() == this);
  state.orders.pop_back();
}

std::int64_t PlanColony::plan_value(ColonyProblem& problem, PlanState&) {
  Story& story = story_of(problem);
  auto land_in = [&](const OrderedSet<BiomeRule*>& lands) {
    return lands.contains(lot->next()->biome->biome_rule()) || lands.contains(lot->prev()->biome->biome_rule());
  };
  std::int64_t value = -dist;
  if (land_in(story.biomes_producing_building_materials())) value += 16;
  if (land_in(story.biomes_producing_food())) value += 16;
  return value;
}

void PlanColony::apply_on_state(ColonyProblem& problem, PlanState& state) {
  Story& story = story_of(problem);
  ColonyCenterBuildingRule* flag = story.flag_building();
  state.colony_center_rule = flag;
  Lot* covered = lot;
  for (std::int64_t i = 0; i < flag->width; ++i, covered = covered->next()) state.occupied_lots.incr(covered);
  Lot* west = lot->prev();
  Lot* east = past(lot, flag->width);
  for (std::int64_t i = 0; i < flag->skippable_lots - 1; ++i) {
    state.buildable_lots.incr(west);
    state.buildable_lots.incr(east);
    west = west->prev();
    east = east->next();
  }
  // A new colony starts with the inputs of one flag; what the air gives is not stock.
  for (Source* input : story.sew_flag()->input)
    if (auto* rrc = dynamic_cast<RRC*>(input)) state.wares.add(*rrc);
  PlanOrder::apply_on_state(problem, state);
}

void PlanColony::backtrack_from_state(ColonyProblem& problem, PlanState& state) {
  state.reset();
  PlanOrder::backtrack_from_state(problem, state);
}

std::int64_t PlanUpgrade::plan_value(ColonyProblem&, PlanState&) { return 10; }

void PlanUpgrade::apply_on_state(ColonyProblem& problem, PlanState& state) {
  prev_rule = state.colony_center_rule;
  prev_buildable = state.buildable_lots;
  state.colony_center_rule = rule;
  state.buildable_lots.clear();
  // The wider reach is measured from every planned building, up to the next one on each side.
  for (const auto& [lot, count] : state.occupied_lots) {
    if (count != 1) {
      std::printf(">1 %lld\n", static_cast<long long>(count));
      std::fflush(stdout);
      VASSERT(count == 1);
    }
    Lot* east = lot->next();
    for (std::int64_t i = 0; i < rule->skippable_lots - 1 && !state.occupied_lots.contains(east); ++i) {
      state.buildable_lots.incr(east);
      east = east->next();
    }
    Lot* west = lot->prev();
    for (std::int64_t i = 0; i < rule->skippable_lots - 1 && !state.occupied_lots.contains(west); ++i) {
      state.buildable_lots.incr(west);
      west = west->prev();
    }
  }
  if (!state.has_building_materials()) take(state.wares, rule->costs);
  PlanOrder::apply_on_state(problem, state);
}

void PlanUpgrade::backtrack_from_state(ColonyProblem& problem, PlanState& state) {
  state.colony_center_rule = prev_rule;
  state.buildable_lots.map.swap(prev_buildable.map);
  if (!state.has_building_materials()) give_back(state.wares, rule->costs);
  PlanOrder::backtrack_from_state(problem, state);
}

std::int64_t PlanBuild::plan_value(ColonyProblem& problem, PlanState& state) {
  Story& story = story_of(problem);
  if (is_trade(rule)) return state.has_trade ? -5 : 15;
  if (auto* mine = dynamic_cast<MiningBuildingRule*>(rule)) {
    if (state.produced_resources.has(mine->resource)) return 5;
    return mine->resource == story.rock() ? 25 : 10;
  }
  if (dynamic_cast<FarmingBuildingRule*>(rule) != nullptr) {
    const std::vector<ResourceRule*>& foods = story.food()->alternatives;
    std::int64_t value = 0;
    bool decided = false;
    for_each_product(rule, [&](const RRC& product) {
      if (decided) return;
      decided = true;
      if (state.produced_resources.has(product.rule))
        value = 5;
      else if (product.rule == story.wood() || product.rule == story.rock())
        value = 25;
      else if (holds(foods, product.rule))
        value = 20;
      else
        decided = false;
    });
    return value;
  }
  if (is_passage(rule)) return state.links_to_planet.contains(problem.link_target(lot, rule)) ? -5 : 12;
  if (state.can_craft_flags()) return is_housing(rule) ? 16 - 3 * state.housings() : 0;
  return produces(rule, story.flag_item()) ? 18 : 0;
}

void PlanBuild::walk_reach(PlanState& state, bool add) const {
  Lot* east = past(lot, rule->width);
  Lot* west = lot->prev();
  for (std::int64_t i = 0; i < state.colony_center_rule->skippable_lots - 1; ++i) {
    if (add) {
      state.buildable_lots.incr(east);
      state.buildable_lots.incr(west);
    } else {
      state.buildable_lots.decr(east);
      state.buildable_lots.decr(west);
    }
    west = west->prev();
    east = east->next();
  }
}

void PlanBuild::apply_on_state(ColonyProblem& problem, PlanState& state) {
  if (!state.has_building_materials()) take(state.wares, rule->costs);
  Lot* covered = lot;
  for (std::int64_t i = 0; i < rule->width; ++i, covered = covered->next()) state.occupied_lots.incr(covered);
  walk_reach(state, true);
  if (is_trade(rule)) {
    state.has_trade = true;
  } else if (is_passage(rule)) {
    Planet* target = problem.link_target(lot, rule);
    VASSERT(target != nullptr);
    state.links_to_planet.add(target);
  }
  for_each_product(rule, [&](const RRC& product) { state.produced_resources.incr(product.rule); });
  PlanOrder::apply_on_state(problem, state);
}

void PlanBuild::backtrack_from_state(ColonyProblem& problem, PlanState& state) {
  Lot* covered = lot;
  for (std::int64_t i = 0; i < rule->width; ++i, covered = covered->next()) state.occupied_lots.decr(covered);
  walk_reach(state, false);
  if (is_trade(rule)) {
    state.has_trade = another_planned(state, this, [](PlanBuild* other) { return is_trade(other->rule); });
  } else if (is_passage(rule)) {
    Planet* target = problem.link_target(lot, rule);
    bool still_linked = another_planned(state, this, [&](PlanBuild* other) {
      return is_passage(other->rule) && problem.link_target(other->lot, other->rule) == target;
    });
    if (!still_linked) state.links_to_planet.erase(target);
  }
  for_each_product(rule, [&](const RRC& product) { state.produced_resources.decr(product.rule); });
  if (!state.has_building_materials()) give_back(state.wares, rule->costs);
  PlanOrder::backtrack_from_state(problem, state);
}

// ---------------------------------------------------------------------------------------------
// The problem

ColonyProblem::ColonyProblem(Game& game, Nation* nation, Planet* planet, Lot* from)
    : game(&game), nation(nation), planet(planet), from(from) {
  for (std::size_t i = 0; i < planet->lots.size(); ++i) lot_indexes.set(planet->lots[i], static_cast<std::int64_t>(i));
  const std::vector<BuildingRule*>& plannable = game.story->plannable_buildings();
  for (std::size_t i = 0; i < plannable.size(); ++i) rule_indexes.insert(plannable[i], static_cast<std::int64_t>(i));
  world_answers.resize(planet->lots.size() * plannable.size());
}

ColonyProblem::WorldAnswers* ColonyProblem::answers(Lot* lot, BuildingRule* rule) {
  const std::int64_t* rule_index = rule_indexes.find(rule);
  const std::int64_t* lot_index = lot_indexes.find(lot);
  if (rule_index == nullptr || lot_index == nullptr) return nullptr;
  return &world_answers[static_cast<std::size_t>(*lot_index * static_cast<std::int64_t>(rule_indexes.size()) + *rule_index)];
}

bool ColonyProblem::can_build_at_basic(Lot* lot, BuildingRule* rule) {
  WorldAnswers* known = answers(lot, rule);
  if (known == nullptr) return rule->can_build_at_basic(*game, planet, lot, nation);
  if (known->basic < 0) known->basic = rule->can_build_at_basic(*game, planet, lot, nation) ? 1 : 0;
  return known->basic == 1;
}

Planet* ColonyProblem::link_target(Lot* lot, BuildingRule* rule) {
  auto* passage = cast<PassageBuildingRule>(rule);
  WorldAnswers* known = answers(lot, rule);
  if (known == nullptr) return passage->can_link_to(*game, lot->planet, lot);
  if (!known->link_known) {
    known->link = passage->can_link_to(*game, lot->planet, lot);
    known->link_known = true;
  }
  return known->link;
}

PlanState* ColonyProblem::initial_state() {
  auto* state = new PlanState();
  state->initial(this);
  return state;
}

bool can_build_at_planning(ColonyProblem& problem, BuildingRule* rule, Lot* lot, PlanState& state) {
  if (!problem.can_build_at_basic(lot, rule)) return false;
  auto* farm = dynamic_cast<FarmingBuildingRule*>(rule);
  if (farm == nullptr) return true;
  // Something to farm that the plan leaves free; the east side starts at the farm's own lot.
  Lot* west = lot->prev();
  Lot* east = lot;
  for (std::int64_t i = 0; i < farm->range; ++i) {
    if (farm->interested_in_at(*problem.game, west, problem.nation) && !state.occupied_lots.contains(west)) return true;
    if (farm->interested_in_at(*problem.game, east, problem.nation) && !state.occupied_lots.contains(east)) return true;
    west = west->prev();
    east = east->next();
  }
  return false;
}

bool ColonyProblem::can_build_at(Lot* lot, BuildingRule* rule, PlanState& state) {
  if (!can_build_at_planning(*this, rule, lot, state)) return false;
  bool touches_reach = false;
  Lot* covered = lot;
  for (std::int64_t i = 0; i < rule->width; ++i, covered = covered->next()) {
    if (state.occupied_lots.contains(covered)) return false;
    touches_reach = touches_reach || state.buildable_lots.contains(covered);
  }
  if (!touches_reach) return false;
  return state.has_building_materials() || holds_all(state.wares, rule->costs);
}

std::vector<PlanOrder*> ColonyProblem::flag_sites(PlanState& state) {
  std::vector<PlanOrder*> sites;
  ColonyCenterBuildingRule* flag = story_of(*this).flag_building();
  Lot* east = from;
  Lot* west = from->prev();
  std::int64_t dist = 0;
  while (true) {
    for (Lot* lot : {east, west}) {
      if (lot->underground == nullptr && can_build_at_planning(*this, flag, lot, state))
        sites.push_back(new PlanColony(lot, dist));
      if (east == west) break;
    }
    if (east == west) break;
    east = east->next();
    if (east == west) break;
    west = west->prev();
    ++dist;
  }
  return sites;
}

std::vector<PlanOrder*> ColonyProblem::colony_steps(PlanState& state) {
  std::vector<PlanOrder*> steps;
  for (BuildingRule* target : state.colony_center_rule->upgradable_to) {
    auto* center = cast<ColonyCenterBuildingRule>(target);
    if (state.has_building_materials() || holds_all(state.wares, center->costs)) steps.push_back(new PlanUpgrade(center));
  }
  const std::int64_t housings = state.housings();
  for (const auto& [lot, count] : state.buildable_lots) {
    if (state.occupied_lots.contains(lot)) continue;
    for (BuildingRule* rule : story_of(*this).plannable_buildings()) {
      if (is_housing(rule) && housings > 3) continue;
      if (can_build_at(lot, rule, state)) steps.push_back(new PlanBuild(lot, rule));
    }
  }
  return steps;
}

std::vector<PlanOrder*> ColonyProblem::actions(PlanState& state, const Node& node) {
  std::vector<PlanOrder*> steps;
  if (state.colony_center_rule == nullptr) {
    steps = flag_sites(state);
  } else {
    const auto lots = static_cast<std::int64_t>(planet->lots.size());
    if (static_cast<std::int64_t>(state.occupied_lots.size()) > 2 * lots / 3) return steps;
    steps = colony_steps(state);
  }
  // The state does not change while the list is sorted: each value is worked out once.
  struct Valued {
    std::int64_t value;
    PlanOrder* step;
  };
  std::vector<Valued> valued;
  valued.reserve(steps.size());
  for (PlanOrder* step : steps) valued.push_back({step->plan_value(*this, state), step});
  comparator_sort(valued, [](const Valued& a, const Valued& b) { return a.value < b.value ? -1 : a.value > b.value ? 1 : 0; });
  for (std::size_t i = 0; i < valued.size(); ++i) steps[i] = valued[i].step;
  if (node.steps > 0 && node.steps % colony_plan_progress_period == 0) print_progress(state, node);
  return steps;
}

void ColonyProblem::print_progress(const PlanState& state, const Node& node) {
  const auto lots = static_cast<std::int64_t>(state.context->planet->lots.size());
  std::printf("steps:%lld\n", static_cast<long long>(node.steps));
  std::printf("flag:%s trade:%s mat:%s food:%s\n", text(state.can_craft_flags()), text(state.has_trade),
              text(state.has_building_materials()), text(state.has_food()));
  std::printf("housings:%lld\n", static_cast<long long>(state.housings()));
  std::printf("links:%zu lots:%s\n", state.links_to_planet.size(),
              format_ratio(static_cast<std::int64_t>(state.occupied_lots.size()), lots).c_str());
  std::fflush(stdout);
}

bool ColonyProblem::is_goal(PlanState& state) {
  const auto lots = static_cast<std::int64_t>(planet->lots.size());
  const auto occupied = static_cast<std::int64_t>(state.occupied_lots.size());
  return state.can_craft_flags() && state.has_trade && state.has_building_materials() && state.has_food() &&
         !state.links_to_planet.empty() && state.housings() > 3 && (occupied > 30 || occupied > 2 * lots / 4);
}

std::optional<std::vector<PlanOrder*>> plan_to_colonize(Nation& nation, Game& game, Planet* planet, Lot* from) {
  auto* problem = new ColonyProblem(game, &nation, planet, from);
  auto* solver = problem->solve();
  solver->steps_limit = colony_plan_steps_limit;
  ColonyProblem::Node* goal = solver->run();
  if (goal == nullptr) return std::nullopt;
  return goal->plan();
}
