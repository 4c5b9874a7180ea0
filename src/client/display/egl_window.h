// The window and its OpenGL ES 1.1 context: an SDL 1.2 window, EGL on its X11 window. Kept apart
// from the display because the X11 headers name a type Display of their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct EglWindow {
  void* egl_display = nullptr;
  void* egl_surface = nullptr;
  void* egl_context = nullptr;
  void* egl_config = nullptr;
};

// How long start_x_video tries a named display that does not answer.
inline constexpr std::chrono::seconds display_wait{10};

// Starts SDL's video on the X display, and only there: without X, SDL 1.2 would fall back to
// its text-mode driver and paint the terminal. False when no X display could be opened: at once
// when none is named, after display_wait of tries when no server there takes the connection.
// From then on a lost connection ends the program with its line (see window_watch.h).
bool start_x_video();
// Opens the window, makes its context current and starts watching the window and the connection
// (see window_watch.h); a failure stops the program with the reason.
EglWindow open_egl_window(std::int64_t width, std::int64_t height, const std::string& title);
void swap_egl_window(const EglWindow& window);
