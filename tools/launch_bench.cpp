// The launch benchmark: the program's own start on the real window (1920 x 1080), as a player
// meets it. It prints, for each stretch, the processor time of the whole process (every thread),
// the wall time and the pictures read (pictures unread at its start less those at its end):
//
//   start-up      from the start of main to the end of the main menu's first frame
//   menus         some seconds of frames on the main menu, then on the new-game screen
//   launch        from the new game's Launch to the end of its first frame
//   first frame   the first frame of the game alone
//   play          minutes of play at the start zoom in god mode (the g key: every nation's
//                 humans are drawn), the view going from one human to the next every so many
//                 frames, so that new looks come into view: the pictures read per frame and the
//                 slowest frames
//
// and the peak of the process's resident memory. Run it under a display (scripts/with_display).
//
//   launch_bench [--menu-seconds S] [--play-frames N] [--hop N] [--seed N] [--read-at-load 1]
//
// --read-at-load reads each picture as its image is made, as the start-up once did.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "client/display/input_event.h"
#include "client/display/opengles1_display.h"
#include "client/screens/game_screens.h"
#include "client/screens/play_screen.h"
#include "client/shell/app.h"
#include "client/world/camera.h"
#include "game/ais/computer_players.h"
#include "game/entity.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/unit.h"
#include "lib/clock.h"
#include "lib/random.h"

namespace {

double wall_ms() {
  ClockTime time = monotonic_now();
  return static_cast<double>(time.seconds) * 1000.0 + static_cast<double>(time.nanoseconds) / 1e6;
}

// Processor time of the whole process so far, every thread (the reading thread and the driver's).
double cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

std::string peak_memory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return line.substr(6 + line.substr(6).find_first_not_of(" \t"));
  return "?";
}

// A stretch of the run, from its construction to its end.
struct Stretch {
  explicit Stretch(const Opengles1Display& display) : display(display), unread(display.unread_pictures()) {}
  void end() {
    cpu = cpu_ms() - cpu;
    wall = wall_ms() - wall;
    unread -= display.unread_pictures();
  }
  void print(std::FILE* report, const char* name) const {
    std::fprintf(report, "%-12s processor %8.1f ms  wall %8.1f ms  pictures read %3lld\n", name, cpu, wall,
                 static_cast<long long>(unread));
  }
  const Opengles1Display& display;
  double cpu = cpu_ms();
  double wall = wall_ms();
  std::int64_t unread;  // at the start; after end(), the pictures read
};

// One pass of the shell's loop: the pending input, then the frame, paced as the program paces it.
void frame(App& app, Opengles1Display& display) {
  for (InputEvent* event : display.poll_events()) app.input(event);
  display.begin();
  app.frame_core(display);
  display.finish();
}

struct PlayFrame {
  std::int64_t index;
  double wall_ms;
  double cpu_ms;
  std::int64_t read;
};

// The humans standing on the ground, each in turn: the view centred on the next one.
void hop_to_next_human(App& app, Opengles1Display& display, std::size_t& next) {
  std::vector<Entity*> standing;
  for (Entity* animal : app.game()->animals)
    if (dynamic_cast<Human*>(animal) != nullptr && animal->walk_node != nullptr) standing.push_back(animal);
  if (standing.empty()) return;
  Entity* human = standing[next++ % standing.size()];
  app.camera->center_on(human->walk_node->position, display);
}

}  // namespace

int main(int argc, char** argv) {
  const double start_cpu = cpu_ms(), start_wall = wall_ms();
  double menu_seconds = 4;
  std::int64_t play_frames = 5400, hop = 60;
  std::uint64_t seed = 1;
  bool read_at_load = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--menu-seconds")
      menu_seconds = std::atof(argv[i + 1]);
    else if (option == "--play-frames")
      play_frames = std::max<std::int64_t>(1, std::atoll(argv[i + 1]));
    else if (option == "--hop")
      hop = std::max<std::int64_t>(1, std::atoll(argv[i + 1]));
    else if (option == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (option == "--read-at-load")
      read_at_load = std::atoi(argv[i + 1]) != 0;
    else
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
  }
  set_program_name(argv[0]);
  auto* app = new App();
  app->add_players = add_computer_players;
  app->screens = new GameScreens();
  app->set_up_assets_dir();
  auto* display = new Opengles1Display(1920, 1080, "launch_bench");
  display->set_read_at_load(read_at_load);
  app->display = display;
  // The program's output (progress lines, frame statistics) is not the benchmark's: the report
  // goes where standard output went.
  std::fflush(stdout);
  std::FILE* report = fdopen(dup(1), "w");
  if (report == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
  app->window_created();
  frame(*app, *display);
  const double menu_cpu = cpu_ms() - start_cpu, menu_wall = wall_ms() - start_wall;
  const std::int64_t unread_at_menu = display->unread_pictures();

  Stretch menus(*display);
  const double until = wall_ms() + menu_seconds * 1000;
  while (wall_ms() < until - menu_seconds * 500) frame(*app, *display);
  app->show_new_game_menu();
  while (wall_ms() < until) frame(*app, *display);
  menus.end();
  const std::int64_t unread_before_launch = display->unread_pictures();

  seed_random(seed);
  Stretch launch(*display);
  app->new_game(nullptr);
  Stretch first(*display);
  frame(*app, *display);
  first.end();
  launch.end();
  std::fprintf(report, "start-up     processor %8.1f ms  wall %8.1f ms  pictures unread at the main menu %lld\n",
               menu_cpu, menu_wall, static_cast<long long>(unread_at_menu));
  menus.print(report, "menus");
  std::fprintf(report, "             pictures unread at Launch %lld\n", static_cast<long long>(unread_before_launch));
  launch.print(report, "launch");
  first.print(report, "first frame");
  std::fflush(report);

  app->input(new KeyEvent("g", true));
  std::vector<PlayFrame> frames;
  std::size_t next_human = 0;
  Stretch play(*display);
  for (std::int64_t i = 0; i < play_frames; ++i) {
    if (i % hop == 0) hop_to_next_human(*app, *display, next_human);
    const std::int64_t unread = display->unread_pictures();
    const double cpu = cpu_ms(), wall = wall_ms();
    frame(*app, *display);
    frames.push_back(PlayFrame{i, wall_ms() - wall, cpu_ms() - cpu, unread - display->unread_pictures()});
  }
  play.end();
  play.print(report, "play");
  std::int64_t reading = 0, read = 0;
  for (const PlayFrame& f : frames) reading += f.read > 0 ? 1 : 0, read += f.read;
  std::fprintf(report, "             %lld frames, humans in view changed every %lld: %lld frames read %lld pictures\n",
               static_cast<long long>(frames.size()), static_cast<long long>(hop), static_cast<long long>(reading),
               static_cast<long long>(read));
  std::sort(frames.begin(), frames.end(), [](const PlayFrame& a, const PlayFrame& b) { return a.wall_ms > b.wall_ms; });
  std::fprintf(report, "             slowest frames (wall ms / processor ms / pictures read, frame):");
  for (std::size_t i = 0; i < std::min<std::size_t>(6, frames.size()); ++i)
    std::fprintf(report, " %.0f/%.0f/%lld #%lld", frames[i].wall_ms, frames[i].cpu_ms,
                 static_cast<long long>(frames[i].read), static_cast<long long>(frames[i].index));
  std::fprintf(report, "\npeak memory  %s\n", peak_memory().c_str());
  std::fflush(report);
  exit_program(0);
}
