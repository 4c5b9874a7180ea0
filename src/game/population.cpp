/*
 * Runs a colony's housing, growth and feeding. Every 400 ticks a colony sends its tenants at home
 * to free work places and, below its maximum and not starving, adds one inhabitant: born into a
 * free unit, or through a new unit whose completion gives the birth. Its eater, made on the
 * colony's first turn, checks food and charges housings in rotation at a pace tied to population.
 * Tenancy changes go through HousingChangeEvent, which keeps unit, human link and population in
 * step.
 */
#include "game/population.h"

#include <algorithm>

#include "game/entity.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/transport.h"
#include "game/unit.h"
#include "game/workers.h"
#include "lib/random.h"

namespace {

// Draws an element at random and takes it out of the list.
template <class T>
T take_random(std::vector<T>& list) {
  auto index = static_cast<std::size_t>(random_int(static_cast<std::int64_t>(list.size())));
  T drawn = list[index];
  // Erasing by index keeps the rest in order and makes the next draw without replacement.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return drawn;
}

// A newborn enters the game with no node, then moves into the unit and is at home.
void give_birth(GameTurn& turn, HousingUnit* unit, Nation* nation) {
  auto* newborn = new Human();
  newborn->rule = turn.game->story->human;
  newborn->nation = nation;
  // The tenancy event raises the colony's population when it applies.
  turn.add_event(new NewUnitEvent(newborn));
  unit->move_in_tenant(turn, newborn);
  turn.add_event(new EnterBuildingEvent(unit->housing, {newborn}));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The colony's turn

std::int64_t Colony::max_population() const {
  // Density 1000 with 6 lots gives 6000 / 2000 = 3; density 300 with 4 lots gives 0, raised to 1.
  return std::max<std::int64_t>(1, planet->atmo_density * static_cast<std::int64_t>(planet->lots.size()) / 2000);
}

void Colony::do_turn(GameTurn& turn) {
  if (is_dead()) return;
  // Made on the first live turn and run at once; after that it reschedules itself.
  if (eating == nullptr) {
    auto* eater = new ColonyEating(this);
    eater->do_turn(turn);
    eating = eater;
  }
  const std::int64_t max = max_population();

  // Tenants at home go out to the free work places.
  std::vector<Building*> places;
  std::vector<Human*> idle;
  for (Building* building : buildings) {
    std::int64_t free =
        building->building_rule()->occupancy - static_cast<std::int64_t>(building->present_occupants().size());
    // One entry per free slot, so a building with more room is drawn more often; a negative count
    // adds nothing.
    for (std::int64_t i = 0; i < free; ++i) places.push_back(building);
    if (auto* housing = dynamic_cast<Housing*>(building))
      for (HousingUnit* unit : housing->units)
        if (unit->tenant_is_in()) idle.push_back(unit->tenant);
  }
  // Pairs a random tenant with a random slot until either list runs out: 3 idle and 2 places send
  // 2 out.
  while (!idle.empty() && !places.empty()) {
    Human* tenant = take_random(idle);
    Building* place = take_random(places);
    turn.add_event(new ExitBuildingEvent(tenant->housing_unit->housing, {tenant}));
    turn.add_event(new ActionChangeEvent(tenant, new MoveToWorkAction(tenant, nullptr, place)));
    turn.act_next(tenant);
  }

  // One inhabitant at most per turn; there is no decline above the maximum.
  if (population < max && !is_starving) {
    std::vector<HousingUnit*> free_units;
    std::vector<Housing*> growable;
    for (Building* building : buildings) {
      auto* housing = dynamic_cast<Housing*>(building);
      // A housing busy with an action gives neither a free unit nor growth, so this turn never
      // replaces its pending action.
      if (housing == nullptr || housing->action != nullptr) continue;
      for (HousingUnit* unit : housing->units)
        if (unit->tenant == nullptr) free_units.push_back(unit);
      if (housing->can_grow()) growable.push_back(housing);
    }
    if (!free_units.empty()) {
      give_birth(turn, random_element(free_units), nation);
    } else if (!growable.empty()) {
      Housing* housing = random_element(growable);
      std::int64_t t = housing->building_rule()->time_to_build();
      // For a HousingBuildingRule the build time is 75 ticks.
      housing->action = new BuildHousingUnitAction(turn.tick, turn.tick + t, nullptr);
      turn.act_in(housing, t);
    }
  }
  // A dead colony returned early, so it stops being scheduled.
  turn.act_in(this, 400);
}

// ---------------------------------------------------------------------------------------------
// The eater

void ColonyEating::do_turn(GameTurn& turn) {
  Colony* c = colony;
  const std::int64_t p = c->population;
  if (c->is_dead()) return;
  if (p <= 0) {
    // With no inhabitants nothing is eaten and the starving flag stays as it was.
    turn.act_in(this, 160);
    return;
  }
  Story& story = *turn.game->story;
  // A meal needs 2 food; events go out only when the starving state flips.
  const bool has = c->wares.has(RRC(story.food(), 2));
  if (has && c->is_starving) turn.add_event(new EndStarvationEvent(c));
  if (!has && !c->is_starving) turn.add_event(new NewStarvationEvent(c));
  c->is_starving = !has;
  auto& stack = c->housings_stack;
  if (!c->is_starving && !stack.empty()) {
    // The housings are charged in turn.
    Housing* charged = stack.back();
    stack.pop_back();
    stack.insert(stack.begin(), charged);
    turn.add_event(new WareChangeFromBuildingEvent(c, story.food(), -2, charged));
  }
  // Above 160 inhabitants the pace would reach 0 ticks, which would lose the eater.
  turn.act_in(this, std::max<std::int64_t>(1, 160 / p));
}

// ---------------------------------------------------------------------------------------------
// Housings and their units

Building* HousingBuildingRule::new_building(Planet* planet, Nation* nation) {
  return new Housing(this, planet, nation);
}

bool HousingUnit::tenant_is_in() const { return tenant != nullptr && tenant->inside == housing; }

bool HousingUnit::tenant_is_away() const {
  if (tenant == nullptr || tenant->transport != nullptr) return false;
  if (tenant->inside != nullptr) return tenant->inside->planet == housing->planet;
  Lot* lot = tenant->lot();
  return lot != nullptr && lot->planet == housing->planet;
}

void HousingUnit::move_in_tenant(GameTurn& turn, Human* tenant) {
  // The fields are not set here: the event's apply updates unit, link and population together.
  turn.add_event(new HousingChangeEvent(housing, this, tenant));
}

std::vector<Human*> Housing::present_occupants() const {
  std::vector<Human*> home;
  for (HousingUnit* unit : units)
    if (unit->tenant_is_in()) home.push_back(unit->tenant);
  return home;
}

bool Housing::can_grow() const {
  return static_cast<std::int64_t>(units.size()) < rule_as<HousingBuildingRule>()->max_units;
}

void Housing::install(GameTurn& turn) {
  Building::install(turn);
  // A housing placed out of every colony's reach has no stack to join and no one to feed.
  if (colony != nullptr) {
    auto& stack = colony->housings_stack;
    // Erased first so a reinstalled housing appears once; at the front, it is charged after every
    // housing already there.
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    stack.insert(stack.begin(), this);
  }
  check_for_homeless(turn);
}

void Housing::check_for_homeless(GameTurn& turn) {
  // One homeless human per call; the finished unit calls this again for the next.
  if (!can_grow()) return;
  for (BaseEntity* entity : planet->entities()) {
    auto* human = dynamic_cast<Human*>(entity);
    if (human == nullptr || human->nation != nation || human->housing_unit != nullptr) continue;
    std::int64_t t = building_rule()->time_to_build();
    action = new BuildHousingUnitAction(turn.tick, turn.tick + t, human);
    turn.act_in(this, t);
    return;
  }
}

void Housing::destroy(GameTurn& turn) {
  // The tenants at home come out first, as any building's occupants do.
  Building::destroy(turn);
  // Each occupied unit is freed, lowering the population when its event applies.
  for (HousingUnit* unit : units)
    if (unit->tenant != nullptr) turn.add_event(new HousingChangeEvent(this, unit, nullptr));
  // Out of the rotation, so the eater stops charging it.
  if (colony != nullptr) {
    auto& stack = colony->housings_stack;
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  }
}

void BuildHousingUnitAction::apply(GameTurn& turn, Building& building) {
  auto& housing = static_cast<Housing&>(building);
  auto* unit = new HousingUnit(&housing);
  if (tenant == nullptr) {
    give_birth(turn, unit, housing.nation);
  } else if (tenant->housing_unit == nullptr && tenant->alive) {
    // Housed, but not moved: it stays where it is.
    unit->move_in_tenant(turn, tenant);
  } else {
    // Housed elsewhere meanwhile, or dead: the unit is added free.
    unit->move_in_tenant(turn, nullptr);
  }
  // Checking again chains construction while homeless humans remain and there is room.
  housing.check_for_homeless(turn);
}

void HousingChangeEvent::apply(Game&) {
  if (unit->tenant != nullptr) unit->tenant->housing_unit = nullptr;
  Colony* colony = building->colony;
  if (colony != nullptr) {
    // Old tenant out −1, new one in +1: swapping tenants leaves the population unchanged.
    if (unit->tenant != nullptr) --colony->population;
    if (tenant != nullptr) ++colony->population;
  }
  if (tenant != nullptr) tenant->housing_unit = unit;
  unit->tenant = tenant;
  auto& units = unit->housing->units;
  // A newly built unit joins its housing here, on its first tenancy change, and only once.
  if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
}

// ---------------------------------------------------------------------------------------------
// Going to work and coming home

MoveToWorkAction::MoveToWorkAction(Unit* unit, AStarPath* path, Building* building)
    : MoveToNodeAction(unit, building->lots.front()->walk_nodes.back()), building(building) {
  // The target is the last walk node of the building's first lot; the path, null from the colony's
  // turn, is set after the base.
  this->path = path;
}

void MoveToWorkAction::complete_action(GameTurn& turn) {
  auto* human = cast_not_null<Human>(animal);
  // A place that filled up, or a building that fell, on the way sends the human home.
  if (building->destroyed ||
      static_cast<std::int64_t>(building->present_occupants().size()) >= building->building_rule()->occupancy) {
    abort_action(turn);
    return;
  }
  human->leave_watchers(turn);
  turn.add_event(new EnterBuildingEvent(building, {human}));
}

void MoveToWorkAction::abort_action(GameTurn& turn) {
  // A housed human walks back into its housing; an unhoused one settles instead.
  auto* human = cast_not_null<Human>(animal);
  if (human->housing_unit != nullptr)
    human->go_home(turn);
  else
    human->settle(turn);
}

void Human::go_home(GameTurn& turn) {
  if (housing_unit == nullptr) return;
  turn.add_event(new ActionChangeEvent(this, new EnterBuildingAction(this, housing_unit->housing)));
  turn.act_next(this);
}

void Human::die(GameTurn& turn) {
  // A second death does nothing; the unit is freed after the base death.
  if (!alive) return;
  Unit::die(turn);
  if (housing_unit != nullptr) turn.add_event(new HousingChangeEvent(housing_unit->housing, housing_unit, nullptr));
}
