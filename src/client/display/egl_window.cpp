#include "client/display/egl_window.h"

#include <EGL/egl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "client/display/window_watch.h"
#include "lib/fatal.h"
#include "lib/memory.h"

namespace {

[[noreturn]] void window_failure(const std::string& what) {
  const char* reason = SDL_GetError();
  VFATAL("Cannot open the window: " + what +
         (reason != nullptr && *reason != '\0' ? std::string(" (") + reason + ")" : ""));
}

}  // namespace

bool start_x_video() {
  UncollectableScope driver_memory;
  // The window is an X11 window for EGL: no other driver will do.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  // Without a display named there is nothing to wait for.
  const char* named = std::getenv("DISPLAY");
  if (named == nullptr || *named == '\0') return false;
  // A server that has just started, or a busy one, may refuse connections or take one only after
  // seconds (over a second seen on a loaded machine): tries again until the wait is over.
  const auto until = std::chrono::steady_clock::now() + display_wait;
  // Before SDL opens the connection: SDL's own handler passes a lost connection on to it.
  end_program_on_lost_connection();
  // No parachute: the program's own handlers print stack traces.
  while (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
    SDL_Quit();
    if (std::chrono::steady_clock::now() >= until) return false;
    SDL_Delay(100);
  }
  return true;
}

EglWindow open_egl_window(std::int64_t width, std::int64_t height, const std::string& title) {
  // What the driver allocates lives in memory the collector does not scan.
  UncollectableScope driver_memory;
  if (!start_x_video()) window_failure("SDL_Init");
  if (SDL_SetVideoMode(static_cast<int>(width), static_cast<int>(height), 0, SDL_SWSURFACE) == nullptr)
    window_failure("SDL_SetVideoMode");
  SDL_WM_SetCaption(title.c_str(), title.c_str());
  SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);

  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) window_failure("no X11 window");

  EGLDisplay display = eglGetDisplay(static_cast<EGLNativeDisplayType>(info.info.x11.display));
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) window_failure("eglInitialize");
  eglBindAPI(EGL_OPENGL_ES_API);
  // An attribute and its value a line (clang-format would give each its own).
  // clang-format off
  const EGLint config_attributes[] = {
      EGL_RED_SIZE, 8,
      EGL_GREEN_SIZE, 8,
      EGL_BLUE_SIZE, 8,
      EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
      EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT,
      EGL_NONE};
  // clang-format on
  EGLConfig config;
  EGLint configs = 0;
  if (!eglChooseConfig(display, config_attributes, &config, 1, &configs) || configs < 1)
    window_failure("no EGL configuration for OpenGL ES 1");
  EGLSurface surface =
      eglCreateWindowSurface(display, config, static_cast<EGLNativeWindowType>(info.info.x11.window), nullptr);
  if (surface == EGL_NO_SURFACE) window_failure("eglCreateWindowSurface");
  const EGLint context_attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes);
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context))
    window_failure("eglCreateContext");
  watch_window(XDisplayString(info.info.x11.display), ConnectionNumber(info.info.x11.display), info.info.x11.window,
               info.info.x11.wmwindow);
  return EglWindow{display, surface, context, config};
}

void swap_egl_window(const EglWindow& window) {
  UncollectableScope driver_memory;
  eglSwapBuffers(window.egl_display, window.egl_surface);
}
