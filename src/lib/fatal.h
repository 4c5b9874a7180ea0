// Fatal errors of the program's own logic: a message, the source place, a stack trace, exit 1.
#pragma once

#include <source_location>
#include <string>
#include <typeinfo>

[[noreturn]] void fatal_error(const std::string& message, const char* file, int line);

// A type's readable name.
std::string type_name(const std::type_info& type);

// Prints a stack trace of the calling thread on standard error.
void print_stack_trace();

// Signals that end the program print "Caught signal : <description>" and a stack trace.
void install_signal_handlers();

// Always on, whatever NDEBUG says.
#define VASSERT(condition)                                              \
  do {                                                                  \
    if (!(condition)) fatal_error("Assert failed", __FILE__, __LINE__); \
  } while (0)

#define VFATAL(message) fatal_error((message), __FILE__, __LINE__)

// Reaching an operation that a concrete class should have redefined.
#define VABSTRACT(method)                                                                                     \
  fatal_error(std::string("Abstract method `") + (method) + "` called on `" + type_name(typeid(*this)) + "`", \
              __FILE__, __LINE__)

// A downcast that must hold: an impossible cast stops the program.
template <class To, class From>
To* cast(From* object, std::source_location where = std::source_location::current()) {
  To* result = dynamic_cast<To*>(object);
  if (result == nullptr && object != nullptr)
    fatal_error(std::string("Cast failed: ") + type_name(typeid(*object)) + " is not " + type_name(typeid(To)),
                where.file_name(), static_cast<int>(where.line()));
  return result;
}

// Like cast, and a null object is an error too.
template <class To, class From>
To* cast_not_null(From* object, std::source_location where = std::source_location::current()) {
  if (object == nullptr) fatal_error("Missing value", where.file_name(), static_cast<int>(where.line()));
  return cast<To>(object, where);
}
