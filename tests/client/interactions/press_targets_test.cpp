// What a press on the world reaches, as drawn: zoomed in, a figure or a building is taken by a
// press on its picture and the ground beside a selected unit takes its orders; zoomed out, the
// small pictures stay easy to hit. The world is drawn first, as the play screen does each frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "client/interactions/building_menu.h"
#include "client/interactions/drawn_world.h"
#include "client/interactions/move_camera_interaction.h"
#include "client/interactions/planet_menu.h"
#include "client/interactions/pointer_dispatch.h"
#include "client/interactions/unit_interaction.h"
#include "client/world/drawn_pictures.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/gathering.h"
#include "game/move_graph/move_graph.h"

namespace {

// The drawn planet with the player's flag on lot 10, its cloth towards lot 11 where the player's
// human stands, a windmill on lot 7, and ripe woods on the lots past the human.
struct PressWorld : DrawnWorld {
  Building* flag = found_colony(10);
  Building* mill = stand(scene.story->windmill(), 7);
  Human* human = new Human();

  PressWorld() {
    human->rule = scene.story->human;
    human->nation = scene.nation;
    human->walk_on(planet->lots[11]->walk_nodes.front());
    scene.game->animals.push_back(human);
    scene.nation->units.push_back(human);
    for (std::size_t i = 11; i <= 15; ++i) scene.plant(planet->lots[i], scene.story->hardwood_forest());
  }

  // Looks at the human at the zoom, its feet at the window point (the middle unless told).
  void view(double zoom, double x = 960, double y = 540) { look_at(human->walk_node->position, zoom, x, y); }

  // Where the frame shows a world point, as the play screen draws it: trunc(1920 / zoom) by
  // trunc(1080 / zoom) view units spread over the window. Written out, not asked of the camera,
  // whose mapping the presses are checked against.
  std::pair<double, double> drawn_pixel(const PositionF& world) const {
    const Camera& camera = screen.camera_;
    const PositionF view = camera.logic_to_screen_f(world);
    return {view.x * 1920 / std::trunc(1920 / camera.zoom), view.y * 1080 / std::trunc(1080 / camera.zoom)};
  }
  // The window point `out` pixels beyond the side of the human's picture that faces the flag
  // (inside it where out < 0), `up` units from the bottom of the picture, its feet.
  std::pair<double, double> by_human_side(double up, double out) const {
    const DrawnBox& box = shown_picture(*human)->box;
    const bool left = box.local(shown_picture(*flag)->box.at).x < 0;
    const double side = left ? box.left : box.right;
    const auto [x, y] = drawn_pixel(box.from_local(PositionF{side, box.bottom - up}));
    const auto [bx, by] = drawn_pixel(box.from_local(PositionF{side + (left ? -1 : 1), box.bottom - up}));
    const double length = std::hypot(bx - x, by - y);
    return {x + (bx - x) * out / length, y + (by - y) * out / length};
  }
  // The direction of the human's feet from the planet's centre.
  double human_angle() const {
    const Position& at = human->walk_node->position;
    return std::atan2(static_cast<double>(at.y), static_cast<double>(at.x));
  }
  // The pixel `up` units over the human's feet.
  std::pair<double, double> on_human(double up) const { return at_angle(human_angle(), up, 0); }
  // The direction `distance` units round the ring from the human (onwards: away from the flag).
  double beside(double distance) const { return human_angle() + distance / static_cast<double>(planet->radius); }

  // A pixel of the human's figure that lies on the flag's picture too, as the last frame drew them.
  std::pair<double, double> on_overlap() const { return on_overlap(shown_picture(*human)->box, *flag); }
  // A pixel of the box that lies on the building's picture too, as the last frame drew them.
  std::pair<double, double> on_overlap(const DrawnBox& box, const Building& building) const {
    const DrawnBox& picture = shown_picture(building)->box;
    // A point a unit inside both, so that the way through the window pixel does not move it off.
    for (double y = box.top + 1; y <= box.bottom - 1; y += 0.5)
      for (double x = box.left + 1; x <= box.right - 1; x += 0.5) {
        const PositionF p = box.from_local(PositionF{x, y});
        const PositionF q = picture.local(p);
        if (q.x > picture.left + 1 && q.x < picture.right - 1 && q.y > picture.top + 1 && q.y < picture.bottom - 1)
          return pixel(p.x, p.y);
      }
    ADD_FAILURE() << "the pictures do not overlap";
    return {0, 0};
  }

  std::string press(std::pair<double, double> at) {
    screen.press(at.first, at.second);
    if (auto* menu = dynamic_cast<MoreInteraction*>(screen.current))
      return menu->target() == flag ? "flag menu" : menu->target() == mill ? "mill menu" : "another menu";
    if (dynamic_cast<DefaultUnitInteraction*>(screen.current) != nullptr)
      return screen.camera_.selected.size() == 1 && screen.camera_.selected[0] == human ? "human" : "other unit";
    if (dynamic_cast<PlanetMenuInteraction*>(screen.current) != nullptr) return "planet menu";
    if (dynamic_cast<MoveCameraInteraction*>(screen.current) != nullptr) return "view drag";
    return "nothing";
  }
};

TEST(PressTargets, APressReachesWhatIsDrawnUnderItAtEveryZoom) {
  PressWorld w;
  struct Case {
    const char* what;
    std::function<std::pair<double, double>(PressWorld&)> at;
    const char* reaches;
  };
  const Case cases[] = {
      {"the flag's foot", [](PressWorld& w) { return w.on_picture(w.flag, 18, 59); }, "flag menu"},
      {"the flag's pole", [](PressWorld& w) { return w.on_picture(w.flag, 17, 35); }, "flag menu"},
      {"the flag's cloth", [](PressWorld& w) { return w.on_picture(w.flag, 26, 11); }, "flag menu"},
      {"the windmill's door", [](PressWorld& w) { return w.on_picture(w.mill, 26, 79); }, "mill menu"},
      {"the windmill's tower", [](PressWorld& w) { return w.on_picture(w.mill, 26, 60); }, "mill menu"},
      {"the windmill's sail", [](PressWorld& w) { return w.on_picture(w.mill, 9, 24); }, "mill menu"},
      {"the human's feet", [](PressWorld& w) { return w.on_human(1); }, "human"},
      {"the human's body", [](PressWorld& w) { return w.on_human(12); }, "human"},
      {"the human's head", [](PressWorld& w) { return w.on_human(23); }, "human"},
  };
  for (double zoom : {0.3, 1.0, 6.0})
    for (const Case& c : cases) {
      w.view(zoom);
      EXPECT_EQ(w.press(c.at(w)), c.reaches) << c.what << " at zoom " << zoom;
    }
}

TEST(PressTargets, ALongPressOnTheGroundBesideTheSelectedUnitGivesTheOrderThere) {
  PressWorld w;
  for (double zoom : {0.3, 1.0, 6.0})
    for (double distance : {5.0, 10.0, 20.0, 30.0}) {
      w.view(zoom);
      ASSERT_EQ(w.press(w.on_human(12)), "human") << "zoom " << zoom;
      w.screen.release(w.on_human(12).first, w.on_human(12).second);
      const std::pair<double, double> ground = w.at_angle(w.beside(distance), 0.5, 0);
      w.screen.press(ground.first, ground.second);
      w.scene.game->tick += 13;
      w.screen.release(ground.first, ground.second);
      ASSERT_EQ(w.scene.nation->orders.size(), 1u) << distance << " units away at zoom " << zoom;
      auto* gather = dynamic_cast<GatherOrder*>(w.scene.nation->orders[0]);
      ASSERT_NE(gather, nullptr) << distance << " units away at zoom " << zoom;
      EXPECT_EQ(gather->lot, w.planet->lot_at_angle(w.beside(distance))) << distance << " units away at zoom " << zoom;
      EXPECT_EQ(w.screen.current, nullptr) << "the order ends the gesture";
    }
}

// The press order, row by row, on the frame drawn: a figure before a picture, a picture before
// the disc, the unit distance only within reach of a drawn figure, and by distance alone for a
// unit the frame did not draw.
TEST(PressTargets, TheOrderOfAPressRowByRow) {
  PressWorld w;
  Nation* nation = w.scene.nation;
  // A herd beside the windmill, built after it and so drawn over it: its wide picture reaches over
  // the windmill's tall one.
  Building* herd = w.stand(w.scene.story->herd(), 8);
  auto target_at = [&](std::pair<double, double> at) {
    const PressTarget target = press_target(*w.scene.game, nation, press_spot(w.screen.camera_, at.first, at.second));
    switch (target.kind) {
      case PressTarget::Kind::unit:
        return std::string(target.unit == w.human ? "human" : "another unit");
      case PressTarget::Kind::building:
        return std::string(target.building == w.flag   ? "flag"
                           : target.building == w.mill ? "mill"
                           : target.building == herd   ? "herd"
                                                       : "another building");
      case PressTarget::Kind::planet:
        return std::string("planet");
      case PressTarget::Kind::view:
        return std::string("view");
    }
    return std::string();
  };
  // The window pixel `pixels` beside the middle of the human's figure, away from the flag.
  auto beside_figure = [&](double pixels) {
    const DrawnBox& figure = shown_picture(*w.human)->box;
    const PositionF side = figure.from_local(PositionF{figure.right, (figure.top + figure.bottom) / 2});
    const PositionF middle =
        figure.from_local(PositionF{(figure.left + figure.right) / 2, (figure.top + figure.bottom) / 2});
    const double along = std::hypot(side.x - middle.x, side.y - middle.y);
    const double out = pixels / w.screen.camera_.zoom;
    const PositionF world{side.x + (side.x - middle.x) / along * out, side.y + (side.y - middle.y) / along * out};
    // Away from the flag: the figure's right is towards larger angles when it faces... either way,
    // the farther of the two sides from the flag.
    const PositionF other{middle.x - (side.x - middle.x) / along * (along + out),
                          middle.y - (side.y - middle.y) / along * (along + out)};
    const Position flag = w.flag->position();
    auto far = [&](const PositionF& p) { return std::hypot(p.x - flag.x, p.y - flag.y); };
    const PositionF chosen = far(world) > far(other) ? world : other;
    return w.pixel(chosen.x, chosen.y);
  };

  struct Row {
    const char* what;
    std::size_t human_on;  // the human's lot: the flag's is 10
    double zoom;
    std::function<std::pair<double, double>()> at;
    const char* takes;
  };
  const Row rows[] = {
      {"the human standing in front of the flag, on the overlap", 10, 1, [&] { return w.on_overlap(); }, "human"},
      {"the human standing in front of the flag, on the overlap", 10, 6, [&] { return w.on_overlap(); }, "human"},
      {"the human standing in front of the flag, on the overlap", 10, 3.19, [&] { return w.on_overlap(); }, "human"},
      {"the flag's foot, over the disc", 13, 3.19, [&] { return w.on_picture(w.flag, 18, 59); }, "flag"},
      {"the herd drawn over the windmill, on the overlap", 13, 1,
       [&] { return w.on_overlap(shown_picture(*herd)->box, *w.mill); }, "herd"},
      {"the herd drawn over the windmill, on the overlap", 13, 6,
       [&] { return w.on_overlap(shown_picture(*herd)->box, *w.mill); }, "herd"},
      {"8 pixels beside the human's figure", 13, 1, [&] { return beside_figure(8); }, "human"},
      {"8 pixels beside the human's figure", 13, 6, [&] { return beside_figure(8); }, "human"},
      {"24 pixels beside the human's figure", 13, 1, [&] { return beside_figure(24); }, "view"},
      {"24 pixels beside the human's figure", 13, 6, [&] { return beside_figure(24); }, "view"},
  };
  for (const Row& row : rows) {
    w.human->walk_on(w.planet->lots[row.human_on]->walk_nodes.front());
    w.view(row.zoom);
    EXPECT_EQ(target_at(row.at()), row.takes) << row.what << " at zoom " << row.zoom;
  }

  // A unit the last frame did not draw is taken by its distance alone: 20 units over its feet.
  w.view(6);
  auto* late = new Human();
  late->rule = w.scene.story->human;
  late->nation = nation;
  late->walk_on(w.planet->lots[16]->walk_nodes.front());
  w.scene.game->animals.push_back(late);
  nation->units.push_back(late);
  const double angle = w.planet->position.angle_with(late->walk_node->position);
  const PressTarget target =
      press_target(*w.scene.game, nation,
                   press_spot(w.screen.camera_, w.at_angle(angle, 20, 0).first, w.at_angle(angle, 20, 0).second));
  EXPECT_EQ(target.unit, late);

  // Two figures drawn one over the other: the press takes the one drawn last, on top.
  late->walk_on(w.human->walk_node);
  w.view(6);
  ASSERT_GT(shown_picture(*late)->order, shown_picture(*w.human)->order);
  const std::pair<double, double> body = w.on_human(12);
  EXPECT_EQ(press_target(*w.scene.game, nation, press_spot(w.screen.camera_, body.first, body.second)).unit, late);
}

// Zoomed so that the window holds no whole number of view units (1920 / 3.19 is 601.9, drawn as
// 601 across the window), a press near the window's bottom-right corner still reaches what is
// drawn under it: the human's figure on one side of its edge, the flag's picture behind it on
// the other.
TEST(PressTargets, APressNearTheFarCornerAtAnUnevenZoomReachesWhatIsDrawnUnderIt) {
  PressWorld w;
  struct Case {
    double up, out;
    const char* reaches;
  };
  for (Case c :
       {Case{1, -0.5, "human"}, Case{1, 1.5, "flag menu"}, Case{4, -0.5, "human"}, Case{4, 1.5, "flag menu"}}) {
    w.view(3.19, 1860, 1000);
    EXPECT_EQ(w.press(w.by_human_side(c.up, c.out)), c.reaches)
        << c.up << " units from the feet, " << c.out << " pixels out of the human";
  }
}

}  // namespace
