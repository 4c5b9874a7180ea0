/*
 * Defines the root event's apply, which only calls VABSTRACT.
 */
#include "game/event.h"

#include "lib/fatal.h"

void GameEvent::apply(Game&) { VABSTRACT("apply"); }
