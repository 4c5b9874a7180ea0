/*
 * Decides which game events reach the player as message boxes, with what text and where on the
 * map. highlight_of runs a visitor over the event. The visits for the base kinds only set a
 * position. The visits for the chosen kinds set a position, often through the base visit, and then
 * mark the result highlighted with a text, mostly only when the event concerns the local nation.
 */
#include "client/interactions/event_highlights.h"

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

// The event is named by its class and its address in hexadecimal, so two live events of one class
// read apart, though the name differs between runs.
std::string default_event_text(const GameEvent& event) {
  char identity[32];
  std::snprintf(identity, sizeof identity, "%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&event)));
  return std::string("<") + event.class_name() + ":#" + identity + ">";
}

namespace {

std::optional<Position> position_of_unit(const Unit* unit) {
  // There is no position when there is no unit or when its lot can't be estimated.
  if (unit == nullptr) return std::nullopt;
  Lot* lot = unit->lot_estimation();
  if (lot == nullptr) return std::nullopt;
  return lot->position();
}

class Highlighter : public EventVisitor {
 public:
  explicit Highlighter(const Game& game) : game(game) {}

  // A missing nation is never local.
  bool is_local(const Nation* nation) const { return nation != nullptr && nation == game.local_nation; }
  void show(RichText text) {
    result.highlighted = true;
    result.text = std::move(text);
  }

  // --- Where the bases' events happen
  void visit(ColonyEvent& event) override {
    const auto& buildings = event.colony->buildings;
    // A colony without buildings leaves the position unset.
    if (!buildings.empty()) result.position = buildings.front()->position();
  }
  void visit(UnitEvent& event) override { result.position = position_of_unit(event.unit); }

  // --- The highlighted classes
  void visit(InstallBuildingEvent& event) override {
    Building* building = event.building;
    // The position is set even when no message follows.
    result.position = building->position();
    BuildingRule* rule = building->building_rule();
    Story* story = game.story;
    // Compared as values that may both be none.
    if (building->nation != game.local_nation) return;
    // Completed flag buildings and housings give no message.
    if (rule == static_cast<BuildingRule*>(story->flag_building()) ||
        rule == static_cast<BuildingRule*>(story->housing()))
      return;
    RichText text;
    if (rule->image != nullptr) text = image_o(rule->image);
    show(text + to_o(" " + rule->name + " completed"));
  }
  void visit(NewColonyEvent& event) override {
    // The dispatch picks this visit instead of the base one, so the base one is called explicitly
    // to get the colony's position.
    visit(static_cast<ColonyEvent&>(event));
    if (is_local(event.colony->nation)) show(to_o("New colony!"));
  }
  void visit(NewStarvationEvent& event) override {
    visit(static_cast<ColonyEvent&>(event));
    if (is_local(event.colony->nation)) show(to_o("Your colony is starving!"));
  }
  void visit(EndStarvationEvent& event) override {
    visit(static_cast<ColonyEvent&>(event));
    if (is_local(event.colony->nation)) show(to_o("Starvation has ended"));
  }
  void visit(UnitDeathEvent& event) override {
    // This is the same pattern: the base visit gives the unit's position before the check.
    visit(static_cast<UnitEvent&>(event));
    if (is_local(event.unit->nation)) show(to_o(default_event_text(event)));
  }
  void visit(DamageEvent& event) override {
    visit(static_cast<UnitEvent&>(event));
    if (is_local(event.unit->nation)) show(to_o("Your unit is taking damage"));
  }
  void visit(ActionChangeEvent& event) override {
    // Only units count, so another animal leaves the result untouched; of their actions, only the
    // switch to a fight is shown.
    auto* unit = dynamic_cast<Unit*>(event.animal);
    if (unit == nullptr) return;
    result.position = position_of_unit(unit);
    if (is_local(unit->nation) && dynamic_cast<FightAction*>(event.new_action) != nullptr)
      show(to_o("Your unit is fighting"));
  }
  void visit(CompleteTradeEvent& event) override {
    // The box is placed at the destination but shown only when the source building belongs to the
    // local nation.
    if (event.trade->destination != nullptr) result.position = event.trade->destination->position();
    if (event.trade->source != nullptr && is_local(event.trade->source->nation)) show(to_o(default_event_text(event)));
  }
  void visit(WatchTowerAlertEvent& event) override {
    result.position = position_of_unit(event.unit);
    // Only an alert that switches on is shown, with no check of the unit's nation.
    if (event.activate) show(to_o("Enemy unit spotted"));
  }
  void visit(NukeDetonation& event) override {
    // Every detonation is shown, whatever the nation.
    result.position = event.lot->position();
    show(to_o("Nuclear explosion!"));
  }
  void visit(NationDestroyEvent& event) override {
    // Without a position, its box gets no Go button.
    result.position.reset();
    show(to_o(event.to_s()));
  }

  const Game& game;
  EventHighlight result;
};
}  // namespace

EventHighlight highlight_of(GameEvent& event, const Game& game) {
  Highlighter highlighter(game);
  // Only the visits that apply to the event change the result; notify drops any result that isn't
  // highlighted.
  event.accept(highlighter);
  return std::move(highlighter.result);
}
