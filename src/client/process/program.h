// The program as a whole, for every room of the client: its name, its error line, its end, and
// the quit signals.
#pragma once

#include <string>

// The program's name as it was started (the last part of it): names the settings directory and
// starts the log lines. A name that is not a plain file name ("", ".", "..") gives "velmora".
const std::string& program_name();
void set_program_name(const std::string& started_as);
// One line on standard error: the program's name, " error: " and the message.
void log_error(const std::string& message);

// Stops the program on an asset file that is damaged, or does not fit what is made of it, with
// the asset error line: "asset <PATH> FAULT", PATH as the asset folder names the file.
[[noreturn]] void asset_error(const std::string& path, const std::string& fault);

// Ends the process at once with the status: the hooks given below run, output is flushed, and
// the process goes by _exit. Nothing else runs: no atexit hook, no destructor, no thread joined
// (the picture threads are dropped where they are; the X server drops the window with the
// connection). Tests and benchmarks that return from main end by exit instead, and there the
// atexit hook of the unread pictures joins their threads before the driver goes, which may wait.
// Any thread may call it at any moment, the main thread being anywhere: the first call ends the
// process, and a later one, or one at the same time from another thread, waits for that end.
[[noreturn]] void exit_program(int status);
// log_error's line, then exit_program(1), from any thread at any moment (the X connection's
// watch and Xlib's handler of a lost connection call it beside the main thread): the line is
// one write to standard error, and only the call that ends the program says its line.
[[noreturn]] void exit_with_error(const char* message);
// A hook exit_program runs first, in the order given (a room that started something that would
// outlive the program ends it there); 16 at most. It runs on the thread that ends the program,
// while the others are wherever they were: it guards what it shares with them.
void at_program_exit(void (*hook)());

// SIGTERM and SIGINT ask the program to end: the main loop ends after its pass, as when the
// window closes.
void catch_quit_signals();
bool quit_signalled();
// A write to a connection the other end has closed (the X server's, when it drops a client as it
// starts or resets) fails instead of ending the program without a word through SIGPIPE.
void ignore_broken_pipes();

// While one lives, a quit signal ends the program at once with status 0 instead, as does one that
// came before: for the long steps that hold nothing to finish or save (the start-up up to the
// main menu, with its wait for the display and the loading of the assets, and the generation of
// a new game), so that the program does not wait for their end. They nest.
class QuitAtOnce {
 public:
  QuitAtOnce();
  ~QuitAtOnce();
  QuitAtOnce(const QuitAtOnce&) = delete;
  QuitAtOnce& operator=(const QuitAtOnce&) = delete;
};
