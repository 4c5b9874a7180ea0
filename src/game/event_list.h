// Every event class with its base, for the visitor. A feature that adds an event class adds
// it here, after its base.
#pragma once

// An X-macro: event_visitor.h expands each X(Name, Base) into a forward declaration and a visit
// entry, and event_visitor.cpp expands it into Name::accept plus a visit(Name&) that forwards to
// visit(Base&), with a static_assert that Name derives from Base. Defaults thus climb the chain to
// the root visit(GameEvent&), which does nothing; GameEvent itself is not listed because its entry
// is declared apart. For example, a FallEvent reaches visit(FallEvent&), then visit(UnitEvent&),
// then the root, so a visitor overriding visit(UnitEvent&) also sees falls, deaths, damage and
// every other UnitEvent subclass listed here.
#define VELMORA_EVENT_CLASSES(X)         \
  X(DeathEvent, GameEvent)               \
  X(NationEvent, GameEvent)              \
  X(NationDestroyEvent, NationEvent)     \
  X(LotEvent, GameEvent)                 \
  X(DropEvent, LotEvent)                 \
  X(NukeDetonation, LotEvent)            \
  X(EntityEvent, GameEvent)              \
  X(ActionChangeEvent, EntityEvent)      \
  X(MoveEventBase, GameEvent)            \
  X(BeginMoveEvent, MoveEventBase)       \
  X(MoveEvent, MoveEventBase)            \
  X(BuildingEvent, GameEvent)            \
  X(BuildEvent, BuildingEvent)           \
  X(InstallBuildingEvent, BuildingEvent) \
  X(UpgradeBuildingEvent, BuildingEvent) \
  X(DestroyBuildingEvent, BuildingEvent) \
  X(ProcessEvent, BuildingEvent)         \
  X(ProcessBeginEvent, ProcessEvent)     \
  X(ProcessEndEvent, ProcessEvent)       \
  X(EnterOrExitBuildingEvent, BuildingEvent) \
  X(ExitBuildingEvent, EnterOrExitBuildingEvent) \
  X(EnterBuildingEvent, EnterOrExitBuildingEvent) \
  X(WatchTowerAlertEvent, BuildingEvent) \
  X(HousingChangeEvent, BuildingEvent)   \
  X(LotUseEvent, GameEvent)              \
  X(UnitEvent, GameEvent)                \
  X(NewUnitEvent, UnitEvent)             \
  X(UnitDeathEvent, UnitEvent)           \
  X(DamageEvent, UnitEvent)              \
  X(SkillEvent, UnitEvent)               \
  X(TrainEvent, SkillEvent)              \
  X(SkillRankChangeEvent, SkillEvent)    \
  X(HealEvent, UnitEvent)                \
  X(FallEvent, UnitEvent)                \
  X(BoardEvent, UnitEvent)               \
  X(UnboardEvent, UnitEvent)             \
  X(ProjectileEvent, GameEvent)          \
  X(NewProjectileEvent, ProjectileEvent) \
  X(GunShotEvent, GameEvent)             \
  X(WeaponEvent, UnitEvent)              \
  X(NewWildAnimalEvent, GameEvent) \
  X(ColonyEvent, GameEvent)              \
  X(WareChangeEvent, ColonyEvent)        \
  X(WareChangeFromBuildingEvent, WareChangeEvent) \
  X(ColonyDeathEvent, ColonyEvent)       \
  X(NewColonyEvent, ColonyEvent)         \
  X(StarvationEvent, ColonyEvent)        \
  X(NewStarvationEvent, StarvationEvent) \
  X(EndStarvationEvent, StarvationEvent) \
  X(TradeEvent, GameEvent)               \
  X(BeginTradeEvent, TradeEvent)         \
  X(CompleteTradeEvent, TradeEvent)
