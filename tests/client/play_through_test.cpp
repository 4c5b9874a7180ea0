// The real program driven through the X server with xdotool, as a player would: the main menu,
// the new-game screen with typed numbers, the generation of a game of those numbers behind the
// splash, back to the menu, back to the game, and "Exit"; and a first colony made with the
// pointer alone, the program telling where things are on F12. The program gets an X server of its
// own, so no window of another test lies over it and takes its clicks or keys.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "client/own_x_server.h"
#include "client/process/state_printout.h"
#include "client/program_run.h"

namespace {

using own_x_server::on_path;
using own_x_server::OwnXServer;
using own_x_server::run_tool;
using own_x_server::tool_display;
using program_run::ProgramRun;

// The pointer to (x, y) of the window, then a click of the left button there. Each xdotool run
// ends once the server has its requests, so the program reads the events of successive runs in
// order: a later printout of the state already reflects them, and no pause is needed between.
void click(const std::string& window, int x, int y) {
  ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y)}));
  ASSERT_TRUE(run_tool({"xdotool", "click", "1"}));
}

void move_to(const std::string& window, int x, int y) {
  ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y)}));
}

// With VELMORA_SHOTS naming a folder, the whole screen is saved there as NAME.xwd (xwd's format,
// which ImageMagick's convert reads), for whoever changes what these steps show to look at.
void shot(const std::string& name) {
  const char* folder = std::getenv("VELMORA_SHOTS");
  if (folder == nullptr) return;
  run_tool({"xwd", "-root", "-silent", "-out", std::string(folder) + "/" + name + ".xwd"});
}

void keys(const std::vector<std::string>& names) {
  for (const std::string& name : names) ASSERT_TRUE(run_tool({"xdotool", "key", name}));
}

// The program's window, found and given the keyboard focus.
void focus_window(const ProgramRun& run, std::string& window) {
  std::optional<std::string> found =
      run_tool({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(run.pid)});
  ASSERT_TRUE(found) << "no window of the program";
  window = found->substr(0, found->find('\n'));
  ASSERT_TRUE(run_tool({"xdotool", "windowfocus", "--sync", window}));
}

// Each main menu opening prints the event statistics, whose first line is this.
const char* const menu_opened = " population: ";
// The new game's last step, once every picture is read and the first turn is done.
const char* const game_started = "): Starting the game\n";

// Every wait below ends as soon as what it waits for is there, and gives up only once the program
// has ended or stopped making progress (ProgramRun's patience); a wait for game work counts game
// turns, not seconds.

// Whether the program still runs (it may have ended, or crashed, while a test waits on it).
bool running(ProgramRun& run) { return run.running(); }

// Waits until the text is on standard output `count` times.
testing::AssertionResult wait_for_count(ProgramRun& run, const std::string& text, std::size_t count) {
  return run.wait_until([&] { return run.count_in_output(text) >= count; },
                        std::to_string(count) + " times \"" + text + "\" on the output");
}

// Presses F12 until the play screen prints its state: the screen is up and has read every input
// sent before.
bool play_screen_answers(ProgramRun& run) {
  ProgramRun::Wait wait(run, {});
  while (wait.worth_waiting()) {
    std::size_t before = run.count_in_output(std::string(state_printout_end));
    if (!run_tool({"xdotool", "key", "F12"})) return false;
    for (int tries = 0; tries < 100 && running(run); ++tries) {
      if (run.count_in_output(std::string(state_printout_end)) > before) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  return false;
}

// The program on an X server of its own, with the state printout on, its window found and given
// the keyboard focus once its main menu is up.
class DrivenProgram {
 public:
  void start(const std::string& name) {
    ASSERT_TRUE(on_path("xdotool")) << "xdotool is missing: scripts/setup.sh installs it";
    server.emplace();
    ASSERT_FALSE(server->display.empty()) << "no Xvfb started and took a client";
    tool_display = server->display;
    started.emplace(name, "", ProgramRun::Changes{{"DISPLAY", server->display}, {"VELMORA_STATE_KEY", "1"}});
    ASSERT_TRUE(run().wait_for_output(menu_opened)) << run().out() << run().err() << server->describe();
    ASSERT_NO_FATAL_FAILURE(focus_window(run(), window));
  }

  // "New game" from the main menu, the numbers typed into its fields (the keys for each), and
  // "Launch game". In the 1920 x 1080 window the menus' buttons are 240 x 60 from x = 840; the
  // main menu's first one from y = 285, the new-game screen's fields from y = 415 and 475,
  // "Launch game" from 545.
  void launch_new_game(const std::vector<std::string>& planets, const std::vector<std::string>& nations) {
    click(window, 960, 315);    // "New game"
    move_to(window, 960, 445);  // the planets
    keys(planets);
    move_to(window, 960, 505);  // the nations, on the way to the button
    keys(nations);
    click(window, 960, 575);  // "Launch game"
  }

  ProgramRun& run() { return *started; }

  std::optional<OwnXServer> server;
  std::optional<ProgramRun> started;  // ended before the server
  std::string window;
};

TEST(PlayThrough, NewGameOfTypedNumbersEscapeResumeAndExit) {
  DrivenProgram program;
  ASSERT_NO_FATAL_FAILURE(program.start("velmora_play_through"));
  ProgramRun& run = program.run();
  const std::string& window = program.window;

  program.launch_new_game({"BackSpace", "BackSpace", "4", "0"}, {"BackSpace", "3"});

  // 40 planets: 45 generation steps and 2 of the shell's own, then a step for each picture still
  // unread at Launch (as many as the time on the menus left; they print no line) and the last.
  ASSERT_TRUE(run.wait_for_output(game_started)) << run.out() << run.err();
  ASSERT_TRUE(play_screen_answers(run)) << run.doing() << "\n" << run.out() << run.err();
  std::string out = run.out();
  std::smatch last;
  ASSERT_TRUE(std::regex_search(out, last, std::regex("Progress \\((\\d+)/(\\d+)\\): Starting the game"))) << out;
  const std::string steps = last[2];
  EXPECT_EQ(last[1], steps);
  EXPECT_GE(std::stoi(steps), 48);
  for (int k = 1; k <= 47; ++k)
    EXPECT_NE(out.find("Progress (" + std::to_string(k) + "/" + steps + ")"), std::string::npos) << k;
  EXPECT_EQ(run.count_in_output("Progress (" + std::to_string(std::stoi(steps) + 1) + "/"), 0u);
  EXPECT_EQ(run.count_in_output(menu_opened), 1u);

  keys({"Escape"});
  EXPECT_TRUE(wait_for_count(run, menu_opened, 2)) << "escape opens the main menu";

  click(window, 960, 315);  // "Resume game", first while a game runs
  keys({"Escape"});         // only the play screen answers escape
  EXPECT_TRUE(wait_for_count(run, menu_opened, 3)) << "resume went back to the game";
  EXPECT_EQ(run.count_in_output(menu_opened), 3u);

  // "Exit", last of nine buttons and three separators: from y = 285 + 8 x 60 + 3 x 10.
  click(window, 960, 825);
  EXPECT_EQ(run.wait_for_exit(), 0) << run.doing() << "\n" << run.out() << run.err();
  EXPECT_NE(run.out().find("exit PointerButtonEvent\n"), std::string::npos);
  EXPECT_EQ(run.err(), "");
}

// What F12 printed last (client/process/state_printout.h), with its text for the failure
// messages and what the steps ask of it.
struct ShownState : StatePrintout {
  ShownState() = default;
  explicit ShownState(const StatePrintout& read) : StatePrintout(read), text(read.text()) {
    // The planet the steps work on: the first colony's, before there is one the first unit's.
    if (!colony_planets.empty()) {
      planet_x = colony_planets.front().x, planet_y = colony_planets.front().y, planet_r = colony_planets.front().r;
      has_planet = true;
    } else if (!units.empty()) {
      planet_x = units.front().planet_x, planet_y = units.front().planet_y, planet_r = units.front().planet_r;
      has_planet = true;
    }
  }

  std::string text;
  bool has_planet = false;
  int planet_x = 0, planet_y = 0, planet_r = 0;

  bool has_unit() const { return !units.empty(); }
  // Where the player's first unit standing on the ground is.
  std::pair<int, int> first_unit() const { return {units.front().x, units.front().y}; }
  const Entry* entry(const std::string& label) const {
    for (const Entry& e : entries)
      if (e.label == label) return &e;
    return nullptr;
  }
  const Building* building(const std::string& name) const {
    for (const Building& b : buildings)
      if (b.name == name) return &b;
    return nullptr;
  }
  // What the first colony holds of the resource; 0 when it is not listed.
  long long first_colony_holds(const std::string& name) const {
    for (const Ware& w : wares)
      if (w.colony == 0 && w.name == name) return w.count;
    return 0;
  }
  // The printout's lines of a kind ("building Flag", "ware"), each with its line end.
  std::string lines_of(const std::string& kind) const {
    std::string found;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
      end = std::min(text.find('\n', at), text.size());
      if (text.compare(at, kind.size() + 1, kind + " ") == 0) found += text.substr(at, end - at + 1);
    }
    return found;
  }
  // Its building material, of every kind.
  long long first_colony_materials() const {
    return first_colony_holds("Plank") + first_colony_holds("Stone") + first_colony_holds("Wood");
  }
  // The distance in world units from the window pixel to the nearest item on the ground.
  double nearest_ground(double x, double y) const {
    double nearest = 1e9;
    for (auto [gx, gy] : ground) nearest = std::min(nearest, std::hypot(gx - x, gy - y) / zoom);
    return nearest;
  }
  // The distance in world units from the window pixel to the nearest lot a building stands on.
  double nearest_taken(double x, double y) const {
    double nearest = 1e9;
    for (auto [tx, ty] : taken) nearest = std::min(nearest, std::hypot(tx - x, ty - y) / zoom);
    return nearest;
  }
  // The distance in world units from the window pixel to the nearest unit of the player.
  double nearest_unit(double x, double y) const {
    double nearest = 1e9;
    for (const Unit& u : units) nearest = std::min(nearest, std::hypot(u.x - x, u.y - y) / zoom);
    return nearest;
  }
};

// Presses F12 and reads the printout it gave.
std::optional<ShownState> read_state(ProgramRun& run) {
  const std::string end(state_printout_end);
  std::size_t before = run.count_in_output(end);
  if (!run_tool({"xdotool", "key", "F12"})) return std::nullopt;
  // The printout comes with the next frame; a loaded machine may take a while to draw it.
  for (int tries = 0; tries < 500 && run.count_in_output(end) == before && running(run); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::optional<StatePrintout> read = StatePrintout::last_in(run.out());
  if (!read || run.count_in_output(end) == before) return std::nullopt;
  return ShownState(*read);
}

// Reads the state until the condition holds; gives up, answering the last read, once the game has
// run `turns` turns since the first read without it (or the program hangs or ends). An answer to
// the input sent before is there at the first read, since the program reads its input in order;
// game work (a walk, a construction) is given turns.
template <class Condition>
ShownState wait_state(ProgramRun& run, Condition holds, long long turns = 60) {
  ProgramRun::Wait wait(run, {});
  ShownState last;
  long long first_tick = -1;
  while (wait.worth_waiting()) {
    if (std::optional<ShownState> state = read_state(run)) {
      last = *state;
      if (holds(last)) return last;
      if (first_tick < 0) first_tick = last.tick;
      if (last.tick - first_tick > turns) return last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return last;
}

// Waits until the game has run the turns.
ShownState wait_turns(ProgramRun& run, long long turns) {
  long long from = -1;
  return wait_state(
      run,
      [&](const ShownState& k) {
        if (from < 0) from = k.tick;
        return k.tick >= from + turns;
      },
      turns + 60);
}

void pointer_to(const std::string& window, int x, int y) {
  ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y)}));
}

void button(bool down) { ASSERT_TRUE(run_tool({"xdotool", down ? "mousedown" : "mouseup", "1"})); }

// The point at the angle (radians, turned from the first unit's side of the planet) and the
// distance in pixels from the planet's centre.
std::pair<int, int> around_planet(const ShownState& s, double turn, double distance) {
  double angle = std::atan2(s.first_unit().second - s.planet_y, s.first_unit().first - s.planet_x) + turn;
  return {static_cast<int>(std::lround(s.planet_x + distance * std::cos(angle))),
          static_cast<int>(std::lround(s.planet_y + distance * std::sin(angle)))};
}

// A click that selects the player's first unit: a few world units outward from its feet.
void select_first_unit(const std::string& window, const ShownState& s) {
  auto [x, y] = s.first_unit();
  double out = 8 * s.zoom;
  double length = std::hypot(x - s.planet_x, y - s.planet_y);
  click(window, static_cast<int>(std::lround(x + out * (x - s.planet_x) / length)),
        static_cast<int>(std::lround(y + out * (y - s.planet_y) / length)));
}

// Where a press reaches the building alone, in window pixels: within the building's reach (24
// world units), off the planet's disc (a press there opens the planet's menu) and out of the reach
// of every unit of the player (500 squared world units, looked for before buildings), each with a
// margin for the rounding to pixels; and out of the reach of every other building. A worker
// stands at its building: the point farthest from the units; none while they crowd it.
std::optional<std::pair<int, int>> press_point(const ShownState& s, const ShownState::Building& b) {
  constexpr double pi = 3.14159265358979323846;
  double pixel = 1 / s.zoom;  // in world units
  double outward = std::atan2(b.y - s.planet_y, b.x - s.planet_x);
  std::optional<std::pair<int, int>> best;
  double best_clearance = std::sqrt(500.0) + pixel + 1;
  for (double reach : {8.0, 12.0, 16.0, 19.0, 21.0}) {
    if (reach + pixel > 23.5) continue;
    for (int step = -12; step <= 12; ++step) {
      double angle = outward + step * pi / 24;
      double x = b.x + reach * s.zoom * std::cos(angle), y = b.y + reach * s.zoom * std::sin(angle);
      double from_centre = std::hypot(x - s.planet_x, y - s.planet_y);
      if (from_centre / s.zoom < s.planet_r / s.zoom + pixel + 0.5) continue;
      bool another = false;
      for (const ShownState::Building& o : s.buildings)
        another = another || (&o != &b && std::hypot(x - o.x, y - o.y) / s.zoom < 24 + pixel + 0.5);
      if (another) continue;
      double clearance = s.nearest_unit(x, y);
      if (clearance > best_clearance) {
        best_clearance = clearance;
        best = std::make_pair(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
      }
    }
  }
  return best;
}

// Presses on the planet inside its disc, near the first unit's side where the disc shows in the
// window at any zoom; the state then, with the planet's menu open.
ShownState open_planet_menu(ProgramRun& run, const std::string& window) {
  ShownState s = wait_state(run, [](const ShownState& k) { return k.has_planet && k.interaction == "none"; });
  if (s.interaction != "none") return s;
  double inside = s.planet_r - std::min(s.planet_r / 2.0, 200.0);
  auto at = s.has_unit() ? around_planet(s, 0, inside)
                         : std::make_pair(s.planet_x, static_cast<int>(std::lround(s.planet_y - inside)));
  pointer_to(window, at.first, at.second);
  button(true);
  ShownState opened = wait_state(run, [](const ShownState& k) { return k.interaction == "planet menu"; });
  if (opened.interaction != "planet menu")
    opened.text = "pressed at " + std::to_string(at.first) + " " + std::to_string(at.second) + ":\n" + opened.text;
  return opened;
}

// Of the lots the building being placed fits on, the one in the window nearest the pixel.
std::optional<std::pair<int, int>> nearest_fit(const ShownState& s, int x, int y) {
  std::optional<std::pair<int, int>> best;
  for (auto [fx, fy] : s.fits) {
    if (fx < 20 || fx > 1400 || fy < 20 || fy > 1060) continue;
    if (!best || std::hypot(fx - x, fy - y) < std::hypot(best->first - x, best->second - y))
      best = std::make_pair(fx, fy);
  }
  return best;
}

// The pointer, held, from one pixel to another in a straight line of steps of 6 pixels at most.
void drag_line(const std::string& window, std::pair<int, int> from, std::pair<int, int> to) {
  const double length = std::hypot(to.first - from.first, to.second - from.second);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / 6)));
  for (int k = 1; k <= steps; ++k) {
    const double t = static_cast<double>(k) / steps;
    pointer_to(window, static_cast<int>(std::lround(from.first + (to.first - from.first) * t)),
               static_cast<int>(std::lround(from.second + (to.second - from.second) * t)));
  }
}

// Of the lots the building being placed fits on, one in the window left of the event boxes'
// column, farthest from the units so that a press on the building later reaches it alone.
std::optional<std::pair<int, int>> clear_fit(const ShownState& s) {
  std::optional<std::pair<int, int>> best;
  for (auto [x, y] : s.fits) {
    if (x < 20 || x > 1400 || y < 20 || y > 1060) continue;
    if (!best || s.nearest_unit(x, y) > s.nearest_unit(best->first, best->second)) best = std::make_pair(x, y);
  }
  return best;
}

// A window pixel on the surface where a long press picks up the item at `item`: within the
// pick-up reach of its lot (about 32 world units), nearer to it than to any other item, and off
// every unit of the player (a press within about 22 world units of one takes that unit instead).
std::optional<std::pair<int, int>> pick_up_point(const ShownState& s, std::pair<int, int> item) {
  const double angle = std::atan2(item.second - s.planet_y, item.first - s.planet_x);
  for (int step = 0; step <= 60; ++step) {
    const double along = (step % 2 == 0 ? 1 : -1) * ((step + 1) / 2);  // 0, -1, 1, -2, 2 ... world units
    const double a = angle + along * s.zoom / s.planet_r;
    const double x = s.planet_x + s.planet_r * std::cos(a), y = s.planet_y + s.planet_r * std::sin(a);
    const double to_item = std::hypot(x - item.first, y - item.second) / s.zoom;
    const bool in_window = x > 20 && x < 1400 && y > 20 && y < 1060;
    if (in_window && to_item < 30 && s.nearest_ground(x, y) >= to_item && s.nearest_unit(x, y) > 24)
      return std::make_pair(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  }
  return std::nullopt;
}

std::string refusals(const std::string& out) {
  std::string found;
  for (const char* line : {"cannot build", "Lot already occupied", "build order invalid", "order for no",
                           "turning on a process already on", "turning off a process already off"})
    if (out.find(line) != std::string::npos) found += std::string(line) + "; ";
  return found;
}

// A first colony made with the pointer alone, as a new player makes it, step by step: each step
// reads where things are from the state printout (the last read in `s`), points there, and waits
// for the game to answer.
class FirstColony : public DrivenProgram {
 public:
  // The smallest game: 30 planets, one computer nation; the state once a unit of the player shows.
  void start_the_smallest_game() {
    launch_new_game({"BackSpace", "BackSpace", "3", "0"}, {"BackSpace", "1"});
    ASSERT_TRUE(run().wait_for_output(game_started)) << run().out() << run().err();
    s = wait_state(run(), [](const ShownState& k) { return k.has_unit(); });
    ASSERT_TRUE(s.has_unit()) << s.text;
    // All at the start zoom first: the unit, the flag, and a Housing from the planet's menu.
    start_zoom = s.zoom;
  }

  // The first unit, selected, then sent along the surface with a short click.
  void walk_the_human_along_the_surface() {
    select_first_unit(window, s);
    s = wait_state(run(), [](const ShownState& k) { return k.selected == 1 && k.has_unit(); });
    ASSERT_EQ(s.selected, 1u) << "the unit is not selected: " << s.text;
    double arc = 40 * s.zoom / s.planet_r;  // 40 world units along the surface
    auto [to_x, to_y] = around_planet(s, arc, s.planet_r);
    auto far_from_target = [&](const ShownState& k) {
      return std::hypot(k.first_unit().first - to_x, k.first_unit().second - to_y);
    };
    double far_before = far_from_target(s);
    click(window, to_x, to_y);
    // A walk of 40 world units takes well under 300 turns.
    s = wait_state(
        run(), [&](const ShownState& k) { return k.has_unit() && far_from_target(k) < far_before / 2; }, 300);
    ASSERT_TRUE(s.has_unit()) << s.text;
    EXPECT_LT(far_from_target(s), far_before / 2) << "the unit did not walk there: " << s.text;
    EXPECT_EQ(s.selected, 0u) << "the order ends the gesture";
  }

  // The flag planted with a long press (more than 12 turns held) a little further on: the colony,
  // and its box sliding in.
  void plant_the_flag() {
    for (int attempt = 0; attempt < 4 && s.colonies == 0; ++attempt) ASSERT_NO_FATAL_FAILURE(try_to_plant(attempt));
    ASSERT_EQ(s.colonies, 1u) << "no colony: " << s.text << run().out();
    s = wait_state(
        run(), [](const ShownState& k) { return !k.box_buttons.empty() && k.box_buttons.front().y == 1056; }, 300);
    ASSERT_EQ(s.boxes, 1u) << s.text;
    EXPECT_EQ(std::make_pair(s.box_buttons.front().x, s.box_buttons.front().y), std::make_pair(1896, 1056))
        << "the box's X, in its slot at the bottom right";
  }

  // The flag's menu, from a press on its cloth with the human who planted it beside it.
  void open_the_flags_menu_from_its_cloth() {
    s = wait_state(run(), [](const ShownState& k) {
      const ShownState::Building* flag = k.building("Flag");
      return k.interaction == "none" && flag != nullptr && flag->top_x >= 0 && k.has_unit();
    });
    const ShownState::Building* flag = s.building("Flag");
    ASSERT_TRUE(flag != nullptr && flag->top_x >= 0) << s.text;
    EXPECT_LT(s.nearest_unit(flag->x, flag->y), 40) << "the human stands beside its flag: " << s.text;
    pointer_to(window, flag->top_x, flag->top_y);
    button(true);
    s = wait_state(run(), [](const ShownState& k) { return k.interaction != "none"; });
    EXPECT_EQ(s.interaction, "building menu Flag")
        << "pressed on the cloth at " << flag->top_x << " " << flag->top_y << ": " << s.text;
    button(false);
    s = wait_state(run(), [](const ShownState& k) { return k.interaction == "none"; });
    ASSERT_EQ(s.interaction, "none") << s.text;
    EXPECT_EQ(s.selected, 0u) << "the press selected no unit";
  }

  // The planet's menu opened at the start zoom, without zooming: its civic ring, and a Housing
  // placed where it fits in the window.
  void build_a_housing_beside_the_flag() {
    s = open_planet_menu(run(), window);
    ASSERT_EQ(s.interaction, "planet menu") << s.text;
    EXPECT_EQ(s.zoom, start_zoom);
    const ShownState::Entry* civic = s.entry("Civic_Buildings");
    ASSERT_NE(civic, nullptr) << s.text;
    pointer_to(window, civic->x, civic->y);
    s = wait_state(run(), [](const ShownState& k) { return k.entry("Housing") != nullptr; });
    const ShownState::Entry* housing = s.entry("Housing");
    ASSERT_NE(housing, nullptr) << "the civic ring shows no Housing: " << s.text;
    pointer_to(window, housing->x, housing->y);
    pointer_to(window, housing->beyond_x, housing->beyond_y);
    s = wait_state(run(), [](const ShownState& k) { return k.interaction == "build Housing"; });
    ASSERT_EQ(s.interaction, "build Housing") << s.text;
    // On the lot nearest the Flag where it fits: beside it.
    const ShownState::Building* planted = s.building("Flag");
    ASSERT_NE(planted, nullptr) << s.text;
    std::optional<std::pair<int, int>> lot = nearest_fit(s, planted->x, planted->y);
    ASSERT_TRUE(lot) << "no lot in the window fits a Housing: " << s.text;
    EXPECT_LT(std::hypot(lot->first - planted->x, lot->second - planted->y) / s.zoom, 40)
        << "the Housing is not beside the Flag: " << s.text;
    pointer_to(window, lot->first, lot->second);
    button(false);
    s = wait_state(run(), [](const ShownState& k) { return k.building("Housing") != nullptr; });
    ASSERT_NE(s.building("Housing"), nullptr) << refusals(run().out()) << s.text;
    EXPECT_EQ(s.zoom, start_zoom);
    EXPECT_EQ(refusals(run().out()), "");
  }

  // Once the Housing stands, the Flag's menu from its cloth, at the start zoom: the pointer over
  // the demolition entry names the building it would pull down, and the release gives nothing.
  void point_at_the_flags_demolition_and_let_go() {
    s = wait_state(
        run(),
        [](const ShownState& k) {
          const ShownState::Building* flag = k.building("Flag");
          return k.interaction == "none" && flag != nullptr && flag->top_x >= 0 && k.building("Housing") &&
                 !k.building("Housing")->busy;
        },
        900);
    ASSERT_TRUE(s.building("Housing") && !s.building("Housing")->busy) << "the Housing was not finished: " << s.text;
    ASSERT_NO_FATAL_FAILURE(press_the_flags_cloth());
    shot_of_the_state("flag_menu_beside_housing");
    const ShownState::Entry* demolish = s.entry("Demolish_Flag");
    ASSERT_NE(demolish, nullptr) << s.text;
    drag_line(window, cloth, {demolish->x, demolish->y});
    s = wait_state(run(), [](const ShownState& k) { return k.interaction == "building menu Flag"; });
    shot_of_the_state("pointer_over_demolish");
    button(false);
    s = wait_state(run(), [](const ShownState& k) { return k.interaction == "none"; });
    ASSERT_EQ(s.interaction, "none") << s.text;
  }

  // Then upgraded to the Plaque by a straight drag from its cloth out across the upgrade entry.
  void upgrade_the_flag_to_a_plaque() {
    const long long before = s.first_colony_materials();
    ASSERT_NO_FATAL_FAILURE(drag_from_the_cloth_across_the_plaque_entry());
    s = wait_state(run(), [](const ShownState& k) { return k.building("Flag") && k.building("Flag")->busy; });
    ASSERT_NE(s.building("Flag"), nullptr) << s.text;
    ASSERT_TRUE(s.building("Flag")->busy) << "the Flag is not being upgraded: " << refusals(run().out()) << s.text;
    upgrade_until = s.building("Flag")->until;
    EXPECT_EQ(s.first_colony_materials(), before - 50) << "the upgrade was not paid: " << s.text;
    std::printf("upgrade ordered: Flag busy until tick %lld, building material %lld -> %lld\n%s%s", upgrade_until,
                before, s.first_colony_materials(), s.lines_of("building Flag").c_str(), s.lines_of("ware").c_str());
  }

  // While it builds, with its costs given to the colony again (the m key), the Plaque entry
  // crossed again the same way: it gives no order; nothing is taken and the finish stays where it
  // was.
  void cross_the_plaque_entry_again_while_it_builds() {
    keys({"m"});
    s = wait_state(run(), [](const ShownState& k) { return k.first_colony_holds("Wood") >= 200; });
    const long long materials = s.first_colony_materials();
    ASSERT_GE(materials, 50) << s.text;
    const long long tick_before = s.tick;
    std::printf("costs held again at tick %lld:\n%s%s", tick_before, s.lines_of("building Flag").c_str(),
                s.lines_of("ware").c_str());
    ASSERT_NO_FATAL_FAILURE(drag_from_the_cloth_across_the_plaque_entry("flag_menu_while_it_upgrades"));
    // Any order given would be applied within a few turns.
    s = wait_state(run(), [&](const ShownState& k) { return k.tick >= tick_before + 30; });
    ASSERT_NE(s.building("Flag"), nullptr) << s.text;
    EXPECT_EQ(s.building("Flag")->until, upgrade_until) << "the upgrade started again: " << s.text;
    EXPECT_EQ(s.first_colony_materials(), materials) << "the upgrade was paid again: " << s.text;
    std::printf(
        "Plaque entry crossed again at tick %lld: Flag busy until tick %lld, building material %lld -> %lld\n%s%s",
        tick_before, s.building("Flag")->until, materials, s.first_colony_materials(),
        s.lines_of("building Flag").c_str(), s.lines_of("ware").c_str());
  }

  // The Plaque stands where the Flag stood; the Housing beside it still stands.
  void wait_for_the_plaque() {
    s = wait_state(
        run(), [](const ShownState& k) { return k.building("Plaque") != nullptr; }, upgrade_until - s.tick + 60);
    ASSERT_NE(s.building("Plaque"), nullptr) << "no Plaque: " << s.text;
    EXPECT_NE(s.building("Housing"), nullptr) << "the Housing beside the Flag is gone: " << s.text;
    EXPECT_EQ(s.zoom, start_zoom);
    shot_of_the_state("plaque_standing");
  }

  // Then out, where the building's menu fits whole around the planet's centre: where its rings
  // must move to fit, a press on the building may fall inside their inner edge.
  void zoom_out() {
    move_to(window, 960, 540);
    for (int step = 0; step < 10; ++step) ASSERT_TRUE(run_tool({"xdotool", "click", "5"}));
    s = wait_state(run(), [](const ShownState& k) { return k.zoom < 1.0 && k.has_unit(); });
    ASSERT_LT(s.zoom, 1.0) << s.text;
    ASSERT_TRUE(s.has_unit()) << s.text;
    shot_of_the_state("zoomed_out");
  }

  // The planet's menu, a building ring, a building of it, placed where it fits: the first
  // building that fits somewhere near the colony, trying the extraction ring first. A building
  // that fits nowhere ends the gesture with no order.
  void place_a_building_from_a_ring() {
    std::size_t buildings_before = s.buildings.size();
    for (const char* ring :
         {"Resources_Extraction_Buildings", "Resources_Transformation_Buildings", "Civic_Buildings"}) {
      for (std::size_t index = 0; index < 10 && building_name.empty(); ++index) {
        s = open_planet_menu(run(), window);
        const ShownState::Entry* kind = s.entry(ring);
        ASSERT_NE(kind, nullptr) << s.text;
        pointer_to(window, kind->x, kind->y);
        s = wait_state(run(), [&](const ShownState& k) { return !k.entries.empty() && !k.entry(ring); });
        if (index >= s.entries.size()) {
          button(false);
          break;
        }
        ShownState::Entry leaf = s.entries[index];
        pointer_to(window, leaf.x, leaf.y);
        pointer_to(window, leaf.beyond_x, leaf.beyond_y);
        s = wait_state(run(), [](const ShownState& k) { return k.interaction.rfind("build ", 0) == 0; });
        ASSERT_EQ(s.interaction.rfind("build ", 0), 0u) << s.text;
        if (clear_fit(s)) {
          building_name = leaf.label;
          break;
        }
        button(false);
      }
      if (!building_name.empty()) break;
    }
    ASSERT_FALSE(building_name.empty()) << "no building fits near the colony";
    std::pair<int, int> fit = *clear_fit(s);
    pointer_to(window, fit.first, fit.second);
    button(false);
    s = wait_state(run(), [&](const ShownState& k) { return k.buildings.size() > buildings_before; });
    ASSERT_GT(s.buildings.size(), buildings_before) << s.text << run().out();
    const ShownState::Building* placed = s.building(building_name);
    ASSERT_NE(placed, nullptr) << building_name << ": " << s.text;
    EXPECT_TRUE(placed->busy || s.boxes > 1) << "under scaffolding, or already done";
    EXPECT_EQ(refusals(run().out()), "");
  }

  // The building's menu, once built: its process ring, then the first process, crossed outward. A
  // process the building starts by itself is on already: the entry turns it off, and once more on.
  void turn_on_a_process_of_the_building() {
    const ShownState::Building* placed = s.building(building_name);
    long long done_at = placed->busy ? placed->until : s.tick;
    s = wait_state(
        run(), [&](const ShownState& k) { return k.building(building_name) && !k.building(building_name)->busy; },
        done_at - s.tick + 60);
    ASSERT_TRUE(s.building(building_name)) << s.text;
    ASSERT_FALSE(s.building(building_name)->busy)
        << "the building was not finished by tick " << done_at << ": " << s.text;
    std::size_t processes_before = s.building(building_name)->processes;
    for (int round = 0; round < 2; ++round) {
      ASSERT_NO_FATAL_FAILURE(switch_the_first_process(round, processes_before));
      if (processes_before > 0) break;
    }
    EXPECT_GT(processes_before, 0u) << "no process running";
    EXPECT_EQ(refusals(run().out()), "");
  }

  // The X of a box takes it away. A box still sliding, or pushed up by a new one, moves: the press
  // waits until two reads some turns apart show it at the same place.
  void dismiss_a_box() {
    ShownState before;
    s = wait_state(
        run(),
        [&](const ShownState& k) {
          bool same = !k.box_buttons.empty() && k.box_buttons == before.box_buttons;
          if (!same) before = k;
          return same && k.tick > before.tick + 5;
        },
        600);
    ASSERT_FALSE(s.box_buttons.empty()) << s.text;
    std::string dismissed = s.box_buttons.front().text;
    auto count_of = [](const ShownState& k, const std::string& text) {
      return std::count_if(k.box_buttons.begin(), k.box_buttons.end(),
                           [&](const ShownState::BoxButton& box) { return box.text == text; });
    };
    long shown = count_of(s, dismissed);
    click(window, s.box_buttons.front().x, s.box_buttons.front().y);
    s = wait_state(run(), [&](const ShownState& k) { return count_of(k, dismissed) == shown - 1; });
    EXPECT_EQ(count_of(s, dismissed), shown - 1) << "the box " << dismissed << " is still there: " << s.text;
  }

 private:
  // One try at the flag, from where the unit stands still.
  void try_to_plant(int attempt) {
    // The unit selected where it stands still: two reads some turns apart show it at one place.
    ShownState before;
    s = wait_state(
        run(),
        [&](const ShownState& k) {
          bool same = k.has_unit() && before.has_unit() && k.first_unit() == before.first_unit();
          if (!same) before = k;
          return same && k.tick > before.tick + 5;
        },
        600);
    ASSERT_TRUE(s.has_unit()) << s.text;
    // A lot the flag cannot go on (a building stands there) makes the long press a gathering one,
    // and the unit drops the flag beside itself: it picks the flag up again first.
    auto [ux, uy] = s.first_unit();
    if (s.nearest_ground(ux, uy) < 20) {
      std::pair<int, int> dropped = s.ground.front();
      for (auto g : s.ground)
        if (std::hypot(g.first - ux, g.second - uy) < std::hypot(dropped.first - ux, dropped.second - uy)) dropped = g;
      std::optional<std::pair<int, int>> pick_at = pick_up_point(s, dropped);
      ASSERT_TRUE(pick_at) << "no point picks up the flag at " << dropped.first << " " << dropped.second << ": "
                           << s.text;
      select_first_unit(window, s);
      pointer_to(window, pick_at->first, pick_at->second);
      button(true);
      wait_turns(run(), 20);
      button(false);
      s = wait_state(
          run(),
          [&](const ShownState& k) { return k.has_unit() && k.nearest_ground(dropped.first, dropped.second) > 2; },
          600);
      ASSERT_TRUE(s.has_unit()) << s.text;
    }
    select_first_unit(window, s);
    // A long press near an item on the ground picks the item up instead, and one on a lot with a
    // building (a natural passage has no nation) gathers or enters: the flag goes where no item
    // lies within the pick-up reach (about 32 world units) and no building stands. The press goes
    // to the lot of the walk node nearest it: nodes lie a little over 5 world units apart and a
    // lot spans at least 16, so a point more than 12 units from a taken lot's middle lands on
    // another lot, the one beside it when the unit stands on the taken one. The ground right
    // beside the selected unit takes the order: within 80 pixels of its feet first, where a new
    // player gives it, then further along.
    std::pair<int, int> flag_at = around_planet(s, (attempt % 2 == 0 ? 1 : -1) * 35 * s.zoom / s.planet_r, s.planet_r);
    for (int step = 0; step < 40; ++step) {
      double pixels = step < 8 ? 75 - 10 * (step / 2) : (35 + 5 * ((step - 8) / 2) + 10 * attempt) * s.zoom;
      double arc = (step % 2 == 0 ? 1 : -1) * pixels / s.planet_r;
      std::pair<int, int> at = around_planet(s, attempt % 2 == 0 ? arc : -arc, s.planet_r);
      bool in_window = at.first > 20 && at.first < 1400 && at.second > 20 && at.second < 1060;
      if (in_window && s.nearest_ground(at.first, at.second) > 40 && s.nearest_taken(at.first, at.second) > 12) {
        flag_at = at;
        break;
      }
    }
    auto [flag_x, flag_y] = flag_at;
    if (attempt == 0) {
      EXPECT_LT(std::hypot(flag_x - s.first_unit().first, flag_y - s.first_unit().second), 80)
          << "the first try plants the flag beside the unit: " << s.text;
    }
    pointer_to(window, flag_x, flag_y);
    button(true);
    ShownState held = wait_turns(run(), 20);
    button(false);
    ASSERT_EQ(held.selected, 1u) << "the unit was not selected for the flag: " << held.text;
    // The unit walks up to 65 world units and plants the flag.
    s = wait_state(
        run(), [](const ShownState& k) { return k.colonies == 1; }, 600);
    if (attempt == 0) {
      EXPECT_EQ(s.colonies, 1u) << "the first try planted no flag: " << s.text;
    }
  }

  // One round on the building's process ring: the first process crossed outward, which switches
  // it; `processes_before` becomes the count of running processes after.
  void switch_the_first_process(int round, std::size_t& processes_before) {
    // Units come and go: the press waits until one of the building's points is clear of them.
    std::optional<std::pair<int, int>> at;
    s = wait_state(
        run(),
        [&](const ShownState& k) {
          return k.interaction == "none" && k.building(building_name) &&
                 (at = press_point(k, *k.building(building_name)));
        },
        600);
    // Where they crowd it all the while, a point of its picture near the top, over their heads as a
    // rule: a press on a building's picture reaches it unless a unit's figure stands over it.
    const ShownState::Building* crowded = s.building(building_name);
    if (!at && crowded != nullptr && crowded->top_x >= 0) at = std::make_pair(crowded->top_x, crowded->top_y);
    ASSERT_TRUE(at) << "no point of the building to press: " << s.text;
    pointer_to(window, at->first, at->second);
    button(true);
    pointer_to(window, at->first + 1, at->second);
    s = wait_state(run(), [](const ShownState& k) { return !k.entries.empty(); });
    const ShownState::Entry* processes = s.entry("ProcessMenu");
    ASSERT_NE(processes, nullptr) << "pressed at " << at->first << " " << at->second << ": " << s.text;
    pointer_to(window, processes->x, processes->y);
    s = wait_state(run(),
                   [](const ShownState& k) { return !k.entries.empty() && k.entries.front().label != "ProcessMenu"; });
    ASSERT_FALSE(s.entries.empty()) << s.text;
    ShownState::Entry process = s.entries.front();
    pointer_to(window, process.x, process.y);
    pointer_to(window, process.beyond_x, process.beyond_y);
    button(false);
    s = wait_state(run(), [&](const ShownState& k) {
      return k.building(building_name) && k.building(building_name)->processes != processes_before;
    });
    ASSERT_TRUE(s.building(building_name)) << s.text;
    std::size_t now = s.building(building_name)->processes;
    EXPECT_NE(now, processes_before) << "the process entry gave no order, round " << round << ": " << s.text;
    processes_before = now;
  }

  // A screenshot (VELMORA_SHOTS) of the window once it has drawn what the last state shows: a
  // state read after it answers input sent after the frame that showed it.
  void shot_of_the_state(const std::string& name) {
    if (std::getenv("VELMORA_SHOTS") == nullptr) return;
    s = wait_state(run(), [](const ShownState&) { return true; });
    shot(name);
  }

  // A press on the Flag's cloth, as the last state shows it: the Flag's menu, with its entries.
  void press_the_flags_cloth() {
    const ShownState::Building* flag = s.building("Flag");
    ASSERT_TRUE(flag != nullptr && flag->top_x >= 0) << s.text;
    cloth = {flag->top_x, flag->top_y};
    pointer_to(window, cloth.first, cloth.second);
    button(true);
    s = wait_state(run(), [](const ShownState& k) { return !k.entries.empty(); });
    ASSERT_EQ(s.interaction, "building menu Flag") << s.text;
  }

  // A press on the Flag's cloth once it shows, then a straight drag to the Plaque entry and out
  // across it, and the release once the menu has ended.
  // `shown`: the name of a screenshot of the open menu (VELMORA_SHOTS), if any.
  void drag_from_the_cloth_across_the_plaque_entry(const char* shown = nullptr) {
    s = wait_state(run(), [](const ShownState& k) {
      return k.interaction == "none" && k.building("Flag") != nullptr && k.building("Flag")->top_x >= 0;
    });
    ASSERT_NO_FATAL_FAILURE(press_the_flags_cloth());
    if (shown != nullptr) shot_of_the_state(shown);
    const ShownState::Entry* plaque = s.entry("Plaque");
    ASSERT_NE(plaque, nullptr) << s.text;
    drag_line(window, cloth, {plaque->x, plaque->y});
    drag_line(window, {plaque->x, plaque->y}, {plaque->beyond_x, plaque->beyond_y});
    s = wait_state(run(), [](const ShownState& k) { return k.interaction == "none"; });
    EXPECT_EQ(s.interaction, "none") << "the Plaque entry was not crossed: " << s.text;
    button(false);
  }

  ShownState s;
  double start_zoom = 0;
  std::pair<int, int> cloth;    // the Flag's cloth, where a press opens its menu
  long long upgrade_until = 0;  // the tick the Flag's upgrade completes at
  std::string building_name;    // the building placed from a ring
};

TEST(PlayThrough, AFirstColonyByPointer) {
  FirstColony player;
  ASSERT_NO_FATAL_FAILURE(player.start("velmora_by_pointer"));
  ASSERT_NO_FATAL_FAILURE(player.start_the_smallest_game());
  ASSERT_NO_FATAL_FAILURE(player.walk_the_human_along_the_surface());
  ASSERT_NO_FATAL_FAILURE(player.plant_the_flag());
  ASSERT_NO_FATAL_FAILURE(player.open_the_flags_menu_from_its_cloth());
  ASSERT_NO_FATAL_FAILURE(player.build_a_housing_beside_the_flag());
  ASSERT_NO_FATAL_FAILURE(player.point_at_the_flags_demolition_and_let_go());
  ASSERT_NO_FATAL_FAILURE(player.upgrade_the_flag_to_a_plaque());
  ASSERT_NO_FATAL_FAILURE(player.cross_the_plaque_entry_again_while_it_builds());
  ASSERT_NO_FATAL_FAILURE(player.wait_for_the_plaque());
  ASSERT_NO_FATAL_FAILURE(player.zoom_out());
  ASSERT_NO_FATAL_FAILURE(player.place_a_building_from_a_ring());
  ASSERT_NO_FATAL_FAILURE(player.turn_on_a_process_of_the_building());
  ASSERT_NO_FATAL_FAILURE(player.dismiss_a_box());
  EXPECT_EQ(player.run().terminate(), 0);
  EXPECT_EQ(player.run().err(), "");
}

}  // namespace
