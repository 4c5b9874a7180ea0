// Vehicles that humans board, and that let their passengers out one at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "game/entity.h"
#include "game/unit.h"
#include "game/unit_orders.h"
#include "game/visible.h"

class TransportUnitRule : public EntityRule {
 public:
  using EntityRule::EntityRule;
  std::string to_s() const { return name; }
  std::int64_t slots = 0;  // passengers it is meant for; any number can board
};

class TransportUnit : public Unit {
  VELMORA_VISIBLE(TransportUnit)

 public:
  // The passengers of a transport that dies get out where it stood.
  void die(GameTurn& turn) override;
  // Lets the last passenger to board out where the transport stands.
  void let_out(GameTurn& turn, Human* passenger);

  std::vector<Human*> occupants;  // in boarding order
};

class BoardTransportOrder : public UnitOrder {
 public:
  BoardTransportOrder(Nation* nation, Human* unit, TransportUnit* transport)
      : UnitOrder(nation, unit), transport(transport) {}
  void apply(GameTurn& turn) override;
  TransportUnit* transport;
};

// Follows the transport and boards it.
class BoardAction : public MoveToEntityAction {
 public:
  BoardAction(Human* unit, TransportUnit* transport) : MoveToEntityAction(unit, transport), transport(transport) {}
  // None once the transport is dead: it keeps its node, but nobody boards a wreck.
  MoveNode* target() override;
  void complete_action(GameTurn& turn) override;
  TransportUnit* transport;
};

// Given to a transport: go to the node and let one passenger out there.
class UnboardTransportOrder : public UnitOrder {
 public:
  UnboardTransportOrder(Nation* nation, TransportUnit* transport, MoveNode* node)
      : UnitOrder(nation, transport), node(node) {}
  void apply(GameTurn& turn) override;
  MoveNode* node;
};

class UnboardAction : public MoveToNodeAction {
 public:
  UnboardAction(TransportUnit* transport, MoveNode* node) : MoveToNodeAction(transport, node) {}
  void complete_action(GameTurn& turn) override;
};

// The human leaves the map and goes aboard.
class BoardEvent : public UnitEvent {
  VELMORA_EVENT(BoardEvent)
 public:
  BoardEvent(Human* unit, TransportUnit* transport) : UnitEvent(unit), transport(transport) {}
  void apply(Game& game) override;
  TransportUnit* transport;
};

// The human gets out onto the transport's node.
class UnboardEvent : public UnitEvent {
  VELMORA_EVENT(UnboardEvent)
 public:
  UnboardEvent(Human* unit, TransportUnit* transport) : UnitEvent(unit), transport(transport) {}
  void apply(Game& game) override;
  TransportUnit* transport;
};
