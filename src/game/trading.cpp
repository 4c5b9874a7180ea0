/*
 * Trade buildings send their colony's offered wares to wanting trade buildings on other planets,
 * one merchant per trade. A building takes resources from its colony's rotating priority list and
 * looks up wanting buildings in the game's trade manager. It finds a path in the fly or walk
 * context, then spawns and loads a merchant. The trip ends in complete_trade, which credits the
 * destination colony, or in abandon_trade, which drops the load; both free the source's slot and
 * ask it for the next trade. Orders keep the manager's lists and the colony's sets in step.
 */
#include "game/trading.h"

#include <algorithm>
#include <cstdio>

#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/trade_manager.h"

namespace {

// Cost bound passed to every trade path search; a candidate with no path within it is skipped.
constexpr std::int64_t trip_cost_limit = 1000000;
// Ticks a building short of its trade limit waits before trying again.
constexpr std::int64_t retry_delay = 50;

// Trips run between the last walk nodes of the buildings' first lots.
MoveNode* trade_node(Building* building) { return building->lots.front()->walk_nodes.back(); }

// Only the first match goes, so a building registered twice keeps one entry; no match leaves the
// list as it was.
template <class T>
void erase_first(std::vector<T>& list, const T& value) {
  auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) list.erase(found);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Trade buildings

TradeBuildingRule::TradeBuildingRule(std::string name, std::int64_t width, std::vector<BuildingRule*> upgradable_to,
                                     std::int64_t occupancy, std::vector<ProcessRule*> processes, Height* height,
                                     std::vector<RRC*> costs, std::int64_t items_per_transfert,
                                     MerchantEntityRule* merchant_rule)
    : BuildingRule(std::move(name)), items_per_transfert(items_per_transfert), merchant_rule(merchant_rule) {
  this->width = width;
  this->upgradable_to = std::move(upgradable_to);
  this->occupancy = occupancy;
  this->processes = std::move(processes);
  this->height = height;
  this->costs = std::move(costs);
}

Building* TradeBuildingRule::new_building(Planet* planet, Nation* nation) {
  return new TradeBuilding(this, planet, nation);
}

MoveContext* TradeBuildingRule::move_context(Game& game) const {
  if (merchant_rule->flies()) return game.fly_context;
  return game.walk_context;
}

// Trades are tried right after the base install, so a finished building of a living colony starts
// trading at once.
void TradeBuilding::install(GameTurn& turn) {
  Building::install(turn);
  activate_next_trades(turn);
}

// A destroyed building neither runs its base turn nor trades; every other turn, the retries
// included, refills the trade slots.
void TradeBuilding::do_turn(GameTurn& turn) {
  if (destroyed) return;
  Building::do_turn(turn);
  activate_next_trades(turn);
}

bool TradeBuilding::can_trade() const {
  if (destroyed) return false;
  // Still under scaffolding: it starts trading once installed.
  if (dynamic_cast<InitialBuildAction*>(action) != nullptr) return false;
  // Past the two early checks a colony is required; once it falls the building stops trading.
  VASSERT(colony != nullptr);
  return colony->is_alive;
}

// Resources are tried from the back of the list: with priorities [A, B, C], the tries see C, then
// B, then A. A trade in C stops with [C, A, B], so the next call starts with B and C waits
// longest.
Trade* TradeBuilding::next_trade(GameTurn& turn) {
  VASSERT(colony != nullptr);
  auto& priorities = colony->trade_away_priorities;
  TradeManager& manager = *turn.game->trade_manager;
  for (std::size_t n = priorities.size(), tries = 0; tries < n; ++tries) {
    // Each try rotates the list by one: the resource tried is the one that was last.
    std::rotate(priorities.begin(), priorities.end() - 1, priorities.end());
    ResourceRule* resource = priorities.front();
    if (colony->wares[resource] <= 0) continue;
    // No list exists until some order has named the resource.
    std::vector<TradeBuilding*>* wanting = manager.trading_in.find(resource);
    if (wanting == nullptr) continue;
    for (std::size_t i = 0; i < wanting->size(); ++i) {
      TradeBuilding* candidate = (*wanting)[i];
      if (candidate->planet == planet) continue;
      // A colony that fell can take nothing in; a fallen building of a living colony still can.
      if (candidate->colony == nullptr || !candidate->colony->is_alive) continue;
      AStarPath* path =
          trade_node(this)->path_to(trade_node(candidate), trip_cost_limit, trade_rule()->move_context(*turn.game));
      if (path == nullptr) {
        std::puts("trade: no path");
        continue;
      }
      // The merchant is spawned before begin_trade, which loads that merchant's carry slot.
      auto* trade = new Trade(candidate, this, resource);
      trade->spawn_merchant(turn, path);
      trade->begin_trade(turn);
      // The next trade of this resource tries the other destinations first.
      wanting->erase(wanting->begin() + static_cast<std::ptrdiff_t>(i));
      wanting->push_back(candidate);
      return trade;
    }
  }
  return nullptr;
}

void TradeBuilding::activate_next_trades(GameTurn& turn) {
  if (!can_trade()) return;
  while (current_trades.size() < maximum_concurrent_trades) {
    Trade* trade = next_trade(turn);
    if (trade == nullptr) break;
    current_trades.push_back(trade);
  }
  if (current_trades.size() < maximum_concurrent_trades) {
    // Tried again 50 ticks after each failed try, unless the building's own step comes sooner
    // (the completion of its action, or the step of its running processes): that step is kept,
    // and its turn retries the trades too.
    std::int64_t next = turn.tick + retry_delay;
    // Example: at tick 100 with an action completing at 130, next is min(150, 130) = 130, so the
    // delay is 30.
    if (action != nullptr && action->complete_at > turn.tick)
      next = std::min(next, action->complete_at);
    else if (action == nullptr && !active_processes.empty() && is_scheduled() && act_at > turn.tick)
      next = std::min(next, act_at);
    turn.act_in(this, next - turn.tick);
  }
}

// ---------------------------------------------------------------------------------------------
// Trades

MoveNode* Trade::target_node() const { return trade_node(destination); }

// The merchant appears on the source's trade node with the searched path toward the destination's
// node, then acts on the next step.
void Trade::spawn_merchant(GameTurn& turn, AStarPath* path) {
  MerchantEntityRule* kind = source->trade_rule()->merchant_rule;
  VASSERT(source->nation != nullptr);
  unit = kind->new_merchant(turn, trade_node(source), source->nation);
  unit->trade = this;
  turn.add_event(new NewUnitEvent(unit));
  turn.add_event(new ActionChangeEvent(unit, new MoveToTradeAction(unit, path, target_node())));
  turn.act_next(unit);
}

// With 10 items per transfer and a stock of 4, the merchant takes 4; an empty stock leaves count
// at 0 and nothing loaded.
void Trade::begin_trade(GameTurn& turn) {
  Colony* from = source->colony;
  std::int64_t stock = from->wares[resource];
  if (stock == 0) return;
  turn.add_event(new BeginTradeEvent(this));
  count = std::min(source->trade_rule()->items_per_transfert, stock);
  turn.add_event(new WareChangeFromBuildingEvent(from, resource, -count, source));
  unit->resources.set(turn.game->story->slot_carry, new RRC(resource, count));
}

void Trade::complete_trade(GameTurn& turn) {
  // The trade leaves the source's list first, so the activation at the end sees a free slot.
  erase_first(source->current_trades, this);
  turn.add_event(new CompleteTradeEvent(this));
  Colony* to = destination->colony;
  // A fallen destination colony with a zero count gets neither wares nor a drop.
  if (to->is_alive) {
    turn.add_event(new WareChangeFromBuildingEvent(to, resource, count, destination));
  } else if (count > 0) {
    // Nobody is left to take the wares in: they stay where the merchant stopped.
    turn.drop(destination->lots.front(), new RRC(resource, count));
  }
  unit->resources.set(turn.game->story->slot_carry, nullptr);
  source->activate_next_trades(turn);
}

// A merchant standing on no lot drops nothing, yet its carry slot is still emptied.
void Trade::abandon_trade(GameTurn& turn) {
  erase_first(source->current_trades, this);
  ItemSlot* carry = turn.game->story->slot_carry;
  if (RRC* load = unit->resources[carry]) {
    if (Lot* here = unit->lot()) turn.drop(here, load);
    unit->resources.set(carry, nullptr);
  }
  source->activate_next_trades(turn);
}

// ---------------------------------------------------------------------------------------------
// Merchants

Unit* MerchantEntityRule::new_merchant(GameTurn&, MoveNode* node, Nation* nation) {
  // The base kind yields a HumanMerchant; the pigeon and rocket kinds differ only in the unit
  // class they make.
  auto* merchant = new HumanMerchant();
  merchant->rule = this;
  merchant->nation = nation;
  merchant->walk_node = node;
  return merchant;
}

Unit* PigeonMerchantRule::new_merchant(GameTurn&, MoveNode* node, Nation* nation) {
  auto* merchant = new Pigeon();
  merchant->rule = this;
  merchant->nation = nation;
  merchant->walk_node = node;
  return merchant;
}

Unit* RocketMerchantRule::new_merchant(GameTurn&, MoveNode* node, Nation* nation) {
  auto* merchant = new DeliveryRocket();
  merchant->rule = this;
  merchant->nation = nation;
  merchant->walk_node = node;
  return merchant;
}

// A dead merchant is left alone; otherwise it gets a fresh trip with no path, searched when the
// action first runs.
void Merchant::restart_trip(GameTurn& turn, Unit* merchant) {
  if (!merchant->alive) return;
  VASSERT(merchant->trade != nullptr);
  turn.add_event(
      new ActionChangeEvent(merchant, new MoveToTradeAction(merchant, nullptr, merchant->trade->target_node())));
  turn.act_next(merchant);
}

MoveToTradeAction::MoveToTradeAction(Unit* merchant, AStarPath* path, MoveNode* target_node)
    : MoveToNodeAction(merchant, target_node), merchant(merchant) {
  this->path = path;
}

// The trade completes while the merchant lives, since complete_trade still empties that unit's
// carry slot.
void MoveToTradeAction::complete_action(GameTurn& turn) {
  merchant->trade->complete_trade(turn);
  merchant->die(turn);
}

void MoveToTradeAction::abort_action(GameTurn& turn) {
  // An abort with a path in hand settles the merchant, whose restart carries no path; a later
  // abort without one ends the trade.
  if (path == nullptr) {
    // The destination can no longer be reached: searching again every tick would never end.
    std::puts("trade: no path");
    Trade* trade = merchant->trade;
    trade->abandon_trade(turn);
    merchant->die(turn);
    return;
  }
  merchant->settle(turn);
}

// ---------------------------------------------------------------------------------------------
// Orders

namespace {

// A trade order names a resource, about a trade building of a colony.
bool can_order_trade(Nation* nation, Building* building, ResourceRule* resource) {
  if (!can_order_building(nation, building)) return false;
  if (resource == nullptr || building->colony == nullptr) {
    std::puts("trade order invalid");
    return false;
  }
  return true;
}

}  // namespace

void TradeOrder::apply(GameTurn& turn) {
  if (!can_order_trade(nation, building, resource)) return;
  update_registry(turn);
}

void TradeOrder::update_registry(GameTurn& turn) {
  VASSERT(building->colony != nullptr);
  std::vector<TradeBuilding*>& list = registry(*turn.game->trade_manager)[resource];
  OrderedSet<ResourceRule*>& kind = colony_set();
  // Starting always appends, so repeated orders list the building again; stopping acts only when
  // the colony's set holds the resource and removes one entry.
  if (activate) {
    kind.add(resource);
    list.push_back(trade_building());
  } else if (kind.contains(resource)) {
    kind.erase(resource);
    erase_first(list, trade_building());
  }
}

void TradeInOrder::apply(GameTurn& turn) {
  if (!can_order_trade(nation, building, resource)) return;
  update_registry(turn);
  if (!activate) return;
  // Every building already offering the resource tries at once, so a new want is served without
  // waiting for a retry.
  if (auto* offering = turn.game->trade_manager->trading_away.find(resource))
    for (TradeBuilding* offer : *offering) offer->activate_next_trades(turn);
}

OrderedMap<ResourceRule*, std::vector<TradeBuilding*>>& TradeInOrder::registry(TradeManager& manager) const {
  return manager.trading_in;
}

OrderedSet<ResourceRule*>& TradeInOrder::colony_set() const { return building->colony->trading_in; }

void TradeAwayOrder::apply(GameTurn& turn) {
  if (!can_order_trade(nation, building, resource)) return;
  Colony* colony = building->colony;
  VASSERT(colony != nullptr);
  if (activate) {
    // Appended last, so next_trade tries the new resource first.
    colony->trade_away_priorities.push_back(resource);
    // Every trade building of the colony trades from its one list of priorities.
    std::vector<Building*> joined = colony->buildings;
    for (Building* each : joined)
      if (auto* trader = dynamic_cast<TradeBuilding*>(each)) trader->activate_next_trades(turn);
  } else {
    erase_first(colony->trade_away_priorities, resource);
  }
  update_registry(turn);
}

OrderedMap<ResourceRule*, std::vector<TradeBuilding*>>& TradeAwayOrder::registry(TradeManager& manager) const {
  return manager.trading_away;
}

OrderedSet<ResourceRule*>& TradeAwayOrder::colony_set() const { return building->colony->trading_away; }
