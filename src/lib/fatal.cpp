/*
 * Reports fatal errors on standard error and then ends the process with exit status 1. For a logic
 * error it prints the message and its source place; for a caught signal it prints the signal's
 * name. Both then print a stack trace walked with libunwind, with demangled names.
 */
#include "lib/fatal.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <cxxabi.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string type_name(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // When demangling fails, the raw mangled name is used instead; freeing a null pointer does
  // nothing.
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  return name;
}

void print_stack_trace() {
  unw_context_t context;
  unw_cursor_t cursor;
  unw_getcontext(&context);
  unw_init_local(&cursor, &context);
  int depth = 0;
  // The first step already moves to the caller, so this function's own frame is not printed, and
  // at most 64 frames are.
  while (unw_step(&cursor) > 0 && depth < 64) {
    unw_word_t pc = 0;
    unw_word_t offset = 0;
    unw_get_reg(&cursor, UNW_REG_IP, &pc);
    char name[512];
    const char* shown = "??";
    char* demangled = nullptr;
    if (unw_get_proc_name(&cursor, name, sizeof name, &offset) == 0) {
      int status = 0;
      demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
      shown = status == 0 && demangled != nullptr ? demangled : name;
    }
    std::fprintf(stderr, "  #%d 0x%lx %s+0x%lx\n", depth, static_cast<unsigned long>(pc), shown,
                 static_cast<unsigned long>(offset));
    std::free(demangled);
    ++depth;
  }
  std::fflush(stderr);
}

void fatal_error(const std::string& message, const char* file, int line) {
  std::fflush(stdout);
  std::fprintf(stderr, "Runtime error: %s", message.c_str());
  std::fprintf(stderr, " (%s:%d)\n", file, line);
  print_stack_trace();
  // _Exit skips destructors and atexit handlers, so stdout was flushed above to keep its buffered
  // output.
  std::_Exit(1);
}

namespace {

void on_signal(int signal_number) {
  std::fflush(stdout);
  std::fprintf(stderr, "Caught signal : %s\n", strsignal(signal_number));
  print_stack_trace();
  std::_Exit(1);
}

}  // namespace

void install_signal_handlers() {
  for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal_number, on_signal);
}
