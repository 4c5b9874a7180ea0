#include "game/event_visitor.h"

#include "game/all_events.h"

#define VELMORA_FORWARD_EVENT(Name, Base) \
  void EventVisitor::visit(Name& event) { visit(static_cast<Base&>(event)); }
VELMORA_EVENT_CLASSES(VELMORA_FORWARD_EVENT)
#undef VELMORA_FORWARD_EVENT
