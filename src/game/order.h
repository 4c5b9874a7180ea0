// A nation's command, applied at the start of a turn.
#pragma once

class GameTurn;

class Order {
 public:
  virtual ~Order() = default;
  // What the nation does with an order taken from `orders`.
  virtual void manual_apply(GameTurn& turn) { apply(turn); }
  // Carries the order out; an order that can no longer be carried out drops itself.
  virtual void apply(GameTurn& turn) = 0;
  // What the nation does with an order taken from `queued_orders`: only the kinds that can be
  // queued redefine it.
  virtual void enqueue(GameTurn&) {}
};
