// Which turn events the player is told about in a notification box, with the box's text and the
// place in the world its "Go" button shows. Eleven event classes are highlighted; the rest never.
#pragma once

#include <optional>

#include "game/position.h"
#include "game/rich_text.h"

class Game;
class GameEvent;

// What a notice is about, so that repeats of one go to one box: a kind and the thing it is
// about. A colony's starving and its starvation ending are one kind, so its box shows the
// latest; the units' damage, fights and deaths are about the planet they stand on, so that a
// battle gives one box of each.
enum class NoticeKind {
  none,
  completed,
  new_colony,
  starvation,
  death,
  damage,
  fighting,
  trade,
  spotted,
  nuke,
  fallen,
  message
};

struct NoticeKey {
  NoticeKind kind = NoticeKind::none;
  const void* place = nullptr;  // the building, colony, planet, lot or nation
  bool operator==(const NoticeKey&) const = default;
};

struct EventHighlight {
  bool highlighted = false;
  RichText text;                     // what the box says
  std::optional<Position> position;  // where "Go" leads; none: no "Go"
  NoticeKey key;
};

// Reads the event as the game stands now, for the game's local nation.
EventHighlight highlight_of(GameEvent& event, const Game& game);

// "<ClassName:#identity>", the identity in lower-case hexadecimal: the text of the events that
// have no text of their own.
std::string default_event_text(const GameEvent& event);
