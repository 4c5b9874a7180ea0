// Which turn events the player is told about in a notification box, with the box's text and the
// place in the world its "Go" button shows. Eleven event classes are highlighted; the rest never.
#pragma once

#include <optional>

#include "game/position.h"
#include "game/rich_text.h"

class Game;
class GameEvent;

struct EventHighlight {
  bool highlighted = false;
  RichText text;                     // what the box says
  std::optional<Position> position;  // where "Go" leads; none: no "Go"
};

// Reads the event as the game stands now, for the game's local nation.
EventHighlight highlight_of(GameEvent& event, const Game& game);

// "<ClassName:#identity>", the identity in lower-case hexadecimal: the text of the events that
// have no text of their own.
std::string default_event_text(const GameEvent& event);
