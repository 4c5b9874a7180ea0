// The frame benchmark: plays the default game onto the real window (1920 x 1080) through the
// shell's own loop, at the start zoom and zoomed out to the whole universe, and prints for each
// view the frames per second of wall time, the distribution of the frame's parts, the GL draw
// calls and the bytes allocated per frame. Run it under a display (scripts/with_display).
//
//   frame_bench [--frames N] [--warm N] [--seed N] [--view start|universe|both] [--shots PREFIX]
//               [--god 1] [--bare 1] [--unbatched 1]
//
// --shots writes the last frame of each view as PREFIX-<view>.ppm; --god shows every lot (the g
// key); --bare draws plain black frames instead of the play screen, while the game runs on: the
// floor that the window's swap sets on this machine; --unbatched makes one GL call per draw.
#include <GLES/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "client/display/input_event.h"
#include "client/display/opengles1_display.h"
#include "client/screens/game_screens.h"
#include "client/screens/play_screen.h"
#include "client/shell/app.h"
#include "client/shell/screen.h"
#include "client/world/camera.h"
#include "game/ais/computer_players.h"
#include "game/game.h"
#include "game/planet.h"
#include "lib/clock.h"
#include "lib/memory.h"
#include "lib/random.h"

namespace {

double now_ms() {
  ClockTime time = monotonic_now();
  return static_cast<double>(time.seconds) * 1000.0 + static_cast<double>(time.nanoseconds) / 1e6;
}

// Stands between the shell and the play screen and measures the drawing and the after-turn work.
class MeasuredScreen : public Screen {
 public:
  explicit MeasuredScreen(Screen* inner) : inner(inner) {}
  void draw(Display& display) override {
    std::size_t bytes = bytes_allocated_so_far();
    double start = now_ms();
    if (bare)
      display.clear(0, 0, 0);
    else
      inner->draw(display);
    draw_ms = now_ms() - start;
    draw_bytes = bytes_allocated_so_far() - bytes;
  }
  bool input(InputEvent* event) override { return inner->input(event); }
  void update_from_turn(GameTurn* turn) override {
    double start = now_ms();
    inner->update_from_turn(turn);
    update_ms = now_ms() - start;
  }
  Screen* inner;
  bool bare = false;
  double draw_ms = 0;
  double update_ms = 0;
  std::size_t draw_bytes = 0;
};

// The shell's clock, keeping the length of the frame's sleep.
class MeasuringClock : public FrameClock {
 public:
  void sleep(const ClockTime& duration) override {
    slept_ms = duration.to_seconds() * 1000.0;
    FrameClock::sleep(duration);
  }
  double slept_ms = 0;
};

struct Frame {
  double wall_ms;    // from the start of this loop pass to the start of the next
  double draw_ms;    // the play screen's drawing
  double turn_ms;    // the game's turn
  double swap_ms;    // presenting the frame
  double input_ms;   // the pending input, and the start of the frame (clearing the window)
  double cpu_ms;     // processor time of the process over the pass, all threads
  double update_ms;  // the after-turn work
  std::int64_t draw_calls;
  std::size_t draw_bytes;
  std::size_t frame_bytes;  // everything the pass allocated, the game's turn included
};

// Processor time of the whole process so far (every thread of the driver's rasterizer too).
double process_cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
  return values[index];
}

template <typename Get>
void print_distribution(const char* name, const std::vector<Frame>& frames, Get get) {
  std::vector<double> values;
  double sum = 0;
  for (const Frame& frame : frames) values.push_back(get(frame)), sum += get(frame);
  std::printf("  %-22s avg %7.2f  p50 %7.2f  p90 %7.2f  p99 %7.2f  max %7.2f\n", name,
              sum / static_cast<double>(values.size()), percentile(values, 0.5), percentile(values, 0.9),
              percentile(values, 0.99), *std::max_element(values.begin(), values.end()));
}

void write_ppm(Opengles1Display& display, const std::string& path) {
  std::vector<std::uint8_t> rgba = display.read_pixels(0, 0, display.width(), display.height());
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%lld %lld\n255\n", static_cast<long long>(display.width()),
               static_cast<long long>(display.height()));
  for (std::size_t i = 0; i < rgba.size(); i += 4) std::fwrite(&rgba[i], 1, 3, file);
  std::fclose(file);
}

// The whole universe in the window, planets with their radii.
void zoom_to_universe(Camera& camera, const Game& game, const Display& display) {
  double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
  for (Planet* planet : game.planets) {
    double x = static_cast<double>(planet->position.x), y = static_cast<double>(planet->position.y);
    double r = static_cast<double>(planet->radius) * 1.5;
    left = std::min(left, x - r), right = std::max(right, x + r);
    top = std::min(top, y - r), bottom = std::max(bottom, y + r);
  }
  double zoom = std::min(static_cast<double>(display.width()) / (right - left),
                         static_cast<double>(display.height()) / (bottom - top));
  camera.zoom_at_custom(std::max(zoom, PlayScreen::min_zoom), std::nullopt);
  camera.center_on(
      Position(static_cast<std::int64_t>((left + right) / 2), static_cast<std::int64_t>((top + bottom) / 2)), display);
}

void run_view(App& app, MeasuredScreen& measured, MeasuringClock& clock, Opengles1Display& display,
              const std::string& view, std::int64_t warm, std::int64_t frames, const std::string& shots) {
  std::vector<Frame> measured_frames;
  double pass_start = now_ms();
  for (std::int64_t pass = 0; pass < warm + frames; ++pass) {
    double cpu_start = process_cpu_ms();
    for (InputEvent* event : display.poll_events()) app.input(event);
    std::size_t bytes = bytes_allocated_so_far();
    display.begin();
    double core_start = now_ms();
    double input_ms = core_start - pass_start;
    clock.slept_ms = 0;
    // The shell's frame: the draw, the turn and the after-turn work, the statistics and the sleep.
    app.frame_core(display);
    double core_end = now_ms();
    bool last = pass + 1 == warm + frames;
    if (last && !shots.empty()) write_ppm(display, shots + "-" + view + ".ppm");
    double swap_start = now_ms();
    display.finish();
    double pass_end = now_ms();
    if (pass >= warm) {
      Frame frame;
      frame.wall_ms = pass_end - pass_start;
      frame.draw_ms = measured.draw_ms;
      frame.update_ms = measured.update_ms;
      frame.swap_ms = pass_end - swap_start;
      frame.input_ms = input_ms;
      frame.cpu_ms = process_cpu_ms() - cpu_start;
      frame.turn_ms = core_end - core_start - clock.slept_ms - measured.draw_ms - measured.update_ms;
      frame.draw_calls = display.frame_draw_calls();
      frame.draw_bytes = measured.draw_bytes;
      frame.frame_bytes = bytes_allocated_so_far() - bytes;
      measured_frames.push_back(frame);
    }
    pass_start = pass_end;
  }
  double wall = 0, calls = 0, draw_bytes = 0, frame_bytes = 0;
  std::int64_t max_calls = 0;
  std::size_t max_draw_bytes = 0;
  std::int64_t frames_allocating = 0;
  for (const Frame& frame : measured_frames) {
    wall += frame.wall_ms;
    calls += static_cast<double>(frame.draw_calls);
    max_calls = std::max(max_calls, frame.draw_calls);
    draw_bytes += static_cast<double>(frame.draw_bytes);
    max_draw_bytes = std::max(max_draw_bytes, frame.draw_bytes);
    frames_allocating += frame.draw_bytes > 0;
    frame_bytes += static_cast<double>(frame.frame_bytes);
  }
  double n = static_cast<double>(measured_frames.size());
  std::printf("view %s: %lld frames after %lld warm ones, zoom %.3f\n", view.c_str(), static_cast<long long>(frames),
              static_cast<long long>(warm), app.camera->zoom);
  std::printf("  frames per second (wall) %.2f\n", n / (wall / 1000.0));
  std::printf("  milliseconds per frame:\n");
  print_distribution("wall period", measured_frames, [](const Frame& f) { return f.wall_ms; });
  print_distribution("draw", measured_frames, [](const Frame& f) { return f.draw_ms; });
  print_distribution("turn", measured_frames, [](const Frame& f) { return f.turn_ms; });
  print_distribution("after-turn work", measured_frames, [](const Frame& f) { return f.update_ms; });
  print_distribution("input and begin", measured_frames, [](const Frame& f) { return f.input_ms; });
  print_distribution("swap", measured_frames, [](const Frame& f) { return f.swap_ms; });
  print_distribution("sleep", measured_frames, [](const Frame& f) {
    return f.wall_ms - f.input_ms - f.draw_ms - f.turn_ms - f.update_ms - f.swap_ms;
  });
  print_distribution("processor, all threads", measured_frames, [](const Frame& f) { return f.cpu_ms; });
  std::printf("  GL draw calls per frame: avg %.0f, max %lld\n", calls / n, static_cast<long long>(max_calls));
  std::printf("  bytes allocated by the draw per frame: avg %.0f, max %zu, frames allocating %lld of %lld\n",
              draw_bytes / n, max_draw_bytes, static_cast<long long>(frames_allocating),
              static_cast<long long>(measured_frames.size()));
  std::printf("  bytes allocated per frame, the game's turn included: avg %.0f\n", frame_bytes / n);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t frames = 200, warm = 100;
  std::uint64_t seed = 1;
  std::string views = "both", shots;
  bool god = false, bare = false, unbatched = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--frames")
      frames = std::max<std::int64_t>(1, std::atoll(argv[i + 1]));
    else if (option == "--warm")
      warm = std::max<std::int64_t>(0, std::atoll(argv[i + 1]));
    else if (option == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (option == "--view")
      views = argv[i + 1];
    else if (option == "--shots")
      shots = argv[i + 1];
    else if (option == "--god")
      god = std::atoi(argv[i + 1]) != 0;
    else if (option == "--bare")
      bare = std::atoi(argv[i + 1]) != 0;
    else if (option == "--unbatched")
      unbatched = std::atoi(argv[i + 1]) != 0;
    else
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  set_program_name(argv[0]);
  auto* app = new App();
  app->add_players = add_computer_players;
  app->screens = new GameScreens();
  seed_random(seed);
  app->set_up_assets_dir();
  auto* display = new Opengles1Display(1920, 1080, "frame_bench");
  // One GL call per draw, as before draws were gathered: the same frames for comparison.
  if (unbatched) display->set_batching(false);
  app->display = display;
  std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  app->window_created();
  app->new_game(nullptr);
  auto* clock = new MeasuringClock();
  app->clock = clock;
  auto* measured = new MeasuredScreen(app->screen);
  measured->bare = bare;
  app->screen = measured;
  if (god) app->input(new KeyEvent("g", true));
  if (views == "start" || views == "both") run_view(*app, *measured, *clock, *display, "start", warm, frames, shots);
  if (views == "universe" || views == "both") {
    zoom_to_universe(*app->camera, *app->game(), *display);
    run_view(*app, *measured, *clock, *display, "universe", warm, frames, shots);
  }
  exit_program(0);
}
