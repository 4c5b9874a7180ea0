// A visitor over the event classes. Each entry does, unless overridden, what the entry of the
// event's base class does, so a hook defined for a base applies to its subclasses; the root
// entry does nothing.
#pragma once

#include "game/event.h"
#include "game/event_list.h"

class GameEvent;
#define VELMORA_DECLARE_EVENT(Name, Base) class Name;
VELMORA_EVENT_CLASSES(VELMORA_DECLARE_EVENT)
#undef VELMORA_DECLARE_EVENT

class EventVisitor {
 public:
  virtual ~EventVisitor() = default;
  virtual void visit(GameEvent&) {}
#define VELMORA_VISIT_EVENT(Name, Base) virtual void visit(Name& event);
  VELMORA_EVENT_CLASSES(VELMORA_VISIT_EVENT)
#undef VELMORA_VISIT_EVENT
};
