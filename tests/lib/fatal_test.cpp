/*
 * Runs the crash probe in a child process and checks, from its standard error and exit status,
 * that a failed assertion, an impossible cast and a caught segmentation fault each print a report
 * and exit with 1.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

struct Outcome {
  int status;
  std::string err;
};

// Runs the crash probe with one argument and collects its standard error and exit status.
Outcome run_probe(const char* how) {
  int pipe_fds[2];
  EXPECT_EQ(pipe(pipe_fds), 0);
  pid_t child = fork();
  if (child == 0) {
    // The child's standard error feeds the pipe; if execl returns, the probe did not start and the
    // child exits with 127.
    dup2(pipe_fds[1], STDERR_FILENO);
    close(pipe_fds[0]);
    execl(CRASH_PROBE, CRASH_PROBE, how, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent closes its write end so read returns 0 once the child exits instead of waiting
  // forever.
  close(pipe_fds[1]);
  std::string err;
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipe_fds[0], buffer, sizeof buffer)) > 0) err.append(buffer, static_cast<std::size_t>(got));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(FatalError, FailedAssertionPrintsMessagePlaceAndStackThenExitsWithOne) {
  Outcome outcome = run_probe("assert");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err.rfind("Runtime error: Assert failed (", 0), 0u) << outcome.err;
  EXPECT_NE(outcome.err.find("crash_probe.cpp:"), std::string::npos);
  EXPECT_NE(outcome.err.find("main"), std::string::npos) << "stack trace names the caller";
}

TEST(FatalError, ImpossibleCastStopsTheProgram) {
  Outcome outcome = run_probe("cast");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("Runtime error: Cast failed"), std::string::npos) << outcome.err;
}

TEST(FatalError, CaughtSignalPrintsItsDescriptionAndStack) {
  Outcome outcome = run_probe("signal");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err.rfind("Caught signal : Segmentation fault\n", 0), 0u) << outcome.err;
  EXPECT_NE(outcome.err.find("#1"), std::string::npos);
}

}  // namespace
