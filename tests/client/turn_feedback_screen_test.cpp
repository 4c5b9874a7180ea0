// The turn feedback in a real window: the nuclear frame is plain white, and a gun shot's streak
// covers nine tenths of the line between the shooter's and the target's eyes.
#include <gtest/gtest.h>

#include "client/assets/drawing.h"
#include "client/effects/particles.h"
#include "client/effects/turn_feedback.h"
#include "client/test_screen.h"
#include "client/world/camera.h"
#include "fixtures/colony_world.h"
#include "game/all_events.h"
#include "game/weapons.h"

namespace {

// Keeps every behaviour of TurnFeedback but makes play do nothing, so a frame can be checked by
// its pixels alone.
class SilentFeedback : public TurnFeedback {
 public:
  using TurnFeedback::TurnFeedback;
  void play(Sound*) override {}
};

struct ScreenFeedback {
  // Clears the window to pure blue before anything is drawn, so every pixel the feedback leaves
  // alone reads as blue. The nuke images get solid colours, so any of them drawn would show
  // instead of white.
  explicit ScreenFeedback(Opengles1Display& display) : display(display), camera(&display) {
    display.begin();
    display.clear(0, 0, 1);
    assets.set_black_cloud(solid_image(display, 8, 8, black));
    assets.set_nuke_effect_shaft(solid_image(display, 4, 4, red));
    assets.set_nuke_effect_ground(solid_image(display, 4, 4, red));
    world.game.local_nation = world.aster;
  }
  // The turn is left unapplied at tick 100; callers store it as the game's last turn, which
  // frame_start and gun_shots then read.
  GameTurn* turn_of(std::vector<GameEvent*> events) {
    auto* turn = new GameTurn(world.game);
    turn->tick = 100;
    turn->events = std::move(events);
    return turn;
  }

  Opengles1Display& display;
  ColonyWorld world;
  DrawingImages assets;
  Camera camera;
  Particles particles;
  double back_color = 0.0;
  StandingUnitPlacement placement;
  // Declared last so that the world, images, camera, particles and placement it takes by reference
  // already exist when it is built.
  SilentFeedback feedback{world.game, particles, assets, camera, back_color, placement};
};

TEST(TurnFeedbackScreen, TheNuclearFrameIsPlainWhite) {
  ScreenFeedback f(test_screen());
  f.world.game.last_turn = f.turn_of({new NukeDetonation(f.world.lot(0))});
  EXPECT_TRUE(f.feedback.frame_start(f.display));
  // Corners and centre alike must be white, even though the window was cleared blue.
  for (auto [x, y] : {std::pair{0, 0}, {128, 128}, {255, 255}, {3, 250}}) EXPECT_EQ(pixel_at(f.display, x, y), white);
}

TEST(TurnFeedbackScreen, AGunShotStreaksAcrossNineTenthsOfTheLine) {
  ScreenFeedback f(test_screen());
  GunWeaponRule& gun = f.world.story.gun;
  gun.shot_image = solid_image(f.display, 20, 2, red);
  MoveNode* source = f.world.lot(0)->walk_nodes[0];
  MoveNode* target = f.world.lot(6)->walk_nodes[0];
  PositionF s = source->eyes_height.to_f();
  PositionF t = target->eyes_height.to_f();
  // The middle of the shot at the middle of the window.
  f.camera.dx = static_cast<std::int64_t>(128 - (s.x + t.x) / 2);
  f.camera.dy = static_cast<std::int64_t>(128 - (s.y + t.y) / 2);
  f.world.game.last_turn = f.turn_of({new GunShotEvent(&gun, source, target)});
  f.feedback.gun_shots(f.display);
  PositionF from = f.camera.logic_to_screen_f(s);
  PositionF to = f.camera.logic_to_screen_f(t);
  // A line over 60 pixels long keeps the 0.02 and 0.98 samples at least 1.8 pixels outside the
  // streak, which stops 5% short of each end.
  ASSERT_GT(from.dist_to(to), 60.0);
  auto at = [&](double p) {
    PositionF q = from.partial_way_to(to, p);
    return pixel_at(f.display, static_cast<std::int64_t>(q.x), static_cast<std::int64_t>(q.y));
  };
  // The streak spans fractions 0.05 to 0.95, so the inner samples are red and those within 0.02 of
  // an end stay blue.
  for (double p : {0.1, 0.3, 0.5, 0.7, 0.9}) EXPECT_EQ(at(p), red) << p;
  for (double p : {0.0, 0.02, 0.98, 1.0}) EXPECT_EQ(at(p), blue) << p;
  EXPECT_EQ(f.display.last_error, 0);
}

}  // namespace
