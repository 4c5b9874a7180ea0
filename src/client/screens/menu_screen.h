// What the main menu and the new-game screen share: a screen that is a container of controls
// (drawn in the order added, offered each event in that order) over a dark background, and
// their sizes in window pixels.
#pragma once

#include <cstdint>

#include "client/shell/screen.h"
#include "client/toolkit/button.h"
#include "client/toolkit/control.h"

class Services;
class TileSetFont;

class MenuScreen : public Screen, public Container, public ButtonReceiver {
 public:
  // width and height: the window's, which the menus are centred in.
  MenuScreen(Services& services, const TileSetFont* font, std::int64_t screen_width, std::int64_t screen_height)
      : services(services), font(font), screen_width(screen_width), screen_height(screen_height) {
    set_rect(0, 0, screen_width, screen_height);
  }

  void draw(Display& display) override;
  bool input(InputEvent* event) override { return Container::input(event); }

  Services& services;
  const TileSetFont* font;
  std::int64_t screen_width;
  std::int64_t screen_height;
  std::int64_t but_width = 240;
  std::int64_t but_height = 60;
  std::int64_t sep_height = 10;
  std::int64_t border = 8;
};
