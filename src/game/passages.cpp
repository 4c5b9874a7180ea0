/*
 * Decides which planet a lot faces and whether a passage or a bridge may stand there. Once a
 * passage is installed, it gets a one-way falling link to that planet. A bridge is built as two
 * ends that point at each other. The build and destroy events keep every gate linked both ways to
 * every other gate. Gate and passage items hand both the placement test and the building to their
 * building rule.
 */
#include "game/passages.h"

#include <algorithm>
#include <cstdio>

#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/unit.h"
#include "lib/numbers.h"

// ---------------------------------------------------------------------------------------------
// Which planet a lot faces

PassageBuildingRule::PassageBuildingRule(std::string name, std::int64_t width, std::vector<BuildingRule*> upgradable_to,
                                         std::int64_t max_passage_length, std::vector<RRC*> costs)
    : BuildingRule(std::move(name)), max_passage_length(max_passage_length) {
  // These base members are set in the body because the base constructor takes only the name.
  this->width = width;
  this->upgradable_to = std::move(upgradable_to);
  this->costs = std::move(costs);
}

bool PassageBuildingRule::reaches(Lot* lot, Planet* other) const {
  // The squared distance has the plain radius taken off. For a lot 100 units from the centre of a
  // planet of radius 30, 10000 − 30 = 9970, so it is in reach only when max_passage_length is
  // above 9970.
  return lot->position().squared_dist_with(other->position) - other->radius < max_passage_length;
}

Planet* PassageBuildingRule::can_link_to(Game& game, Planet* planet, Lot* lot) const {
  Planet* best = nullptr;
  // Starting at TWO_PI lets any planet in reach with a smaller difference win. The strict
  // comparison keeps the first of equals in the game's order.
  double best_diff = TWO_PI;
  for (Planet* other : game.planets) {
    if (other == planet) continue;
    double diff = diff_angle(planet->position.angle_with(other->position), lot->angle);
    if (diff < best_diff && reaches(lot, other)) {
      best = other;
      best_diff = diff;
    }
  }
  // The quarter-turn limit is tested only on the winner. If the best-facing planet in reach is a
  // quarter turn off or more, no planet is answered.
  return best != nullptr && best_diff < PI * 0.5 ? best : nullptr;
}

bool PassageBuildingRule::can_link_to_something(Game& game, Planet* planet, Lot* lot) const {
  return std::any_of(game.planets.begin(), game.planets.end(), [&](Planet* other) {
    // Agrees with can_link_to. If any planet passes both tests, the best-facing planet in reach is
    // also under a quarter turn.
    return other != planet && diff_angle(planet->position.angle_with(other->position), lot->angle) < PI * 0.5 &&
           reaches(lot, other);
  });
}

MoveNode* PassageBuildingRule::closest_node_on_other_planet(Lot* lot, Planet* planet) const {
  MoveNode* best = nullptr;
  // A node 10000000 units or more away is never picked. A planet with no walk nodes answers none.
  std::int64_t best_dist = 10000000;
  for (const auto& [angle, node] : planet->walk_nodes) {
    std::int64_t dist = node->position.dist_with(lot->position());
    if (dist < best_dist) {
      best = node;
      best_dist = dist;
    }
  }
  return best;
}

bool PassageBuildingRule::can_build_at_basic(Game& game, Planet* planet, Lot* lot, Nation* nation) const {
  // The base test runs first, so the planet search is skipped when the base test already fails.
  return BuildingRule::can_build_at_basic(game, planet, lot, nation) && can_link_to_something(game, planet, lot);
}

Building* PassageBuildingRule::new_building(Planet* planet, Nation* nation) {
  return new PassageBuilding(this, planet, nation);
}

// ---------------------------------------------------------------------------------------------
// Bridges

Lot* BridgeBuildingRule::closest_lot_on_other_planet(Game& game, Lot* lot) const {
  Planet* other = can_link_to(game, lot->planet, lot);
  if (other == nullptr) return nullptr;
  // The far lot is the one whose span holds the direction from the other planet's centre toward
  // this planet's centre.
  return other->lot_at_angle(other->position.angle_with(lot->planet->position));
}

bool BridgeBuildingRule::can_build_at_basic(Game& game, Planet* planet, Lot* lot, Nation* nation) const {
  if (recursive) {
    // The far end is tested as a plain passage, so the test does not bounce back from there.
    Lot* far = closest_lot_on_other_planet(game, lot);
    if (far == nullptr) return false;
    // The far end is checked with the plain passage test, not this override, so the check does not
    // recurse.
    if (!PassageBuildingRule::can_build_at_basic(game, far->planet, far, nation)) return false;
  }
  return PassageBuildingRule::can_build_at_basic(game, planet, lot, nation);
}

Building* BridgeBuildingRule::build(GameTurn& turn, Lot* lot, Nation* nation) {
  auto* base = cast_not_null<BridgeBuilding>(BuildingRule::build(turn, lot, nation));
  // Without recursion, a bridge is a single end with no partner and is not marked as the base.
  if (!recursive) return base;
  // Placement has tested the far lot.
  Lot* far = closest_lot_on_other_planet(*turn.game, lot);
  VASSERT(far != nullptr);
  // The far end goes to the same nation. Only the requested end gets is_base, so the far end's
  // stays false.
  auto* far_end = cast_not_null<BridgeBuilding>(BuildingRule::build(turn, far, nation));
  base->other_end = far_end;
  far_end->other_end = base;
  base->is_base = true;
  return base;
}

Building* BridgeBuildingRule::new_building(Planet* planet, Nation* nation) {
  return new BridgeBuilding(this, planet, nation);
}

// ---------------------------------------------------------------------------------------------
// The link of a passage

void PassageBuilding::install(GameTurn& turn) {
  Building::install(turn);
  // Installed again after an upgrade, it keeps the link it has rather than adding a second.
  if (link != nullptr) return;
  PassageBuildingRule* passage = passage_rule();
  Lot* first = lots.front();
  Planet* other = passage->can_link_to(*turn.game, planet, first);
  if (other == nullptr) {
    // Placement tested it.
    std::puts("Illegal position");
    std::fflush(stdout);
    VASSERT(other != nullptr);
  }
  // The link starts at the middle walk node: index 2 of four nodes, index 1 of three.
  MoveNode* from = first->walk_nodes[first->walk_nodes.size() / 2];
  MoveNode* to = passage->closest_node_on_other_planet(first, other);
  VASSERT(to != nullptr);
  link = new FallableLink(turn.game->walkable, from, to);
  // unlink_passage takes this count back down, using the planet the link lands on.
  planet->accessible_neighbors.incr(other);
}

void DestroyBuildingEvent::unlink_passage(Game&) {
  auto* passage = dynamic_cast<PassageBuilding*>(building);
  // A passage destroyed before it stood has no link.
  if (passage == nullptr || passage->link == nullptr) return;
  passage->link->remove();
  passage->planet->accessible_neighbors.decr(passage->link->to_node()->gravity_center);
}

// ---------------------------------------------------------------------------------------------
// Gates

Building* GateRule::new_building(Planet* planet, Nation* nation) { return new GateBuilding(this, planet, nation); }

namespace {

// Where gate links start and end: the last walk node of the gate's first lot.
MoveNode* gate_node(const Building* gate) { return gate->lots.front()->walk_nodes.back(); }

// Stops at the first match, so each call undoes exactly one of the links that join_gates laid for
// that pair of nodes.
void remove_first_gate_link(MoveNode* from, MoveNode* to) {
  for (Link* link : from->links) {
    if (link->to == to && static_cast<MoveLink*>(link)->kind == LinkKind::gate) {
      link->remove();
      return;
    }
  }
}

}  // namespace

void BuildEvent::join_gates(Game& game) {
  auto* gate = dynamic_cast<GateBuilding*>(building);
  if (gate == nullptr) return;
  MoveNode* a = gate_node(gate);
  for (GateBuilding* other : game.gates) {
    MoveNode* c = gate_node(other);
    // The new gate is linked both ways to each gate already in the list. A third gate adds four
    // links.
    new GateLink(game.walkable, a, c);
    new GateLink(game.walkable, c, a);
  }
  // The new gate joins the list only after the loop, so it is never linked to itself.
  game.gates.push_back(gate);
}

void DestroyBuildingEvent::unlink_gate(Game& game) {
  auto* gate = dynamic_cast<GateBuilding*>(building);
  if (gate == nullptr) return;
  auto place = std::find(game.gates.begin(), game.gates.end(), gate);
  // A gate that was never joined has no links to take away.
  if (place == game.gates.end()) return;
  // Erased before the loop, so the gate is not paired with itself.
  game.gates.erase(place);
  MoveNode* a = gate_node(gate);
  for (GateBuilding* other : game.gates) {
    MoveNode* c = gate_node(other);
    remove_first_gate_link(a, c);
    remove_first_gate_link(c, a);
  }
}

void GateBuilding::destroy(GameTurn& turn) {
  // One gate item lands on the first lot before the base class destroys the building.
  turn.drop(lots.front(), new RRC(turn.game->story->gate_item(), 1));
  Building::destroy(turn);
}

// ---------------------------------------------------------------------------------------------
// Items that build

bool GateItemRule::applicable_at(Game& game, Unit* unit, Lot* lot) {
  // The placement test runs on the lot's own planet and for the unit's nation.
  return building_rule->can_build_at_basic(game, lot->planet, lot, unit->nation);
}

void GateItemRule::apply(GameTurn& turn, Unit* unit, Lot* lot) { building_rule->build(turn, lot, unit->nation); }

bool PassageItemRule::applicable_at(Game& game, Unit* unit, Lot* lot) {
  return building_rule->can_build_at_basic(game, lot->planet, lot, unit->nation);
}

// The portable passage is built for the unit's nation.
void PassageItemRule::apply(GameTurn& turn, Unit* unit, Lot* lot) { building_rule->build(turn, lot, unit->nation); }

// A new game starts with no gate.
void Game::generate_gates() { gates.clear(); }
