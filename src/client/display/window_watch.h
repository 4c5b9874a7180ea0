// Notices the window's destruction by another X client (XDestroyWindow from another program):
// SDL 1.2 reports a close through the window manager as a quit, but says nothing of this, and
// the program would go on drawing into no window. The X types stay in the .cpp, since X11 names
// a type Display of its own.
#pragma once

#include <cstdint>
#include <string>

struct WindowWatch;

// Watches the window SDL draws in and the top-level window around it (the one the window
// manager manages) over an X connection of the watch's own to the display named, so that SDL's
// events are left as they are. Null when that connection cannot be opened: the window then goes
// unwatched.
WindowWatch* open_window_watch(const std::string& display_name, std::uint64_t window, std::uint64_t top_level);

// True once either window has been destroyed (false for no watch). Reads only what the server
// has already sent to the watch's connection, without a round trip, so a frame can afford it.
bool window_destroyed(WindowWatch* watch);
