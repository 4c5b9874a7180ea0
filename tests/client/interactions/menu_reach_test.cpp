// Every entry of every ring in reach: from the farthest zoom to the start zoom and with the
// planet anywhere in the window, each sector that opens lies inside the window, off the event
// column and the popup's corner, and the pointer at its drawn middle and beyond its drawn outer
// edge gets that entry.
#include <gtest/gtest.h>

#include <sstream>

#include "client/build_assets.h"
#include "client/display/tile_set_font.h"
#include "client/interactions/build_interaction.h"
#include "client/interactions/menu_world.h"
#include "client/interactions/planet_menu.h"
#include "client/popups/popup.h"
#include "game/army.h"
#include "game/building_orders.h"
#include "velmora_story/velmora_story.h"

namespace {
constexpr double pi = std::numbers::pi;

// A zoom and the window pixel where the world shows the planet's centre.
struct ReachCase {
  double zoom;
  double x, y;
};

std::vector<ReachCase> reach_cases() {
  std::vector<ReachCase> cases;
  // Near each edge and corner, under the event column and the popup, mid-window, and below the
  // window's bottom as the start view shows the home planet.
  const std::pair<double, double> places[] = {{960, 540},   {5, 540}, {1915, 540}, {960, 5},   {960, 1075},
                                              {1700, 1000}, {60, 60}, {1900, 20},  {20, 1060}, {972, 1170}};
  for (double zoom : {0.3, 1.0, 1.87, 3.19, 6.0})
    for (auto [x, y] : places) cases.push_back({zoom, x, y});
  return cases;
}

std::string describe(const ReachCase& c) {
  std::ostringstream text;
  text << "zoom " << c.zoom << ", planet at " << c.x << "," << c.y;
  return text.str();
}

void PrintTo(const ReachCase& c, std::ostream* out) { *out << describe(c); }

struct ReachWorld : MenuWorld {
  explicit ReachWorld(const ReachCase& c) {
    colony->population = 3;
    Camera& camera = screen.camera_;
    camera.zoom = c.zoom;
    const PositionF view = camera.view_of_window(c.x, c.y);
    camera.dx = std::llround(view.x) - planet->position.x;
    camera.dy = std::llround(view.y) - planet->position.y;
  }

  // The pointer held at a window pixel, handed to the gesture in progress.
  void held_px(const PositionF& p) {
    PointerMotionEvent event(p.x, p.y, true);
    Interaction* current = screen.current;
    ASSERT_NE(current, nullptr);
    current->accept_event(&event, press_spot(screen.camera_, p.x, p.y).position, screen);
  }
};

// What a window pixel of a sector must not be over; empty when it is clear.
std::string misplaced(const PositionF& p) {
  if (p.x < 0 || p.y < 0 || p.x > 1920 || p.y > 1080) return "outside the window";
  if (p.x > 1920 - menu_column_width) return "under the event column";
  if (p.x < menu_popup_room_width && p.y < menu_popup_room_height) return "under the popup";
  return "";
}

// The sector of entry i, from the inner edge to 15 units beyond the outer one, along both sides
// and across.
void expect_sector_clear(const RingLayout& layout, const Menu& ring, std::size_t i, const std::string& where) {
  double lo = static_cast<double>(i) * pi / 5 - ring.anchor_angle;
  std::vector<double> radii = {static_cast<double>(ring.min_radius), static_cast<double>(ring.max_radius),
                               static_cast<double>(ring.max_radius) + 15};
  for (int k = 0; k <= 8; ++k)
    for (double r : radii) {
      PositionF p = layout.pixel_at(lo + pi / 5 * k / 8, r);
      std::string fault = misplaced(p);
      EXPECT_EQ(fault, "") << where << ": entry " << i << " at " << p.x << "," << p.y;
      if (!fault.empty()) return;
    }
}

PositionF middle_of(const RingLayout& layout, const Menu& ring, std::size_t i) {
  return layout.pixel_at(sector_middle(i, ring.anchor_angle),
                         static_cast<double>(ring.min_radius + ring.max_radius) / 2);
}

PositionF beyond(const RingLayout& layout, const Menu& ring, std::size_t i) {
  return layout.pixel_at(sector_middle(i, ring.anchor_angle), static_cast<double>(ring.max_radius) + 15);
}

// The planet menu as the dispatch opens it with a press at the planet's centre.
PlanetMenuInteraction* open_planet_menu(ReachWorld& w) {
  auto* menu = new PlanetMenuInteraction(w.planet);
  menu->init(w.game);
  auto [x, y] = w.screen.pixel_of(w.planet->position);
  menu->pressed_at(x, y, w.screen.camera_);
  w.screen.current = menu;
  return menu;
}

// Whether crossing the planet menu's leaf did what that leaf does.
bool did_planet_leaf(ReachWorld& w, MenuLeaf* leaf) {
  if (auto* build = dynamic_cast<BuildMenuLeaf*>(leaf)) {
    auto* placing = dynamic_cast<BuildInteraction*>(w.screen.current);
    return placing != nullptr && placing->building == build->building_rule;
  }
  if (dynamic_cast<MoreMenuLeaf*>(leaf) != nullptr) return dynamic_cast<MoreInteraction*>(w.screen.current) != nullptr;
  auto* army = dynamic_cast<RecruitArmyMenuLeaf*>(leaf);
  auto* order = w.aster->orders.empty() ? nullptr : dynamic_cast<RecruitArmyOrder*>(w.aster->orders.back());
  return army != nullptr && order != nullptr && order->count == army->count && order->equip_type == army->equip_type;
}

// Walks every leaf of the menu `open` gives, in a fresh world each since crossing a leaf ends the
// menu: each sector on the way is clear, the pointer at its drawn middle opens its ring or shows
// its popup, and just beyond the leaf's drawn edge it ends the menu, having done what `did` asks.
template <class Open, class Did>
void walk_every_leaf(const ReachCase& c, const std::string& what, Open open, Did did) {
  ReachWorld probe(c);
  const std::size_t top_count = open(probe)->menu->items.size();
  ASSERT_GT(top_count, 1u) << what;
  for (std::size_t t = 0; t < top_count; ++t) {
    std::size_t leaves = 1;
    for (std::size_t j = 0; j < leaves; ++j) {
      ReachWorld w(c);
      auto* menu = open(w);
      const RingLayout layout = menu->layout(w.screen.camera_);
      const std::string where = describe(c) + what + ", top entry " + std::to_string(t);
      ASSERT_EQ(menu->menu->items.size(), top_count) << where;
      expect_sector_clear(layout, *menu->menu, t, where);
      MenuItem* item = menu->menu->items[t];
      w.held_px(middle_of(layout, *menu->menu, t));
      Menu* ring = item->as_menu();
      MenuLeaf* leaf = item->as_leaf();
      std::size_t index = t;
      Menu* holder = menu->menu;
      if (ring != nullptr) {
        ASSERT_EQ(menu->selected_menu, ring) << where;
        leaves = ring->items.size();
        if (leaves == 0) break;
        expect_sector_clear(layout, *ring, j, where + ", sub-entry " + std::to_string(j));
        leaf = ring->items[j]->as_leaf();
        holder = ring;
        index = j;
        w.held_px(middle_of(layout, *ring, j));
      }
      ASSERT_NE(leaf, nullptr);
      EXPECT_EQ(w.screen.popup, leaf->popup()) << where << ", sub-entry " << j;
      const std::size_t orders_before = w.aster->orders.size();
      EXPECT_EQ(w.screen.cleared, 0) << where;
      w.held_px(beyond(layout, *holder, index));
      EXPECT_EQ(w.screen.cleared, 1) << where << ", sub-entry " << j;
      EXPECT_TRUE(did(w, leaf, orders_before)) << where << ", sub-entry " << j;
    }
  }
}

class MenuReach : public testing::TestWithParam<ReachCase> {};

TEST_P(MenuReach, EveryPlanetMenuEntryIsClearAndGotWhereItIsDrawn) {
  ReachWorld probe(GetParam());
  ASSERT_EQ(open_planet_menu(probe)->menu->items.size(), 7u);
  walk_every_leaf(GetParam(), "", open_planet_menu,
                  [](ReachWorld& w, MenuLeaf* leaf, std::size_t) { return did_planet_leaf(w, leaf); });
}

// The building menu of the building, pressed on it.
MoreInteraction* open_building_menu(ReachWorld& w, Building* building) {
  auto [x, y] = w.screen.pixel_of(building->position());
  auto* menu = new MoreInteraction(building, x, y, w.screen);
  w.screen.current = menu;
  return menu;
}

// Whether crossing the building menu's leaf gave its order, when it has one to give then.
bool did_building_leaf(ReachWorld& w, MenuLeaf* leaf, std::size_t orders_before) {
  Order* order = w.aster->orders.size() > orders_before ? w.aster->orders.back() : nullptr;
  if (dynamic_cast<DirectDestroyMenuLeaf*>(leaf) != nullptr) return dynamic_cast<DestroyOrder*>(order) != nullptr;
  if (auto* recruit = dynamic_cast<RecruitMenuLeaf*>(leaf)) {
    auto* given = dynamic_cast<RecruitOrder*>(order);
    return given != nullptr && given->equipment == recruit->equipment;
  }
  if (auto* process = dynamic_cast<ProcessMenuLeaf*>(leaf)) {
    auto* given = dynamic_cast<ProcessOrder*>(order);
    return given != nullptr && given->process == process->process;
  }
  return true;  // the others may give nothing now; their popups told them apart
}

TEST_P(MenuReach, EveryBuildingMenuEntryIsClearAndGotWhereItIsDrawn) {
  walk_every_leaf(
      GetParam(), ", colony centre", [](ReachWorld& w) { return open_building_menu(w, w.colony->buildings.front()); },
      did_building_leaf);
  walk_every_leaf(
      GetParam(), ", workshop",
      [](ReachWorld& w) { return open_building_menu(w, w.place(&w.story.workshop, w.lot(20), w.aster)); },
      did_building_leaf);
}

INSTANTIATE_TEST_SUITE_P(ZoomsAndPlaces, MenuReach, testing::ValuesIn(reach_cases()));

// Where the whole menu fits around the planet's centre, it stays there at the camera's zoom.
TEST(MenuReachLayout, RingsStayOnThePlanetWhereTheyFit) {
  ReachWorld w({1.0, 1050, 600});
  PlanetMenuInteraction* menu = open_planet_menu(w);
  RingLayout layout = menu->layout(w.screen.camera_);
  PositionF centre = layout.centre_pixel();
  EXPECT_DOUBLE_EQ(centre.x, 1050);
  EXPECT_DOUBLE_EQ(centre.y, 600);
  EXPECT_DOUBLE_EQ(layout.pixel_at(0, 100).x, 1150);  // one pixel a unit, as the world
}

// A press on the planet far from where the rings had to go gives nothing until the pointer has
// come in over the rings: the first motion does not act the leaf it happens to lie beyond.
TEST(MenuReachLayout, APressOutsideMovedRingsActsNothingUntilThePointerComesIn) {
  ReachWorld w({6.0, 972, 1170});
  auto* menu = new PlanetMenuInteraction(w.planet);
  menu->init(w.game);
  menu->pressed_at(972, 1060, w.screen.camera_);
  w.screen.current = menu;
  RingLayout layout = menu->layout(w.screen.camera_);
  EXPECT_FALSE(menu->armed);
  w.held_px(layout.pixel_at(sector_middle(0, pi), 400));  // out beyond the civic entry
  EXPECT_EQ(menu->selected_menu, menu->menu);
  w.held_px(middle_of(layout, *menu->menu, 0));
  EXPECT_EQ(menu->selected_menu, menu->menu->items[0]);
}

// The room the rings keep clear at the top left holds every popup of the planet menu's entries
// and rings and of the building menus' process and upgrade entries, as the game's catalogue
// writes them.
TEST(MenuReachLayout, ThePopupsOfBuildingsProcessesAndRingsFitTheRoomKept) {
  static BuildAssets files;
  TileSetFont* font = load_default_font(files);
  VelmoraStory* story = new_velmora_story();
  RecordingDisplay display(1920, 1080);
  std::vector<PopupContent> contents;
  std::vector<BuildingRule*> rules;
  for (const auto& list : {story->general_buildings(), story->primary_buildings(), story->secondary_buildings()})
    for (BuildingRule* rule : list) {
      rules.push_back(rule);
      for (BuildingRule* next : rule->upgradable_to) rules.push_back(next);
    }
  for (BuildingRule* rule : rules) {
    contents.push_back({rule, "", ""});
    for (ProcessRule* process : rule->processes) contents.push_back({process, "", ""});
  }
  ArmyEquipmentType* melee = ArmyEquipmentType::melee_weapons();
  for (MenuItem* ring :
       std::initializer_list<MenuItem*>{new GeneralBuildMenu(), new PrimaryBuildMenu(), new SecondaryBuildMenu(),
                                        new MoreMenuLeaf(), new RecruitArmyMenu(0, 0, 0, melee)})
    contents.push_back(*ring->popup());
  ASSERT_GT(contents.size(), 50u);
  for (const PopupContent& content : contents) {
    Popup* popup = popup_for(content, *story, font);
    popup->left = popup->top = 32;
    popup->draw(display);
    std::string name = content.rule != nullptr ? content.rule->name : content.title;
    EXPECT_LE(static_cast<double>(popup->left + popup->width), menu_popup_room_width) << name;
    EXPECT_LE(static_cast<double>(popup->top + popup->height), menu_popup_room_height) << name;
  }
}
}  // namespace
