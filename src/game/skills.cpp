/*
 * Runs skill training and healing beside covering buildings. On install, a covering building
 * records its own lots plus range lots beyond each end and calls cover_lot on each. An academy or
 * hospital then joins that lot's coverage and schedules the eligible units there; units stepping
 * onto a covered lot start too. Each scheduled object steps repeatedly, turning the coverage it
 * finds into events and rescheduling itself, until it finds none. The in_training and
 * awaits_healing flags keep one schedule per unit.
 */
#include "game/skills.h"

#include <algorithm>
#include <utility>

#include "game/game.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/transport.h"
#include "game/unit.h"

namespace {

// With more than 30 covering buildings the pause would be 0 ticks, and an object scheduled at
// the tick it is running never acts again, leaving the unit's flag set with nothing running.
std::int64_t pause_for(std::int64_t reload_period, std::int64_t n) {
  // Integer division: a period of 30 over 4 buildings gives 7 ticks; over 31 buildings it would be
  // 0 and is raised to 1.
  return std::max<std::int64_t>(reload_period / n, 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Skills

void NewUnitEvent::add_skills(Game& game) {
  auto* human = dynamic_cast<Human*>(unit);
  if (human == nullptr) return;
  // Every skill rule of the story gets a fresh skill at rank 0 with no points; non-humans get
  // none.
  for (SkillRule* skill_rule : game.story->skills()) human->skills.set(skill_rule, new Skill(skill_rule));
}

void Human::train(std::int64_t points, bool from_battle, GameTurn& turn) {
  const Story& story = *turn.game->story;
  SkillRule* melee = story.melee_skill();
  Skill* const* found = skills.find(melee);
  // A human that never entered the game has no skills to raise.
  if (found == nullptr) return;
  Skill* skill = *found;
  // No gain at the top rank, and training outside battle also stops at its own cap.
  if (skill->rank >= story.max_skill_level) return;
  if (!from_battle && skill->rank >= story.max_skill_level_by_training) return;
  std::int64_t total = skill->training + points;
  // Each rank doubles the need: with 100 between ranks, rank 1 needs 200, so 180 held plus 30
  // moves to rank 2.
  std::int64_t need = story.training_between_ranks << skill->rank;
  if (total < need)
    turn.add_event(new TrainEvent(this, melee, total));
  else
    // The points beyond the need are lost.
    turn.add_event(new SkillRankChangeEvent(this, melee, skill->rank + 1));
}

SkillEvent::SkillEvent(Human* unit, SkillRule* skill_rule) : UnitEvent(unit), skill_rule(skill_rule) {}

Skill* SkillEvent::skill() const {
  // Asserts that the human holds a skill of this kind.
  Skill* const* found = cast_not_null<Human>(unit)->skills.find(skill_rule);
  VASSERT(found != nullptr);
  return *found;
}

void TrainEvent::apply(Game&) { skill()->training = training; }

void SkillRankChangeEvent::apply(Game&) {
  Skill* changed = skill();
  changed->rank = rank;
  changed->training = 0;
}

// ---------------------------------------------------------------------------------------------
// Covering buildings

void CoveringBuilding::install(GameTurn& turn) {
  Building::install(turn);
  // After an upgrade the rule may reach farther, less far or not at all.
  for (Lot* lot : covered_lots) uncover_lot(turn, lot);
  // Cleared before recomputing, so a rule that no longer covers leaves nothing covered.
  covered_lots.clear();
  auto* covering = dynamic_cast<CoveringBuildingRule*>(rule);
  if (covering == nullptr || lots.empty()) return;
  covered_lots = lots;
  Lot* before = lots.front();
  Lot* after = lots.back();
  // Walks outward from both ends: lots L5 and L6 with range 2 cover L5, L6, L4, L7, L3, L8.
  for (std::int64_t k = 1; k <= covering->range; ++k) {
    before = before->prev();
    after = after->next();
    covered_lots.push_back(before);
    covered_lots.push_back(after);
  }
  for (Lot* lot : covered_lots) cover_lot(turn, lot);
}

void CoveringBuilding::destroy(GameTurn& turn) {
  Building::destroy(turn);
  for (Lot* lot : covered_lots) uncover_lot(turn, lot);
  covered_lots.clear();
}

// ---------------------------------------------------------------------------------------------
// Academies and training

Building* AcademyBuildingRule::new_building(Planet* planet, Nation* nation) {
  return new Academy(this, planet, nation);
}

std::int64_t Academy::train_per_tick() const {
  auto* academy = dynamic_cast<AcademyBuildingRule*>(rule);
  return academy == nullptr ? 0 : academy->train_per_tick;
}

void Academy::cover_lot(GameTurn& turn, Lot* lot) {
  lot->academy_coverage.add(this);
  for (BaseEntity* entity : lot->entities()) {
    auto* human = dynamic_cast<Human*>(entity);
    // Only living humans of the building's own nation that are not already training start here.
    // The flag stops the same training from being scheduled twice.
    if (human == nullptr || !human->alive || human->nation == nullptr || human->nation != nation || human->in_training)
      continue;
    human->in_training = true;
    turn.act_next(human->training);
  }
}

void Academy::uncover_lot(GameTurn&, Lot* lot) { lot->academy_coverage.erase(this); }

void Human::step(GameTurn& turn, MoveNode* node) {
  Unit::step(turn, node);
  Lot* lot = lot_estimation();
  // Unlike cover_lot, this start looks only at whether the lot has any academy coverage.
  if (lot == nullptr || in_training || lot->academy_coverage.empty()) return;
  in_training = true;
  turn.act_next(training);
}

void UnitTraining::do_turn(GameTurn& turn) {
  // A dead unit, or one with no lot, drops its flag and is not rescheduled, so a later step or
  // cover can start it again.
  if (!unit->alive) {
    unit->in_training = false;
    return;
  }
  Lot* lot = unit->lot_estimation();
  if (lot == nullptr) {
    unit->in_training = false;
    return;
  }
  // Example: academies giving 5 and 3 train 8 points and pause 30/2 = 15 ticks. With none left,
  // the flag clears and the object stops.
  std::int64_t sum = 0;
  std::int64_t n = 0;
  for (Academy* academy : lot->academy_coverage) {
    sum += academy->train_per_tick();
    ++n;
  }
  // Also with no academy left: one last step of no points.
  unit->train(sum, false, turn);
  if (n == 0) {
    unit->in_training = false;
    return;
  }
  turn.act_in(this, pause_for(train_reload_period, n));
}

// ---------------------------------------------------------------------------------------------
// Hospitals and healing

Building* HospitalBuildingRule::new_building(Planet* planet, Nation* nation) {
  return new Hospital(this, planet, nation);
}

bool HospitalBuildingRule::can_service(Unit* unit) const {
  // A human counts only when the hospital heals animals, and a transport only when it heals
  // vehicles; other units are never served.
  if (heals_animals && dynamic_cast<Human*>(unit) != nullptr) return true;
  return heals_vehicles && dynamic_cast<TransportUnit*>(unit) != nullptr;
}

void Hospital::cover_lot(GameTurn& turn, Lot* lot) {
  // Joins the coverage even when its rule no longer heals; healing_at skips such a hospital.
  lot->hospital_coverage.add(this);
  HospitalBuildingRule* hospital = hospital_rule();
  if (hospital == nullptr) return;
  for (BaseEntity* entity : lot->entities()) {
    auto* unit = dynamic_cast<Unit*>(entity);
    if (unit == nullptr || !unit->alive || unit->nation == nullptr || unit->nation != nation || unit->awaits_healing ||
        !hospital->can_service(unit))
      continue;
    unit->awaits_healing = true;
    turn.act_next(unit->healing);
  }
}

void Hospital::uncover_lot(GameTurn&, Lot* lot) { lot->hospital_coverage.erase(this); }

namespace {

// The health the hospitals covering lot give the unit at one step, and how many they are.
std::pair<std::int64_t, std::int64_t> healing_at(Lot* lot, Unit* unit) {
  std::int64_t sum = 0;
  std::int64_t n = 0;
  for (Hospital* hospital : lot->hospital_coverage) {
    HospitalBuildingRule* rule = hospital->hospital_rule();
    if (rule == nullptr || !rule->can_service(unit)) continue;
    sum += rule->heal_per_tick;
    ++n;
  }
  return {sum, n};
}

}  // namespace

void Unit::step(GameTurn& turn, MoveNode* node) {
  Entity::step(turn, node);
  Lot* lot = lot_estimation();
  if (lot == nullptr || awaits_healing || lot->hospital_coverage.empty()) return;
  // Coverage only by hospitals that cannot serve this unit does not start healing.
  if (healing_at(lot, this).second == 0) return;
  awaits_healing = true;
  turn.act_next(healing);
}

void UnitHealing::do_turn(GameTurn& turn) {
  if (!unit->alive) {
    unit->awaits_healing = false;
    return;
  }
  Lot* lot = unit->lot_estimation();
  if (lot == nullptr) {
    unit->awaits_healing = false;
    return;
  }
  // Only serviceable hospitals add to the sum and the count: two giving 4 health each heal 8 and
  // pause 15 ticks.
  auto [sum, n] = healing_at(lot, unit);
  unit->heal(sum, turn);
  if (n == 0) {
    unit->awaits_healing = false;
    return;
  }
  turn.act_in(this, pause_for(heal_reload_period, n));
}

void Unit::heal(std::int64_t amount, GameTurn& turn) {
  std::int64_t current = health();
  // Capped at full health, 100: at 95, a heal of 10 becomes 5. At 100, or with nothing to give, no
  // event is made.
  if (current + amount > 100) amount = 100 - current;
  if (amount <= 0) return;
  turn.add_event(new HealEvent(this, amount));
}

void HealEvent::apply(Game&) { unit->set_health(unit->health() + heal); }
