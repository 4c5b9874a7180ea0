/*
 * Shows notices as boxes that slide down the right side of the window and stack upward from its
 * bottom. Each box has an X that dismisses it; a game event's box also has a Go when its highlight
 * has a position. EventBoxList finds boxes by notice key, so a repeated notice updates its box
 * rather than adding one. The list routes button presses itself: a left press arms the button
 * under the pointer along with its rectangle, and the later activation hits that button only
 * inside that rectangle and only while its box is still listed.
 */
#include "client/notices/event_boxes.h"

#include <algorithm>

#include "client/display/display.h"
#include "client/display/input_event.h"
#include "client/toolkit/border_images.h"
#include "client/toolkit/rich_text.h"
#include "client/toolkit/skinned_button.h"
#include "client/world/camera.h"

EventBox::EventBox(const Display* display, const TileSetFont* font, BorderImageSet* skin)
    : RectangleControl(skin), display(display), font(font) {
  // The box starts one height above the window, event_space in from the right edge, and draw
  // slides it down into place.
  set_rect(display->width() - event_width - event_space, -event_height, event_width, event_height);
  buttons.push_back(dismiss_button());
}

SkinnedButton* EventBox::dismiss_button() {
  // The button is created once, with the box as its owner; later calls return the same one.
  if (dismiss_ == nullptr) dismiss_ = new SkinnedButton(this, "X", font, 6, 8, skin);
  return dismiss_;
}

SkinnedButton* EventBox::go_to_button() {
  if (go_to_ == nullptr) go_to_ = new SkinnedButton(this, "Go", font, 2, 8, skin);
  return go_to_;
}

void EventBox::place_buttons() {
  // X takes the top-right 32 pixels and Go the 32 to its left, overlapping X by one column. X
  // comes first in buttons, so it wins that column in EventBoxList::input.
  if (dismiss_ != nullptr) dismiss_->set_rect(left + event_width - 32, top, 32, 32);
  if (go_to_ != nullptr) go_to_->set_rect(left + event_width - 63, top, 32, 32);
}

// The first listed box rests event_height_space above the window's bottom; each later one rests
// that far above the current top of the box listed before it. Because that top is read mid-slide,
// a box follows the one before it, and dismissing one lets the boxes after it fall into the gap.
std::int64_t EventBox::target_offset() const {
  std::int64_t above = display->height();
  if (auto* list = dynamic_cast<Container*>(parent)) {
    for (Control* box : list->children) {
      if (box == this) break;
      above = box->top;
    }
  }
  return above - event_height_space;
}

// This only unlinks the box from its list; nothing here frees it.
void EventBox::dismiss() {
  auto* list = dynamic_cast<Container*>(parent);
  if (list == nullptr) return;
  auto at = std::find(list->children.begin(), list->children.end(), this);
  if (at != list->children.end()) list->children.erase(at);
}

void EventBox::draw(Display& on) {
  // Each frame the fall speeds up by 0.3 (1, 1.3, 1.6, ...), and the position is truncated to
  // whole pixels. Once the box is at or past its slot, it snaps there and the speed returns to 1.
  // This also lifts a box at once when its slot moves up.
  top = static_cast<std::int64_t>(static_cast<double>(top) + speed);
  std::int64_t slot = target_offset();
  if (top < slot) {
    speed += 0.3;
  } else {
    speed = 1.0;
    top = slot;
  }
  place_buttons();
  RectangleControl::draw(on);
  // opulent_text refills the links each frame from the text as drawn now.
  text_links.clear();
  // The letters stay 8 below the top; a picture's taller line grows up from there.
  if (font != nullptr)
    opulent_text(on, opulent_short_text(), *font, static_cast<double>(left + 4),
                 static_cast<double>(top + 8) - rich_text_size(opulent_short_text(), *font).above, text_links);
  for (Control* button : buttons) button->draw(on);
}

void EventBox::hit(Control* button, InputEvent* event) {
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  if (pointer == nullptr || pointer->is_minor()) return;
  // Only X is handled here; subclasses take the other buttons.
  if (button == dismiss_) dismiss();
}

SimpleEventBox::SimpleEventBox(const Display* display, const TileSetFont* font, RichText text, const void* source)
    : EventBox(display, font, control_skins().green), text(std::move(text)), source(source) {
  place_buttons();
}

GameEventBox::GameEventBox(const Display* display, const TileSetFont* font, GameEvent* event, EventHighlight highlight,
                           Game* game, Camera* camera)
    : EventBox(display, font, nullptr), event(event), highlight(std::move(highlight)), game(game), camera(camera) {
  if (this->highlight.position) buttons.push_back(go_to_button());
  place_buttons();
}

// The Go button object is kept once made and is only added to or removed from buttons, following
// whether the new highlight has a position.
void GameEventBox::refresh(GameEvent* later, EventHighlight later_highlight) {
  event = later;
  highlight = std::move(later_highlight);
  auto go = std::find(buttons.begin(), buttons.end(), go_to_);
  if (highlight.position && go == buttons.end()) buttons.push_back(go_to_button());
  if (!highlight.position && go != buttons.end()) buttons.erase(go);
  place_buttons();
}

void GameEventBox::hit(Control* button, InputEvent* input_event) {
  EventBox::hit(button, input_event);
  auto* pointer = dynamic_cast<PointerEvent*>(input_event);
  if (pointer == nullptr || pointer->is_minor()) return;
  if (go_to_ != nullptr && button == go_to_) go_to();
}

void GameEventBox::go_to() {
  // The position is taken from the event as it is now, not from the stored highlight. The box is
  // dismissed whether or not the camera moved.
  std::optional<Position> where = highlight_of(*event, *game).position;
  if (where && camera != nullptr) camera->center_on(*where, *display);
  dismiss();
}

void EventBoxList::notify(GameEvent* event) {
  EventHighlight highlight = highlight_of(*event, *game);
  // Events without a highlight show no box, and one whose key already has a box refreshes it
  // instead.
  if (!highlight.highlighted) return;
  if (auto* shown = dynamic_cast<GameEventBox*>(box_of(highlight.key))) {
    shown->refresh(event, std::move(highlight));
    return;
  }
  add(new GameEventBox(display, font, event, std::move(highlight), game, camera));
}

EventBox* EventBoxList::box_of(NoticeKey key) const {
  // A key of kind none never matches, so each such notice gets a box of its own.
  if (key.kind == NoticeKind::none) return nullptr;
  for (Control* child : children)
    if (auto* box = dynamic_cast<EventBox*>(child); box != nullptr && box->key() == key) return box;
  return nullptr;
}

void EventBoxList::check_overflow() {
  // Boxes are kept up to half of those the window's height fits; for example, if ten fit, five
  // stay. The oldest, at the front, go first.
  auto keep = (display->height() / event_height_space) / 2;
  auto excess = static_cast<std::int64_t>(children.size()) - keep;
  for (std::int64_t i = 0; i < excess && !children.empty(); ++i) static_cast<EventBox*>(children.front())->dismiss();
}

SimpleEventBox* EventBoxList::add_message(RichText text, const void* source) {
  // A message with a source replaces the text of that source's box; a null source always adds a
  // box.
  if (source != nullptr)
    if (auto* shown = dynamic_cast<SimpleEventBox*>(box_of(NoticeKey{NoticeKind::message, source}))) {
      shown->text = std::move(text);
      return shown;
    }
  auto* box = new SimpleEventBox(display, font, std::move(text), source);
  add(box);
  return box;
}

bool EventBoxList::input(InputEvent* event) {
  // Controls other than boxes take events as in any container.
  for (Control* child : children)
    if (dynamic_cast<EventBox*>(child) == nullptr && child->input(event)) return true;
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  if (pointer == nullptr) return false;
  // The button drawn under the pointer: later boxes are drawn over earlier ones, and a box's X
  // over its Go.
  EventBox* under_box = nullptr;
  Control* under = nullptr;
  // The list is walked from the back because later boxes are drawn over earlier ones; the first
  // button containing the point ends the search.
  for (auto child = children.rbegin(); child != children.rend() && under == nullptr; ++child) {
    auto* box = dynamic_cast<EventBox*>(*child);
    if (box == nullptr) continue;
    for (Control* button : box->buttons)
      if (button->contains(pointer->x, pointer->y)) {
        under_box = box;
        under = button;
        break;
      }
  }
  auto* press = dynamic_cast<PointerButtonEvent*>(event);
  // A left press re-arms on every press and records the button's rectangle at press time, since
  // boxes keep sliding. It is consumed only over a button.
  if (press != nullptr && press->button == 1 && press->is_down) {
    armed = Armed{};
    if (under != nullptr) armed = Armed{under_box, under, under->left, under->top, under->width, under->height};
    return under != nullptr;
  }
  if (is_activation(event)) {
    Armed was = armed;
    armed = Armed{};
    // The rectangle is the one recorded at the press, so a box that slid away still takes the
    // release. The box must still be listed, because it may have been dismissed meanwhile, for
    // example by check_overflow.
    bool inside = was.box != nullptr && pointer->x >= was.left && pointer->x < was.left + was.width &&
                  pointer->y >= was.top && pointer->y < was.top + was.height;
    bool shown = std::find(children.begin(), children.end(), was.box) != children.end();
    if (inside && shown) was.box->hit(was.button, event);
    return inside || under != nullptr;
  }
  return under != nullptr;
}
