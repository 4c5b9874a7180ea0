/*
 * Clears to a dark blue, then draws the child controls over it.
 */
#include "client/screens/menu_screen.h"

#include "client/display/display.h"

void MenuScreen::draw(Display& display) {
  display.clear(0.03, 0.04, 0.1);
  Container::draw(display);
}
