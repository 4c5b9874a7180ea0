// Things of the world: resources, item slots, counted quantities, processes and stocks.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/rules.h"
#include "lib/bounded_queue.h"
#include "lib/ordered.h"

class BuildingRule;
class MetaResourceRule;
class ProcessRule;

// Where a unit holds an item: in hand ("Carry") or worn ("Wear").
class ItemSlot {
 public:
  explicit ItemSlot(std::string name) : name(std::move(name)) {}
  std::string name;
};

// What a process run yields: counted resources and, for the processes that make units, the
// entity rule of the unit.
class ProcessProduct {
 public:
  virtual ~ProcessProduct() = default;
};

class ResourceRule : public NamedRule {
 public:
  using NamedRule::NamedRule;
  ResourceRule(std::string name, ItemSlot* slot) : NamedRule(std::move(name)), slot(slot) {}

  // --- Resources
  ItemSlot* slot = nullptr;

  // --- Content indexes: filled while the catalogue is made, in its construction order
  std::vector<MetaResourceRule*> alternative_to;  // the generic resources it can stand for
  std::vector<ProcessRule*> used_for;             // once per input of a process that names it
  std::vector<ProcessRule*> created_by;           // once per product of a process that names it

  // --- Drawing (client): the resource as an underground deposit and as an item
  Opengles1Image* vein_image = nullptr;
  Opengles1Image* item_image = nullptr;
};

// A generic resource that any of its alternatives satisfies, given up in this order.
class MetaResourceRule : public ResourceRule {
 public:
  using ResourceRule::ResourceRule;
  // The catalogue calls it once the alternatives are set: they learn what they stand for.
  void init();

  std::vector<ResourceRule*> alternatives;
};

// What a process input can be.
class Source {
 public:
  virtual ~Source() = default;
  virtual std::string to_s() const = 0;
};

// A counted resource.
class RRC : public Source, public ProcessProduct {
 public:
  RRC(ResourceRule* rule, std::int64_t count) : rule(rule), count(count) {}
  std::string to_s() const override { return std::to_string(count) + " " + rule->name; }

  ResourceRule* rule;
  std::int64_t count;
};

// An input drawn from the planet's atmosphere, or `alt` instead when the air cannot supply it.
class AtmoOrRRC : public Source {
 public:
  explicit AtmoOrRRC(RRC* alt = nullptr) : alt(alt) {}
  std::string to_s() const override { return alt == nullptr ? "atmo" : "atmo or " + alt->to_s(); }

  RRC* alt;
};

class ProcessRule : public NamedRule {
 public:
  using NamedRule::NamedRule;

  // --- Resources
  std::int64_t total_time = 0;
  std::int64_t atmo_effect = 0;
  std::vector<Source*> input;
  std::vector<ProcessProduct*> product;

  // --- Content indexes
  // The catalogue calls it once the inputs and products are set: the resources learn what uses
  // and what makes them.
  void init();
  std::vector<BuildingRule*> buildings;  // the building rules that run it
};

// A stock of counted resources; counts never go below 0 and a count brought to 0 by a removal
// deletes its key.
class Wares {
 public:
  bool has(const RRC& rrc) const;
  std::int64_t operator[](ResourceRule* rule) const;
  void set(ResourceRule* rule, std::int64_t count) { map.set(rule, count); }
  void add(const RRC& rrc);
  void remove(const RRC& rrc);

  auto begin() const { return map.begin(); }
  auto end() const { return map.end(); }

  OrderedMap<ResourceRule*, std::int64_t> map;

  // --- Client: recent samples of each resource, oldest first.
  static constexpr std::size_t history_length = 30;
  OrderedMap<ResourceRule*, BoundedQueue<std::int64_t, history_length>> history_resources;
};
