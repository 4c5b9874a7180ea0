/*
 * Decides whether a turn event gets a notification box for the local nation's player, and with
 * what text, key and Go position. highlight_of runs a Highlighter visitor over the event, whose
 * class picks the visit overload that fills the visitor's result. The visits for the colony and
 * unit base classes only record a position; the highlighted colony and unit classes call them
 * first, then call show when the event concerns the local nation. A result comes back even when
 * nothing was shown, with highlighted false.
 */
#include "client/notices/event_highlights.h"

#include <cstdint>
#include <cstdio>

#include "game/building.h"
#include "game/colony.h"
#include "game/event_visitor.h"
#include "game/fights.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/nuke.h"
#include "game/planet.h"
#include "game/population.h"
#include "game/story.h"
#include "game/trading.h"
#include "game/unit.h"
#include "game/watch_towers.h"

// The identity is the event's address in hex, so two live events never share it; 32 bytes hold a
// 64-bit address's 16 digits and the terminator. An event at 0x7f3a10 reads as "<", the class
// name, ":#7f3a10>".
std::string default_event_text(const GameEvent& event) {
  char identity[32];
  std::snprintf(identity, sizeof identity, "%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&event)));
  return std::string("<") + event.class_name() + ":#" + identity + ">";
}

namespace {

std::optional<Position> position_of_unit(const Unit* unit) {
  if (unit == nullptr) return std::nullopt;
  Lot* lot = unit->lot_estimation();
  if (lot == nullptr) return std::nullopt;
  return lot->position();
}

class Highlighter : public EventVisitor {
 public:
  explicit Highlighter(const Game& game) : game(game) {}

  bool is_local(const Nation* nation) const { return nation != nullptr && nation == game.local_nation; }
  void show(RichText text, NoticeKind kind, const void* place) {
    result.highlighted = true;
    result.text = std::move(text);
    result.key = NoticeKey{kind, place};
  }
  // A unit's notices are about the planet it stands on; about the unit when that is unknown.
  static const void* place_of(const Unit* unit) {
    Lot* lot = unit->lot_estimation();
    return lot != nullptr ? static_cast<const void*>(lot->planet) : unit;
  }

  // --- Where the bases' events happen
  void visit(ColonyEvent& event) override {
    const auto& buildings = event.colony->buildings;
    // The colony's first building stands for its position; a colony with no buildings leaves the
    // position unset, so its box has no Go.
    if (!buildings.empty()) result.position = buildings.front()->position();
  }
  void visit(UnitEvent& event) override { result.position = position_of_unit(event.unit); }

  // --- The highlighted classes
  void visit(InstallBuildingEvent& event) override {
    Building* building = event.building;
    // The position is set before the nation check, so an unhighlighted completion still carries
    // it.
    result.position = building->position();
    BuildingRule* rule = building->building_rule();
    Story* story = game.story;
    // Compared as values that may both be none.
    if (building->nation != game.local_nation) return;
    // Completions of the story's flag building and housing never get a box; other local buildings
    // do, keyed on the building itself, so each building has its own box.
    if (rule == static_cast<BuildingRule*>(story->flag_building()) ||
        rule == static_cast<BuildingRule*>(story->housing()))
      return;
    RichText text;
    if (rule->image != nullptr) text = image_o(rule->image);
    show(text + to_o(" " + rule->name + " completed"), NoticeKind::completed, building);
  }
  void visit(NewColonyEvent& event) override {
    visit(static_cast<ColonyEvent&>(event));
    if (is_local(event.colony->nation)) show(to_o("New colony!"), NoticeKind::new_colony, event.colony);
  }
  void visit(NewStarvationEvent& event) override {
    visit(static_cast<ColonyEvent&>(event));
    if (is_local(event.colony->nation)) show(to_o("Your colony is starving!"), NoticeKind::starvation, event.colony);
  }
  void visit(EndStarvationEvent& event) override {
    visit(static_cast<ColonyEvent&>(event));
    if (is_local(event.colony->nation)) show(to_o("Starvation has ended"), NoticeKind::starvation, event.colony);
  }
  void visit(UnitDeathEvent& event) override {
    visit(static_cast<UnitEvent&>(event));
    if (is_local(event.unit->nation)) show(to_o(default_event_text(event)), NoticeKind::death, place_of(event.unit));
  }
  void visit(DamageEvent& event) override {
    visit(static_cast<UnitEvent&>(event));
    if (is_local(event.unit->nation))
      show(to_o("Your unit is taking damage"), NoticeKind::damage, place_of(event.unit));
  }
  void visit(ActionChangeEvent& event) override {
    // Only a unit's action changes count; other animals are ignored, and a fight is reported only
    // when the new action is a fight action of a local unit.
    auto* unit = dynamic_cast<Unit*>(event.animal);
    if (unit == nullptr) return;
    result.position = position_of_unit(unit);
    if (is_local(unit->nation) && dynamic_cast<FightAction*>(event.new_action) != nullptr)
      show(to_o("Your unit is fighting"), NoticeKind::fighting, place_of(unit));
  }
  void visit(CompleteTradeEvent& event) override {
    if (event.trade->destination != nullptr) result.position = event.trade->destination->position();
    // The trade is keyed on its source and shown only when that source belongs to the local
    // nation; Go leads to the destination.
    if (event.trade->source != nullptr && is_local(event.trade->source->nation))
      show(to_o(default_event_text(event)), NoticeKind::trade, event.trade->source);
  }
  void visit(WatchTowerAlertEvent& event) override {
    result.position = position_of_unit(event.unit);
    // Shown for any alert that activates, with no nation check, keyed on the watch tower building.
    if (event.activate) show(to_o("Enemy unit spotted"), NoticeKind::spotted, event.building);
  }
  void visit(NukeDetonation& event) override {
    result.position = event.lot->position();
    // Every detonation is shown, whoever's lot it hits.
    show(to_o("Nuclear explosion!"), NoticeKind::nuke, event.lot);
  }
  void visit(NationDestroyEvent& event) override {
    // A fallen nation has no place, so its box never offers Go.
    result.position.reset();
    show(to_o(event.to_s()), NoticeKind::fallen, event.nation);
  }

  const Game& game;
  EventHighlight result;
};
}  // namespace

EventHighlight highlight_of(GameEvent& event, const Game& game) {
  Highlighter highlighter(game);
  event.accept(highlighter);
  return std::move(highlighter.result);
}
