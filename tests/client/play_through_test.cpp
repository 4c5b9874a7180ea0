// The real program driven through the X server with xdotool, as a player would: the main menu,
// the new-game screen with typed numbers, the generation of a game of those numbers behind the
// splash, back to the menu, back to the game, and "Exit". The program gets an X server of its
// own, so no window of another test lies over it and takes its clicks or keys.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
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
    int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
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

// Each main menu opening prints the event statistics, whose first line is this.
const char* const menu_opened = " population: ";

TEST(PlayThrough, NewGameOfTypedNumbersEscapeResumeAndExit) {
  OwnXServer server;
  ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
  tool_display = server.display;
  ASSERT_TRUE(run_tool({"xdotool", "version"})) << "xdotool is missing: scripts/setup.sh installs it";
  ProgramRun run("velmora_play_through", "", server.display);
  ASSERT_TRUE(run.wait_for_output(menu_opened)) << run.out() << run.err();
  std::optional<std::string> found =
      run_tool({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(run.pid)});
  ASSERT_TRUE(found) << "no window of the program";
  std::string window = found->substr(0, found->find('\n'));
  ASSERT_TRUE(run_tool({"xdotool", "windowfocus", "--sync", window}));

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

}  // namespace
