// The ring model both radial menus share: which sector an angle falls in, which entry wins a
// shared sector, and how the open ring moves out and back.
#include <gtest/gtest.h>

#include <numbers>

#include "client/interactions/interaction_screen.h"
#include "client/interactions/radial_menu.h"
#include "game/position.h"

namespace {
constexpr double pi = std::numbers::pi;

struct SectorCase {
  const char* name;
  double anchor;
  std::size_t index;
  double angle;
  bool hit;
};

TEST(RadialMenu, SectorHitsWrapAroundAndExcludeTheirEdges) {
  const double wrap_lo = normalize_angle(-pi / 10);  // entry 0 with anchor π/10 runs from here past 0
  const SectorCase cases[] = {
      {"anchor π: entry 0 starts at the left", pi, 0, pi + 0.1, true},
      {"anchor π: entry 5 starts at 0", pi, 5, 0.1, true},
      {"anchor π: entry 9 ends at π", pi, 9, pi - 0.1, true},
      {"anchor π: angle 0 itself is nobody's", pi, 5, 0.0, false},
      {"anchor π: angle 0 is not entry 4's end", pi, 4, 0.0, false},
      {"anchor 0: shared edge 2π/5 is not entry 1's", 0, 1, 2 * pi / 5, false},
      {"anchor 0: shared edge 2π/5 is not entry 2's", 0, 2, 2 * pi / 5, false},
      {"anchor 0: just past the edge is entry 2's", 0, 2, 2 * pi / 5 + 1e-9, true},
      {"wrapping sector: just above 0", pi / 10, 0, 0.01, true},
      {"wrapping sector: 0 itself", pi / 10, 0, 0.0, true},
      {"wrapping sector: just below 2π", pi / 10, 0, 2 * pi - 0.01, true},
      {"wrapping sector: 2π itself", pi / 10, 0, 2 * pi, true},
      {"wrapping sector: its lower edge", pi / 10, 0, wrap_lo, false},
      {"wrapping sector: outside on the far side", pi / 10, 0, pi, false},
      {"entry 10 shares entry 0's sector", pi, 10, pi + 0.1, true},
      {"entry 10 is not entry 1's sector", pi, 10, pi + pi / 5 + 0.1, false},
  };
  for (const SectorCase& c : cases) EXPECT_EQ(sector_hit(c.index, c.anchor, c.angle), c.hit) << c.name;
}

// A top ring of 60..160 around one sub-ring (index 0) of 160..240 and one leaf (index 1).
struct Rings {
  Menu top{60, 160, pi};
  Menu sub{160, 240, pi};
  MenuLeaf leaf_a, leaf_b, top_leaf;
  Rings() {
    top.add(&sub);
    top.add(&top_leaf);
    sub.add(&leaf_a);
    sub.add(&leaf_b);
  }
};

TEST(RadialMenu, LaterLeafWinsASharedSectorButAnEarlierRingEndsTheSearch) {
  Menu ring(60, 160, pi);
  std::vector<MenuLeaf*> leaves;
  for (int i = 0; i < 11; ++i) {
    leaves.push_back(new MenuLeaf());
    ring.add(leaves.back());
  }
  EXPECT_EQ(entry_at(ring, sector_middle(0, pi)), leaves[10]);
  EXPECT_EQ(entry_at(ring, sector_middle(1, pi)), leaves[1]);
  EXPECT_EQ(leaves[3]->parent, &ring);

  Menu with_ring(60, 160, pi);
  Menu sub(160, 240, pi);
  MenuLeaf later;
  with_ring.add(&sub);
  for (int i = 1; i < 10; ++i) with_ring.add(new MenuLeaf());
  with_ring.add(&later);
  EXPECT_EQ(entry_at(with_ring, sector_middle(0, pi)), &sub);
}

TEST(RadialMenu, AnOpenSubRingHoldsOverItsHoldersOuterHalfAndGivesWayAtItsMiddle) {
  Rings r;
  Menu* open = &r.top;
  double over_sub = sector_middle(0, pi), over_leaf = sector_middle(1, pi);

  RingStep inside = step_rings(open, 50 * 50, over_sub);
  EXPECT_EQ(inside.kind, RingStep::Kind::inside_top);
  EXPECT_EQ(open, &r.top);

  RingStep opened = step_rings(open, 100 * 100, over_sub);
  EXPECT_EQ(opened.kind, RingStep::Kind::hover);
  EXPECT_EQ(opened.entry, &r.sub);
  EXPECT_EQ(open, &r.sub);

  // On the way out to the sub-ring's leaf, over the top ring's leaf in its outer half: the sub-ring
  // stays open, and crossing the top ring's outer edge there goes into the sub-ring.
  RingStep passing = step_rings(open, 150 * 150, over_leaf);
  EXPECT_EQ(passing.kind, RingStep::Kind::hover);
  EXPECT_EQ(passing.entry, &r.sub);
  EXPECT_EQ(open, &r.sub);
  RingStep on_b = step_rings(open, 161 * 161, over_leaf);
  EXPECT_EQ(on_b.kind, RingStep::Kind::hover);
  EXPECT_EQ(on_b.entry, &r.leaf_b);
  EXPECT_EQ(open, &r.sub);

  RingStep crossed = step_rings(open, 241 * 241, over_leaf);
  EXPECT_EQ(crossed.kind, RingStep::Kind::act);
  EXPECT_EQ(crossed.entry, &r.leaf_b);

  // Back at the top ring's middle (110) over its leaf: the top ring is open again, its leaf hovered.
  EXPECT_EQ(step_rings(open, 111 * 111, over_leaf).entry, &r.sub);
  RingStep back = step_rings(open, 110 * 110, over_leaf);
  EXPECT_EQ(back.kind, RingStep::Kind::hover);
  EXPECT_EQ(back.entry, &r.top_leaf);
  EXPECT_EQ(open, &r.top);
  // Crossing the top ring's outer edge over its leaf acts it; exactly on the edge is not beyond it.
  EXPECT_EQ(step_rings(open, 160 * 160, over_leaf).kind, RingStep::Kind::hover);
  EXPECT_EQ(step_rings(open, 161 * 161, over_leaf).kind, RingStep::Kind::act);
  // In no sector: nothing under the pointer.
  EXPECT_EQ(step_rings(open, 100 * 100, sector_middle(5, pi)).kind, RingStep::Kind::no_entry);

  // Inside the top ring's inner edge the sub-ring gives way whatever lies under the pointer.
  step_rings(open, 100 * 100, over_sub);
  ASSERT_EQ(open, &r.sub);
  EXPECT_EQ(step_rings(open, 100 * 100, sector_middle(5, pi)).entry, &r.sub);
  EXPECT_EQ(step_rings(open, 59 * 59, sector_middle(5, pi)).kind, RingStep::Kind::inside_top);
  EXPECT_EQ(open, &r.top);
}
}  // namespace
