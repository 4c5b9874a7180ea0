// What other X clients may do to the program: destroy its window (XDestroyWindow from another
// program), kill its connection (XKillClient, as xkill does) or take the server away. Each ends
// the program with its one line and status 1, at once, whatever the window's thread is doing:
// SDL 1.2 reports a close through the window manager as a quit but says nothing of a destroyed
// window; Xlib's own handler of a lost connection prints lines of its own and leaves through
// exit, whose atexit hooks join the picture threads; and the driver may sit in a buffer swap on a
// dead connection for good. The X types stay in the .cpp, since X11 names a type Display of its
// own.
#pragma once

#include <cstdint>
#include <string>

// The line of a lost connection or a server gone ("the connection to the X display was lost")
// in place of Xlib's, for every connection the process opens from now on.
void end_program_on_lost_connection();

// Watches the window SDL draws in and the top-level window around it (the one the window manager
// manages) over an X connection of the watch's own to the display named, so that SDL's events
// are left as they are, and the program's own connection (`connection`, its socket) for its end.
// A thread of the watch's own waits on both sockets, and ends the program the moment either
// window is destroyed ("the window was destroyed by another program") or either connection ends
// (the line of a lost connection: a window destroyed with its connection counts as that). False
// when the watch's connection cannot be opened: the window then goes unwatched, and a lost
// connection is noticed by Xlib alone, at the program's next use of it.
bool watch_window(const std::string& display_name, int connection, std::uint64_t window, std::uint64_t top_level);
