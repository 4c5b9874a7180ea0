// A building's menu acts on the building pressed, whatever the pointer passes over on its way to
// an entry. The player's Flag stands between the player's Housing and Windmill, with a Lumber
// Camp past the Windmill, on a planet of radius 100 drawn as the play screen draws it; the
// colony holds the Plaque's material and a set of equipment, the Windmill a worker. From points
// of the Flag's and the Windmill's pictures, a press is dragged in straight steps of at most 4
// pixels to each entry of the menu that acts (through the sub-ring that holds it), on out across
// it, and on again with the button held: the entry gives its order for the building pressed, and
// the rest of the press does nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/interactions/building_menu.h"
#include "client/interactions/drawn_world.h"
#include "game/building.h"
#include "game/building_orders.h"
#include "game/colony.h"
#include "game/workers.h"

namespace {

struct DragWorld : DrawnWorld {
  VelmoraStory& story = *scene.story;
  Building* flag = found_colony(10);
  Building* mill = stand(story.windmill(), 11);
  Building* housing = stand(story.housing(), 10 - story.housing()->width);
  Building* camp = stand(story.lumber_camp(), 12);

  DragWorld() {
    Colony* colony = flag->colony;
    colony->wares.set(story.wood(), 100);  // the Plaque's material, and a club for recruits
    colony->wares.set(story.leather_armor(), 1);
    colony->wares.set(story.bread(), 1);
    auto* worker = new Human();
    worker->rule = story.human;
    worker->nation = scene.nation;
    worker->inside = mill;
    mill->occupants.push_back(worker);
  }

  // Looks at the Flag at the zoom, as the start view looks at the first unit.
  void view(double zoom) { look_at(flag->position(), zoom); }

  // The window pixel of a point of a building's image (in the image's own pixels), as drawn.
  PositionF on_picture(Building* building, double px, double py) const {
    const auto [x, y] = DrawnWorld::on_picture(building, px, py);
    return PositionF{x, y};
  }

  // The pointer held on from where it is to p, in straight steps of at most 4 pixels.
  void drag_to(PositionF& from, const PositionF& p) {
    const double length = std::hypot(p.x - from.x, p.y - from.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 4)));
    for (int k = 1; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      screen.drag(from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t);
    }
    from = p;
  }

  std::string name_of(const Building* building) const { return building->building_rule()->name; }

  // What an order does, and to which building.
  std::string describe(Order* order) const {
    if (auto* destroy = dynamic_cast<DestroyOrder*>(order)) return name_of(destroy->building) + ": demolish";
    if (auto* upgrade = dynamic_cast<UpgradeBuildingOrder*>(order))
      return name_of(upgrade->building) + ": upgrade to " + upgrade->next_rule->name;
    if (auto* process = dynamic_cast<ProcessOrder*>(order))
      return name_of(process->building) + ": process " + process->process->name;
    if (auto* drop = dynamic_cast<DropOrder*>(order)) return name_of(drop->building) + ": drop " + drop->rrc.rule->name;
    if (auto* exit = dynamic_cast<ExitBuildingOrder*>(order)) return name_of(exit->building) + ": let out";
    if (auto* recruit = dynamic_cast<RecruitOrder*>(order)) {
      std::string set;
      for (const auto& [slot, rrc] : recruit->equipment) set += " " + rrc->rule->name;
      return name_of(recruit->colony->center) + ": recruit with" + (set.empty() ? " nothing" : set);
    }
    return "another order";
  }

  // What crossing the leaf should give, for the building.
  std::string expected(MenuLeaf* leaf, Building* building) const {
    const std::string name = name_of(building);
    if (dynamic_cast<DirectDestroyMenuLeaf*>(leaf) != nullptr) return name + ": demolish";
    if (auto* upgrade = dynamic_cast<DirectUpgradeMenuLeaf*>(leaf))
      return name + ": upgrade to " + upgrade->upgrade_to->name;
    if (auto* process = dynamic_cast<ProcessMenuLeaf*>(leaf)) return name + ": process " + process->process->name;
    if (auto* drop = dynamic_cast<DropMenuLeaf*>(leaf)) return name + ": drop " + drop->rule->name;
    if (dynamic_cast<ExitBuildingMenuLeaf*>(leaf) != nullptr) return name + ": let out";
    if (auto* recruit = dynamic_cast<RecruitMenuLeaf*>(leaf)) {
      std::string set;
      for (const auto& [slot, rrc] : recruit->equipment) set += " " + rrc->rule->name;
      return name + ": recruit with" + (set.empty() ? " nothing" : set);
    }
    return "an entry of another kind";
  }
};

// An entry that acts, with the ring that holds it and, for a sub-ring's leaf, the sub-ring's
// entry in the top ring.
struct Target {
  MenuLeaf* leaf;
  const Menu* ring;
  std::size_t index;
  std::size_t through = 0;  // the sub-ring's index in the top ring
  bool in_sub_ring = false;
};

std::vector<Target> targets_of(const Menu& top) {
  std::vector<Target> found;
  for (std::size_t i = 0; i < top.items.size(); ++i) {
    if (MenuLeaf* leaf = top.items[i]->as_leaf()) found.push_back({leaf, &top, i});
    if (const Menu* sub = top.items[i]->as_menu())
      for (std::size_t j = 0; j < sub->items.size(); ++j)
        if (MenuLeaf* leaf = sub->items[j]->as_leaf()) found.push_back({leaf, sub, j, i, true});
  }
  return found;
}

PositionF middle_of(const RingLayout& layout, const Menu& ring, std::size_t i) {
  return layout.pixel_at(sector_middle(i, ring.anchor_angle),
                         static_cast<double>(ring.min_radius + ring.max_radius) / 2);
}

struct PressPoint {
  const char* what;
  Building* DragWorld::*building;
  double px, py;  // in the building's image
};

TEST(StraightDrags, EveryEntryActsOnTheBuildingPressedAndTheRestOfThePressDoesNothing) {
  DragWorld w;
  const PressPoint presses[] = {
      {"the Flag's cloth", &DragWorld::flag, 26, 11},
      {"the Flag's pole", &DragWorld::flag, 17, 35},
      {"the Windmill's tower", &DragWorld::mill, 26, 60},
      {"the Windmill's sail", &DragWorld::mill, 9, 24},
  };
  int drags = 0;
  for (double zoom : {0.5, 1.0, 3.19, 6.0})
    for (const PressPoint& press : presses) {
      Building* building = w.*press.building;
      w.view(zoom);
      const PositionF at = w.on_picture(building, press.px, press.py);
      // Which entries the menu has, and where its rings show.
      w.screen.press(at.x, at.y);
      auto* probe = dynamic_cast<MoreInteraction*>(w.screen.current);
      ASSERT_NE(probe, nullptr) << press.what << " at zoom " << zoom << " opens no building menu";
      w.screen.drag(at.x, at.y);
      ASSERT_EQ(probe->target(), building) << press.what << " at zoom " << zoom;
      const std::vector<Target> targets = targets_of(*probe->menu);
      const RingLayout layout = probe->layout(w.screen.camera_);
      w.screen.release(at.x, at.y);
      ASSERT_FALSE(targets.empty());

      for (std::size_t t = 0; t < targets.size(); ++t) {
        const Target& target = targets[t];
        const std::string expected = w.expected(target.leaf, building);
        std::ostringstream where;
        where << "from " << press.what << " at zoom " << zoom << " to " << expected;
        w.view(zoom);
        const std::int64_t dx = w.screen.camera_.dx, dy = w.screen.camera_.dy;
        PositionF pointer = at;
        w.screen.press(pointer.x, pointer.y);
        ASSERT_NE(dynamic_cast<MoreInteraction*>(w.screen.current), nullptr) << where.str();
        auto* menu = static_cast<MoreInteraction*>(w.screen.current);
        if (target.in_sub_ring) w.drag_to(pointer, middle_of(layout, *menu->menu, target.through));
        w.drag_to(pointer, middle_of(layout, *target.ring, target.index));
        const double angle = sector_middle(target.index, target.ring->anchor_angle);
        w.drag_to(pointer, layout.pixel_at(angle, static_cast<double>(target.ring->max_radius) + 20));
        std::vector<Order*> orders = w.scene.nation->orders;
        std::string given = orders.empty() ? "nothing" : w.describe(orders.front());
        if (orders.size() > 1) given += " and more";
        EXPECT_EQ(given, expected) << where.str();
        // The press held on outward, then released: no other gesture, and the view stays.
        w.drag_to(pointer, layout.pixel_at(angle, static_cast<double>(target.ring->max_radius) + 100));
        w.screen.release(pointer.x, pointer.y);
        EXPECT_EQ(w.screen.current, nullptr) << where.str();
        EXPECT_EQ(w.scene.nation->orders.size(), orders.size()) << where.str();
        EXPECT_EQ(w.screen.camera_.dx, dx) << where.str();
        EXPECT_EQ(w.screen.camera_.dy, dy) << where.str();
        ++drags;
      }
    }
  // Four presses at four zooms to each entry that acts: the Flag's upgrade, demolition and four
  // recruit sets; the Windmill's process, drop, demolition and letting out.
  EXPECT_EQ(drags, 4 * (2 * 6 + 2 * 4));
}

// Passing over a lot with no building on the way, in the middle of the rings, does not let go of
// the building pressed.
TEST(StraightDrags, PassingOverAnEmptyLotKeepsTheBuildingPressed) {
  DragWorld w;
  for (double zoom : {1.0, 6.0}) {
    w.view(zoom);
    PositionF pointer = w.on_picture(w.flag, 26, 11);
    w.screen.press(pointer.x, pointer.y);
    auto* menu = dynamic_cast<MoreInteraction*>(w.screen.current);
    ASSERT_NE(menu, nullptr) << "zoom " << zoom;
    const RingLayout layout = menu->layout(w.screen.camera_);
    // A point in the middle of the rings over the ground of a lot with no building.
    const Camera& camera = w.screen.camera_;
    std::optional<PositionF> empty;
    for (double a = 0; a < 2 * std::numbers::pi && !empty; a += 0.05) {
      const PositionF p = layout.pixel_at(a, 0.6 * static_cast<double>(menu->menu->min_radius));
      const PositionF world = camera.world_of_window(p.x, p.y);
      const Position whole(std::llround(world.x), std::llround(world.y));
      const bool on_ground = whole.squared_dist_with(w.planet->position) < 104 * 104;
      if (on_ground && w.planet->lot_at_angle(w.planet->position.angle_with(whole))->occupied_by == nullptr) empty = p;
    }
    ASSERT_TRUE(empty) << "zoom " << zoom;
    w.drag_to(pointer, *empty);
    std::size_t upgrade = 0;
    while (dynamic_cast<DirectUpgradeMenuLeaf*>(menu->menu->items.at(upgrade)) == nullptr) ++upgrade;
    w.drag_to(pointer, middle_of(layout, *menu->menu, upgrade));
    w.drag_to(pointer, layout.pixel_at(sector_middle(upgrade, menu->menu->anchor_angle),
                                       static_cast<double>(menu->menu->max_radius) + 20));
    ASSERT_EQ(w.scene.nation->orders.size(), 1u) << "zoom " << zoom;
    EXPECT_EQ(w.describe(w.scene.nation->orders.front()), "Flag: upgrade to Plaque") << "zoom " << zoom;
    w.screen.release(pointer.x, pointer.y);
  }
}

}  // namespace
