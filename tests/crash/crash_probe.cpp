// Dies on purpose in the way its argument names, for the tests of fatal errors.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "lib/fatal.h"

namespace {

struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

}  // namespace

int main(int argc, char** argv) {
  install_signal_handlers();
  if (argc < 2) return 3;
  if (std::strcmp(argv[1], "assert") == 0) VASSERT(1 + 1 == 3);
  if (std::strcmp(argv[1], "cast") == 0) {
    Base* object = new Other();
    cast<Derived>(object);
  }
  if (std::strcmp(argv[1], "signal") == 0) std::raise(SIGSEGV);
  return 0;
}
