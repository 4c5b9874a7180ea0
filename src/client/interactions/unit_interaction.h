// The unit gesture: a press on one of the player's units selects it; its release does nothing;
// the next click gives the selected units their order: attack the unit clicked, board the
// transport clicked, select one more unit, pick up the item lying there, or, on the nearest
// movement node, move (a short click; queued with the right button) or, after a long press, use
// the carried item, unload the transport, hand in the item, enter, attack a building or gather.
#pragma once

#include <optional>

#include "client/interactions/interaction.h"

class Lot;
class MoveNode;
class Order;

// Longest press, in ticks, that is still a short click.
inline constexpr std::int64_t short_click_ticks = 12;
// Squared distances within which a lot with an item, and a movement node, are under the pointer.
inline constexpr std::int64_t pick_up_squared = 1000;
inline constexpr std::int64_t target_node_squared = 1000000;

class DefaultUnitInteraction : public Interaction {
 public:
  explicit DefaultUnitInteraction(Unit* unit) : unit(unit) {}

  bool accept_event(InputEvent* event, const Position& position, InteractionScreen& screen) override;

  // The lot with an item on the ground nearest the point, within 1000 squared units.
  static Lot* lot_to_pick_up(Game& game, const Position& position);
  // The node nearest the point among those the unit can use, within 1000000 squared units.
  MoveNode* target_node(Game& game, const Position& position) const;
  // The order of a long press on the lot: none when nothing applies.
  Order* long_press_order(Game& game, Nation* nation, MoveNode* node) const;

  Unit* unit;
  bool first_down = true;                  // the creating press's release is yet to come
  std::optional<std::int64_t> pressed_at;  // the tick of the press being held

 private:
  // Resolves a click released at the position; false keeps the gesture (one more unit selected).
  bool resolve(const PressSpot& spot, bool secondary, InteractionScreen& screen);
  void end(InteractionScreen& screen);
};

// Adds the unit to the selection unless it is already there.
void select_unit(Camera& camera, Unit* unit);
