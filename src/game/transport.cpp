#include "game/transport.h"

#include <algorithm>
#include <cstdio>

#include "game/game.h"

void BoardTransportOrder::apply(GameTurn& turn) {
  if (!can_order(turn)) return;
  if (transport == nullptr || !transport->alive || transport->walk_node == nullptr) {
    std::puts("no transport to board");
    return;
  }
  install(turn, new BoardAction(static_cast<Human*>(unit), transport));
  std::puts("BorderTrans Order");
}

MoveNode* BoardAction::target() { return transport->alive ? MoveToEntityAction::target() : nullptr; }

void BoardAction::complete_action(GameTurn& turn) {
  if (!transport->alive) {
    // Aboard a dead vehicle the human would be lost for good.
    std::puts("no transport to board");
    end_move(turn);
    return;
  }
  std::puts("complete BoardAction");
  // The human neither settles nor takes its next order: it rides until let out.
  turn.add_event(new BoardEvent(static_cast<Human*>(animal), transport));
}

void BoardEvent::apply(Game&) {
  auto* human = static_cast<Human*>(unit);
  human->transit_to(nullptr);
  human->transport = transport;
  transport->occupants.push_back(human);
}

void UnboardTransportOrder::apply(GameTurn& turn) {
  if (!can_order(turn)) return;
  if (node == nullptr) {
    std::puts("move to no node");
    return;
  }
  install(turn, new UnboardAction(static_cast<TransportUnit*>(unit), node));
  std::puts("UnborderTrans Order");
}

void UnboardAction::complete_action(GameTurn& turn) {
  std::puts("complete UnboardAction");
  auto* transport = static_cast<TransportUnit*>(animal);
  // Unboarding orders queued for one passenger too many find the transport empty.
  Human* passenger = transport->occupants.empty() ? nullptr : transport->occupants.back();
  if (passenger != nullptr) turn.add_event(new UnboardEvent(passenger, transport));
  transport->settle(turn);
  // Settling may have sent the transport on to free nodes: that move is not to be undone.
  if (transport->action == this) turn.add_event(new ActionChangeEvent(transport, nullptr));
  if (passenger != nullptr) passenger->settle(turn);
}

void UnboardEvent::apply(Game&) {
  auto* human = static_cast<Human*>(unit);
  auto& aboard = transport->occupants;
  aboard.erase(std::remove(aboard.begin(), aboard.end(), human), aboard.end());
  human->transit_to(transport->walk_node);
  human->transport = nullptr;
  human->add_eyes();
}

void TransportUnit::die(GameTurn& turn) {
  if (!alive) return;
  Unit::die(turn);
  // The passengers would otherwise be lost aboard a dead vehicle: they get out where it stood.
  while (!occupants.empty()) {
    Human* passenger = occupants.back();
    turn.add_event(new UnboardEvent(passenger, this));
    passenger->settle(turn);
  }
}
