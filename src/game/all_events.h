// Includes the headers that declare every event class of the event list.
#pragma once

#include "game/action.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/ground.h"
#include "game/entity.h"
#include "game/building.h"
#include "game/fog_of_war.h"
#include "game/unit.h"
#include "game/transport.h"
#include "game/falls.h"
#include "game/weapons.h"
#include "game/wildlife.h"
#include "game/nuke.h"
#include "game/workers.h"
#include "game/colony.h"
#include "game/trading.h"
