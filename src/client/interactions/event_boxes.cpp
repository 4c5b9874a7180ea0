/*
 * Notification boxes stacked on the right of the window: each starts above the top edge, falls
 * faster and faster to a slot just above the box before it in its list, and draws its text and
 * buttons there. The first child sits lowest, so dismissing a box lets the later ones fall. Game
 * events become boxes only when highlight_of marks them highlighted.
 */
#include "client/interactions/event_boxes.h"

#include <algorithm>

#include "client/display/display.h"
#include "client/display/input_event.h"
#include "client/toolkit/border_images.h"
#include "client/toolkit/rich_text.h"
#include "client/toolkit/skinned_button.h"
#include "client/world/camera.h"

EventBox::EventBox(const Display* display, const TileSetFont* font, BorderImageSet* skin)
    : RectangleControl(skin), display(display), font(font) {
  // The box starts one box height above the window, and draw drops it into place.
  set_rect(display->width() - event_width - event_space, -event_height, event_width, event_height);
  buttons.push_back(dismiss_button());
}

SkinnedButton* EventBox::dismiss_button() {
  if (dismiss_ == nullptr) dismiss_ = new SkinnedButton(this, "X", font, 6, 8, skin);
  return dismiss_;
}

SkinnedButton* EventBox::go_to_button() {
  if (go_to_ == nullptr) go_to_ = new SkinnedButton(this, "Go", font, 2, 8, skin);
  return go_to_;
}

void EventBox::place_buttons() {
  if (dismiss_ != nullptr) dismiss_->set_rect(left + event_width - 32, top, 32, 32);
  if (go_to_ != nullptr) go_to_->set_rect(left + event_width - 63, top, 32, 32);
}

std::int64_t EventBox::target_offset() const {
  // The slot is one spacing above the current top of the previous box, or above the window's
  // bottom for the first. It follows that box's top rather than its slot, so a box trails a
  // neighbour that is still falling.
  std::int64_t above = display->height();
  if (auto* list = dynamic_cast<Container*>(parent)) {
    for (Control* box : list->children) {
      if (box == this) break;
      above = box->top;
    }
  }
  return above - event_height_space;
}

void EventBox::dismiss() {
  auto* list = dynamic_cast<Container*>(parent);
  // This only unlinks the box from its list, and does nothing without a container parent.
  if (list == nullptr) return;
  auto at = std::find(list->children.begin(), list->children.end(), this);
  if (at != list->children.end()) list->children.erase(at);
}

void EventBox::draw(Display& on) {
  // The move is truncated to whole pixels: at speed 1.3, top 100 becomes 101. Above the slot the
  // speed grows by 0.3 each frame; at or past it, the box snaps to the slot and the speed resets
  // to 1.
  top = static_cast<std::int64_t>(static_cast<double>(top) + speed);
  std::int64_t slot = target_offset();
  if (top < slot) {
    speed += 0.3;
  } else {
    speed = 1.0;
    top = slot;
  }
  // The buttons are placed after the move so they follow the box in the same frame.
  place_buttons();
  RectangleControl::draw(on);
  // The links are rebuilt on every draw to match where the text lies now.
  text_links.clear();
  if (font != nullptr)
    opulent_text(on, opulent_short_text(), *font, static_cast<double>(left + 4), static_cast<double>(top + 8),
                 text_links);
  for (Control* button : buttons) button->draw(on);
}

bool EventBox::input(InputEvent* event) {
  for (Control* button : buttons)
    if (button->input(event)) return true;
  return false;
}

void EventBox::hit(Control* button, InputEvent* event) {
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  if (pointer == nullptr || pointer->is_minor()) return;
  if (button == dismiss_) dismiss();
}

SimpleEventBox::SimpleEventBox(const Display* display, const TileSetFont* font, RichText text)
    : EventBox(display, font, control_skins().green), text(std::move(text)) {
  place_buttons();
}

GameEventBox::GameEventBox(const Display* display, const TileSetFont* font, GameEvent* event, EventHighlight highlight,
                           Game* game, Camera* camera)
    : EventBox(display, font, nullptr), event(event), highlight(std::move(highlight)), game(game), camera(camera) {
  // The Go button is added only when the event has a place to go to.
  if (this->highlight.position) buttons.push_back(go_to_button());
  place_buttons();
}

void GameEventBox::hit(Control* button, InputEvent* input_event) {
  EventBox::hit(button, input_event);
  auto* pointer = dynamic_cast<PointerEvent*>(input_event);
  if (pointer == nullptr || pointer->is_minor()) return;
  if (go_to_ != nullptr && button == go_to_) go_to();
}

void GameEventBox::go_to() {
  // The place is looked up again from the game as it is now. The box is dismissed even when no
  // place is found.
  std::optional<Position> where = highlight_of(*event, *game).position;
  if (where && camera != nullptr) camera->center_on(*where, *display);
  dismiss();
}

void EventBoxList::notify(GameEvent* event) {
  EventHighlight highlight = highlight_of(*event, *game);
  if (!highlight.highlighted) return;
  add(new GameEventBox(display, font, event, std::move(highlight), game, camera));
}

void EventBoxList::check_overflow() {
  // This keeps half the slots that fit the window: with height 600 and spacing 50 that is 6, so 8
  // boxes lose their 2 oldest, lowest ones. Each dismiss removes the front child, so the loop
  // takes the next oldest.
  auto keep = (display->height() / event_height_space) / 2;
  auto excess = static_cast<std::int64_t>(children.size()) - keep;
  for (std::int64_t i = 0; i < excess && !children.empty(); ++i) static_cast<EventBox*>(children.front())->dismiss();
}

SimpleEventBox* EventBoxList::add_message(RichText text) {
  auto* box = new SimpleEventBox(display, font, std::move(text));
  add(box);
  return box;
}
