// Units: a nation's (or nature's) creatures on the map, with health, held items, a queue of
// orders, and the events by which they enter the game, take damage and die.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "game/attachments.h"
#include "game/entity.h"
#include "game/position.h"
#include "game/visible.h"
#include "lib/ordered.h"

class Building;
class Distance;
class Height;
class HousingUnit;
class ItemSlot;
class Lot;
class Nation;
class Skill;
class SkillRule;
class Trade;
class TransportUnit;
class UnitBreathing;
class UnitHealing;
class UnitTraining;
class UnitOrder;
class WeaponRule;

// What a unit holds: at most one counted item per slot.
class ResourcesSet {
 public:
  RRC* operator[](ItemSlot* slot) const;
  // Null empties the slot.
  void set(ItemSlot* slot, RRC* rrc);
  // The item of a random held slot, or none.
  RRC* rand() const;
  bool empty() const { return map.empty(); }
  bool operator==(const ResourcesSet& other) const;

  auto begin() const { return map.begin(); }
  auto end() const { return map.end(); }

  OrderedMap<ItemSlot*, RRC*> map;
};

// A worn item that lets through only a share of incoming damage.
class ArmorResourceRule : public ResourceRule {
 public:
  ArmorResourceRule(std::string name, ItemSlot* slot, std::int64_t defense_modifier)
      : ResourceRule(std::move(name), slot), defense_modifier(defense_modifier) {}
  std::int64_t defense_modifier;  // the percentage of damage taken
};

class Unit : public Entity {
  VELMORA_VISIBLE(Unit)

 public:
  // Every unit owns its breathing and healing from its creation.
  Unit();
  void do_turn(GameTurn& turn) override;
  void die(GameTurn& turn) override;
  void add_eyes() override;
  void remove_eyes() override;
  bool complete_move_with_queued_order(GameTurn& turn) override;

  // The lot under the unit, none when it stands on no node.
  Lot* lot() const;
  // The best known lot of the unit.
  virtual Lot* lot_estimation() const { return lot(); }
  std::int64_t health() const;
  void set_health(std::int64_t value) { health_value = value; }
  // The percentage of incoming damage that the unit takes.
  virtual std::int64_t defense_modifier(Game& game) const;
  // Takes a strike of the given force.
  void hit(GameTurn& turn, std::int64_t force);
  // The unit's sight band: far with a spyglass held, else near.
  Distance* distance() const;

  // --- Units
  Nation* nation = nullptr;
  std::deque<UnitOrder*> orders_queue;
  std::optional<std::int64_t> health_value;  // read through health(): the rule's maximum until set
  ResourcesSet resources;
  // The eye the unit's nation has through it now, so that exactly that eye is taken away.
  struct Eye {
    Lot* lot;
    Height* height;
    Distance* band;
  };
  std::optional<Eye> registered_eye;

  // --- Weapons
  // The carried item when it is a weapon, else the unit's own weapon.
  virtual WeaponRule* weapon(Game& game) const;
  // What the unit strikes with when it carries no weapon: its bare hands.
  virtual WeaponRule* default_weapon(Game& game) const;

  // --- Watch towers
  // Every tower that has the unit in view loses it: the unit leaves the map or the game.
  void leave_watchers(GameTurn& turn);
  OrderedSet<Building*> watched_by;  // the towers that have the unit in view now

  // --- Healing
  // After the inherited step: a unit that enters the coverage of a hospital able to service it
  // starts healing.
  void step(GameTurn& turn, MoveNode* node) override;
  // Raises the health by amount, up to 100.
  void heal(std::int64_t amount, GameTurn& turn);
  UnitHealing* healing;
  bool awaits_healing = false;  // set while the healing is scheduled

  // --- Breathing
  // Per mille of the full choking effect where the unit stands now.
  std::int64_t atmo_effect(GameTurn& turn) const;
  // Schedules the next check while the unit chokes, cancels it otherwise; returns the effect.
  std::int64_t check_atmo(GameTurn& turn);
  UnitBreathing* breathing;

  // --- Trading: the delivery a merchant carries; none for other units
  Trade* trade = nullptr;

  // --- Client: drawing caches
  std::optional<PositionF> logic_position_cache;
  std::optional<PositionF> visible_position_cache;
  std::optional<double> visible_angle_cache;
  std::int64_t last_update_tick = -1;
  DrawnPicture* drawn_picture = nullptr;  // what the last frame that drew the unit showed of it

  // --- Computer players
  MasterAction* assigned_task = nullptr;
};

class Human : public Unit {
  VELMORA_VISIBLE(Human)

 public:
  // Every human owns its training from its creation; its skills come when it enters the game.
  Human();
  Lot* lot_estimation() const override;
  std::int64_t defense_modifier(Game& game) const override;
  MoveNode* followed_node() const override;
  // The rule of the item worn, or none.
  ResourceRule* wears(Game& game) const;
  // A jetpack wearer plans with the jetpack context.
  MoveContext* move_context(Game& game) override;

  // --- Units
  Building* inside = nullptr;  // the building the human is in, none while on the map

  // --- Workers
  // A worker that dies inside leaves the building's list: it no longer works, and does not
  // come out when the building falls.
  void stop_working();

  // --- Population: a tenant that dies frees its unit
  void die(GameTurn& turn) override;
  // Walks back into its housing; nothing for a homeless human.
  void go_home(GameTurn& turn);
  HousingUnit* housing_unit = nullptr;

  // --- Transports
  TransportUnit* transport = nullptr;

  // --- Skills and training
  // After the inherited step: a human that enters an academy's coverage starts training.
  void step(GameTurn& turn, MoveNode* node) override;
  // Gives points to the melee skill; points from outside battle stop at a lower rank.
  void train(std::int64_t points, bool from_battle, GameTurn& turn);
  OrderedMap<SkillRule*, Skill*> skills;
  UnitTraining* training;
  bool in_training = false;  // set while the training is scheduled

  // --- Client
  LpcSprite2* sprite = nullptr;
};

class UnitEvent : public GameEvent {
  VELMORA_EVENT(UnitEvent)
 public:
  explicit UnitEvent(Unit* unit) : unit(unit) {}
  Unit* unit;
};

// A unit enters the game.
class NewUnitEvent : public UnitEvent {
  VELMORA_EVENT(NewUnitEvent)
 public:
  using UnitEvent::UnitEvent;
  void apply(Game& game) override;

 private:
  // --- Skills: a new human receives every skill of the story, at rank 0
  void add_skills(Game& game);
};

// A unit leaves the game.
class UnitDeathEvent : public UnitEvent {
  VELMORA_EVENT(UnitDeathEvent)
 public:
  using UnitEvent::UnitEvent;
  void apply(Game& game) override;

 private:
  // --- Wildlife: a dead animal leaves its spawner's herd, which may then grow again
  void leave_spawner();
};

class DamageEvent : public UnitEvent {
  VELMORA_EVENT(DamageEvent)
 public:
  DamageEvent(Unit* unit, std::int64_t damage) : UnitEvent(unit), damage(damage) {}
  void apply(Game& game) override;
  std::int64_t damage;
};
