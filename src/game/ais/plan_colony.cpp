/*
 * Plans a colony on one planet as a search over a single mutable PlanState. The first step chooses
 * a flag site near a start lot. Later steps either upgrade the colony center or place buildings
 * within reach of those already planned. Each PlanOrder applies its effect to the state and
 * backtracks it exactly, and the orders stack asserts that backtracking runs in reverse order of
 * application. ColonyProblem keeps per-lot, per-rule caches (basic buildability, link targets,
 * farmland, fitting rules), values the candidate steps, and defines the goal: trade, a link, more
 * than three housings, enough occupied lots, flags, building materials and food. goal_within_reach
 * is a quick check that each needed feature fits somewhere; plan_to_colonize runs the solver under
 * a step limit and records its duration.
 */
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
#include "lib/clock.h"
#include "lib/fatal.h"
#include "lib/numbers.h"
#include "lib/search/comparator_sort.h"
#include "lib/time_stats.h"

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

bool holds_all(const MetaWares& wares, const std::vector<RRC*>& costs) {
  // Each cost is checked against the stock on its own, without adding up costs that share a rule.
  for (const RRC* cost : costs)
    if (!wares.has_rrc(*cost)) return false;
  return true;
}

void take(MetaWares& wares, const std::vector<RRC*>& costs) {
  // Subtracts without any check; the callers test holds_all first, or skip taking when building
  // materials are produced.
  for (const RRC* cost : costs) wares.remove(*cost);
}

void give_back(MetaWares& wares, const std::vector<RRC*>& costs) {
  for (const RRC* cost : costs) wares.add(*cost);
}

bool is_trade(const BuildingRule* rule) { return dynamic_cast<const TradeBuildingRule*>(rule) != nullptr; }
bool is_passage(const BuildingRule* rule) { return dynamic_cast<const PassageBuildingRule*>(rule) != nullptr; }

// The derived properties, worked out once for the many candidates of one state.
struct Derived {
  // Worked out once per call of valued_colony_steps; the state does not change while that call
  // lists candidates.
  explicit Derived(const PlanState& state)
      : has_building_materials(state.has_building_materials()),
        can_craft_flags(state.can_craft_flags()),
        housings(state.housings()) {}
  bool has_building_materials;
  bool can_craft_flags;
  std::int64_t housings;
};

const char* text(bool value) { return value ? "true" : "false"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The planned stock

void MetaWares::add(const RRC& rrc) { this->map[rrc.rule] += rrc.count; }

void MetaWares::remove(const RRC& rrc) { this->map[rrc.rule] -= rrc.count; }

bool MetaWares::has_rrc(const RRC& rrc) const { return (*this)[rrc.rule] >= rrc.count; }

// ---------------------------------------------------------------------------------------------
// The planning state

void PlanState::initial(ColonyProblem* problem) {
  context = problem;
  // Both counters are indexed by the position of a lot in the planet's lot list.
  buildable_lots = IndexedCounts<Lot*>(&problem->planet->lots);
  occupied_lots = IndexedCounts<Lot*>(&problem->planet->lots);
}

void PlanState::reset() {
  // By the time the colony step is undone every later step has been undone, so clearing these is
  // enough to return to the empty plan.
  colony_center_rule = nullptr;
  occupied_lots.clear();
  buildable_lots.clear();
  wares.clear();
  produced_resources.clear();
  links_to_planet.clear();
  has_trade = false;
}

bool PlanState::has_building_materials() const {
  // Once wood or rock is produced, planned buildings take nothing from the stock.
  return produced_resources.contains(context->wood) || produced_resources.contains(context->rock);
}

bool PlanState::has_food() const {
  // Any planned product among the food alternatives counts.
  for (const auto& [kind, count] : produced_resources)
    if (holds(*context->foods, kind)) return true;
  return false;
}

bool PlanState::can_craft_flags() const { return produced_resources.has(context->flag_item); }

std::int64_t PlanState::housings() const { return planned_housings; }

// ---------------------------------------------------------------------------------------------
// Plan steps

std::int64_t PlanOrder::plan_value(ColonyProblem&, PlanState&) { return 0; }

// The orders list is a stack of the applied steps, and backtracking must pop in reverse.
void PlanOrder::apply_on_state(ColonyProblem&, PlanState& state) { state.orders.push_back(this); }

void PlanOrder::backtrack_from_state(ColonyProblem&, PlanState& state) {
  VASSERT(!state.orders.empty() && state.orders.back() == this);
  state.orders.pop_back();
}

std::int64_t PlanColony::plan_value(ColonyProblem& problem, PlanState&) {
  Story& story = story_of(problem);
  auto land_in = [&](const OrderedSet<BiomeRule*>& lands) {
    // Only the biomes of the two lots next to the site count, not the site's own lot.
    return lands.contains(lot->next()->biome->biome_rule()) || lands.contains(lot->prev()->biome->biome_rule());
  };
  // Example: a site at distance 3 with building materials on one side and food on the other is
  // worth −3 + 16 + 16 = 29.
  std::int64_t value = -dist;
  if (land_in(story.biomes_producing_building_materials())) value += 16;
  if (land_in(story.biomes_producing_food())) value += 16;
  return value;
}

void PlanColony::apply_on_state(ColonyProblem& problem, PlanState& state) {
  Story& story = story_of(problem);
  ColonyCenterBuildingRule* flag = story.flag_building();
  state.colony_center_rule = flag;
  std::size_t at = problem.index_of(lot);
  std::size_t east = at;
  // The footprint covers width lots going east from the site, and east ends one lot past it.
  for (std::int64_t i = 0; i < flag->width; ++i, east = problem.next_index(east)) state.occupied_lots.incr(east);
  std::size_t west = problem.prev_index(at);
  // The reach is skippable_lots − 1 lots on each side. Example: a site at lot 10 with width 2 and
  // skippable 3 occupies 10 and 11, and makes 9, 8, 12 and 13 buildable.
  for (std::int64_t i = 0; i < flag->skippable_lots - 1; ++i) {
    state.buildable_lots.incr(west);
    state.buildable_lots.incr(east);
    west = problem.prev_index(west);
    east = problem.next_index(east);
  }
  // A new colony starts with the inputs of one flag; what the air gives is not stock.
  for (Source* input : story.sew_flag()->input)
    if (auto* rrc = dynamic_cast<RRC*>(input)) state.wares.add(*rrc);
  // Pushed last, so that the pop in backtrack_from_state finds this order on top.
  PlanOrder::apply_on_state(problem, state);
}

void PlanColony::backtrack_from_state(ColonyProblem& problem, PlanState& state) {
  // The colony step comes first in any plan, so undoing it clears the whole state.
  state.reset();
  PlanOrder::backtrack_from_state(problem, state);
}

std::int64_t PlanUpgrade::plan_value(ColonyProblem&, PlanState&) { return 10; }

void PlanUpgrade::apply_on_state(ColonyProblem& problem, PlanState& state) {
  prev_rule = state.colony_center_rule;
  // The saved counts are the state's own, handed over whole.
  if (prev_buildable.size() == 0) prev_buildable = IndexedCounts<Lot*>(&problem.planet->lots);
  // Swapping hands the old reach over without a copy; backtrack_from_state swaps it back. The
  // counts are allocated on first use only, sized to the planet's lots.
  prev_buildable.swap(state.buildable_lots);
  state.colony_center_rule = rule;
  state.buildable_lots.clear();
  // The wider reach is measured from every planned building, up to the next one on each side.
  for (auto it = state.occupied_lots.begin(); it != state.occupied_lots.end(); ++it) {
    const std::int64_t count = (*it).second;
    if (count != 1) {
      std::printf(">1 %lld\n", static_cast<long long>(count));
      std::fflush(stdout);
      VASSERT(count == 1);
    }
    const std::size_t at = it.index();
    std::size_t east = problem.next_index(at);
    // The reach runs east and west from each occupied lot and stops at the next occupied lot, so
    // two buildings whose reaches overlap count a lot twice.
    for (std::int64_t i = 0; i < rule->skippable_lots - 1 && !state.occupied_lots.contains(east); ++i) {
      state.buildable_lots.incr(east);
      east = problem.next_index(east);
    }
    std::size_t west = problem.prev_index(at);
    for (std::int64_t i = 0; i < rule->skippable_lots - 1 && !state.occupied_lots.contains(west); ++i) {
      state.buildable_lots.incr(west);
      west = problem.prev_index(west);
    }
  }
  // The costs are taken only when no building materials are planned. The upgrade leaves products
  // unchanged, so backtracking runs the same test with the same outcome.
  if (!state.has_building_materials()) take(state.wares, rule->costs);
  PlanOrder::apply_on_state(problem, state);
}

void PlanUpgrade::backtrack_from_state(ColonyProblem& problem, PlanState& state) {
  state.colony_center_rule = prev_rule;
  state.buildable_lots.swap(prev_buildable);
  if (!state.has_building_materials()) give_back(state.wares, rule->costs);
  PlanOrder::backtrack_from_state(problem, state);
}

void PlanBuild::resolve(ColonyProblem& problem) {
  // Resolved lazily once: a null kind_ means the lot index and kind are still unknown.
  if (kind_ != nullptr) return;
  lot_index_ = problem.index_of(lot);
  kind_ = &problem.plannable(rule);
}

std::int64_t PlanBuild::plan_value(ColonyProblem& problem, PlanState& state) {
  resolve(problem);
  return problem.build_value(lot_index_, *kind_, state, state.can_craft_flags(), state.housings());
}

void PlanBuild::walk_reach(ColonyProblem& problem, PlanState& state, bool add) const {
  // Relies on the center rule in place now. The reverse-order undo makes backtracking see the same
  // rule, so the same lots are decremented.
  const std::size_t at = lot_index_;
  std::size_t east = at;
  // East starts just past the footprint and west just before it, as for the colony site.
  for (std::int64_t i = 0; i < rule->width; ++i) east = problem.next_index(east);
  std::size_t west = problem.prev_index(at);
  for (std::int64_t i = 0; i < state.colony_center_rule->skippable_lots - 1; ++i) {
    if (add) {
      state.buildable_lots.incr(east);
      state.buildable_lots.incr(west);
    } else {
      state.buildable_lots.decr(east);
      state.buildable_lots.decr(west);
    }
    west = problem.prev_index(west);
    east = problem.next_index(east);
  }
}

void PlanBuild::apply_on_state(ColonyProblem& problem, PlanState& state) {
  resolve(problem);
  PlannableRule& kind = *kind_;
  // The costs are settled before the products are added, and backtracking gives them back after
  // the products are removed. A rock mine planned without materials therefore pays on apply and is
  // refunded on undo.
  if (!state.has_building_materials()) take(state.wares, rule->costs);
  std::size_t covered = lot_index_;
  for (std::int64_t i = 0; i < rule->width; ++i, covered = problem.next_index(covered))
    state.occupied_lots.incr(covered);
  walk_reach(problem, state, true);
  if (kind.kind == PlannableRule::Kind::trade) {
    state.has_trade = true;
    // Counters allow several trade buildings or passages; backtracking clears a flag only when its
    // count falls to zero.
    ++state.planned_trades;
  } else if (kind.kind == PlannableRule::Kind::passage) {
    Planet* target = problem.link_target(lot_index_, kind);
    VASSERT(target != nullptr);
    state.links_to_planet.add(target);
    state.planned_links.incr(target);
  }
  // Products are counted, so a resource stays produced until the last building planned for it is
  // undone.
  for (ResourceRule* product : kind.products) state.produced_resources.incr(product);
  if (kind.housing) ++state.planned_housings;
  PlanOrder::apply_on_state(problem, state);
}

void PlanBuild::backtrack_from_state(ColonyProblem& problem, PlanState& state) {
  resolve(problem);
  PlannableRule& kind = *kind_;
  std::size_t covered = lot_index_;
  for (std::int64_t i = 0; i < rule->width; ++i, covered = problem.next_index(covered))
    state.occupied_lots.decr(covered);
  walk_reach(problem, state, false);
  // Another planned trade building, or passage to the same planet, keeps what this one gave.
  if (kind.kind == PlannableRule::Kind::trade) {
    --state.planned_trades;
    state.has_trade = state.planned_trades > 0;
  } else if (kind.kind == PlannableRule::Kind::passage) {
    Planet* target = problem.link_target(lot_index_, kind);
    state.planned_links.decr(target);
    if (!state.planned_links.has(target)) state.links_to_planet.erase(target);
  }
  for (ResourceRule* product : kind.products) state.produced_resources.decr(product);
  if (kind.housing) --state.planned_housings;
  if (!state.has_building_materials()) give_back(state.wares, rule->costs);
  PlanOrder::backtrack_from_state(problem, state);
}

// ---------------------------------------------------------------------------------------------
// The problem

ColonyProblem::ColonyProblem(Game& game, Nation* nation, Planet* planet, Lot* from)
    : game(&game),
      nation(nation),
      planet(planet),
      from(from),
      lots(planet->lots.size()),
      wood(game.story->wood()),
      rock(game.story->rock()),
      flag_item(game.story->flag_item()),
      foods(&game.story->food()->alternatives) {
  // lot_indexes maps each lot to its position, matching the IndexedCounts of the state.
  for (std::size_t i = 0; i < lots; ++i) lot_indexes.set(planet->lots[i], i);
  for (BuildingRule* rule : game.story->plannable_buildings()) plannable(rule);
  // Only catalogue rules are scanned by fitting_at and goal_within_reach. A rule made later on
  // demand (through plannable) is left out of those scans.
  catalogue_plannables = plannables.size();
  // fitting_known keeps an empty fitting list apart from one not yet worked out.
  fitting.resize(lots);
  fitting_known.assign(lots, false);
}

std::size_t ColonyProblem::index_of(Lot* lot) const {
  const std::size_t* index = lot_indexes.find(lot);
  VASSERT(index != nullptr);
  return *index;
}

PlannableRule& ColonyProblem::plannable(BuildingRule* rule) {
  // Memoised: a rule gets one PlannableRule, whose index is its position in plannables.
  if (PlannableRule** known = plannable_by_rule.find(rule)) return **known;
  auto* kind = new PlannableRule();
  kind->rule = rule;
  kind->index = plannables.size();
  kind->housing = dynamic_cast<HousingBuildingRule*>(rule) != nullptr;
  // The first kind that matches decides, as for the plan values.
  if (is_trade(rule)) {
    kind->kind = PlannableRule::Kind::trade;
  } else if (auto* mine = dynamic_cast<MiningBuildingRule*>(rule)) {
    kind->kind = PlannableRule::Kind::mining;
    kind->mined = mine->resource;
  } else if (dynamic_cast<FarmingBuildingRule*>(rule) != nullptr) {
    kind->kind = PlannableRule::Kind::farming;
  } else if (is_passage(rule)) {
    kind->kind = PlannableRule::Kind::passage;
  }
  // farm is set whenever the rule is a farming rule, whatever kind was chosen above, so the
  // farmland check also applies to it.
  kind->farm = dynamic_cast<FarmingBuildingRule*>(rule);
  for_each_product(rule, [&](const RRC& product) { kind->products.push_back(product.rule); });
  kind->makes_flags = holds(kind->products, flag_item);
  kind->at.resize(lots);
  plannables.push_back(kind);
  plannable_by_rule.insert(rule, kind);
  return *kind;
}

bool ColonyProblem::can_build_at_basic(std::size_t lot, PlannableRule& rule) {
  PlannableRule::AtLot& known = rule.at[lot];
  // A negative value means not yet asked; afterwards 1 or 0 records the rule's answer.
  if (known.basic < 0) known.basic = rule.rule->can_build_at_basic(*game, planet, planet->lots[lot], nation) ? 1 : 0;
  return known.basic == 1;
}

bool ColonyProblem::can_build_at_basic(Lot* lot, BuildingRule* rule) {
  return can_build_at_basic(index_of(lot), plannable(rule));
}

Planet* ColonyProblem::link_target(std::size_t lot, PlannableRule& rule) {
  PlannableRule::AtLot& known = rule.at[lot];
  if (!known.link_known) {
    // Cached even when no target is found, so a null answer is not asked again.
    known.link = cast<PassageBuildingRule>(rule.rule)->can_link_to(*game, planet, planet->lots[lot]);
    known.link_known = true;
  }
  return known.link;
}

Planet* ColonyProblem::link_target(Lot* lot, BuildingRule* rule) { return link_target(index_of(lot), plannable(rule)); }

bool ColonyProblem::has_free_farmland(std::size_t lot, PlannableRule& rule, const PlanState& state) {
  PlannableRule::AtLot& known = rule.at[lot];
  // The lots a farm could use depend only on the rule and the lot, so they are listed once;
  // occupancy is checked per state below.
  if (!known.farmable_known) {
    // The scan's order: west then east at each step; the east side starts at the farm's own lot.
    std::size_t west = prev_index(lot);
    std::size_t east = lot;
    for (std::int64_t i = 0; i < rule.farm->range; ++i) {
      for (std::size_t side : {west, east})
        if (rule.farm->interested_in_at(*game, planet->lots[side], nation))
          known.farmable.push_back(static_cast<std::int32_t>(side));
      west = prev_index(west);
      east = next_index(east);
    }
    known.farmable_known = true;
  }
  for (std::int32_t side : known.farmable)
    if (!state.occupied_lots.contains(static_cast<std::size_t>(side))) return true;
  return false;
}

PlanState* ColonyProblem::initial_state() {
  auto* state = new PlanState();
  state->initial(this);
  return state;
}

bool can_build_at_planning(ColonyProblem& problem, BuildingRule* rule, Lot* lot, PlanState& state) {
  PlannableRule& kind = problem.plannable(rule);
  const std::size_t at = problem.index_of(lot);
  if (!problem.can_build_at_basic(at, kind)) return false;
  // Reach and costs are left out, so this also serves for a flag site before any colony exists.
  return kind.farm == nullptr || problem.has_free_farmland(at, kind, state);
}

// affordable is worked out by the caller, once per rule and state in valued_colony_steps.
bool ColonyProblem::can_build_at(std::size_t lot, PlannableRule& rule, const PlanState& state, bool affordable) {
  if (!affordable || !can_build_at_basic(lot, rule)) return false;
  if (rule.farm != nullptr && !has_free_farmland(lot, rule, state)) return false;
  // No lot of the footprint planned already, one at least within the colony's reach.
  bool touches_reach = false;
  std::size_t covered = lot;
  // Example: width 2 at lot 5 needs lots 5 and 6 both free and at least one of them buildable.
  for (std::int64_t i = 0; i < rule.rule->width; ++i, covered = next_index(covered)) {
    if (state.occupied_lots.contains(covered)) return false;
    touches_reach = touches_reach || state.buildable_lots.contains(covered);
  }
  return touches_reach;
}

bool ColonyProblem::can_build_at(Lot* lot, BuildingRule* rule, PlanState& state) {
  // Planned building materials make any rule affordable.
  const bool affordable = state.has_building_materials() || holds_all(state.wares, rule->costs);
  return can_build_at(index_of(lot), plannable(rule), state, affordable);
}

std::int64_t ColonyProblem::build_value(std::size_t lot, PlannableRule& rule, const PlanState& state,
                                        bool can_craft_flags, std::int64_t housings) {
  switch (rule.kind) {
    case PlannableRule::Kind::trade:
      // A second trade building is worth −5.
      return state.has_trade ? -5 : 15;
    case PlannableRule::Kind::mining:
      // A second source of an already produced resource is worth 5. A first rock mine is worth 25,
      // and a first mine of anything else 10.
      if (state.produced_resources.has(rule.mined)) return 5;
      return rule.mined == rock ? 25 : 10;
    case PlannableRule::Kind::farming:
      // The first product that matches decides.
      for (ResourceRule* product : rule.products) {
        if (state.produced_resources.has(product)) return 5;
        if (product == wood || product == rock) return 25;
        if (holds(*foods, product)) return 20;
      }
      return 0;
    case PlannableRule::Kind::passage:
      // A passage to a planet already linked is worth −5, and a new link 12.
      return state.links_to_planet.contains(link_target(lot, rule)) ? -5 : 12;
    case PlannableRule::Kind::other:
      break;
  }
  // Once flags can be crafted, housing is worth 16 − 3 per planned housing (16, then 13, 10, 7);
  // before that, only flag-making buildings count, at 18.
  if (can_craft_flags) return rule.housing ? 16 - 3 * housings : 0;
  return rule.makes_flags ? 18 : 0;
}

std::vector<PlanOrder*> ColonyProblem::flag_sites(PlanState& state) {
  std::vector<PlanOrder*> sites;
  ColonyCenterBuildingRule* flag = story_of(*this).flag_building();
  Lot* east = from;
  // Two fronts walk east from the start lot and west from the lot before it, both at the same
  // distance.
  Lot* west = from->prev();
  std::int64_t dist = 0;
  while (true) {
    for (Lot* lot : {east, west}) {
      if (lot->underground == nullptr && can_build_at_planning(*this, flag, lot, state))
        sites.push_back(new PlanColony(lot, dist));
      // The fronts met on one lot, so that lot is checked once only.
      if (east == west) break;
    }
    if (east == west) break;
    east = east->next();
    // Fronts that become neighbours stop here. With 4 lots starting at lot 0, lots 0 and 3 get
    // distance 0, lots 1 and 2 distance 1, and every lot is checked once.
    if (east == west) break;
    west = west->prev();
    ++dist;
  }
  return sites;
}

const std::vector<std::uint16_t>& ColonyProblem::fitting_at(std::size_t lot) {
  if (!fitting_known[lot]) {
    // Indices are stored as 16 bits and cover only the catalogue rules.
    for (std::size_t index = 0; index < catalogue_plannables; ++index)
      if (can_build_at_basic(lot, *plannables[index])) fitting[lot].push_back(static_cast<std::uint16_t>(index));
    fitting_known[lot] = true;
  }
  return fitting[lot];
}

void ColonyProblem::valued_colony_steps(PlanState& state, std::vector<Valued>& valued) {
  valued.clear();
  const Derived derived(state);
  for (BuildingRule* target : state.colony_center_rule->upgradable_to) {
    auto* center = cast<ColonyCenterBuildingRule>(target);
    // Upgrades come first, each worth 10, and are offered only when affordable.
    if (derived.has_building_materials || holds_all(state.wares, center->costs))
      valued.push_back({10, new PlanUpgrade(center)});
  }
  // Standings are reset on each call, so whether a rule is offered and what it is worth are worked
  // out once per state.
  standings.assign(catalogue_plannables, Standing());
  for (auto it = state.buildable_lots.begin(); it != state.buildable_lots.end(); ++it) {
    const std::size_t at = it.index();
    if (state.occupied_lots.contains(at)) continue;
    for (std::uint16_t index : fitting_at(at)) {
      PlannableRule& rule = *plannables[index];
      Standing& standing = standings[index];
      if (!standing.known) {
        standing.known = true;
        // Housing is no longer offered once more than three are planned.
        standing.offered = !(rule.housing && derived.housings > 3) &&
                           (derived.has_building_materials || holds_all(state.wares, rule.rule->costs));
        // The value of a non-passage rule does not depend on the lot, so lot 0 stands in for it. A
        // passage's value depends on where it links, so it is valued per lot below.
        if (rule.kind != PlannableRule::Kind::passage)
          standing.value = build_value(0, rule, state, derived.can_craft_flags, derived.housings);
      }
      if (!can_build_at(at, rule, state, standing.offered)) continue;
      PlannableRule::AtLot& here = rule.at[at];
      // One PlanBuild is made per rule and lot and then reused by every state that offers it.
      if (here.step == nullptr) here.step = new PlanBuild((*it).first, at, &rule);
      const std::int64_t value = rule.kind == PlannableRule::Kind::passage
                                     ? build_value(at, rule, state, derived.can_craft_flags, derived.housings)
                                     : standing.value;
      valued.push_back({value, here.step});
    }
  }
}

std::vector<PlanOrder*> ColonyProblem::colony_steps(PlanState& state) {
  // Unlike actions, the steps are left in the order they were listed, unsorted.
  std::vector<Valued> valued;
  valued_colony_steps(state, valued);
  std::vector<PlanOrder*> steps;
  for (const Valued& each : valued) steps.push_back(each.step);
  return steps;
}

void ColonyProblem::actions(PlanState& state, const Node& node, std::vector<PlanOrder*>& steps) {
  // The scratch buffer is reused across calls.
  std::vector<Valued>& valued = valued_scratch;
  valued.clear();
  if (state.colony_center_rule == nullptr) {
    for (PlanOrder* site : flag_sites(state)) valued.push_back({site->plan_value(*this, state), site});
  } else {
    // A state with more than two thirds of its lots occupied is not expanded further: with 30
    // lots, that is 21 or more.
    if (static_cast<std::int64_t>(state.occupied_lots.size()) > 2 * static_cast<std::int64_t>(lots) / 3) return;
    valued_colony_steps(state, valued);
  }
  comparator_sort(valued, [](const Valued& a, const Valued& b) {
    // Lowest value first.
    return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
  });
  for (const Valued& each : valued) steps.push_back(each.step);
  // Progress is printed every colony_plan_progress_period steps, but not at step 0.
  if (node.steps > 0 && node.steps % colony_plan_progress_period == 0) print_progress(state, node);
}

void ColonyProblem::print_progress(const PlanState& state, const Node& node) {
  const auto lots = static_cast<std::int64_t>(state.context->lots);
  std::printf("steps:%lld\n", static_cast<long long>(node.steps));
  std::printf("flag:%s trade:%s mat:%s food:%s\n", text(state.can_craft_flags()), text(state.has_trade),
              text(state.has_building_materials()), text(state.has_food()));
  std::printf("housings:%lld\n", static_cast<long long>(state.housings()));
  std::printf("links:%zu lots:%s\n", state.links_to_planet.size(),
              format_ratio(static_cast<std::int64_t>(state.occupied_lots.size()), lots).c_str());
  std::fflush(stdout);
}

bool ColonyProblem::is_goal(PlanState& state) {
  const auto all = static_cast<std::int64_t>(lots);
  const auto occupied = static_cast<std::int64_t>(state.occupied_lots.size());
  // The occupancy test uses integer division. With 40 lots, 21 occupied lots pass, because 2 × 40
  // / 4 is 20; with 100 lots, 31 are enough.
  return state.has_trade && !state.links_to_planet.empty() && state.housings() > 3 &&
         (occupied > 30 || occupied > 2 * all / 4) && state.can_craft_flags() && state.has_building_materials() &&
         state.has_food();
}

bool ColonyProblem::goal_within_reach() {
  // The check ignores reach, costs and the order of steps, so true only means that no needed
  // feature is missing from the planet; it does not promise a plan.
  PlannableRule& flag = plannable(story_of(*this).flag_building());
  bool flag_site = false;
  // The flag site must be on a lot with no underground, as in flag_sites.
  for (std::size_t lot = 0; lot < lots && !flag_site; ++lot)
    flag_site = planet->lots[lot]->underground == nullptr && can_build_at_basic(lot, flag);
  if (!flag_site) return false;
  bool trade = false, link = false, housing = false, materials = false, food = false, flags = false;
  for (std::size_t index = 0; index < catalogue_plannables; ++index) {
    PlannableRule& rule = *plannables[index];
    bool fits = false;
    for (std::size_t lot = 0; lot < lots && !fits; ++lot) fits = can_build_at_basic(lot, rule);
    if (!fits) continue;
    trade |= rule.kind == PlannableRule::Kind::trade;
    link |= rule.kind == PlannableRule::Kind::passage;
    housing |= rule.housing;
    for (ResourceRule* product : rule.products) {
      materials |= product == wood || product == rock;
      food |= holds(*foods, product);
      flags |= product == flag_item;
    }
  }
  return trade && link && housing && materials && food && flags;
}

bool colony_plan_possible(Nation& nation, Game& game, Planet* planet) {
  if (planet->lots.empty()) return false;
  // The first lot is passed as the start lot, which goal_within_reach does not use.
  return (new ColonyProblem(game, &nation, planet, planet->lots.front()))->goal_within_reach();
}

std::optional<std::vector<PlanOrder*>> plan_to_colonize(Nation& nation, Game& game, Planet* planet, Lot* from) {
  const ClockTime start = monotonic_now();
  auto* problem = new ColonyProblem(game, &nation, planet, from);
  auto* solver = problem->solve();
  // The step limit bounds the search, so a plan that exists may still be reported as missing.
  solver->steps_limit = colony_plan_steps_limit;
  ColonyProblem::Node* goal = solver->run();
  // The duration is recorded under a separate name for success and for failure.
  time_stats()[goal == nullptr ? "colony plan failed" : "colony plan found"].register_duration(elapsed_since(start));
  if (goal == nullptr) return std::nullopt;
  return goal->plan();
}
