// The state printout: with VELMORA_STATE_KEY set, F12 on the play screen prints where the
// player's units, buildings, boxes and open ring entries are in window pixels, for programs that
// drive the window (the end-to-end tests). The play screen fills this record and prints its
// text; a driver reads the text back into the same record, so the two sides share one set of
// lines:
//
//   state zoom Z units N colonies C boxes B selected S tick T
//   unit I X Y planet PX PY PR          a unit standing on the ground; its planet's centre, radius
//   taken X Y                           a lot of those planets a building stands on
//   ground X Y                          a lot of those planets with an item lying on it
//   colony planet X Y R                 each colony's planet
//   ware C NAME N                       what colony C (counted as above) holds of a resource
//   building NAME X Y OX OY busy|idle processes P until U top TX TY
//   box X Y TEXT                        an event box's X button, and the box's text
//   interaction WHAT                    none, other, planet menu, building menu NAME, build NAME
//   ring centre X Y                     the open ring's centre, then its entries
//   entry I LABEL X Y BX BY
//   fit X Y                             a lot the building being placed fits on
//   state end
//
// NAME and LABEL are words (their blanks printed as '_'); TEXT and WHAT run to the line's end
// (their line ends printed as blanks).
// The zoom is printed to three decimals.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The last line of a printout: a driver counts these to know that a new one has come.
inline constexpr std::string_view state_printout_end = "state end\n";

struct StatePrintout {
  using Pixel = std::pair<int, int>;
  // A unit of the player standing on the ground (`index` among the nation's units), and the
  // disc its planet shows as (the radius is the planet's times the zoom).
  struct Unit {
    std::size_t index = 0;
    int x = 0, y = 0;
    int planet_x = 0, planet_y = 0, planet_r = 0;
    bool operator==(const Unit&) const = default;
  };
  struct Disc {
    int x = 0, y = 0, r = 0;
    bool operator==(const Disc&) const = default;
  };
  struct Ware {
    std::size_t colony = 0;
    std::string name;
    long long count = 0;
    bool operator==(const Ware&) const = default;
  };
  struct Building {
    std::string name;
    int x = 0, y = 0;
    int out_x = 0, out_y = 0;  // a point 12 world units out from its middle
    bool busy = false;
    std::size_t processes = 0;
    long long until = -1;        // the tick its work completes at, while busy
    int top_x = -1, top_y = -1;  // a point of its picture near the top, in the middle (-1: not drawn)
    bool operator==(const Building&) const = default;
  };
  struct BoxButton {
    int x = 0, y = 0;  // the middle of the box's X
    std::string text;
    bool operator==(const BoxButton&) const = default;
  };
  struct Entry {
    std::size_t index = 0;
    std::string label;
    int x = 0, y = 0;                // the middle of its sector, halfway across the ring
    int beyond_x = 0, beyond_y = 0;  // just past the ring's outer edge
    bool operator==(const Entry&) const = default;
  };

  double zoom = 0;
  std::size_t unit_count = 0;  // the nation's units, also those not on the ground
  std::size_t colonies = 0, boxes = 0, selected = 0;
  long long tick = -1;
  std::vector<Unit> units;
  std::vector<Pixel> taken, ground;
  std::vector<Disc> colony_planets;
  std::vector<Ware> wares;
  std::vector<Building> buildings;
  std::vector<BoxButton> box_buttons;
  std::string interaction;
  std::optional<Pixel> ring_centre;
  std::vector<Entry> entries;
  std::vector<Pixel> fits;

  bool operator==(const StatePrintout&) const = default;

  // The printout's lines, from "state zoom" to "state end".
  std::string text() const;
  // The last whole printout in a program's output; lines of no kind above are passed over.
  static std::optional<StatePrintout> last_in(std::string_view output);
};

// A name or label as the printout writes it: one word, its blanks and line ends as '_'.
std::string printout_word(std::string text);
