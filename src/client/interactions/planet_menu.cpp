/*
 * Builds and runs a planet's radial menu. init fills the top ring once; accept_event then passes
 * each pointer position through point_rings against the current layout and the armed flag. A hover
 * shows the entry's popup, an act runs the leaf's activate_from, and a release closes the menu.
 * The fixed popups of each ring class are made on first use and kept in function statics.
 */
#include "client/interactions/planet_menu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "client/display/input_event.h"
#include "client/interactions/build_interaction.h"
#include "client/interactions/building_menu.h"
#include "client/world/camera.h"
#include "game/army.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/ecology.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/story.h"

namespace {
constexpr double pi = std::numbers::pi;
// The sub rings start where the top ring ends: 60 to 160, then 160 to 240.
constexpr std::int64_t top_inner = 60, top_outer = 160, sub_inner = 160, sub_outer = 240;

// The FixedPopup is not deleted here, so the returned pointer stays valid for the callers'
// statics.
const PopupContent* fixed(const char* title, const char* text) { return &(new FixedPopup(title, text))->content; }
}  // namespace

Opengles1Image* GeneralBuildMenu::image(const DrawingImages& assets) const { return assets.build_general(); }
const PopupContent* GeneralBuildMenu::popup() {
  // Built on the first call only; later calls return the same content.
  static const PopupContent* content = fixed(
      "Civic Buildings",
      "General buildings for housing, trading,\nmilitary and governement. They are\nappropriate for any planets.\n");
  return content;
}

Opengles1Image* PrimaryBuildMenu::image(const DrawingImages& assets) const { return assets.build_primary(); }
const PopupContent* PrimaryBuildMenu::popup() {
  static const PopupContent* content =
      fixed("Resources Extraction Buildings", "Building usable on this planet to extract\nits resources.\n");
  return content;
}

Opengles1Image* SecondaryBuildMenu::image(const DrawingImages& assets) const { return assets.build_secondary(); }
const PopupContent* SecondaryBuildMenu::popup() {
  static const PopupContent* content =
      fixed("Resources Transformation Buildings",
            "General buildings to transform resources\ninto other resources, items or vehicles.\n");
  return content;
}

Opengles1Image* RecruitArmyMenu::image(const DrawingImages& assets) const {
  // Equipment types are compared by value: melee shows a sword, ranged shows a bow, and any other
  // type, any_weapons included, shows a javelin.
  if (*equip_type == *ArmyEquipmentType::melee_weapons()) return assets.sword();
  if (*equip_type == *ArmyEquipmentType::ranged_weapons()) return assets.bow();
  return assets.javelin();
}
const PopupContent* RecruitArmyMenu::popup() {
  static const PopupContent* content =
      fixed("Recruit an Army", "Recruit an army and group them near\nthe colony center.\n");
  return content;
}

Opengles1Image* BuildMenuLeaf::image(const DrawingImages&) const { return building_rule->image; }
const PopupContent* BuildMenuLeaf::popup() {
  // Made on first call and kept in the leaf, so the returned pointer lives as long as the leaf.
  // The rule set here makes popup_for show the rule's description.
  if (!popup_) popup_ = PopupContent{building_rule, "", ""};
  return &*popup_;
}
void BuildMenuLeaf::draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx,
                         double cy) {
  // Building icons sit 24 units nearer the centre than other leaves.
  MenuLeaf::draw(display, assets, angle, radius - 24, cx, cy);
}
void BuildMenuLeaf::activate_from(PlanetInteraction& interaction, InteractionScreen& screen) {
  // The pointer is still held: the placement follows it from the next event on.
  screen.set_current_interaction(new BuildInteraction(interaction.planet, building_rule));
}

Opengles1Image* MoreMenuLeaf::image(const DrawingImages& assets) const { return assets.more(); }
const PopupContent* MoreMenuLeaf::popup() {
  static const PopupContent* content = fixed("Per building options", "Select a building to issue advanced orders.\n");
  return content;
}
void MoreMenuLeaf::activate_from(PlanetInteraction& interaction, InteractionScreen& screen) {
  screen.set_current_interaction(new MoreInteraction(interaction.planet));
}

Opengles1Image* RecruitArmyMenuLeaf::image(const DrawingImages& assets) const { return human_icon(assets); }
void RecruitArmyMenuLeaf::draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx,
                               double cy) {
  // Draws one icon per worker, each pi/90 (2 degrees) further round. A count of 3 at angle a draws
  // at a, a+2° and a+4°.
  for (std::int64_t k = 0; k < count; ++k)
    draw_icon_at(display, image(assets), angle + pi * static_cast<double>(k) / 90, radius, cx, cy);
}
void RecruitArmyMenuLeaf::activate_from(PlanetInteraction&, InteractionScreen& screen) {
  // Only the player's own colony is armed from its menu.
  if (colony->nation != screen.local_nation()) return;
  screen.local_nation()->orders.push_back(new RecruitArmyOrder(colony, equip_type, count, true, false));
}

bool suits_planet(BuildingRule* rule, Planet* planet) {
  // A mine suits the planet when its resource is among the underground resources of the planet's
  // thermal range.
  if (auto* mine = dynamic_cast<MiningBuildingRule*>(rule)) {
    const auto& deposits = planet->thermal_range()->underground_resources;
    return std::find(deposits.begin(), deposits.end(), mine->resource) != deposits.end();
  }
  // A farm suits the planet when any of the planet's biomes has a rule in the farm's list.
  if (auto* farm = dynamic_cast<FarmingBuildingRule*>(rule)) {
    for (Biome* biome : planet->biomes)
      if (std::find(farm->biomes.begin(), farm->biomes.end(), biome->rule) != farm->biomes.end()) return true;
    return false;
  }
  return true;
}

PlanetMenuInteraction::PlanetMenuInteraction(Planet* planet) : PlanetInteraction(planet) {
  // The menu opens on the top ring.
  menu = new Menu(top_inner, top_outer, pi);
  selected_menu = menu;
}

void PlanetMenuInteraction::init(Game& game) {
  Story& story = *game.story;
  auto* general = new GeneralBuildMenu(sub_inner, sub_outer, pi);
  for (BuildingRule* rule : story.general_buildings()) general->add(new BuildMenuLeaf(rule));
  auto* primary = new PrimaryBuildMenu(sub_inner, sub_outer, pi);
  // Only extraction rules that suit this planet get an entry; civic and transformation rules are
  // all listed.
  for (BuildingRule* rule : story.primary_buildings())
    if (suits_planet(rule, planet)) primary->add(new BuildMenuLeaf(rule));
  auto* secondary = new SecondaryBuildMenu(sub_inner, sub_outer, pi);
  for (BuildingRule* rule : story.secondary_buildings()) secondary->add(new BuildMenuLeaf(rule));
  menu->add(general);
  menu->add(primary);
  menu->add(secondary);
  menu->add(new MoreMenuLeaf());
  // Without a local nation, the menu has no recruit rings.
  if (game.local_nation == nullptr) return;
  for (Colony* colony : game.local_nation->colonies) {
    if (colony->planet != planet) continue;
    // Each of the player's colonies on this planet adds three rings, so two colonies add six.
    for (ArmyEquipmentType* type :
         {ArmyEquipmentType::melee_weapons(), ArmyEquipmentType::ranged_weapons(), ArmyEquipmentType::any_weapons()}) {
      auto* army = new RecruitArmyMenu(sub_inner, sub_outer, pi, type);
      menu->add(army);
      // One leaf per worker count, capped at 8. A population of 5 gives counts 1 to 5, and a
      // population of 12 gives 1 to 8. A population of 0 leaves the ring empty but still added.
      for (std::int64_t count = 1; count <= std::min<std::int64_t>(colony->population, 8); ++count)
        army->add(new RecruitArmyMenuLeaf(colony, type, count));
    }
  }
}

RingLayout PlanetMenuInteraction::layout(const Camera& camera) const {
  // The layout is centred on the planet, sized for the outer sub ring plus menu_beyond_room.
  return ring_layout(camera, planet->position, static_cast<double>(sub_outer) + menu_beyond_room);
}

void PlanetMenuInteraction::pressed_at(double x, double y, const Camera& camera) {
  // Compares against top_outer squared, 25600, so the press must lie within 160 of the layout's
  // centre.
  armed = layout(camera).squared_distance(x, y) < static_cast<double>(top_outer * top_outer);
}

bool PlanetMenuInteraction::accept_event(InputEvent* event, const Position&, InteractionScreen& screen) {
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  if (pointer == nullptr) return false;
  // A release resets the open ring to the top and ends the menu.
  if (pointer->depressed()) {
    selected_menu = menu;
    screen.clear_interaction();
    return true;
  }
  // The layout is recomputed on every event so the rings follow any camera change.
  RingStep step = point_rings(layout(screen.camera()), selected_menu, armed, pointer->x, pointer->y);
  switch (step.kind) {
    case RingStep::Kind::outside:
    case RingStep::Kind::inside_top:
      return true;
    case RingStep::Kind::no_entry:
      screen.show_popup(nullptr);
      return true;
    case RingStep::Kind::hover:
      screen.show_popup(step.entry->popup());
      return true;
    // The menu is cleared before the leaf acts, so a gesture the leaf installs is not wiped by
    // that clear. The popup stays shown.
    case RingStep::Kind::act:
      screen.show_popup(step.entry->popup());
      screen.clear_interaction();
      step.entry->as_leaf()->activate_from(*this, screen);
      return true;
  }
  return true;
}

void PlanetMenuInteraction::draw(Display& display, const DrawingImages& assets, const Camera& camera, Game&) {
  // Draws the chain of rings down to the open one.
  draw_rings_in(display, assets, selected_menu, layout(camera), camera);
}
