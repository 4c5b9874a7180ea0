// Buildings: their rules, their life from scaffolding to demolition, their production processes,
// and the walls that stop walkers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/action.h"
#include "game/attachments.h"
#include "game/event.h"
#include "game/position.h"
#include "game/rules.h"
#include "game/sight.h"
#include "game/turn.h"
#include "game/visible.h"
#include "lib/ordered.h"

class Building;
class Colony;
class FarmBuilding;
class Game;
class Human;
class Lot;
class MoveNode;
class Nation;
class Planet;
class ProcessRule;
class ResourceRule;
class RRC;
class Story;
class Unit;

// The rule of one kind of building, made by the catalogue.
class BuildingRule : public NamedRule, public ImagedRule {
 public:
  using NamedRule::NamedRule;

  // The band the building's eyes see; near for ordinary buildings.
  virtual Distance* sight_distance() const;

  // --- Placement
  // The width lots from lot on, following next.
  std::vector<Lot*> cover(Lot* lot) const;
  // Every covered lot is free of buildings.
  virtual bool can_build_at_basic(Game& game, Planet* planet, Lot* lot, Nation* nation) const;
  // Whether a nation may place this kind here.
  virtual bool can_build_at(Game& game, Planet* planet, Lot* lot, Nation* nation) const;
  // Places a new building whose first lot is lot; the caller has tested the lots.
  virtual Building* build(GameTurn& turn, Lot* lot, Nation* nation);
  virtual Building* new_building(Planet* planet, Nation* nation);
  virtual bool need_initial_scaffolding() const { return true; }
  // Ticks under scaffolding: 100 plus 10 per unit of cost.
  virtual std::int64_t time_to_build() const;

  // Whether a process of this kind starts as soon as the building is placed.
  bool starts_by_itself(const Story& story, ProcessRule* process) const;

  std::int64_t width = 1;
  std::vector<BuildingRule*> upgradable_to;  // empty: no upgrade
  std::int64_t occupancy = 0;                // workers it takes
  std::vector<ProcessRule*> processes;
  Height* height = Height::low();
  std::vector<RRC*> costs;

  // --- Content indexes
  // The catalogue calls it once the fields are set: the processes and the upgrades learn of it.
  void init();
  std::vector<BuildingRule*> upgrade_from;  // the kinds that upgrade into this one
  // What its processes yield; filled by the catalogue root for the plannable kinds only.
  OrderedSet<ResourceRule*> can_produce;

  // --- Colony reach
  // Whether the nearest colony of the nation that reaches a site at lot holds all the costs.
  bool nearest_colony_has_resources(Game& game, Lot* lot, Nation* nation) const;
  // The nation's colony nearest to a site whose first lot is lot, among those that reach it.
  Colony* nearest_colony(Lot* lot, Nation* nation) const;
  // The colony of the building on lot, when its centre's reach spans gap lots.
  Colony* reachable_colony_from(Lot* lot, std::int64_t gap) const;

 private:
  // --- Placement stages, in this order
  bool lots_are_free(Lot* lot) const;
  // A centre needs neither reach nor stock; without a nation there is no colony to ask.
  bool colony_allows(Game& game, Lot* lot, Nation* nation) const;
  void start_free_processes(GameTurn& turn, Building* building) const;
  // The new building joins the colony that reaches it, which pays its costs.
  void join_colony(GameTurn& turn, Building* building, Nation* nation) const;
};

// A wall: walkers cannot step onto it from open ground, but can walk along it.
class WallRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
};

// Whether a walk from one lot to the next is decided by walls: blocked (true) when it steps onto
// a wall from a lot that is not one, open (false) from wall to wall, whatever the walk would
// otherwise say; none when no wall is in the way, and the walk decides.
std::optional<bool> wall_blocks(const Lot* from_lot, const Lot* to_lot);

class ActiveProcess {
 public:
  explicit ActiveProcess(ProcessRule* rule) : rule(rule) {}
  ProcessRule* rule;
  std::int64_t progress = 0;
};

// Construction, upgrade or demolition under way on a building.
class BuildingAction : public Action {
 public:
  BuildingAction(std::int64_t began_at, std::int64_t complete_at) : began_at(began_at), complete_at(complete_at) {}
  // Carries the action out when the building's turn comes at complete_at.
  virtual void apply(GameTurn& turn, Building& building) = 0;

  std::int64_t began_at;
  std::int64_t complete_at;
};

class InitialBuildAction : public BuildingAction {
 public:
  using BuildingAction::BuildingAction;
  void apply(GameTurn& turn, Building& building) override;
};

class UpgradeBuildingAction : public BuildingAction {
 public:
  UpgradeBuildingAction(std::int64_t began_at, std::int64_t complete_at, BuildingRule* next_rule)
      : BuildingAction(began_at, complete_at), next_rule(next_rule) {}
  void apply(GameTurn& turn, Building& building) override;

  BuildingRule* next_rule;
};

class DestroyBuildingAction : public BuildingAction {
 public:
  using BuildingAction::BuildingAction;
  void apply(GameTurn& turn, Building& building) override;
};

class Building : public Bucketable, public Ruled, public Visible {
  VELMORA_VISIBLE(Building)

 public:
  Building(BuildingRule* rule, Planet* planet, Nation* nation);

  // The scheduled step: completes a due action, then steps the processes.
  void do_turn(GameTurn& turn) override;
  BuildingRule* building_rule() const { return rule_as<BuildingRule>(); }

  // 10 per worker inside, plus 1.
  virtual std::int64_t work_force() const;
  // Advances every active process by its share of the work force, and steps again in 10 ticks
  // while one is active.
  virtual void do_processes(GameTurn& turn);
  virtual bool can_complete_process(GameTurn& turn, ProcessRule* process);
  virtual void complete_process(GameTurn& turn, ProcessRule* process);
  // The rule offers the upgrade, it is not the one under way (which is paid already), and the
  // colony holds its costs.
  virtual bool can_upgrade_to(BuildingRule* next_rule) const;
  // Only whether the rule offers the upgrade.
  bool offers_upgrade_to(BuildingRule* next_rule) const;
  // Whether the action under way is the upgrade to next_rule.
  bool upgrading_to(const BuildingRule* next_rule) const;
  // The building starts working: after construction, at once without scaffolding, after an upgrade.
  virtual void install(GameTurn& turn);
  // Ends the processes and removes the building from the world.
  virtual void destroy(GameTurn& turn);
  // The middle lot's position.
  Position position() const;

  // --- Ecology: stages of complete_process and destroy
  // The planet's air takes the process's effect, kept within 0..1000.
  void apply_atmo_effect(ProcessRule* process);
  // Plants under the building are cut back and grow again.
  void cut_down_plants(GameTurn& turn);
  // A farm stops working its lots, however it came down.
  void release_farmed_lots(GameTurn& turn);

  // --- Buildings and processes
  Planet* planet;
  std::vector<Lot*> lots;                                     // the lot of the order first, then following next
  Nation* nation;                                             // none for natural passages
  OrderedMap<ProcessRule*, ActiveProcess*> active_processes;  // in the order they started
  bool destroyed = false;
  BuildingAction* action = nullptr;
  // When the work force is smaller than the number of processes, the process that gets the
  // first unit of work at the next step; it moves on each step so every process advances.
  std::int64_t next_share = 0;

  // --- Colonies: set when it joins a colony, moved only by a capture
  Colony* colony = nullptr;
  // Whether the colony holds every quantity; a building of no colony holds nothing.
  bool colony_holds(const std::vector<RRC*>& quantities) const;
  // The colony pays the quantities, each through its own stock change naming this building.
  void colony_pays(GameTurn& turn, const std::vector<RRC*>& quantities);
  // The stages of complete_process that concern the colony, in this order.
  void produce(GameTurn& turn, ProcessRule* process);
  void equip_recruit(GameTurn& turn, Human* recruit);
  void pay_inputs(GameTurn& turn, ProcessRule* process);
  // The demolition's last stage.
  void leave_colony();

  // --- Workers: in the order they entered
  std::vector<Human*> occupants;
  // Those inside now, as the workers' operations see them: a housing answers its tenants at home.
  virtual std::vector<Human*> present_occupants() const { return occupants; }
  // The destruction's first stage: the last to enter leaves first.
  void let_workers_out(GameTurn& turn);

  // --- Client: the summed atmosphere effect of the processes seen running, the walk nodes its
  // effect particles start from in turn (made at the first use), and the tick of its next cloud
  std::int64_t atmo_effect_sum = 0;
  std::vector<MoveNode*> nodes_for_particles;
  std::int64_t next_atmo_effect_cache = 0;
  DrawnPicture* drawn_picture = nullptr;  // what the last frame that drew the building showed of it

  // --- Watch towers: stages of install and destroy
  // A watch tower watches what a high eye on its first lot sees.
  void start_watching();
  // The tower no longer watches its lots, and lets go of the units it had in view.
  void stop_watching(GameTurn& turn);
  OrderedSet<Lot*> watched_lots;
  OrderedSet<Unit*> spotted;  // the foreign units in view now
};

class BuildingEvent : public GameEvent {
  VELMORA_EVENT(BuildingEvent)
 public:
  explicit BuildingEvent(Building* building) : building(building) {}
  Building* building;
};

// Places the building on its lots and gives its nation the building's eyes.
class BuildEvent : public BuildingEvent {
  VELMORA_EVENT(BuildEvent)
 public:
  BuildEvent(Building* building, Lot* lot, Nation* nation) : BuildingEvent(building), lot(lot), nation(nation) {}
  void apply(Game& game) override;

  Lot* lot;  // the first lot
  Nation* nation;

 private:
  // --- Gates: a new gate is joined both ways to every gate already placed
  void join_gates(Game& game);
};

// Tells the client and the computer players that the building now works.
class InstallBuildingEvent : public BuildingEvent {
  VELMORA_EVENT(InstallBuildingEvent)
 public:
  using BuildingEvent::BuildingEvent;
  void apply(Game&) override {}
};

class UpgradeBuildingEvent : public BuildingEvent {
  VELMORA_EVENT(UpgradeBuildingEvent)
 public:
  UpgradeBuildingEvent(Building* building, BuildingRule* next_rule) : BuildingEvent(building), next_rule(next_rule) {}
  void apply(Game& game) override;

  BuildingRule* next_rule;

 private:
  // --- Spyglasses: the eyes follow the rule, whose kind may see farther
  void close_old_eyes();
  void open_new_eyes();
};

// Takes the building off its planet and its lots; it no longer acts.
class DestroyBuildingEvent : public BuildingEvent {
  VELMORA_EVENT(DestroyBuildingEvent)
 public:
  using BuildingEvent::BuildingEvent;
  void apply(Game& game) override;

 private:
  // --- Passages and gates: the links they added leave the movement graph
  void unlink_passage(Game& game);
  void unlink_gate(Game& game);
};

class ProcessEvent : public BuildingEvent {
  VELMORA_EVENT(ProcessEvent)
 public:
  ProcessEvent(Building* building, ProcessRule* process) : BuildingEvent(building), process(process) {}
  ProcessRule* process;
};

class ProcessBeginEvent : public ProcessEvent {
  VELMORA_EVENT(ProcessBeginEvent)
 public:
  using ProcessEvent::ProcessEvent;
  void apply(Game& game) override;
};

class ProcessEndEvent : public ProcessEvent {
  VELMORA_EVENT(ProcessEndEvent)
 public:
  using ProcessEvent::ProcessEvent;
  void apply(Game& game) override;
};

// A building starts or stops working a lot it does not stand on (none: stops).
class LotUseEvent : public GameEvent {
  VELMORA_EVENT(LotUseEvent)
 public:
  LotUseEvent(Lot* lot, Building* building, FarmBuilding* releasing = nullptr)
      : lot(lot), building(building), releasing(releasing) {}
  void apply(Game& game) override;

  Lot* lot;
  Building* building;
  // --- Ecology: for a release, the farm that stops working the lot; none: the lot's user
  FarmBuilding* releasing;

 private:
  // --- Ecology
  void add_to_farm();
  // Who works the lot once the releasing farm has let it go.
  Building* user_after_release();
};
