// The radial menu of a planet: the civic, extraction and transformation building rings, the
// way into the per-building menu, and for each of the player's colonies on the planet three
// rings that arm a number of its workers. A building entry hands over to the placement gesture.
#pragma once

#include <optional>

#include "client/interactions/radial_menu.h"

class ArmyEquipmentType;
class BuildingRule;
class Colony;

// A ring or entry with a fixed popup.
class FixedPopup {
 public:
  FixedPopup(std::string title, std::string text) : content{nullptr, std::move(title), std::move(text)} {}
  PopupContent content;
};

class GeneralBuildMenu : public Menu {
 public:
  using Menu::Menu;
  Opengles1Image* image(const DrawingImages& assets) const override;
  const PopupContent* popup() override;
};

class PrimaryBuildMenu : public Menu {
 public:
  using Menu::Menu;
  Opengles1Image* image(const DrawingImages& assets) const override;
  const PopupContent* popup() override;
};

class SecondaryBuildMenu : public Menu {
 public:
  using Menu::Menu;
  Opengles1Image* image(const DrawingImages& assets) const override;
  const PopupContent* popup() override;
};

class RecruitArmyMenu : public Menu {
 public:
  RecruitArmyMenu(std::int64_t min_radius, std::int64_t max_radius, double anchor_angle, ArmyEquipmentType* equip_type)
      : Menu(min_radius, max_radius, anchor_angle), equip_type(equip_type) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  const PopupContent* popup() override;

  ArmyEquipmentType* equip_type;
};

class BuildMenuLeaf : public MenuLeaf {
 public:
  explicit BuildMenuLeaf(BuildingRule* building_rule) : building_rule(building_rule) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  const PopupContent* popup() override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;

  BuildingRule* building_rule;

 private:
  std::optional<PopupContent> popup_;
};

class MoreMenuLeaf : public MenuLeaf {
 public:
  Opengles1Image* image(const DrawingImages& assets) const override;
  const PopupContent* popup() override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;
};

class RecruitArmyMenuLeaf : public MenuLeaf {
 public:
  RecruitArmyMenuLeaf(Colony* colony, ArmyEquipmentType* equip_type, std::int64_t count)
      : colony(colony), equip_type(equip_type), count(count) {}
  Opengles1Image* image(const DrawingImages& assets) const override;
  void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) override;
  void activate_from(PlanetInteraction& interaction, InteractionScreen& screen) override;

  Colony* colony;
  ArmyEquipmentType* equip_type;
  std::int64_t count;
};

class PlanetMenuInteraction : public PlanetInteraction {
 public:
  explicit PlanetMenuInteraction(Planet* planet);
  // Fills the rings for the planet from the game as it is now.
  void init(Game& game);

  void draw(Display& display, const DrawingImages& assets, const Camera& camera, Game& game) override;
  bool accept_event(InputEvent* event, const Position& position, InteractionScreen& screen) override;
  std::optional<WindowDisc> covers(const Camera& camera) const override { return layout(camera).disc(); }

  // Where the rings show as the camera shows the world now.
  RingLayout layout(const Camera& camera) const;
  // The press that opened the menu, at a window pixel: inside the top ring's outer edge, the
  // entries answer the pointer at once.
  void pressed_at(double x, double y, const Camera& camera);

  Menu* menu;           // the top ring: 60 to 160 units from the centre
  Menu* selected_menu;  // the open ring
  // Whether the pointer has been inside the top ring's outer edge. Where the rings had to move
  // off the planet's centre to fit, the press may lie out beyond them: until the pointer comes
  // in, no entry opens or acts.
  bool armed = false;
};

// Whether an extraction building suits the planet: a mine over its resource, a farm on one of
// its lands; any other kind always.
bool suits_planet(BuildingRule* rule, Planet* planet);
