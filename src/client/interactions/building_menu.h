// The radial menu of one of the player's buildings. The menu belongs to one building from the
// moment it has one to its release: a press on the building gives it that building, and a menu
// opened from the planet's menu takes the first of the player's buildings that the held pointer
// comes over. Nothing changes it after: on the way to an entry the pointer crosses the pictures,
// lots and angles of the neighbours, and none of them takes the menu over. Every entry holds the
// building its menu was built for and acts on it alone; dragging out across an entry gives the
// building's order: demolish, upgrade, recruit with a set of equipment, send a worker or a tenant
// out, start or stop a process, drop an item, start or stop a trade.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "client/interactions/radial_menu.h"
#include "game/unit.h"

class Building;
class BuildingRule;
class Colony;
class HousingUnit;
class Order;
class ProcessRule;
class ResourceRule;
class TradeBuilding;

class Story;

// What the entries of a building's menu are built from: the top ring to fill, the building, the
// catalogue, and the anchor and radii of the sub-rings.
struct EntryBuild {
  Menu& top;
  Building& building;
  Story& story;
  double anchor;
  std::int64_t inner, outer;
};

class MoreInteraction : public PlanetInteraction {
 public:
  // Opened by a press on one of the player's buildings, at a window pixel: the building's entries
  // are built at once. Where the rings had to move off the planet's centre so that the press lies
  // beyond them, the entries answer the pointer once it has come inside the top ring's outer edge.
  MoreInteraction(Building* building, double x, double y, InteractionScreen& screen);
  // Opened from the planet's menu, with no building yet. The top ring spans planet radius + 60 to
  // + 160.
  explicit MoreInteraction(Planet* planet);

  void draw(Display& display, const DrawingImages& assets, const Camera& camera, Game& game) override;
  bool accept_event(InputEvent* event, const Position& position, InteractionScreen& screen) override;
  std::optional<WindowDisc> covers(const Camera& camera) const override { return layout(camera).disc(); }

  // Only the player's own buildings have a menu.
  static bool building_is_targettable(Building* building, InteractionScreen& screen);
  Opengles1Image* image(const DrawingImages& assets) const;
  // Where the rings show as the camera shows the world now.
  RingLayout layout(const Camera& camera) const;
  // The building the menu belongs to; none until one is taken.
  Building* target() const { return target_; }

  Menu* menu;           // the top ring
  Menu* selected_menu;  // the ring open now
  bool armed = true;    // whether the entries answer the pointer

 private:
  // The menu becomes the building's, with the pointer at a window pixel: the top ring is filled
  // for it from the game as it is now, and the entries answer the pointer at once when it lies
  // inside the top ring's outer edge. Only a menu without a building takes one.
  void take(Building* building, double x, double y, InteractionScreen& screen);

  Building* target_ = nullptr;
};

// The sub-rings: plain rings with their own icons.
class ProcessMenu : public Menu {
 public:
  using Menu::Menu;
  Opengles1Image* image(const DrawingImages& assets) const override;
};
class DropMenu : public Menu {
 public:
  using Menu::Menu;
  Opengles1Image* image(const DrawingImages& assets) const override;
};
class TradeAwayMenu : public Menu {
 public:
  using Menu::Menu;
  Opengles1Image* image(const DrawingImages& assets) const override;
};
class TradeInMenu : public Menu {
 public:
  using Menu::Menu;
  Opengles1Image* image(const DrawingImages& assets) const override;
};

// An entry of a building's menu: it holds the building the menu was built for, and acts on it
// while the building is still the player's.
class BuildingMenuLeaf : public MenuLeaf {
 public:
  explicit BuildingMenuLeaf(Building* building) : building(building) {}
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) final;

  Building* const building;

 protected:
  // Gives the entry's order, when it has one to give now.
  virtual void act(InteractionScreen& screen) = 0;
};

// An entry whose popup describes a rule, made once.
class RulePopupLeaf : public BuildingMenuLeaf {
 public:
  using BuildingMenuLeaf::BuildingMenuLeaf;
  const PopupContent* popup() override;

 protected:
  virtual NamedRule* popup_rule() const = 0;

 private:
  std::optional<PopupContent> popup_;
};

class DirectDestroyMenuLeaf : public BuildingMenuLeaf {
 public:
  // The entry every building has. Its popup names the building, so that the player knows what
  // crossing it pulls down before doing so.
  static void add_to(EntryBuild& build);
  DirectDestroyMenuLeaf(Building* building, PopupContent names) : BuildingMenuLeaf(building), names(std::move(names)) {}
  const PopupContent* popup() override;
  Opengles1Image* image(const DrawingImages& assets) const override;

  PopupContent names;

 protected:
  void act(InteractionScreen& screen) override;
};

class DirectUpgradeMenuLeaf : public RulePopupLeaf {
 public:
  // One entry per rule the building upgrades to.
  static void add_to(EntryBuild& build);
  DirectUpgradeMenuLeaf(Building* building, BuildingRule* upgrade_to, bool active)
      : RulePopupLeaf(building), upgrade_to(upgrade_to), active(active) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;

  BuildingRule* upgrade_to;
  // The upgrade was allowed and affordable when the menu was built; not while it is under way.
  bool active;

 protected:
  NamedRule* popup_rule() const override;
  void act(InteractionScreen& screen) override;
};

class RecruitMenuLeaf : public BuildingMenuLeaf {
 public:
  // For a colony centre: one entry per set of a held carried item (or none) and a held worn one.
  static void add_to(EntryBuild& build);
  RecruitMenuLeaf(Building* building, ResourcesSet equipment, Colony* colony)
      : BuildingMenuLeaf(building), equipment(std::move(equipment)), colony(colony) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  // The colony already gives recruits this set.
  bool is_on() const;

  ResourcesSet equipment;
  Colony* colony;

 protected:
  void act(InteractionScreen& screen) override;
};

class ExitBuildingMenuLeaf : public BuildingMenuLeaf {
 public:
  // For a building with room for workers.
  static void add_to(EntryBuild& build);
  using BuildingMenuLeaf::BuildingMenuLeaf;
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;

 protected:
  void act(InteractionScreen& screen) override;
};

class HousingUnitMenuLeaf : public BuildingMenuLeaf {
 public:
  // For a housing: one entry per housing unit.
  static void add_to(EntryBuild& build);
  HousingUnitMenuLeaf(Building* building, HousingUnit* unit) : BuildingMenuLeaf(building), unit(unit) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  // The tenant is at home.
  bool is_on() const;

  HousingUnit* unit;

 protected:
  void act(InteractionScreen& screen) override;
};

class ProcessMenuLeaf : public RulePopupLeaf {
 public:
  // For a building with processes: the process ring (but a process that makes humans) and the
  // drop ring of their counted products.
  static void add_to(EntryBuild& build);
  ProcessMenuLeaf(Building* building, ProcessRule* process) : RulePopupLeaf(building), process(process) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;

  ProcessRule* process;

 protected:
  NamedRule* popup_rule() const override;
  void act(InteractionScreen& screen) override;
};

class DropMenuLeaf : public BuildingMenuLeaf {
 public:
  DropMenuLeaf(Building* building, ResourceRule* rule) : BuildingMenuLeaf(building), rule(rule) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  // The colony holds some of the resource.
  bool can_be_activated() const;

  ResourceRule* rule;

 protected:
  void act(InteractionScreen& screen) override;
};

class TradeMenuLeaf : public RulePopupLeaf {
 public:
  // For a trade building: the ring of wares to trade away and the ring of resources to trade
  // in.
  static void add_to(EntryBuild& build);
  TradeMenuLeaf(TradeBuilding* building, ResourceRule* rule);
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  // The building, as the trade orders take it.
  TradeBuilding* trade_building() const;
  virtual bool is_active() const = 0;
  // The order that crossing the entry gives: start the trade, or stop it when it runs.
  virtual Order* order(Nation* nation) const = 0;
  // The extra turn of the arrow icon.
  virtual double arrow_angle_d() const = 0;

  ResourceRule* rule;

 protected:
  NamedRule* popup_rule() const override;
  void act(InteractionScreen& screen) override;
};

class TradeInMenuLeaf : public TradeMenuLeaf {
 public:
  using TradeMenuLeaf::TradeMenuLeaf;
  bool is_active() const override;
  Order* order(Nation* nation) const override;
  double arrow_angle_d() const override { return 0; }
};

class TradeAwayMenuLeaf : public TradeMenuLeaf {
 public:
  using TradeMenuLeaf::TradeMenuLeaf;
  bool is_active() const override;
  Order* order(Nation* nation) const override;
  double arrow_angle_d() const override;
};
