// Every drawable class with its base, for the visitor (see visible.h). A class that draws
// otherwise than its base declares VELMORA_VISIBLE and is added here, after its base.
#pragma once

#define VELMORA_VISIBLE_CLASSES(X)   \
  X(Planet, Visible)                 \
  X(Building, Visible)               \
  X(PassageBuilding, Building)       \
  X(BridgeBuilding, PassageBuilding) \
  X(GateBuilding, Building)          \
  X(FarmBuilding, Building)          \
  X(Housing, Building)               \
  X(CoveringBuilding, Building)      \
  X(Academy, CoveringBuilding)       \
  X(Hospital, CoveringBuilding)      \
  X(TradeBuilding, Building)         \
  X(Spawner, Building)               \
  X(Entity, Visible)                 \
  X(Unit, Entity)                    \
  X(Human, Unit)                     \
  X(HumanMerchant, Human)            \
  X(Animal, Unit)                    \
  X(TransportUnit, Unit)             \
  X(Pigeon, Unit)                    \
  X(DeliveryRocket, Unit)            \
  X(Projectile, Visible)
