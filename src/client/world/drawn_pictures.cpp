#include "client/world/drawn_pictures.h"

#include "client/world/camera.h"
#include "game/building.h"
#include "game/unit.h"

namespace {

std::int64_t frame = 0;     // the frame being drawn, or last drawn
std::int64_t recorded = 0;  // the pictures that frame has recorded so far

void record(DrawnPicture*& picture, const DrawnBox& view_box, const Camera& camera) {
  if (picture == nullptr) picture = new DrawnPicture();  // once per object: later frames write over it
  picture->box = view_box;
  picture->box.at = camera.world_of_view(view_box.at);
  picture->frame = frame;
  picture->order = recorded++;
}

const DrawnPicture* shown(const DrawnPicture* picture) {
  return picture != nullptr && picture->frame == frame ? picture : nullptr;
}

}  // namespace

void begin_pictures() {
  ++frame;
  recorded = 0;
}

void record_picture(Unit& unit, const DrawnBox& view_box, const Camera& camera) {
  record(unit.drawn_picture, view_box, camera);
}

void record_picture(Building& building, const DrawnBox& view_box, const Camera& camera) {
  record(building.drawn_picture, view_box, camera);
}

const DrawnPicture* shown_picture(const Unit& unit) { return shown(unit.drawn_picture); }

const DrawnPicture* shown_picture(const Building& building) { return shown(building.drawn_picture); }
