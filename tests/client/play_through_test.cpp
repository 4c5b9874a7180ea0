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

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "client/program_run.h"

namespace {

using program_run::ProgramRun;

// A virtual X server of 1920 x 1080 for the length of a test.
class OwnXServer {
 public:
  OwnXServer() {
    int ready[2];
    if (pipe(ready) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The allocator thresholds keep the server from mapping and unmapping a buffer for every
    // frame it receives, which would slow the program's frames down.
    std::string thresholds[] = {"MALLOC_MMAP_THRESHOLD_=33554432", "MALLOC_TRIM_THRESHOLD_=67108864"};
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      std::string_view name = std::string_view(*variable).substr(0, std::string_view(*variable).find('='));
      if (name != "MALLOC_MMAP_THRESHOLD_" && name != "MALLOC_TRIM_THRESHOLD_") environment.push_back(*variable);
    }
    for (std::string& threshold : thresholds) environment.push_back(threshold.data());
    environment.push_back(nullptr);
    int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (spawned != 0) {
      pid = -1;
      close(ready[0]);
      return;
    }
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd waiting{ready[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&waiting, 1, 20000) > 0) {
      char buffer[16];
      ssize_t got = read(ready[0], buffer, sizeof(buffer));
      if (got <= 0) break;
      number.append(buffer, static_cast<std::size_t>(got));
    }
    close(ready[0]);
    if (number.find('\n') != std::string::npos) display = ":" + number.substr(0, number.find('\n'));
  }
  ~OwnXServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }

  pid_t pid = -1;
  std::string display;  // empty when the server did not start
};

// Runs a program found on the PATH with its arguments (no shell) on the X display; its standard
// output, or nullopt when it fails or takes longer than the limit.
std::string tool_display;

std::optional<std::string> run_tool(std::vector<std::string> arguments, std::chrono::seconds limit = std::chrono::seconds(20)) {
  std::string output_file = "/tmp/velmora_tool_" + std::to_string(getpid());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable)
    if (std::string(*variable).rfind("DISPLAY=", 0) != 0) environment.push_back(*variable);
  environment.push_back("DISPLAY=" + tool_display);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  auto until = std::chrono::steady_clock::now() + limit;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string output = program_run::read_file(output_file);
  std::filesystem::remove(output_file);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// The pointer to (x, y) of the window, then a click of the left button there.
void click(const std::string& window, int x, int y) {
  ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y)}));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(run_tool({"xdotool", "click", "1"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

void move_to(const std::string& window, int x, int y) {
  ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y)}));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void keys(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    ASSERT_TRUE(run_tool({"xdotool", "key", name}));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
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

TEST(PlayThrough, NewGameOfTypedNumbersEscapeResumeAndExit) {
  OwnXServer server;
  ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
  tool_display = server.display;
  ASSERT_TRUE(run_tool({"xdotool", "version"})) << "xdotool is missing: scripts/setup.sh installs it";
  ProgramRun run("velmora_play_through", "", server.display);
  ASSERT_TRUE(run.wait_for_output(menu_opened)) << run.out() << run.err();
  std::string window;
  ASSERT_NO_FATAL_FAILURE(focus_window(run, window));

  // In the 1920 x 1080 window the menus' buttons are 240 x 60 from x = 840; the main menu's
  // first one from y = 285, the new-game screen's fields from y = 415 and 475, "Launch game"
  // from 545.
  click(window, 960, 315);  // "New game"
  move_to(window, 960, 445);  // the planets
  keys({"BackSpace", "BackSpace", "4", "0"});
  move_to(window, 960, 505);  // the nations, on the way to the button
  keys({"BackSpace", "3"});
  click(window, 960, 575);  // "Launch game"

  // 40 planets: 45 generation steps and 2 of the shell's own.
  ASSERT_TRUE(run.wait_for_output("Progress (47/47)", std::chrono::seconds(120))) << run.out() << run.err();
  std::string out = run.out();
  for (int k = 1; k <= 47; ++k)
    EXPECT_NE(out.find("Progress (" + std::to_string(k) + "/47)"), std::string::npos) << k;
  EXPECT_EQ(run.count_in_output("Progress (48/"), 0u);
  EXPECT_EQ(run.count_in_output(menu_opened), 1u);

  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  keys({"Escape"});
  ASSERT_TRUE(run.wait_for_output(menu_opened, std::chrono::seconds(20)));
  for (int tries = 0; tries < 100 && run.count_in_output(menu_opened) < 2; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(run.count_in_output(menu_opened), 2u) << "escape opens the main menu";

  click(window, 960, 315);  // "Resume game", first while a game runs
  keys({"Escape"});         // only the play screen answers escape
  for (int tries = 0; tries < 100 && run.count_in_output(menu_opened) < 3; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(run.count_in_output(menu_opened), 3u) << "resume went back to the game";

  // "Exit", last of nine buttons and three separators: from y = 285 + 8 x 60 + 3 x 10.
  click(window, 960, 825);
  EXPECT_EQ(run.wait_for_exit(), 0) << run.out() << run.err();
  EXPECT_NE(run.out().find("exit PointerButtonEvent\n"), std::string::npos);
  EXPECT_EQ(run.err(), "");
}


// What F12 printed last: the player's units, buildings, boxes and the open ring, in window pixels.
struct ShownState {
  struct Entry {
    std::string label;
    int x = 0, y = 0;              // the middle of its sector
    int beyond_x = 0, beyond_y = 0;  // just past the ring's outer edge
  };
  struct Building {
    std::string name;
    int x = 0, y = 0, pick_x = 0, pick_y = 0;
    bool busy = false;
    int processes = 0;
  };
  double zoom = 0;
  int colonies = 0, boxes = 0, selected = 0;
  bool has_unit = false;
  int unit_x = 0, unit_y = 0, planet_x = 0, planet_y = 0, planet_r = 0;
  std::vector<Building> buildings;
  std::vector<std::pair<int, int>> box_buttons;
  std::string interaction;
  std::vector<Entry> entries;
  std::vector<std::pair<int, int>> fits;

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
};

// Presses F12 and reads the block it printed.
std::optional<ShownState> read_state(ProgramRun& run) {
  std::size_t before = run.count_in_output("state end\n");
  if (!run_tool({"xdotool", "key", "F12"})) return std::nullopt;
  for (int tries = 0; tries < 100 && run.count_in_output("state end\n") == before; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::string out = run.out();
  std::size_t end = out.rfind("state end\n");
  std::size_t start = out.rfind("state zoom", end);
  if (end == std::string::npos || start == std::string::npos || run.count_in_output("state end\n") == before)
    return std::nullopt;
  ShownState state;
  std::istringstream lines(out.substr(start, end - start));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string kind, word;
    in >> kind;
    if (kind == "state") {
      std::size_t units = 0;
      in >> word >> state.zoom >> word >> units >> word >> state.colonies >> word >> state.boxes >> word >> state.selected;
    } else if (kind == "unit" && !state.has_unit) {
      int index = 0;
      in >> index >> state.unit_x >> state.unit_y >> word >> state.planet_x >> state.planet_y >> state.planet_r;
      state.has_unit = true;
    } else if (kind == "building") {
      ShownState::Building b;
      std::string busy;
      in >> b.name >> b.x >> b.y >> b.pick_x >> b.pick_y >> busy >> word >> b.processes;
      b.busy = busy == "busy";
      state.buildings.push_back(b);
    } else if (kind == "box") {
      int x = 0, y = 0;
      in >> x >> y;
      state.box_buttons.emplace_back(x, y);
    } else if (kind == "interaction") {
      std::getline(in, state.interaction);
      if (!state.interaction.empty() && state.interaction[0] == ' ') state.interaction.erase(0, 1);
    } else if (kind == "entry") {
      ShownState::Entry e;
      int index = 0;
      in >> index >> e.label >> e.x >> e.y >> e.beyond_x >> e.beyond_y;
      state.entries.push_back(e);
    } else if (kind == "fit") {
      int x = 0, y = 0;
      in >> x >> y;
      state.fits.emplace_back(x, y);
    }
  }
  return state;
}

// Reads the state until the condition holds or the time runs out; the last read.
template <class Condition>
ShownState wait_state(ProgramRun& run, Condition holds, std::chrono::seconds limit = std::chrono::seconds(10)) {
  auto until = std::chrono::steady_clock::now() + limit;
  ShownState last;
  while (std::chrono::steady_clock::now() < until) {
    if (std::optional<ShownState> state = read_state(run)) {
      last = *state;
      if (holds(last)) return last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return last;
}

void pointer_to(const std::string& window, int x, int y) {
  ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y)}));
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

void button(bool down) {
  ASSERT_TRUE(run_tool({"xdotool", down ? "mousedown" : "mouseup", "1"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

// The point at the angle (radians, turned from the unit's side of the planet) and the distance
// in pixels from the planet's centre.
std::pair<int, int> around_planet(const ShownState& s, double turn, double distance) {
  double angle = std::atan2(s.unit_y - s.planet_y, s.unit_x - s.planet_x) + turn;
  return {static_cast<int>(std::lround(s.planet_x + distance * std::cos(angle))),
          static_cast<int>(std::lround(s.planet_y + distance * std::sin(angle)))};
}

// A click that selects the player's first unit: a few world units outward from its feet.
void select_first_unit(const std::string& window, const ShownState& s) {
  double out = 8 * s.zoom;
  double length = std::hypot(s.unit_x - s.planet_x, s.unit_y - s.planet_y);
  click(window, static_cast<int>(std::lround(s.unit_x + out * (s.unit_x - s.planet_x) / length)),
        static_cast<int>(std::lround(s.unit_y + out * (s.unit_y - s.planet_y) / length)));
}

std::string refusals(const std::string& out) {
  std::string found;
  for (const char* line : {"cannot build", "Lot already occupied", "build order invalid", "order for no",
                           "turning on a process already on", "turning off a process already off"})
    if (out.find(line) != std::string::npos) found += std::string(line) + "; ";
  return found;
}

TEST(PlayThrough, AFirstColonyByPointer) {
  OwnXServer server;
  ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
  tool_display = server.display;
  ASSERT_TRUE(run_tool({"xdotool", "version"})) << "xdotool is missing: scripts/setup.sh installs it";
  ProgramRun run("velmora_by_pointer", "", ProgramRun::Changes{{"DISPLAY", server.display}, {"VELMORA_STATE_KEY", "1"}});
  ASSERT_TRUE(run.wait_for_output(menu_opened)) << run.out() << run.err();
  std::string window;
  ASSERT_NO_FATAL_FAILURE(focus_window(run, window));

  // The smallest game: 30 planets, one computer nation.
  click(window, 960, 315);
  move_to(window, 960, 445);
  keys({"BackSpace", "BackSpace", "3", "0"});
  move_to(window, 960, 505);
  keys({"BackSpace", "1"});
  click(window, 960, 575);
  ASSERT_TRUE(run.wait_for_output("Progress (37/37)", std::chrono::seconds(60))) << run.out() << run.err();
  ShownState s = wait_state(run, [](const ShownState& k) { return k.has_unit; });
  ASSERT_TRUE(s.has_unit) << run.out();

  // Out far enough that the planet's menu rings fit in the window.
  move_to(window, 960, 540);
  for (int step = 0; step < 6; ++step) ASSERT_TRUE(run_tool({"xdotool", "click", "5"}));
  s = wait_state(run, [](const ShownState& k) { return k.zoom < 2.5; });
  ASSERT_LT(s.zoom, 2.5);

  // The first unit, selected, then sent along the surface with a short click.
  select_first_unit(window, s);
  s = wait_state(run, [](const ShownState& k) { return k.selected == 1; }, std::chrono::seconds(3));
  ASSERT_EQ(s.selected, 1) << "the unit is not selected";
  double arc = 40 * s.zoom / s.planet_r;  // 40 world units along the surface
  auto [to_x, to_y] = around_planet(s, arc, s.planet_r);
  double far_before = std::hypot(s.unit_x - to_x, s.unit_y - to_y);
  click(window, to_x, to_y);
  s = wait_state(run, [&](const ShownState& k) { return std::hypot(k.unit_x - to_x, k.unit_y - to_y) < far_before / 2; });
  EXPECT_LT(std::hypot(s.unit_x - to_x, s.unit_y - to_y), far_before / 2) << "the unit did not walk there";
  EXPECT_EQ(s.selected, 0) << "the order ends the gesture";

  // The flag planted with a long press a little further on: the colony, and its box sliding in.
  for (int attempt = 0; attempt < 4 && s.colonies == 0; ++attempt) {
    select_first_unit(window, s);
    auto [flag_x, flag_y] = around_planet(s, (attempt % 2 == 0 ? 1 : -1) * (35 + 10 * attempt) * s.zoom / s.planet_r, s.planet_r);
    pointer_to(window, flag_x, flag_y);
    button(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    button(false);
    s = wait_state(run, [](const ShownState& k) { return k.colonies == 1; });
  }
  ASSERT_EQ(s.colonies, 1) << "no colony: " << run.out();
  s = wait_state(run, [](const ShownState& k) { return !k.box_buttons.empty() && k.box_buttons.front().second == 1056; });
  ASSERT_EQ(s.boxes, 1);
  EXPECT_EQ(s.box_buttons.front(), std::make_pair(1896, 1056)) << "the box's X, in its slot at the bottom right";
  std::size_t buildings_before = s.buildings.size();

  // The planet's menu, a building ring, a building of it, placed where it fits: the first
  // building that fits somewhere near the colony, trying the extraction ring first. A building
  // that fits nowhere ends the gesture with no order.
  std::string building_name;
  auto [inside_x, inside_y] = around_planet(s, 0, s.planet_r / 2.0);
  for (const char* ring : {"Resources_Extraction_Buildings", "Resources_Transformation_Buildings", "Civic_Buildings"}) {
    for (std::size_t index = 0; index < 10 && building_name.empty(); ++index) {
      pointer_to(window, inside_x, inside_y);
      button(true);
      s = wait_state(run, [](const ShownState& k) { return k.interaction == "planet menu"; }, std::chrono::seconds(3));
      const ShownState::Entry* kind = s.entry(ring);
      ASSERT_NE(kind, nullptr) << run.out();
      pointer_to(window, kind->x, kind->y);
      s = wait_state(run, [&](const ShownState& k) { return !k.entries.empty() && !k.entry(ring); }, std::chrono::seconds(3));
      if (index >= s.entries.size()) {
        pointer_to(window, inside_x, inside_y);
        button(false);
        break;
      }
      ShownState::Entry leaf = s.entries[index];
      pointer_to(window, leaf.x, leaf.y);
      pointer_to(window, leaf.beyond_x, leaf.beyond_y);
      s = wait_state(run, [](const ShownState& k) { return k.interaction.rfind("build ", 0) == 0; }, std::chrono::seconds(3));
      ASSERT_EQ(s.interaction.rfind("build ", 0), 0u) << s.interaction;
      if (!s.fits.empty()) {
        building_name = leaf.label;
        break;
      }
      button(false);
    }
    if (!building_name.empty()) break;
  }
  ASSERT_FALSE(building_name.empty()) << "no building fits near the colony";
  auto fit = s.fits[s.fits.size() / 2];
  pointer_to(window, fit.first, fit.second);
  button(false);
  s = wait_state(run, [&](const ShownState& k) { return k.buildings.size() > buildings_before; }, std::chrono::seconds(3));
  ASSERT_GT(s.buildings.size(), buildings_before) << run.out();
  const ShownState::Building* placed = s.building(building_name);
  ASSERT_NE(placed, nullptr) << building_name;
  EXPECT_TRUE(placed->busy || s.boxes > 1) << "under scaffolding, or already done";
  EXPECT_EQ(refusals(run.out()), "");
  ShownState::Building built = *placed;

  // The building's menu: its process ring, then the first process, crossed outward. A process
  // the building starts by itself is on already: the entry turns it off, and once more on.
  s = wait_state(run, [&](const ShownState& k) { return k.building(building_name) && !k.building(building_name)->busy; },
                 std::chrono::seconds(20));
  ASSERT_FALSE(s.building(building_name)->busy) << "the building was not finished";
  int processes_before = s.building(building_name)->processes;
  for (int round = 0; round < 2; ++round) {
    pointer_to(window, built.pick_x, built.pick_y);
    button(true);
    pointer_to(window, built.pick_x + 1, built.pick_y);
    s = wait_state(run, [](const ShownState& k) { return !k.entries.empty(); }, std::chrono::seconds(3));
    const ShownState::Entry* processes = s.entry("ProcessMenu");
    ASSERT_NE(processes, nullptr) << "interaction " << s.interaction;
    pointer_to(window, processes->x, processes->y);
    s = wait_state(run, [](const ShownState& k) { return !k.entries.empty() && k.entries.front().label != "ProcessMenu"; },
                   std::chrono::seconds(3));
    ASSERT_FALSE(s.entries.empty());
    ShownState::Entry process = s.entries.front();
    pointer_to(window, process.x, process.y);
    pointer_to(window, process.beyond_x, process.beyond_y);
    button(false);
    s = wait_state(run, [&](const ShownState& k) { return k.building(building_name)->processes != processes_before; },
                   std::chrono::seconds(3));
    int now = s.building(building_name)->processes;
    EXPECT_NE(now, processes_before) << "the process entry gave no order, round " << round;
    processes_before = now;
    if (now > 0) break;
  }
  EXPECT_GT(processes_before, 0) << "no process running";
  EXPECT_EQ(refusals(run.out()), "");

  // The X of a box takes it away.
  s = wait_state(run, [](const ShownState& k) { return !k.box_buttons.empty(); }, std::chrono::seconds(2));
  ASSERT_FALSE(s.box_buttons.empty());
  int boxes = s.boxes;
  click(window, s.box_buttons.front().first, s.box_buttons.front().second);
  s = wait_state(run, [&](const ShownState& k) { return k.boxes == boxes - 1; }, std::chrono::seconds(3));
  EXPECT_EQ(s.boxes, boxes - 1);

  EXPECT_EQ(run.terminate(), 0);
  EXPECT_EQ(run.err(), "");
}

}  // namespace
