/*
 * Turns the events of game turns into client-only sounds, particles and a display clear. Three
 * visitor classes each walk a turn's event list in order: FrameStartSounds for the sounds and
 * nuclear flash of the game's last turn, GunShots for the streaks of that same turn, and
 * TurnParticles for the turn just run. Every particle is made through ParticleOnLine::recycled or
 * ParticleOnCircle::recycled and then added to the shared Particles store, and every sound goes
 * through TurnFeedback::play. Effects on units first ask the UnitPlacement where the unit is
 * drawn; a unit it does not place gets none.
 */
#include "client/effects/turn_feedback.h"

#include <cmath>

#include "client/assets/drawing.h"
#include "client/assets/sound.h"
#include "client/display/display.h"
#include "client/effects/building_effects.h"
#include "client/effects/particles.h"
#include "client/effects/view_mapping.h"
#include "game/all_events.h"
#include "game/colony.h"
#include "game/event_visitor.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/story.h"
#include "game/unit.h"
#include "game/weapons.h"
#include "lib/numbers.h"
#include "lib/random.h"

namespace {

// A random real below x.
double below(double x) { return random_real() * x; }
// Any rotation of an image.
double random_rotation() { return 2 * below(PI); }

// A sound drawn at random from the list, none when it is empty.
Sound* random_sound(const std::vector<Sound*>& sounds) {
  // A null answer lets callers fall back to other sounds, as the weapon strike does.
  if (sounds.empty()) return nullptr;
  return sounds[static_cast<std::size_t>(random_int(static_cast<std::int64_t>(sounds.size())))];
}

// A straight particle, live at once.
ParticleOnLine* add_line(Particles& particles, Opengles1Image* image, const PositionF& start, const ThinGameTurn& turn,
                         std::int64_t ttl, const PositionF& vector, double angle) {
  // The angle is set before the add, so the particle enters the store already rotated.
  ParticleOnLine* particle = ParticleOnLine::recycled(image, start, turn, ttl, vector, particles);
  particle->angle = angle;
  particles.add(particle);
  return particle;
}

}  // namespace

bool StandingUnitPlacement::place(Unit& unit, GameTurn&, PositionF& position, double& angle) {
  MoveNode* node = unit.walk_node;
  // A unit with no walk node is not placed, so TurnParticles skips all its effects.
  if (node == nullptr) return false;
  position = node->position.to_f();
  // The angle points from the node toward the planet's gravity centre; TurnParticles turns it by
  // PI to point outward.
  angle = position.angle_with(node->gravity_center->position);
  return true;
}

void TurnFeedback::play(Sound* sound) {
  if (sound != nullptr) sound->play();
}

// --- Frame start: the last turn's sounds, cut short by a detonation

class FrameStartSounds : public EventVisitor {
 public:
  FrameStartSounds(TurnFeedback& feedback, Display& display) : feedback(feedback), display(display) {}
  using EventVisitor::visit;

  void visit(NukeDetonation& event) override {
    feedback.nuclear_flash(display, event.lot, *feedback.game.last_turn);
    // Checked by frame_start after each event, so sounds of events after the detonation are never
    // played.
    ended = true;
  }
  // Only the local nation's own strikes are heard.
  void visit(WeaponEvent& event) override {
    Unit* unit = event.unit;
    // Strikes by a missing unit or by another nation's unit stay silent.
    if (unit == nullptr || unit->nation != feedback.game.local_nation) return;
    Sound* sound = nullptr;
    if (WeaponRule* weapon = unit->weapon(feedback.game)) sound = random_sound(weapon->sounds);
    // The bare-hands sounds cover both a unit with no weapon and a weapon whose sound list is
    // empty.
    if (sound == nullptr && feedback.game.story != nullptr)
      if (WeaponRule* hands = feedback.game.story->bare_hands_weapon()) sound = random_sound(hands->sounds);
    hear(sound);
  }
  void visit(NewProjectileEvent& event) override {
    if (event.projectile->weapon_rule != nullptr) hear(random_sound(event.projectile->weapon_rule->ranged_sounds));
  }
  void visit(GunShotEvent& event) override {
    if (event.gun_rule != nullptr) hear(random_sound(event.gun_rule->ranged_sounds));
  }
  // A rule without sounds is silent.
  void hear(Sound* sound) {
    if (sound != nullptr) feedback.play(sound);
  }

  TurnFeedback& feedback;
  Display& display;
  bool ended = false;
};

bool TurnFeedback::frame_start(Display& display) {
  // Before any turn has run there is nothing to hear and the frame goes on.
  if (game.last_turn == nullptr) return false;
  FrameStartSounds sounds(*this, display);
  for (GameEvent* event : game.last_turn->events) {
    event->accept(sounds);
    if (sounds.ended) return true;
  }
  return false;
}

void TurnFeedback::nuclear_flash(Display& display, Lot* lot, const ThinGameTurn& turn) {
  display.clear(1, 1, 1);
  // back_color is the play screen's own background grey, so the white outlasts this call.
  back_color = 1.0;
  // The shared image's scale is set once here and holds for all 48 clouds below.
  assets.black_cloud()->set_scale(0.5 * master_scale);
  double a = lot->angle;
  PositionF p = lot->position().to_f();
  // The shaft: the lower a puff starts, the faster it rises.
  for (int i = 0; i < 64; ++i) {
    // r in [0, 44) puts the puff from 4 below the lot to 40 above it, shifted sideways by up to 10
    // either way; its rise speed (44 - r) / 44 * 0.08 + 0.01 runs from 0.09 at r = 0 down to near
    // 0.01 at the top.
    double r = below(44.0);
    PositionF start = p + to_vector(a, r - 4) + to_vector(a + PI / 2, 10 - 2 * below(10.0));
    std::int64_t ttl = 150 + random_int(20);
    add_line(particles, assets.nuke_effect_shaft(), start, turn, ttl, to_vector(a, (44 - r) / 44 * 0.08 + 0.01),
             random_rotation());
  }
  for (int i = 0; i < 48; ++i) add_cloud(assets.black_cloud(), lot, 300 + random_int(300), turn);
  // Debris running along the surface both ways.
  for (int i = 0; i < 32; ++i) {
    // Even and odd i split the 32 pieces 16 per side, each turned by up to 0.3 radians from the
    // surface line.
    double w = i % 2 == 0 ? a + PI / 2 : a - PI / 2;
    w += 0.3 - below(0.6);
    PositionF start = p + to_vector(w, below(12.0));
    add_line(particles, assets.nuke_effect_ground(), start, turn, 60, to_vector(w, below(0.3)), random_rotation());
  }
  play(assets.nuke_sound);
}

void TurnFeedback::add_cloud(Opengles1Image* image, Lot* lot, std::int64_t ttl, const ThinGameTurn& turn) {
  Planet* planet = lot->planet;
  PositionF center = planet->position.to_f();
  // The cloud circles the planet's centre 36 to 45 beyond its surface, starting at the lot's
  // angle.
  double radius = static_cast<double>(planet->radius) + 36 + below(9.0);
  double speed = below(0.003);
  // A coin flip picks the direction, so clouds drift both ways round the planet.
  if (random_int(2) == 1) speed = -speed;
  double acceleration = 0.00001 + below(0.000006);
  ParticleOnCircle* cloud =
      ParticleOnCircle::recycled(image, center, turn, ttl, center, radius, lot->angle, speed, acceleration, particles);
  cloud->fade_in = true;
  cloud->fade_out = true;
  particles.add(cloud);
}

// --- Middle of the frame: gun shots

class GunShots : public EventVisitor {
 public:
  GunShots(TurnFeedback& feedback, Display& display, const ThinGameTurn& turn)
      : feedback(feedback), display(display), turn(turn) {}
  using EventVisitor::visit;

  void visit(GunShotEvent& shot) override {
    // A shot missing its rule, its shooter or its target shows nothing.
    if (shot.gun_rule == nullptr || shot.source == nullptr || shot.target == nullptr) return;
    GunWeaponRule* gun = shot.gun_rule;
    PositionF from = shot.source->eyes_height.to_f();
    PositionF to = shot.target->eyes_height.to_f();
    // The streak is blitted straight to the display in view coordinates, for this frame only, not
    // as a particle.
    if (Opengles1Image* streak = gun->shot_image) {
      PositionF s = feedback.view.view_of_world(from);
      PositionF t = feedback.view.view_of_world(to);
      // Nine tenths of the line, for this one frame.
      streak->set_scale(0.9 * s.dist_to(t) / streak->width);
      PositionF middle = s.partial_way_to(t, 0.5);
      display.blit_rotated(streak, middle.x, middle.y, s.angle_to(t));
    }
    // The 16 line particles move against the shooter's gravity-centre angle and the smoke moves
    // along it; both are placed in world coordinates, unlike the streak.
    double up = shot.source->angle_with_gravity_center;
    if (Opengles1Image* line = gun->line_effect_image)
      for (int i = 0; i < 16; ++i) {
        // Each line particle starts at a random point along the world line from shooter to target.
        PositionF start = from.partial_way_to(to, below(1.0));
        add_line(feedback.particles, line, start, turn, 10 + random_int(10), to_vector(up, -0.75), random_rotation());
      }
    if (Opengles1Image* smoke = gun->smoke_image)
      add_line(feedback.particles, smoke, from, turn, 20 + random_int(20), to_vector(up, 0.8), random_rotation());
  }

  TurnFeedback& feedback;
  Display& display;
  const ThinGameTurn& turn;
};

void TurnFeedback::gun_shots(Display& display) {
  if (game.last_turn == nullptr) return;
  GunShots shots(*this, display, *game.last_turn);
  for (GameEvent* event : game.last_turn->events) event->accept(shots);
}

// --- After the turn

class TurnParticles : public EventVisitor {
 public:
  TurnParticles(TurnFeedback& feedback, GameTurn& turn) : feedback(feedback), turn(turn) {}
  using EventVisitor::visit;

  void visit(HealEvent& event) override { rise(event, feedback.assets.heal_effect(), 16, 0.5, 20); }
  void visit(TrainEvent& event) override {
    const auto& ranks = feedback.assets.rank();
    // Training always shows the first rank image; nothing shows when there are no rank images.
    if (!ranks.empty()) rise(event, ranks[0], 16, 0.5, 20);
  }
  void visit(SkillRankChangeEvent& event) override {
    const auto& ranks = feedback.assets.rank();
    // A rank with no matching image shows nothing.
    if (event.rank >= 0 && event.rank < static_cast<std::int64_t>(ranks.size()))
      rise(event, ranks[static_cast<std::size_t>(event.rank)], 4, 0.25, 160);
  }
  void visit(DamageEvent& event) override { rise(event, feedback.assets.hit_effect(), 16, 0.75, 20); }
  void visit(UnitDeathEvent& event) override { rise(event, feedback.assets.death_effect(), 4, 0.25, 160); }
  void visit(FallEvent& event) override {
    PositionF q;
    double a;
    if (!placed(event, q, a)) return;
    // With a pointing outward, the spray starts 12 toward the planet from the unit and splits 16
    // pieces to both sides, each turned by up to 0.1 radians.
    PositionF start = q + to_vector(a, -12);
    for (int i = 0; i < 16; ++i) {
      double w = i % 2 == 0 ? a + PI / 2 : a - PI / 2;
      w += 0.1 - below(0.2);
      add_line(feedback.particles, feedback.assets.falling_effect(), start, turn, 15, to_vector(w, below(0.8)),
               random_rotation());
    }
  }
  void visit(WatchTowerAlertEvent& event) override {
    // Only an alert turning on rings; turning off is silent.
    if (event.activate) feedback.play(feedback.assets.bell);
  }
  void visit(WareChangeFromBuildingEvent& event) override {
    Building* building = event.building;
    if (building == nullptr || building->nation != feedback.game.local_nation) return;
    // A ware with no rule or no item image has no particle to show.
    if (event.rule == nullptr || event.rule->item_image == nullptr) return;
    MoveNode* node = next_node_for_particles(*building);
    if (node == nullptr) return;
    double b = node->angle_with_gravity_center;
    PositionF p = node->position.to_f();
    // Products sink from the building into the stock below the ground; inputs come up from it.
    double c = event.diff > 0 ? b + PI : b;
    PositionF start = event.diff > 0 ? p + to_vector(c, 8) : p + to_vector(b, -29.5);
    ParticleOnLine* ware =
        add_line(feedback.particles, event.rule->item_image, start, turn, 50, to_vector(c, 0.35), 0.0);
    ware->fade_in = true;
    ware->fade_out = true;
  }

 private:
  // Where the unit of the event is drawn, with a pointing away from its planet, when the local
  // nation sees it.
  bool placed(UnitEvent& event, PositionF& q, double& a) {
    Unit* unit = event.unit;
    if (unit == nullptr) return false;
    Lot* lot = unit->lot_estimation();
    Nation* local = feedback.game.local_nation;
    // Without a local nation, or when it cannot see the unit's lot at low height, the unit gets no
    // effect.
    if (lot == nullptr || local == nullptr || !local->sees(lot, Height::low())) return false;
    double va;
    if (!feedback.placement.place(*unit, turn, q, va)) return false;
    // The flip makes a point away from the planet, which rise uses for the start offset, the
    // motion and, turned by PI / 2, the icon's rotation.
    a = va + PI;
    return true;
  }
  // An icon rising from the unit.
  void rise(UnitEvent& event, Opengles1Image* image, double from, double speed, std::int64_t ttl) {
    PositionF q;
    double a;
    if (!placed(event, q, a)) return;
    add_line(feedback.particles, image, q + to_vector(a, from), turn, ttl, to_vector(a, speed), a + PI / 2);
  }

  TurnFeedback& feedback;
  GameTurn& turn;
};

void TurnFeedback::after_turn(GameTurn& turn) {
  TurnParticles effects(*this, turn);
  for (GameEvent* event : turn.events) event->accept(effects);
  Nation* local = game.local_nation;
  // Without a local nation only the event particles above are made.
  if (local == nullptr) return;
  for (Colony* colony : local->colonies)
    for (Building* building : colony->buildings) {
      // Buildings with no lots, or with no atmosphere effect at this turn, breathe nothing.
      if (building->lots.empty() || !atmo_effect_now(*building, turn)) continue;
      // A positive sum breathes white; zero or negative breathes black.
      Opengles1Image* image = building->atmo_effect_sum > 0 ? assets.white_cloud() : assets.black_cloud();
      image->set_scale(0.5 * master_scale);
      // The cloud rises over the middle lot; with 4 lots that is index 2.
      add_cloud(image, building->lots[building->lots.size() / 2], 100 + random_int(50), turn);
    }
}
