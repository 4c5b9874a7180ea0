// The notification boxes at the right edge of the play screen: each falls from above the top of
// the window into its slot in a stack growing up from the bottom edge, shows a short rich text,
// an "X" that dismisses it and, for an event with a place in the world, a "Go" that centres the
// view there and dismisses it. The stack keeps at most half as many boxes as the window has
// room for; the oldest go first. A notice of the kind and place of a box shown refreshes that
// box instead of adding one. A press on a button arms it in the box drawn under the pointer; the
// release uses it when it falls where the button was pressed, wherever the boxes slid meanwhile.
#pragma once

#include <cstdint>
#include <vector>

#include "client/notices/event_highlights.h"
#include "client/toolkit/button.h"
#include "client/toolkit/control.h"
#include "client/toolkit/rectangle_control.h"
#include "client/toolkit/rich_text.h"
#include "game/rich_text.h"

class BorderImageSet;
class Camera;
class Game;
class GameEvent;
class SkinnedButton;
class TileSetFont;

inline constexpr std::int64_t event_width = 400;
inline constexpr std::int64_t event_height = 32;
inline constexpr std::int64_t event_space = 8;
inline constexpr std::int64_t event_height_space = event_height + event_space;

class EventBox : public RectangleControl, public ButtonReceiver {
 public:
  // A 400 x 32 box just above the top edge of the display, 8 pixels in from its right edge, with
  // its X button.
  EventBox(const Display* display, const TileSetFont* font, BorderImageSet* skin);

  // Made at the first use and kept.
  SkinnedButton* dismiss_button();
  SkinnedButton* go_to_button();
  // The top of the box's slot: 40 pixels above the current top of the box before it in the
  // list, or above the display's bottom edge for the first.
  std::int64_t target_offset() const;
  virtual const RichText& opulent_short_text() const = 0;
  // Leaves the list; a box already out is left alone.
  void dismiss();

  // One frame of the slide, then the box, its text and its buttons.
  void draw(Display& display) override;
  // The list hands the pointer to the buttons: see EventBoxList::input.
  void hit(Control* button, InputEvent* event) override;
  // What the box's notice is about; none for a message that repeats are not folded into.
  virtual NoticeKey key() const = 0;

  double speed = 1.0;  // pixels per frame while falling
  std::vector<Control*> buttons;
  // Where the text's links lay at the last drawing; kept so that a frame allocates nothing.
  std::vector<OpulentLinkControl> text_links;
  const Display* display;
  const TileSetFont* font;

 protected:
  void place_buttons();

  SkinnedButton* dismiss_ = nullptr;
  SkinnedButton* go_to_ = nullptr;
};

// A fixed message, on the green skin.
class SimpleEventBox : public EventBox {
 public:
  SimpleEventBox(const Display* display, const TileSetFont* font, RichText text, const void* source = nullptr);
  const RichText& opulent_short_text() const override { return text; }
  NoticeKey key() const override { return {source != nullptr ? NoticeKind::message : NoticeKind::none, source}; }
  RichText text;
  const void* source;  // what gave the message (a key), or null
};

// A box about one turn event; its text is made once, when the box is.
class GameEventBox : public EventBox {
 public:
  GameEventBox(const Display* display, const TileSetFont* font, GameEvent* event, EventHighlight highlight, Game* game,
               Camera* camera);
  const RichText& opulent_short_text() const override { return highlight.text; }
  NoticeKey key() const override { return highlight.key; }
  void hit(Control* button, InputEvent* event) override;
  // Shows a later event of the same kind and place: its text, and Go when it has a place.
  void refresh(GameEvent* later, EventHighlight later_highlight);
  // Centres the view on where the event happens now, then dismisses the box; when that place
  // is no longer known, only dismisses it.
  void go_to();

  GameEvent* event;
  EventHighlight highlight;
  Game* game;
  Camera* camera;
};

class EventBoxList : public Container {
 public:
  EventBoxList(const Display* display, const TileSetFont* font, Game* game, Camera* camera)
      : display(display), font(font), game(game), camera(camera) {}

  // A box for the event when it is highlighted for the player, or the refreshed box of its kind
  // and place.
  void notify(GameEvent* event);
  // Dismisses the oldest boxes beyond (display height / 40) / 2.
  void check_overflow();
  // A fixed message, as the screen's keys give; a later message from the same source replaces
  // the text of its box.
  SimpleEventBox* add_message(RichText text, const void* source = nullptr);
  // The pointer over the boxes' buttons: a press arms the button under it in the box drawn on
  // top, the release of the primary button uses the armed button when it falls inside the
  // rectangle the button had at the press. Every pointer event over a button is taken, so the
  // world under it sees none.
  bool input(InputEvent* event) override;

  const Display* display;
  const TileSetFont* font;
  Game* game;
  Camera* camera;

 private:
  EventBox* box_of(NoticeKey key) const;

  // The button a press armed, its box and where it lay then.
  struct Armed {
    EventBox* box = nullptr;
    Control* button = nullptr;
    std::int64_t left = 0, top = 0, width = 0, height = 0;
  };
  Armed armed;
};
