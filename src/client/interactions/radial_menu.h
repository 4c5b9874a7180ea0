// The radial menus: rings of entries around a planet. Entry i of a ring covers the sector of
// width π/5 starting at i·π/5 − anchor angle, so a ring has room for ten entries; entry i + 10
// lies in the sector of entry i. An entry is a sub-ring or an action (a leaf). Pointing at a
// sub-ring's entry opens it further out; dragging out beyond a ring across a leaf acts it;
// coming back inside a sub-ring's inner edge returns to the ring that holds it once the sub-ring
// no longer holds (sub_ring_holds, below).
#pragma once

#include <cstdint>
#include <vector>

#include "client/interactions/interaction.h"

class Camera;
class Display;
class DrawingImages;
class Menu;
class MenuLeaf;
class Opengles1Image;

class MenuItem {
 public:
  virtual ~MenuItem() = default;
  // Shown while the entry is under the pointer; none by default.
  virtual const PopupContent* popup() { return nullptr; }
  // The entry's icon; none by default.
  virtual Opengles1Image* image(const DrawingImages&) const { return nullptr; }
  // Draws the entry in its sector: by default its icon at the angle and radius, turned by
  // angle + π/2.
  virtual void draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy);
  virtual Menu* as_menu() { return nullptr; }
  virtual MenuLeaf* as_leaf() { return nullptr; }

  Menu* parent = nullptr;  // the ring it was added to
};

class Menu : public MenuItem {
 public:
  Menu() = default;
  Menu(std::int64_t min_radius, std::int64_t max_radius, double anchor_angle)
      : min_radius(min_radius), max_radius(max_radius), anchor_angle(anchor_angle) {}
  Menu* as_menu() override { return this; }
  // Appends the item and makes this ring its parent.
  void add(MenuItem* item);

  std::vector<MenuItem*> items;
  std::int64_t min_radius = 0;  // world units from the planet's centre
  std::int64_t max_radius = 0;
  double anchor_angle = 0;
};

class MenuLeaf : public MenuItem {
 public:
  MenuLeaf* as_leaf() override { return this; }
  // Carries the entry out for the gesture whose ring holds it; nothing by default.
  virtual void activate_from(PlanetInteraction&, InteractionScreen&) {}
};

// Entries per ring before they share sectors.
inline constexpr std::size_t ring_sectors = 10;

// Whether the angle (0..2π) lies strictly inside entry index's sector; a sector that wraps
// past 0 is hit on both sides of it.
bool sector_hit(std::size_t index, double anchor_angle, double angle);
// The middle angle (0..2π) of entry index's sector.
double sector_middle(std::size_t index, double anchor_angle);

// The entry of the ring at the angle: a sub-ring ends the search at once, a leaf is kept while a
// later entry of the same sector may replace it; none when no sector holds the angle.
MenuItem* entry_at(const Menu& ring, double angle);

// One pointer position handed to a menu: where it left the open ring and what it points at.
struct RingStep {
  enum class Kind {
    outside,     // beyond the rings, and not yet in over them since the press: nothing happens
    inside_top,  // within the top ring's inner edge: nothing happens
    no_entry,    // in no sector of the open ring
    hover,       // over an entry (a sub-ring it opens or keeps open, or a leaf not yet crossed)
    act,         // beyond the open ring's outer edge across a leaf
  };
  Kind kind;
  MenuItem* entry = nullptr;
};

// Whether the open sub-ring stays open with the pointer come back inside its inner edge, at
// squared distance d2 from the centre and at the angle. It holds while the pointer keeps to the
// outer half of the ring that holds it (or to no entry of it, or to the sub-ring's own entry):
// the straight way from a sub-ring's entry out to one of its leaves crosses the neighbouring
// entries there, and must neither open their rings nor act them. The holding ring takes over
// again where the pointer comes back over another of its entries at its middle or further in,
// and at once inside its inner edge.
bool sub_ring_holds(const Menu& open, double d2, double angle);

// Moves the open ring for the pointer at squared distance d2 from the centre and at the angle,
// then says what the pointer is over: an open sub-ring holds as sub_ring_holds says, and gives
// way to the ring that holds it otherwise.
RingStep step_rings(Menu*& open, double d2, double angle);

// Draws the open ring, then each ring it hangs from up to the top one: the `but` image stretched
// over each sector, then the entry itself, around the view point (cx, cy).
void draw_rings(Display& display, const DrawingImages& assets, Menu* open, double cx, double cy);

// What the menus keep clear of, in window pixels: the column of event boxes on the right (boxes
// slide down it from the top, so all of its height), and the popup's corner at the top left,
// which holds the popups of the building rules, processes and rings the entries show.
inline constexpr double menu_column_width = 408;
inline constexpr double menu_popup_room_width = 32 + 460;
inline constexpr double menu_popup_room_height = 32 + 380;
// How far past its outermost edge a menu needs room, in ring units: the pointer acts a leaf there.
inline constexpr double menu_beyond_room = 24;

// Where a menu's rings show in the window. Ring units (the radii of the rings) are drawn in a
// projection of their own: at the camera's zoom around the planet's centre while the whole menu
// fits there, else zoomed down until it fits and with the centre moved by the least amount into
// the room left by the window's edges, the event column and the popup's corner.
struct RingLayout {
  double window_width = 0, window_height = 0;
  double view_width = 0, view_height = 0;  // the projection: ring units across the window
  double cx = 0, cy = 0;                   // the centre, in projection units
  double reach_pixels = 0;                 // the disc the menu may cover, from the centre

  // The window pixel at the angle and radius (ring units) from the centre.
  PositionF pixel_at(double angle, double radius) const;
  // The pointer's offset from the centre in ring units, for a window pixel.
  PositionF offset_of(double x, double y) const;
  // Its squared distance and angle (0..2π) from the centre.
  double squared_distance(double x, double y) const;
  double angle(double x, double y) const;
  // The centre's window pixel.
  PositionF centre_pixel() const { return pixel_at(0, 0); }
  // The disc of the window the menu may cover.
  WindowDisc disc() const;
};

// The layout of a menu around the world point whose rings reach `reach` ring units from it, as
// the camera shows the world now.
RingLayout ring_layout(const Camera& camera, const Position& centre, double reach);

// The pointer held at a window pixel over the rings laid out by `layout`, whose open ring is
// `open`: until the pointer has once come inside the top ring's outer edge (`armed`), nothing; then
// as step_rings.
RingStep point_rings(const RingLayout& layout, Menu*& open, bool& armed, double x, double y);

// Draws the rings of `open` in the layout's projection, then puts the camera's projection back.
void draw_rings_in(Display& display, const DrawingImages& assets, Menu* open, const RingLayout& layout,
                   const Camera& camera);

// The human icon of the menus: the first frame of the first human sprite walking left.
Opengles1Image* human_icon(const DrawingImages& assets);

// Draws an icon at the angle and radius from (cx, cy), turned by angle + π/2.
void draw_icon_at(Display& display, const Opengles1Image* icon, double angle, double radius, double cx, double cy);
