// The radial menu of one of the player's buildings: while the pointer is held, its angle round
// the planet picks a building, whose ring of entries opens beside it; dragging out across an
// entry gives the building's order: demolish, upgrade, recruit with a set of equipment, send a
// worker or a tenant out, start or stop a process, drop an item, start or stop a trade.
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
  // The top ring spans planet radius + 60 to + 160; no building is picked yet.
  explicit MoreInteraction(Planet* planet);

  void draw(Display& display, const DrawingImages& assets, const Camera& camera, Game& game) override;
  bool accept_event(InputEvent* event, const Position& position, InteractionScreen& screen) override;
  std::optional<WindowDisc> covers(const Camera& camera) const override { return layout(camera).disc(); }

  // Only the player's own buildings have a menu.
  static bool building_is_targettable(Building* building, InteractionScreen& screen);
  Opengles1Image* image(const DrawingImages& assets) const;
  // Where the rings show as the camera shows the world now.
  RingLayout layout(const Camera& camera) const;
  // The press on the target that opened the menu, at a window pixel: the target's entries are
  // built at once. Where the rings had to move off the planet's centre so that the press lies
  // beyond them, the entries answer the pointer once it has come inside the top ring's outer edge.
  void pressed_at(double x, double y, InteractionScreen& screen);

  // The building the entries act on. A menu opened by a press on a building keeps it for the whole
  // gesture: on the way to an entry the pointer may pass over the pictures and lots of its
  // neighbours, which must not take the menu over. A menu opened from the planet's menu takes
  // the first building the held pointer comes over, and keeps it too.
  Building* target = nullptr;
  Menu* menu;
  Menu* selected_menu;
  bool armed = true;  // whether the entries answer the pointer

 private:
  // Makes the building the target and fills the top ring for it from the game as it is now.
  void pick(Building* building, InteractionScreen& screen);
  // Picks the building with the pointer at a window pixel: the entries answer it at once when it
  // lies inside the top ring's outer edge.
  void take(Building* building, double x, double y, InteractionScreen& screen);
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

// An entry whose popup describes a rule, made once.
class RulePopupLeaf : public MenuLeaf {
 public:
  const PopupContent* popup() override;

 protected:
  virtual NamedRule* popup_rule() const = 0;

 private:
  std::optional<PopupContent> popup_;
};

class DirectDestroyMenuLeaf : public MenuLeaf {
 public:
  // The entry every building has. Its popup names the building, so that the player knows what
  // crossing it pulls down before doing so.
  static void add_to(EntryBuild& build);
  explicit DirectDestroyMenuLeaf(PopupContent names) : names(std::move(names)) {}
  const PopupContent* popup() override;
  Opengles1Image* image(const DrawingImages& assets) const override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;

  PopupContent names;
};

class DirectUpgradeMenuLeaf : public RulePopupLeaf {
 public:
  // One entry per rule the building upgrades to.
  static void add_to(EntryBuild& build);
  DirectUpgradeMenuLeaf(BuildingRule* upgrade_to, bool active) : upgrade_to(upgrade_to), active(active) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;

  BuildingRule* upgrade_to;
  bool active;  // the upgrade was allowed and affordable when the menu was built

 protected:
  NamedRule* popup_rule() const override;
};

class RecruitMenuLeaf : public MenuLeaf {
 public:
  // For a colony centre: one entry per set of a held carried item (or none) and a held worn one.
  static void add_to(EntryBuild& build);
  RecruitMenuLeaf(ResourcesSet equipment, Colony* colony) : equipment(std::move(equipment)), colony(colony) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;
  // The colony already gives recruits this set.
  bool is_on() const;

  ResourcesSet equipment;
  Colony* colony;
};

class ExitBuildingMenuLeaf : public MenuLeaf {
 public:
  // For a building with room for workers.
  static void add_to(EntryBuild& build);
  explicit ExitBuildingMenuLeaf(Building* building) : building(building) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;

  Building* building;
};

class HousingUnitMenuLeaf : public MenuLeaf {
 public:
  // For a housing: one entry per housing unit.
  static void add_to(EntryBuild& build);
  explicit HousingUnitMenuLeaf(HousingUnit* unit) : unit(unit) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;
  // The tenant is at home.
  bool is_on() const;

  HousingUnit* unit;
};

class ProcessMenuLeaf : public RulePopupLeaf {
 public:
  // For a building with processes: the process ring (but a process that makes humans) and the
  // drop ring of their counted products.
  static void add_to(EntryBuild& build);
  ProcessMenuLeaf(Building* building, ProcessRule* process) : building(building), process(process) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;

  Building* building;
  ProcessRule* process;

 protected:
  NamedRule* popup_rule() const override;
};

class DropMenuLeaf : public MenuLeaf {
 public:
  DropMenuLeaf(Building* building, ResourceRule* rule) : building(building), rule(rule) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;
  // The colony holds some of the resource.
  bool can_be_activated() const;

  Building* building;
  ResourceRule* rule;
};

class TradeMenuLeaf : public RulePopupLeaf {
 public:
  // For a trade building: the ring of wares to trade away and the ring of resources to trade
  // in.
  static void add_to(EntryBuild& build);
  TradeMenuLeaf(TradeBuilding* building, ResourceRule* rule) : building(building), rule(rule) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;
  virtual bool is_active() const = 0;
  // The order that crossing the entry gives: start the trade, or stop it when it runs.
  virtual Order* order(Nation* nation) const = 0;
  // The extra turn of the arrow icon.
  virtual double arrow_angle_d() const = 0;

  TradeBuilding* building;
  ResourceRule* rule;

 protected:
  NamedRule* popup_rule() const override;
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

// Whether tints apply: only the window's display draws them.
bool draws_tints(const Display& display);
