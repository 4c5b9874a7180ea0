#include "game/nation.h"
#include "game/sight.h"

// Eyes are counted once the sight precomputation exists.
void Nation::add_eyes_at(Lot*, Height*, Distance*) {}
void Nation::remove_eyes_at(Lot*, Height*, Distance*) {}
