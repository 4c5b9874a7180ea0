// Units with their carried items and markers, passengers over their vehicles, other entities,
// and projectiles in flight.
#include <cmath>

#include "client/assets/drawing.h"
#include "client/assets/lpc.h"
#include "client/assets/sprites.h"
#include "client/display/display.h"
#include "client/display/drawn_box.h"
#include "client/effects/thin_additions.h"
#include "client/world/camera.h"
#include "client/world/drawn_pictures.h"
#include "client/world/unit_motion.h"
#include "client/world/world_drawer.h"
#include "game/fights.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/trading.h"
#include "game/transport.h"
#include "game/unit.h"
#include "game/weapons.h"
#include "lib/numbers.h"
#include "velmora_story/velmora_story.h"

namespace {

// Around a projectile's drawing point: its image.
constexpr double projectile_reach = 48;

// The rule's image, or its mirror image facing left (made once); rockets are never mirrored.
Opengles1Image* rule_image(EntityRule& rule, bool mirror) {
  if (!mirror || rule.rocket_behavior || rule.image == nullptr) return rule.image;
  if (rule.mirror_image == nullptr) rule.mirror_image = rule.image->mirror();
  return rule.mirror_image;
}

// The image a unit that is not drawn in layers shows, facing left when asked.
Opengles1Image* current_image(Unit& unit, DrawingImages& assets, bool mirror) {
  if (dynamic_cast<Pigeon*>(&unit) != nullptr && assets.pigeon_sprite != nullptr)
    return mirror ? assets.pigeon_sprite->walking_left(0) : assets.pigeon_sprite->walking_right(0);
  return rule_image(*unit.entity_rule(), mirror);
}

// The unit's image centred at (x, y), turned by angle: humans in their layers, animated by the
// tick; the others from their rule. Answers what shows of the figure, if anything was drawn.
std::optional<DrawnBox> blit_current_image(Unit& unit, Game& game, Display& display, DrawingImages& assets,
                                           std::int64_t tick, double x, double y, double angle) {
  if (auto* human = dynamic_cast<Human*>(&unit)) {
    blit_human(game, *human, display, assets, tick, x, y, angle);
    return drawn_box(lpc_cell, lpc_cell, lpc_frame_scale, lpc_figure, x, y, angle);
  }
  Opengles1Image* image = current_image(unit, assets, last_heading_left(unit));
  if (image == nullptr) return std::nullopt;
  display.blit_rotated(image, x, y, angle);
  return drawn_box(*image, x, y, angle);
}

// How far a fighting unit's item has swung at the tick: up within the first half of every two
// hit periods, down within the second; no swing for weapons striking every tick.
double swing(Unit& unit, Game& game) {
  if (dynamic_cast<FightAction*>(unit.action) == nullptr) return 0;
  WeaponRule* weapon = unit.weapon(game);
  const std::int64_t h = weapon != nullptr ? weapon->hit_period : 0;
  if (h < 2) return 0;
  const std::int64_t t = game.tick;
  double s = PI * static_cast<double>(t % (h / 2)) / 3 / static_cast<double>(h);
  if (t % (2 * h) >= h) s = PI / 3 - s;
  return s;
}

// Swords and javelins show in the character's layers rather than as a carried item.
bool drawn_in_layers(const Game& game, const ResourceRule* rule) {
  auto* story = dynamic_cast<VelmoraStory*>(game.story);
  return story != nullptr && (rule == story->sword() || rule == story->javelin());
}

}  // namespace

void WorldDrawer::draw_carried(Unit& unit, double ox, double oy, double a, bool truncate) {
  RRC* carried = unit.resources[game->story->slot_carry];
  if (carried == nullptr || carried->rule->item_image == nullptr) return;
  const bool right = last_heading_right(unit);
  const double b = right ? a - 0.5 : a + 0.5;
  double dx = 12 * std::cos(b), dy = 12 * std::sin(b);
  if (truncate) dx = std::trunc(dx), dy = std::trunc(dy);
  const double turn = (a - PI / 2) + swing(unit, *game) + (right ? PI : 0);
  display->blit_rotated(carried->rule->item_image, ox + dx, oy + dy, turn);
}

void WorldDrawer::draw_unit(Unit& unit) {
  if (unit.walk_node == nullptr || !game->local_nation->sees_unit(&unit, *game)) return;
  const std::int64_t tick = shown_tick();
  const std::optional<PositionF> p = visible_position(unit, tick, *camera);
  const std::optional<double> angle = visible_angle(unit, tick, *camera);
  if (!p || !angle) return;
  double a = *angle;
  MoveNode* node = unit.walk_node;
  Planet& planet = *node->gravity_center;
  EntityRule& rule = *unit.entity_rule();
  bool hidden = false;
  std::optional<UnitStep> step = current_step(unit, tick);
  if (step && step->link != nullptr) {
    const LinkKind kind = step->link->kind;
    if (kind == LinkKind::gate) return;
    hidden = (kind == LinkKind::fallable || kind == LinkKind::risable) && !rule.flies();
    if (rule.rocket_behavior) {
      if (kind == LinkKind::launch || kind == LinkKind::fallable)
        a = node->angle_with_gravity_center + PI / 2;
      else if (last_heading_left(unit))
        a += PI;
    }
  } else if (rule.rocket_behavior && dynamic_cast<WalkableNode*>(node) != nullptr) {
    a = node->angle_with_gravity_center + PI / 2;
  }
  const bool marker_hidden = hidden || rule.rocket_behavior;

  if (std::optional<DrawnBox> figure =
          blit_current_image(unit, *game, *display, *assets, game->tick, p->x, p->y, a - PI / 2))
    record_picture(unit, *figure, *camera);
  RRC* carried = unit.resources[game->story->slot_carry];
  if (!hidden && carried != nullptr && !drawn_in_layers(*game, carried->rule)) draw_carried(unit, p->x, p->y, a, false);
  display->reset_color();

  if (marker_hidden) return;
  bool selected = false;
  for (Unit* each : camera->selected) selected = selected || each == &unit;
  const std::int64_t max_health = rule.max_health();
  draw_indicator(planet, a, unit.nation, selected, max_health > 0 ? unit.health() * 100 / max_health : 100);
}

void WorldDrawer::visit(Unit& unit) { draw_unit(unit); }

void WorldDrawer::visit(TransportUnit& transport) {
  if (transport.occupants.empty()) {
    draw_unit(transport);
    return;
  }
  MoveNode* node = transport.walk_node;
  if (node == nullptr || !game->local_nation->sees(node->lot, node->height())) return;
  Human& passenger = *transport.occupants.front();
  EntityRule& rule = *transport.entity_rule();
  const Position& centre = node->gravity_center->position;
  const std::int64_t tick = shown_tick();
  Position q = node->position;
  double angle = q.angle_with(centre);
  bool item_hidden = false;
  bool moving = false;
  std::optional<UnitStep> step = current_step(transport, tick);
  if (step && step->link != nullptr) {
    const LinkKind kind = step->link->kind;
    moving = true;
    if (kind != LinkKind::gate) {
      // The vehicle's speed stands for the step's length; the passenger stops at the step's end.
      const std::int64_t percent = rule.speed > 0 ? std::min<std::int64_t>(100 * step->since / rule.speed, 100) : 100;
      q = node->position.partial_way_to(step->next->position, std::max<std::int64_t>(percent, 0));
      if ((kind == LinkKind::fallable || kind == LinkKind::risable) && !rule.flies()) {
        angle = normalize_angle(0.7 * static_cast<double>(step->since));
        item_hidden = true;
      } else {
        angle = q.angle_with(centre);
      }
      if (rule.rocket_behavior && (kind == LinkKind::landing || kind == LinkKind::fallable))
        angle = node->angle_with_gravity_center - PI / 2;
    }
    if (kind == LinkKind::gate) {
      draw_unit(transport);
      return;
    }
  }
  if (!moving && rule.rocket_behavior) angle = node->angle_with_gravity_center + PI / 2;

  const Position s = camera->logic_to_screen(q);
  const double ox = static_cast<double>(s.x + static_cast<std::int64_t>(24 * std::cos(angle + PI)));
  const double oy = static_cast<double>(s.y + static_cast<std::int64_t>(24 * std::sin(angle + PI)));
  // A human passenger is drawn in its layers, as every human; the vehicle's tint then applies
  // to what the vehicle holds.
  display->color(225.0 / 255, 184.0 / 255, 0.6, 1);
  blit_human(*game, passenger, *display, *assets, 0, ox, oy, angle - PI / 2);
  display->color(225.0 / 255, 184.0 / 255, 0.6, 1);
  if (RRC* worn = transport.resources[game->story->slot_wear]; worn != nullptr && worn->rule->item_image != nullptr)
    display->blit_rotated(worn->rule->item_image, ox, oy, angle - PI / 2);
  if (!item_hidden) draw_carried(transport, ox, oy, angle, true);
  display->reset_color();
  draw_unit(transport);
}

void WorldDrawer::visit(Entity& entity) {
  MoveNode* node = entity.walk_node;
  if (node == nullptr || entity.entity_rule()->image == nullptr) return;
  const double angle = node->position.angle_with(node->gravity_center->position);
  const Position at = camera->logic_to_screen(node->position);
  display->blit_rotated(entity.entity_rule()->image, static_cast<double>(at.x), static_cast<double>(at.y),
                        angle - PI / 2);
  draw_indicator(*node->gravity_center, angle, nullptr, false, std::nullopt);
}

void WorldDrawer::visit(Projectile& projectile) {
  do_thin_turn(projectile);
  auto* rule = dynamic_cast<ProjectileWeaponRule*>(projectile.weapon_rule);
  if (rule == nullptr || rule->projectile_image == nullptr || !projectile.position) return;
  const Position at = camera->logic_to_screen(*projectile.position);
  const PositionF view = at.to_f();
  if (!in_view(view, projectile_reach)) return;
  display->blit_rotated(rule->projectile_image, view.x, view.y,
                        projectile.angle_on_circle - (PI / 2) * projectile.orientation);
}
