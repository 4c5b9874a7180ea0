#include "game/event_visitor.h"

#include "game/all_events.h"

#include <type_traits>

void GameEvent::accept(EventVisitor& visitor) { visitor.visit(*this); }

// Each listed class reaches its own entry, whose default is its base's entry.
#define VELMORA_DEFINE_EVENT(Name, Base)                                                             \
  static_assert(std::is_base_of_v<Base, Name>, #Name " is listed under a class it does not extend"); \
  void Name::accept(EventVisitor& visitor) { visitor.visit(*this); }                                 \
  void EventVisitor::visit(Name& event) { visit(static_cast<Base&>(event)); }
VELMORA_EVENT_CLASSES(VELMORA_DEFINE_EVENT)
#undef VELMORA_DEFINE_EVENT
