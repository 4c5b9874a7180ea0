// A visitor over the drawable classes. Each entry does, unless overridden, what the entry of
// the class's base does; the root entry does nothing.
#pragma once

#include "game/visible.h"
#include "game/visible_list.h"

#define VELMORA_DECLARE_VISIBLE(Name, Base) class Name;
VELMORA_VISIBLE_CLASSES(VELMORA_DECLARE_VISIBLE)
#undef VELMORA_DECLARE_VISIBLE

class VisibleVisitor {
 public:
  virtual ~VisibleVisitor() = default;
  virtual void visit(Visible&) {}
#define VELMORA_VISIT_VISIBLE(Name, Base) virtual void visit(Name& visible);
  VELMORA_VISIBLE_CLASSES(VELMORA_VISIT_VISIBLE)
#undef VELMORA_VISIT_VISIBLE
};
