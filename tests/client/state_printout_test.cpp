// The state printout as one protocol between the play screen and the programs that drive it: a
// record read back whole from its text, the rules of its words and lines, and a play screen on a
// small hand-made world whose printout reads back as what it shows.
#include "client/process/state_printout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client/assets/drawing.h"
#include "client/interactions/drawn_world.h"
#include "client/interactions/planet_menu.h"
#include "client/notices/event_boxes.h"
#include "client/process/settings.h"
#include "client/screens/play_screen.h"
#include "client/shell/services.h"
#include "game/colony.h"
#include "game/nation.h"
#include "game/unit.h"

namespace {

// Every kind of line, twice where a kind may come more than once.
StatePrintout every_kind_of_line() {
  return StatePrintout{.zoom = 2.375,
                       .unit_count = 3,
                       .colonies = 2,
                       .boxes = 2,
                       .selected = 1,
                       .tick = 4711,
                       .units = {{0, 960, 540, 900, 800, 250}, {2, -12, 1100, 900, 800, 250}},
                       .taken = {{950, 560}, {970, 565}},
                       .ground = {{940, 555}},
                       .colony_planets = {{900, 800, 250}, {-300, 40, 75}},
                       .wares = {{0, "Wood", 100}, {1, "Iron_Ore", 0}},
                       .buildings = {{"Flag", 955, 558, 957, 530, false, 0, -1, 956, 520},
                                     {"Lumber_Camp", 1001, 600, 1010, 580, true, 2, 4800, -1, -1}},
                       .box_buttons = {{1896, 1056, "New colony!"}, {1896, 996, ""}},
                       .interaction = "building menu Flag",
                       .ring_centre = StatePrintout::Pixel{700, 500},
                       .entries = {{0, "Plaque", 700, 400, 700, 340}, {1, "Demolish_Flag", 800, 500, 860, 500}},
                       .fits = {{10, 20}, {30, 40}}};
}

TEST(StatePrintout, EveryKindOfLineReadsBackAsPrinted) {
  const StatePrintout printed = every_kind_of_line();
  const std::optional<StatePrintout> read = StatePrintout::last_in(printed.text());
  ASSERT_TRUE(read) << printed.text();
  EXPECT_EQ(*read, printed) << printed.text() << "read as\n" << read->text();
  // A printout of no units, buildings, boxes nor ring.
  StatePrintout bare;
  bare.interaction = "none";
  EXPECT_EQ(StatePrintout::last_in(bare.text()), bare) << bare.text();
}

// A driver reads the program's whole output: the printout it reads is the last whole one, the
// program's other lines passed over.
TEST(StatePrintout, TheLastWholePrintoutIsReadFromAProgramsOutput) {
  StatePrintout older = every_kind_of_line();
  older.tick = 10;
  StatePrintout newer = every_kind_of_line();
  newer.tick = 11;
  const std::string newer_text = newer.text();
  const std::string half = newer_text.substr(0, newer_text.find("building"));
  const std::string output = "Progress (37/37)\n" + older.text() + "cannot build\n" + newer_text + "exit\n" + half;
  EXPECT_EQ(StatePrintout::last_in(output), newer) << output;
  EXPECT_EQ(StatePrintout::last_in("Progress (37/37)\n" + half), std::nullopt);
}

// Names and labels are single words and the texts stay on their line, so that a reader splits a
// line at its blanks; the zoom keeps three decimals.
TEST(StatePrintout, NamesAreWordsAndTextsStayOnTheirLine) {
  StatePrintout printed = every_kind_of_line();
  printed.zoom = 0.123456;
  printed.buildings.front().name = "Wood Cutter";
  printed.entries.front().label = "Civic Buildings\nand more";
  printed.box_buttons.front().text = "Your colony\nis starving!";
  printed.interaction = "build Wood Cutter";
  const std::optional<StatePrintout> read = StatePrintout::last_in(printed.text());
  ASSERT_TRUE(read) << printed.text();
  EXPECT_EQ(read->zoom, 0.123);
  EXPECT_EQ(read->buildings.front().name, "Wood_Cutter");
  EXPECT_EQ(read->buildings.front().x, 955) << "the numbers after the name";
  EXPECT_EQ(read->entries.front().label, "Civic_Buildings_and_more");
  EXPECT_EQ(read->entries.front().x, 700);
  EXPECT_EQ(read->box_buttons.front().text, "Your colony is starving!");
  EXPECT_EQ(read->box_buttons.size(), 2u);
  EXPECT_EQ(read->interaction, "build Wood Cutter");
}

// The shell's services, of which the printout asks nothing.
class NoServices : public Services {
 public:
  void new_game(GameConfig*) override {}
  void resume_game() override {}
  void show_new_game_menu() override {}
  void open_main_menu() override {}
  Game* game() const override { return nullptr; }
  GameConfig* default_config() override { return nullptr; }
};

// The drawn planet with the player's colony (its flag on lot 10), a human on lot 14 and one more
// unit off the ground, on a play screen with the planet's menu open and the colony's box in.
TEST(StatePrintout, APlayScreenPrintsWhatItShowsAndReadsItBack) {
  DrawnWorld w;
  // The screen's own catalogue, with the font its boxes are written in.
  static BuildAssets files;
  DrawingImages images = build_images();
  images.font = load_default_font(files);
  Building* flag = w.found_colony(10);
  w.scene.nation->colonies.front()->wares.set(w.scene.story->wood(), 37);
  auto* human = new Human();
  human->rule = w.scene.story->human;
  human->nation = w.scene.nation;
  human->walk_on(w.planet->lots[14]->walk_nodes.front());
  w.scene.nation->units = {human, new Human()};
  w.look_at(w.planet->position, 2.5);

  NoServices services;
  PlayScreen screen(services, &w.display, &images, w.scene.game, w.scene.nation, &settings());
  Camera& camera = *screen.camera;
  camera = w.scene.camera;
  camera.selected = {human};
  screen.event_list->notify(new NewColonyEvent(w.scene.nation->colonies.front()));
  auto* menu = new PlanetMenuInteraction(w.planet);
  menu->init(*w.scene.game);
  screen.current_interaction = menu;

  const StatePrintout shown = screen.state_printout();
  const std::optional<StatePrintout> read = StatePrintout::last_in(shown.text());
  ASSERT_TRUE(read) << shown.text();
  EXPECT_EQ(*read, shown) << shown.text() << "read as\n" << read->text();

  // What it reads is where the screen shows things.
  auto pixel = [&](const Position& world) {
    const PositionF window = camera.window_of_world(world.to_f());
    return StatePrintout::Pixel{static_cast<int>(std::lround(window.x)), static_cast<int>(std::lround(window.y))};
  };
  const StatePrintout::Pixel centre = pixel(w.planet->position);
  EXPECT_EQ(read->zoom, 2.5);
  EXPECT_EQ(read->tick, w.scene.game->tick);
  EXPECT_EQ(read->unit_count, 2u);
  EXPECT_EQ(read->colonies, 1u);
  EXPECT_EQ(read->boxes, 1u);
  EXPECT_EQ(read->selected, 1u);
  ASSERT_EQ(read->units.size(), 1u) << "the unit off the ground is not listed";
  const StatePrintout::Unit& unit = read->units.front();
  EXPECT_EQ(std::make_pair(unit.x, unit.y), pixel(human->walk_node->position));
  EXPECT_EQ(std::make_pair(unit.planet_x, unit.planet_y), centre);
  EXPECT_EQ(unit.planet_r, 250);
  EXPECT_EQ(read->colony_planets, (std::vector<StatePrintout::Disc>{{centre.first, centre.second, 250}}));
  EXPECT_EQ(read->taken, std::vector<StatePrintout::Pixel>{pixel(flag->position())});
  EXPECT_EQ(read->wares, (std::vector<StatePrintout::Ware>{{0, "Wood", 37}}));
  ASSERT_EQ(read->buildings.size(), 1u) << shown.text();
  const StatePrintout::Building& printed_flag = read->buildings.front();
  EXPECT_EQ(printed_flag.name, printout_word(flag->building_rule()->name));
  EXPECT_EQ(std::make_pair(printed_flag.x, printed_flag.y), pixel(flag->position()));
  EXPECT_FALSE(printed_flag.busy);
  // Its cloth, drawn above its foot: farther from the planet's centre.
  EXPECT_GT(std::hypot(printed_flag.top_x - centre.first, printed_flag.top_y - centre.second),
            std::hypot(printed_flag.x - centre.first, printed_flag.y - centre.second) + 5)
      << shown.text();
  ASSERT_EQ(read->box_buttons.size(), 1u);
  EXPECT_EQ(read->box_buttons.front().text, "New colony!");
  EXPECT_EQ(read->interaction, "planet menu");
  ASSERT_TRUE(read->ring_centre);
  EXPECT_EQ(read->entries.size(), menu->selected_menu->items.size());
  for (const StatePrintout::Entry& entry : read->entries)
    EXPECT_EQ(entry.label.find(' '), std::string::npos) << entry.label;
}

}  // namespace
