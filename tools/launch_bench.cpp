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
// A frame interval is the time between the ends of two consecutive presented frames (the ends of
// the display's finish, the new game's splash frames among them): how long the window stood still.
// It prints the longest of the main menu's first 2 s (from the end of its first frame), of the
// menus, of the progress (from the end of the menus' last frame to the end of the game's first,
// the splash frames between) and of play.
//
// The bar: from Launch to the end of the game's first frame, the longest time the shown progress
// bar stood on one value (from Launch, or from the frame that first showed a value, to the end
// of the frame that showed the next value, or of the game's first frame).
//
// Memory: the resident memory at the end of the menus and at the end, and its peak.
//
// A busy machine: --busy N starts N busy loops (processes of their own at the normal priority, as
// any other program's) before anything else, and ends them at its end.
//
// Quit: the program itself (<this executable's folder>/../bin/velmora) is started as a child on
// the same display, with a configuration folder of its own in a temporary folder and its standard
// output read through a pipe. The 0.2 s after which it gets SIGTERM start when the bench reads
// the line the main menu prints as it opens (" population: "): that comes before the menu's first
// frame is drawn, so the signal falls about a frame period less than 0.2 s after that frame's
// end, while the pictures are being read beside the menu. The time from the signal to the end of
// waitpid is printed for each of --quit-runs runs. With xdotool on the path, as many runs click
// "New game" then "Launch game" once the menu is up and send SIGTERM as soon as the new game's
// first progress line is read (the generation has begun behind the splash). The children run
// once the in-process stretches are over, so that they do not weigh on them.
//
// Run it under a display (scripts/with_display).
//
//   launch_bench [--menu-seconds S] [--play-frames N] [--hop N] [--seed N] [--read-at-load 1]
//                [--quit-runs N] [--busy N]
//
// --menu-seconds S (5): the menus last S seconds, half of them on the main menu but no less than
// its first 2 s when S allows, the rest on the new-game screen. Below 2 s the main menu's first
// 2 s are not all there: their figure is skipped.
// --read-at-load reads each picture as its image is made, as the start-up once did.
// --quit-runs N (3): the runs of the program for each quit; 0 starts none.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/display/input_event.h"
#include "client/display/opengles1_display.h"
#include "client/screens/game_screens.h"
#include "client/screens/play_screen.h"
#include "client/screens/splash_screen.h"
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

// A line of /proc/self/status ("VmHWM:", "VmRSS:"), its value alone.
std::string memory(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return line.substr(line.find_first_not_of(" \t", key.size()));
  return "?";
}

// The window, noting when each frame it presents is out: the splash frames of a new game go
// through finish without the bench's loop, and count as frames too.
class TimedDisplay : public Opengles1Display {
 public:
  using Opengles1Display::Opengles1Display;
  void finish() override {
    Opengles1Display::finish();
    ends.push_back(wall_ms());
    const auto* splash = app != nullptr ? dynamic_cast<const SplashScreen*>(app->screen) : nullptr;
    bars.push_back(splash != nullptr && splash->progress != nullptr ? splash->progress->ticks : -1);
  }
  std::size_t frames() const { return ends.size(); }
  // The longest time between the ends of consecutive frames, over the intervals that end at
  // frames `from` up to `to`, `to` excluded (frame 0 being the window's first).
  double longest_interval(std::size_t from, std::size_t to) const {
    double longest = 0;
    for (std::size_t k = std::max<std::size_t>(from, 1); k < to && k < ends.size(); ++k)
      longest = std::max(longest, ends[k] - ends[k - 1]);
    return longest;
  }
  // The longest time the bar stood on one value, from `since` (a time) over the frames `from` up
  // to `to`, `to` excluded.
  double longest_still_bar(double since, std::size_t from, std::size_t to) const {
    double longest = 0;
    std::int64_t shown = -2;
    // The game's first frame shows no bar: a change too.
    for (std::size_t k = from; k < to && k < ends.size(); ++k) {
      if (bars[k] == shown) continue;
      longest = std::max(longest, ends[k] - since);
      since = ends[k];
      shown = bars[k];
    }
    return longest;
  }
  const App* app = nullptr;
  std::vector<double> ends;
  std::vector<std::int64_t> bars;  // the splash's bar at each frame, -1 for another screen
};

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

// A program started as a child, its standard output read on a thread of its own, so that a full
// pipe never holds the program up, and kept.
class Child {
 public:
  Child(std::vector<std::string> arguments, const std::vector<std::string>& environment) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> argv, envp;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    fd_ = out[0];
    reader_ = std::thread([this] { read_output(); });
  }
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) close(fd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The position just after the first `text` of the output at or after `from`, waiting up to
  // `seconds` for it; npos when it did not come.
  std::size_t wait_for(const std::string& text, std::size_t from, double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
      std::size_t at = output_.find(text, from);
      if (at != std::string::npos) return at + text.size();
      if (ended_ || cv_.wait_until(lock, until) == std::cv_status::timeout) {
        at = output_.find(text, from);
        return at == std::string::npos ? at : at + text.size();
      }
    }
  }
  // The whole output once the program has ended by itself with status 0 within `seconds`.
  std::optional<std::string> finished_output(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!cv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return ended_; })) return std::nullopt;
    lock.unlock();
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output_;
  }
  // SIGTERM, then the milliseconds until waitpid gives the program's end.
  double quit() {
    const double sent = wall_ms();
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    const double ended = wall_ms();
    pid = -1;
    return ended - sent;
  }

  pid_t pid = -1;
  int status = 0;

 private:
  void read_output() {
    char buffer[4096];
    while (true) {
      pollfd ready{fd_, POLLIN, 0};
      const int polled = poll(&ready, 1, 20);
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      if (polled <= 0) continue;
      const ssize_t got = read(fd_, buffer, sizeof(buffer));
      // The end of the output: the program, and whatever it started with that output, have ended.
      if (got <= 0) ended_ = true;
      if (got > 0) output_.append(buffer, static_cast<std::size_t>(got));
      cv_.notify_all();
      if (ended_) return;
    }
  }

  int fd_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::string output_;
  bool ended_ = false;
  bool stop_ = false;
};

// The program's quits: `runs` of each, one line for each kind.
void measure_quits(std::FILE* report, std::int64_t runs) {
  char executable[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", executable, sizeof(executable) - 1);
  const std::string self(executable, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
  const std::string program = self.substr(0, self.find_last_of('/')) + "/../bin/velmora";
  if (access(program.c_str(), X_OK) != 0) {
    std::fprintf(report, "quit         skipped: no program at %s\n", program.c_str());
    return;
  }
  // Its settings record goes to a folder of its own, not the user's.
  std::string folder = (std::filesystem::temp_directory_path() / "launch_bench.XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    std::fprintf(report, "quit         skipped: no temporary folder\n");
    return;
  }
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable)
    if (std::string(*variable).rfind("XDG_CONFIG_HOME=", 0) != 0) environment.push_back(*variable);
  environment.push_back("XDG_CONFIG_HOME=" + folder);
  const char* const menu_opened = " population: ";
  const auto print = [&](const char* title, const std::vector<std::string>& times) {
    std::fprintf(report, "%-12s %s:", "quit", title);
    for (const std::string& time : times) std::fprintf(report, " %s", time.c_str());
    std::fprintf(report, "\n");
    std::fflush(report);
  };
  // The quit's time, or what went wrong.
  const auto quit = [](Child& child) {
    char text[64];
    const double ms = child.quit();
    if (WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0)
      std::snprintf(text, sizeof(text), "%.1f ms", ms);
    else
      std::snprintf(text, sizeof(text), "%.1f ms (wait status %d)", ms, child.status);
    return std::string(text);
  };

  std::vector<std::string> times;
  for (std::int64_t run = 0; run < runs; ++run) {
    Child child({program}, environment);
    if (child.wait_for(menu_opened, 0, 60) == std::string::npos) {
      times.push_back("no-main-menu");
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    times.push_back(quit(child));
  }
  print("0.2 s after the main menu opened", times);

  times.clear();
  const auto tool = [&](std::vector<std::string> arguments) {
    Child child(std::move(arguments), environment);
    return child.pid > 0 ? child.finished_output(20) : std::nullopt;
  };
  if (!tool({"xdotool", "version"})) {
    std::fprintf(report, "quit         after Launch: skipped, no xdotool\n");
  } else {
    for (std::int64_t run = 0; run < runs; ++run) {
      Child child({program}, environment);
      const std::size_t menu = child.wait_for(menu_opened, 0, 60);
      if (menu == std::string::npos) {
        times.push_back("no-main-menu");
        continue;
      }
      const std::optional<std::string> found =
          tool({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(child.pid)});
      const std::string window = found ? found->substr(0, found->find('\n')) : "";
      // The menus' buttons in the 1920 x 1080 window: "New game" first on the main menu,
      // "Launch game" below the new-game screen's two fields.
      if (window.empty() || !tool({"xdotool", "mousemove", "--window", window, "960", "315"}) ||
          !tool({"xdotool", "click", "1"}) || !tool({"xdotool", "mousemove", "--window", window, "960", "575"}) ||
          !tool({"xdotool", "click", "1"})) {
        times.push_back("no-window");
        continue;
      }
      if (child.wait_for("Progress (", menu, 30) == std::string::npos) {
        times.push_back("no-launch");
        continue;
      }
      times.push_back(quit(child));
    }
    print("at the new game's first progress line", times);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Busy loops in processes of their own, ended with the returned ones.
std::vector<pid_t> start_busy_loops(std::int64_t count) {
  std::vector<pid_t> loops;
  for (std::int64_t i = 0; i < count; ++i) {
    const pid_t pid = fork();
    if (pid == 0)
      for (;;) asm volatile("" ::: "memory");
    if (pid > 0) loops.push_back(pid);
  }
  return loops;
}

void end_busy_loops(const std::vector<pid_t>& loops) {
  for (pid_t pid : loops) kill(pid, SIGKILL);
  for (pid_t pid : loops) waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const double start_cpu = cpu_ms(), start_wall = wall_ms();
  double menu_seconds = 5;
  std::int64_t play_frames = 5400, hop = 60, quit_runs = 3, busy = 0;
  std::uint64_t seed = 1;
  bool read_at_load = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--menu-seconds")
      menu_seconds = std::max(0.0, std::atof(argv[i + 1]));
    else if (option == "--play-frames")
      play_frames = std::max<std::int64_t>(1, std::atoll(argv[i + 1]));
    else if (option == "--hop")
      hop = std::max<std::int64_t>(1, std::atoll(argv[i + 1]));
    else if (option == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (option == "--read-at-load")
      read_at_load = std::atoi(argv[i + 1]) != 0;
    else if (option == "--quit-runs")
      quit_runs = std::max<std::int64_t>(0, std::atoll(argv[i + 1]));
    else if (option == "--busy")
      busy = std::max<std::int64_t>(0, std::atoll(argv[i + 1]));
    else
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
  }
  const std::vector<pid_t> busy_loops = start_busy_loops(busy);
  set_program_name(argv[0]);
  auto* app = new App();
  app->add_players = add_computer_players;
  app->screens = new GameScreens();
  app->set_up_assets_dir();
  auto* display = new TimedDisplay(1920, 1080, "launch_bench");
  display->ends.reserve(static_cast<std::size_t>(play_frames) + 4096);
  display->set_read_at_load(read_at_load);
  display->app = app;
  app->display = display;
  // The program's output (progress lines, frame statistics) is not the benchmark's: the report
  // goes where standard output went. The children started for the quits do not inherit it.
  std::fflush(stdout);
  std::FILE* report = fdopen(fcntl(1, F_DUPFD_CLOEXEC, 3), "w");
  if (report == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
  app->window_created();
  frame(*app, *display);
  const double menu_cpu = cpu_ms() - start_cpu, menu_wall = wall_ms() - start_wall;
  const std::int64_t unread_at_menu = display->unread_pictures();
  const std::size_t main_menu_first = display->frames();
  // The menus' seconds count from the end of the main menu's first frame, as its first 2 s do.
  const double menus_start = display->ends.back();

  Stretch menus(*display);
  const double main_menu_seconds = std::min(menu_seconds, std::max(2.0, menu_seconds / 2));
  while (display->ends.back() < menus_start + main_menu_seconds * 1000) frame(*app, *display);
  const std::size_t main_menu_last = display->frames();
  app->show_new_game_menu();
  while (display->ends.back() < menus_start + menu_seconds * 1000) frame(*app, *display);
  menus.end();
  const std::size_t menus_last = display->frames();
  const std::string memory_after_menus = memory("VmRSS:");
  const std::int64_t unread_before_launch = display->unread_pictures();

  seed_random(seed);
  const double launched_at = wall_ms();
  Stretch launch(*display);
  app->new_game(nullptr);
  Stretch first(*display);
  frame(*app, *display);
  first.end();
  launch.end();
  const std::size_t game_first = display->frames();
  std::fprintf(report, "start-up     processor %8.1f ms  wall %8.1f ms  pictures unread at the main menu %lld\n",
               menu_cpu, menu_wall, static_cast<long long>(unread_at_menu));
  // The intervals that began within the main menu's first 2 s.
  std::size_t window_end = main_menu_first;
  while (window_end < main_menu_last && display->ends[window_end - 1] < menus_start + 2000) ++window_end;
  if (main_menu_seconds >= 2)
    std::fprintf(report, "main menu    longest frame interval in its first 2 s %8.1f ms\n",
                 display->longest_interval(main_menu_first, window_end));
  else
    std::fprintf(report, "main menu    longest frame interval in its first 2 s: skipped, menus under 2 s\n");
  menus.print(report, "menus");
  std::fprintf(report, "             longest frame interval %8.1f ms  (%zu frames)\n",
               display->longest_interval(main_menu_first, menus_last), menus_last - main_menu_first);
  std::fprintf(report, "             resident memory at their end %s\n", memory_after_menus.c_str());
  std::fprintf(report, "             pictures unread at Launch %lld\n", static_cast<long long>(unread_before_launch));
  launch.print(report, "launch");
  std::fprintf(report, "progress     longest frame interval %8.1f ms  (%zu frames, the game's first the last)\n",
               display->longest_interval(menus_last, game_first), game_first - menus_last);
  std::fprintf(report, "             the bar's longest still stretch %8.1f ms\n",
               display->longest_still_bar(launched_at, menus_last, game_first));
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
  std::fprintf(report, "             longest frame interval %8.1f ms\n",
               display->longest_interval(game_first, display->frames()));
  std::sort(frames.begin(), frames.end(), [](const PlayFrame& a, const PlayFrame& b) { return a.wall_ms > b.wall_ms; });
  std::fprintf(report, "             slowest frames (wall ms / processor ms / pictures read, frame):");
  for (std::size_t i = 0; i < std::min<std::size_t>(6, frames.size()); ++i)
    std::fprintf(report, " %.0f/%.0f/%lld #%lld", frames[i].wall_ms, frames[i].cpu_ms,
                 static_cast<long long>(frames[i].read), static_cast<long long>(frames[i].index));
  std::fprintf(report, "\nmemory       resident at the end %s\n", memory("VmRSS:").c_str());
  std::fprintf(report, "peak memory  %s\n", memory("VmHWM:").c_str());
  std::fflush(report);
  if (quit_runs > 0) measure_quits(report, quit_runs);
  std::fflush(report);
  end_busy_loops(busy_loops);
  exit_program(0);
}
