// Trading: trade buildings that want or offer resources, and the merchants that carry a colony's
// offered wares, a bounded load at a time, to trade buildings on other planets that want them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/building.h"
#include "game/building_orders.h"
#include "game/event.h"
#include "game/move_action.h"
#include "game/unit.h"
#include "game/visible.h"

class AStarPath;
class MerchantEntityRule;
class MoveContext;
class MoveNode;
class ResourceRule;
class Trade;
class TradeManager;

class TradeBuildingRule : public BuildingRule {
 public:
  TradeBuildingRule(std::string name, std::int64_t width, std::vector<BuildingRule*> upgradable_to,
                    std::int64_t occupancy, std::vector<ProcessRule*> processes, Height* height,
                    std::vector<RRC*> costs, std::int64_t items_per_transfert, MerchantEntityRule* merchant_rule);
  Building* new_building(Planet* planet, Nation* nation) override;
  // Where the trips are searched: flying merchants fly, every other kind (gliders too) walks.
  MoveContext* move_context(Game& game) const;

  std::int64_t items_per_transfert;  // the most units of a resource one trade carries
  MerchantEntityRule* merchant_rule;
};

class TradeBuilding : public Building {
  VELMORA_VISIBLE(TradeBuilding)

 public:
  using Building::Building;
  TradeBuildingRule* trade_rule() const { return rule_as<TradeBuildingRule>(); }

  void install(GameTurn& turn) override;
  void do_turn(GameTurn& turn) override;
  // Finds, starts and answers one new trade, or none.
  Trade* next_trade(GameTurn& turn);
  // Starts trades up to the limit; short of it, tries again in 50 ticks.
  void activate_next_trades(GameTurn& turn);

  std::vector<Trade*> current_trades;  // started and not yet completed
  static constexpr std::size_t maximum_concurrent_trades = 1;

 private:
  // A fallen building, or one whose colony fell, trades no more.
  bool can_trade() const;
};

// One delivery of a load from an offering building to a wanting one.
class Trade {
 public:
  Trade(TradeBuilding* destination, TradeBuilding* source, ResourceRule* resource)
      : destination(destination), source(source), resource(resource) {}

  void spawn_merchant(GameTurn& turn, AStarPath* path);
  void begin_trade(GameTurn& turn);
  // The merchant reached its target node.
  void complete_trade(GameTurn& turn);
  // The merchant can no longer reach the destination: the trade ends undelivered, the merchant
  // leaves its load where it stands, and the source may trade again.
  void abandon_trade(GameTurn& turn);
  // The node every merchant of this trade heads for.
  MoveNode* target_node() const;

  TradeBuilding* destination;
  TradeBuilding* source;
  ResourceRule* resource;
  std::int64_t count = 0;  // set when the trade begins
  Unit* unit = nullptr;    // the merchant
};

// ---------------------------------------------------------------------------------------------
// Merchants

class MerchantEntityRule : public EntityRule {
 public:
  using EntityRule::EntityRule;
  // A merchant of this kind standing on node (not yet walked on), of the nation.
  virtual Unit* new_merchant(GameTurn& turn, MoveNode* node, Nation* nation);
};

class PigeonMerchantRule : public MerchantEntityRule {
 public:
  using MerchantEntityRule::MerchantEntityRule;
  Unit* new_merchant(GameTurn& turn, MoveNode* node, Nation* nation) override;
};

class RocketMerchantRule : public MerchantEntityRule {
 public:
  using MerchantEntityRule::MerchantEntityRule;
  Unit* new_merchant(GameTurn& turn, MoveNode* node, Nation* nation) override;
};

// What every merchant shares: whenever it settles, it sets off for its destination again.
class Merchant {
 public:
  virtual ~Merchant() = default;

 protected:
  static void restart_trip(GameTurn& turn, Unit* merchant);
};

class HumanMerchant : public Human, public Merchant {
  VELMORA_VISIBLE(HumanMerchant)

 public:
  void settle(GameTurn& turn) override { restart_trip(turn, this); }
};

class Pigeon : public Unit, public Merchant {
  VELMORA_VISIBLE(Pigeon)

 public:
  void settle(GameTurn& turn) override { restart_trip(turn, this); }
};

class DeliveryRocket : public Unit, public Merchant {
  VELMORA_VISIBLE(DeliveryRocket)

 public:
  void settle(GameTurn& turn) override { restart_trip(turn, this); }
};

// A merchant's trip to its destination; with no path given, it searches one when it first runs.
class MoveToTradeAction : public MoveToNodeAction {
 public:
  MoveToTradeAction(Unit* merchant, AStarPath* path, MoveNode* target_node);
  void complete_action(GameTurn& turn) override;
  void abort_action(GameTurn& turn) override;

  Unit* merchant;
};

// ---------------------------------------------------------------------------------------------
// Events: markers only; the stock changes go through their own ware change events.

class TradeEvent : public GameEvent {
  VELMORA_EVENT(TradeEvent)
 public:
  void apply(Game&) override {}
  Trade* trade;

 protected:
  explicit TradeEvent(Trade* trade) : trade(trade) {}
};

// The wares leave the source.
class BeginTradeEvent : public TradeEvent {
  VELMORA_EVENT(BeginTradeEvent)
 public:
  explicit BeginTradeEvent(Trade* trade) : TradeEvent(trade) {}
};

// The wares reach the destination.
class CompleteTradeEvent : public TradeEvent {
  VELMORA_EVENT(CompleteTradeEvent)
 public:
  explicit CompleteTradeEvent(Trade* trade) : TradeEvent(trade) {}
};

// ---------------------------------------------------------------------------------------------
// Orders: they act at once, with no action.

class TradeOrder : public BuildingOrder {
 public:
  void apply(GameTurn& turn) override;

  ResourceRule* resource;
  bool activate;  // true starts, false stops

 protected:
  TradeOrder(Nation* nation, TradeBuilding* building, ResourceRule* resource, bool activate)
      : BuildingOrder(nation, building), resource(resource), activate(activate) {}
  TradeBuilding* trade_building() const { return static_cast<TradeBuilding*>(building); }
  // Registers or unregisters the building for the resource.
  void update_registry(GameTurn& turn);
  // The manager's registry and the colony's set of this order's kind.
  virtual OrderedMap<ResourceRule*, std::vector<TradeBuilding*>>& registry(TradeManager& manager) const = 0;
  virtual OrderedSet<ResourceRule*>& colony_set() const = 0;
};

// The building wants the resource.
class TradeInOrder : public TradeOrder {
 public:
  TradeInOrder(Nation* nation, TradeBuilding* building, ResourceRule* resource, bool activate)
      : TradeOrder(nation, building, resource, activate) {}
  void apply(GameTurn& turn) override;

 protected:
  OrderedMap<ResourceRule*, std::vector<TradeBuilding*>>& registry(TradeManager& manager) const override;
  OrderedSet<ResourceRule*>& colony_set() const override;
};

// The building offers the resource.
class TradeAwayOrder : public TradeOrder {
 public:
  TradeAwayOrder(Nation* nation, TradeBuilding* building, ResourceRule* resource, bool activate)
      : TradeOrder(nation, building, resource, activate) {}
  void apply(GameTurn& turn) override;

 protected:
  OrderedMap<ResourceRule*, std::vector<TradeBuilding*>>& registry(TradeManager& manager) const override;
  OrderedSet<ResourceRule*>& colony_set() const override;
};
