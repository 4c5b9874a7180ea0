// What the radial menus and the placement preview draw, on the recording display with the
// game's own images.
#include <gtest/gtest.h>

#include <functional>

#include "client/build_assets.h"
#include "client/interactions/build_interaction.h"
#include "client/interactions/menu_world.h"
#include "client/interactions/planet_menu.h"

namespace {
constexpr double pi = std::numbers::pi;

std::vector<const DrawCall*> calls_of(const RecordingDisplay& display, const std::string& op,
                                      const Opengles1Image* image) {
  std::vector<const DrawCall*> found;
  for (const DrawCall& call : display.calls)
    if (call.op == op && call.image == image) found.push_back(&call);
  return found;
}

TEST(MenuDrawing, TheOpenRingAndTheRingsItHangsFromAreDrawnSectorBySector) {
  DrawingImages& assets = build_images();
  MenuWorld w;
  for (BuildingRule* rule : w.story.general_buildings()) rule->image = assets.destroy();
  auto* menu = new PlanetMenuInteraction(w.planet);
  menu->init(w.game);
  held_at(*menu, w.screen, around(w.planet, sector_middle(0, pi), 100));  // the civic ring opens
  RecordingDisplay display(1920, 1080);
  menu->draw(display, assets, w.screen.camera_, w.game);

  auto sectors = calls_of(display, "blit_stretched", assets.but());
  std::size_t civic = menu->menu->items[0]->as_menu()->items.size();
  ASSERT_EQ(sectors.size(), civic + menu->menu->items.size());
  // The civic ring comes first; its entry 0 spans π..6π/5 from 160 to 240 around the centre at
  // the camera's offset (1050, 600), where the whole menu fits: first corner outer at π.
  EXPECT_NEAR(sectors[0]->xyz[0], 1050 - 240, 1e-6);
  EXPECT_NEAR(sectors[0]->xyz[1], 600, 1e-6);
  // Then the top ring: its entry 0 outer corner at π, radius 160.
  EXPECT_NEAR(sectors[civic]->xyz[0], 1050 - 160, 1e-6);
  // Each building entry draws its rule's image 24 units inside the ring's middle.
  auto icons = calls_of(display, "blit_rotated", assets.destroy());
  ASSERT_EQ(icons.size(), civic);
  double mid = -pi + pi / 10;  // sectors are drawn from i·π/5 − anchor, not normalised
  EXPECT_NEAR(icons[0]->x, 1050 + (200 - 24) * std::cos(mid), 1e-6);
  EXPECT_NEAR(icons[0]->y, 600 + (200 - 24) * std::sin(mid), 1e-6);
  EXPECT_NEAR(icons[0]->angle, mid + pi / 2, 1e-6);
}

TEST(MenuDrawing, EntriesOfResourcesWithoutItemImagesDrawWithoutThem) {
  DrawingImages& assets = build_images();
  MenuWorld w;
  static BuildingRule pit("Pit");
  pit.processes = {&w.story.dig};  // ore and oil, which have no item images here
  Building* building = w.place(&pit, w.lot(10), w.aster);
  MoreInteraction* menu = w.open_on(building);
  held_at(*menu, w.screen, around(w.planet, sector_middle(1, menu->menu->anchor_angle), 150 + 110));  // drops
  ASSERT_EQ(menu->selected_menu, menu->menu->items[1]);
  RecordingDisplay display(1920, 1080);
  menu->draw(display, assets, w.screen.camera_, w.game);
  EXPECT_EQ(calls_of(display, "blit_rotated", assets.more()).size(), 1u);
  EXPECT_EQ(calls_of(display, "blit_rotated", assets.drop()).size(), 1u + 2u);  // the ring's icon, two entries
  EXPECT_EQ(calls_of(display, "blit_rotated", nullptr).size(), 0u);
  for (const DrawCall& call : display.calls) EXPECT_EQ(call.tint.alpha, 1.0);
}

// An upgrade entry draws its target's picture grey while crossing it gives no order: not
// affordable when the menu opened, or the same upgrade under way (its costs held again); white
// when it gives one. The upgrade icon beside it stays white.
TEST(MenuDrawing, AnUpgradeEntryIsGreyWhileItGivesNoOrder) {
  DrawingImages& assets = build_images();
  const Color white{1, 1, 1, 1}, grey{0.5, 0.5, 0.5, 1};
  struct Case {
    const char* what;
    std::function<void(MenuWorld&, Building*)> setup;
    Color tint;
  };
  const Case cases[] = {
      {"affordable", [](MenuWorld& w, Building*) { w.colony->wares.set(&w.story.stone, 1); }, white},
      {"not affordable", [](MenuWorld&, Building*) {}, grey},
      {"under way, its costs held again",
       [](MenuWorld& w, Building* b) {
         w.colony->wares.set(&w.story.stone, 1);
         w.aster->orders.push_back(new UpgradeBuildingOrder(w.aster, b, &w.story.hall));
         w.turn();
         EXPECT_TRUE(b->upgrading_to(&w.story.hall));
         w.colony->wares.set(&w.story.stone, 1);
       },
       grey},
  };
  Opengles1Image* hall_image = Opengles1Image::make();
  for (const Case& c : cases) {
    MenuWorld w;
    w.story.hall.image = hall_image;
    Building* workshop = w.place(&w.story.workshop, w.lot(10), w.aster);
    c.setup(w, workshop);
    MoreInteraction* menu = w.open_on(workshop);
    RecordingDisplay display(1920, 1080);
    menu->draw(display, assets, w.screen.camera_, w.game);
    auto target = calls_of(display, "blit_rotated", hall_image);
    ASSERT_EQ(target.size(), 1u) << c.what;
    EXPECT_EQ(target[0]->tint, c.tint) << c.what;
    auto icon = calls_of(display, "blit_rotated", assets.upgrade());
    ASSERT_EQ(icon.size(), 1u) << c.what;
    EXPECT_EQ(icon[0]->tint, white) << c.what;
  }
}

TEST(MenuDrawing, PlacementPreviewStandsOnTheMiddleOfItsLots) {
  DrawingImages& assets = build_images();
  MenuWorld w;
  w.story.workshop.image = assets.upgrade();
  BuildInteraction placing(w.planet, &w.story.workshop);
  RecordingDisplay display(1920, 1080);
  placing.draw(display, assets, w.screen.camera_, w.game);
  EXPECT_TRUE(display.calls.empty());  // nothing before the first pointer event
  held_at(placing, w.screen, w.lot(20)->position());
  placing.draw(display, assets, w.screen.camera_, w.game);
  ASSERT_EQ(display.calls.size(), 1u);
  double m = w.lot(21)->angle;
  EXPECT_EQ(display.calls[0].image, assets.upgrade());
  EXPECT_NEAR(display.calls[0].x, 1050 + static_cast<std::int64_t>(std::cos(m) * 150), 1e-6);
  EXPECT_NEAR(display.calls[0].angle, m + pi / 2, 1e-6);
}

// The display as the preview leaves it, with the image's scale at each rotated blit.
class ScaleRecordingDisplay : public RecordingDisplay {
 public:
  using RecordingDisplay::RecordingDisplay;
  void blit_rotated(const Opengles1Image* image, double x, double y, double angle) override {
    scales.push_back(image->scale);
    RecordingDisplay::blit_rotated(image, x, y, angle);
  }
  std::vector<double> scales;
};

TEST(MenuDrawing, AFitShowsPaleAndARefusalRedAndNeverTinyAtAnyZoom) {
  DrawingImages& assets = build_images();
  MenuWorld w;
  w.story.workshop.image = assets.upgrade();
  const double scale = assets.upgrade()->scale;
  w.colony->wares.set(&w.story.timber, 7);
  w.colony->wares.set(&w.story.stone, 3);
  struct Case {
    const char* what;
    std::size_t lot;
    double zoom;
    bool refused;
  };
  // Over lot 57 the workshop wraps onto the colony centre's lot 0; over lot 20 it fits.
  for (const Case& c :
       {Case{"refused at the start zoom", 57, 6.0, true}, Case{"refused zoomed out", 57, 0.3, true},
        Case{"refused at the smallest zoom", 57, 0.05, true}, Case{"fits zoomed out", 20, 0.3, false}}) {
    w.screen.camera_.zoom = c.zoom;
    BuildInteraction placing(w.planet, &w.story.workshop);
    held_at(placing, w.screen, w.lot(c.lot)->position());
    ScaleRecordingDisplay display(1920, 1080);
    placing.draw(display, assets, w.screen.camera_, w.game);
    ASSERT_EQ(display.calls.size(), 1u) << c.what;
    const DrawCall& call = display.calls[0];
    EXPECT_EQ(placing.target_blocked, c.refused) << c.what;
    const double pixels = display.scales[0] * assets.upgrade()->width * c.zoom;
    if (c.refused) {
      EXPECT_GE(call.tint.red, 0.9) << c.what;
      EXPECT_LE(call.tint.green, 0.3) << c.what;
      EXPECT_LE(call.tint.blue, 0.3) << c.what;
      EXPECT_GE(call.tint.alpha, 0.8) << c.what;
      EXPECT_GE(pixels, 40 - 1e-3) << c.what;  // the scale is a float
    } else {
      EXPECT_EQ(call.tint.green, 1.0) << c.what;
      EXPECT_DOUBLE_EQ(display.scales[0], scale) << c.what;
    }
    EXPECT_EQ(display.current_color(), (Color{1, 1, 1, 1})) << c.what;
    EXPECT_FLOAT_EQ(assets.upgrade()->scale, static_cast<float>(scale)) << c.what;  // the shared image's own
  }
  w.screen.camera_.zoom = 1.0;
}
}  // namespace
