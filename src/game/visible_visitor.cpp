/*
 * Defines each listed class's accept, which calls the visitor entry for its own type, and that
 * entry's default, which passes the object on as its listed base, so an entry not overridden falls
 * through to Visible's empty one.
 */
#include "game/visible_visitor.h"

#include <type_traits>

#include "game/building.h"
#include "game/ecology.h"
#include "game/passages.h"
#include "game/planet.h"
#include "game/population.h"
#include "game/skills.h"
#include "game/trading.h"
#include "game/transport.h"
#include "game/weapons.h"
#include "game/wildlife.h"

// Each listed class reaches its own entry, whose default is its base's entry.
#define VELMORA_DEFINE_VISIBLE(Name, Base)                                                           \
  static_assert(std::is_base_of_v<Base, Name>, #Name " is listed under a class it does not extend"); \
  void Name::accept(VisibleVisitor& visitor) { visitor.visit(*this); }                               \
  void VisibleVisitor::visit(Name& visible) { visit(static_cast<Base&>(visible)); }
// For example, Academy's default entry calls CoveringBuilding's, then Building's, then Visible's;
// each step first checks at compile time that the class extends its listed base.
VELMORA_VISIBLE_CLASSES(VELMORA_DEFINE_VISIBLE)
#undef VELMORA_DEFINE_VISIBLE
