// The gestures on the world: which one a press starts, the unit gesture's clicks and orders, and
// dragging the view. Events go through the world part of the pointer dispatch at window pixels.
#include <gtest/gtest.h>

#include "client/build_assets.h"
#include "client/interactions/building_menu.h"
#include "client/interactions/menu_world.h"
#include "client/interactions/move_camera_interaction.h"
#include "client/interactions/planet_menu.h"
#include "client/interactions/unit_interaction.h"
#include "client/popups/popup.h"
#include "game/colony.h"
#include "game/ecology.h"
#include "game/fights.h"
#include "game/gathering.h"
#include "game/items.h"
#include "game/move_graph/move_graph.h"
#include "game/transport.h"
#include "game/unit_orders.h"
#include "game/workers.h"

namespace {

struct GestureWorld : MenuWorld {
  template <class U = Human>
  U* spawn(std::size_t lot_index, Nation* nation, EntityRule* rule = nullptr) {
    auto* unit = new U();
    unit->rule = rule != nullptr ? rule : &story.person;
    unit->nation = nation;
    unit->walk_on(lot(lot_index)->walk_nodes.front());
    game.last_turn = game.do_turn();
    game.last_turn->add_event(new NewUnitEvent(unit));
    return unit;
  }
  // The window pixel of a world point offset from a unit's node.
  std::pair<double, double> near(Unit* unit, std::int64_t ox, std::int64_t oy) {
    Position p = unit->walk_node->position;
    return screen.pixel_of(Position(p.x + ox, p.y + oy));
  }
  bool press_at(std::pair<double, double> px, std::int64_t button = 1) {
    return screen.press(px.first, px.second, button);
  }
  bool release_at(std::pair<double, double> px, std::int64_t button = 1) {
    return screen.release(px.first, px.second, button);
  }
  // A whole click lasting ticks.
  void click(std::pair<double, double> px, std::int64_t ticks = 0, std::int64_t button = 1) {
    press_at(px, button);
    game.tick += ticks;
    release_at(px, button);
  }
  // A point outward from a unit, past its node, in open space.
  std::pair<double, double> beside(Unit* unit, std::int64_t distance) {
    Position p = unit->walk_node->position;
    double angle = planet->position.angle_with(p);
    return screen.pixel_of(
        around(planet, angle,
               std::sqrt(static_cast<double>(planet->position.squared_dist_with(p))) + static_cast<double>(distance)));
  }
};

// An item usable anywhere.
class Wand : public ResourceRule, public ApplicableItemRule {
 public:
  Wand() : ResourceRule("Wand") {}
  bool applicable_at(Game&, Unit*, Lot*) override { return true; }
  void apply(GameTurn&, Unit*, Lot*) override {}
};

template <class T>
T* current_as(GestureWorld& w) {
  return dynamic_cast<T*>(w.screen.current);
}

TEST(PointerDispatch, APressStartsTheGestureOfWhatLiesUnderIt) {
  GestureWorld w;
  Human* own = w.spawn(29, w.aster);
  Human* foreign = w.spawn(40, w.borea);
  Building* centre = w.colony->center;
  Position c = centre->position();

  struct Case {
    const char* name;
    std::pair<double, double> pixel;
    const char* gesture;
  };
  const Case cases[] = {
      {"inside the planet, even over a unit's node", w.screen.pixel_of(Position(0, 0)), "planet"},
      {"20 units out from the player's unit", w.beside(own, 20), "unit"},
      {"23 units out from the player's unit", w.beside(own, 23), "camera"},
      {"over another nation's unit", w.beside(foreign, 5), "camera"},
      {"at squared distance 569 from the player's building", w.screen.pixel_of(Position(c.x + 20, c.y + 13)),
       "building"},
      {"at squared distance 576 from it", w.screen.pixel_of(Position(c.x + 24, c.y)), "camera"},
  };
  for (const Case& k : cases) {
    w.screen.current = nullptr;
    w.screen.camera_.selected.clear();
    EXPECT_TRUE(w.press_at(k.pixel)) << k.name;
    std::string started = current_as<PlanetMenuInteraction>(w)    ? "planet"
                          : current_as<DefaultUnitInteraction>(w) ? "unit"
                          : current_as<MoreInteraction>(w)        ? "building"
                          : current_as<MoveCameraInteraction>(w)  ? "camera"
                                                                  : "none";
    EXPECT_EQ(started, k.gesture) << k.name;
  }
  EXPECT_EQ(current_as<MoveCameraInteraction>(w) != nullptr, true);

  // The building's menu opens on it, its ring filled at once.
  w.screen.current = nullptr;
  w.press_at(w.screen.pixel_of(Position(c.x + 20, c.y + 13)));
  EXPECT_EQ(current_as<MoreInteraction>(w)->target(), centre);

  // With no gesture, a motion or a release is not taken; a planet the player does not see is
  // passed over.
  w.screen.current = nullptr;
  EXPECT_FALSE(w.screen.send(new PointerMotionEvent(10, 10, false)));
  EXPECT_FALSE(w.screen.release(10, 10));
  w.game.local_nation = new Nation("Blind");
  w.press_at(w.screen.pixel_of(Position(0, 0)));
  EXPECT_NE(current_as<MoveCameraInteraction>(w), nullptr);
}

TEST(UnitGesture, SelectsOnceThenAShortClickMovesEverySelectedUnit) {
  GestureWorld w;
  Human* first = w.spawn(29, w.aster);
  Human* second = w.spawn(33, w.aster);
  w.press_at(w.beside(first, 5));
  EXPECT_EQ(w.screen.camera_.selected, std::vector<Unit*>{first});
  w.release_at(w.beside(first, 5));  // the creating press's release does nothing
  EXPECT_NE(current_as<DefaultUnitInteraction>(w), nullptr);

  w.click(w.beside(second, 5));
  w.click(w.beside(first, 5));  // already selected: not twice
  w.click(w.beside(second, 5));
  EXPECT_EQ(w.screen.camera_.selected, (std::vector<Unit*>{first, second}));
  EXPECT_TRUE(w.aster->orders.empty());

  // A short click beside a free lot's node: one move per selected unit, and the gesture ends.
  Lot* target = w.lot(45);
  w.click(w.screen.pixel_of(target->walk_nodes.front()->position), 12);
  ASSERT_EQ(w.aster->orders.size(), 2u);
  auto* move_first = dynamic_cast<MoveOrder*>(w.aster->orders[0]);
  auto* move_second = dynamic_cast<MoveOrder*>(w.aster->orders[1]);
  ASSERT_TRUE(move_first && move_second);
  EXPECT_EQ(move_first->unit, first);
  EXPECT_EQ(move_second->unit, second);
  EXPECT_EQ(move_first->target->lot, target);
  EXPECT_TRUE(w.screen.camera_.selected.empty());
  EXPECT_EQ(w.screen.current, nullptr);
  EXPECT_EQ(w.screen.cleared, 1);
}

TEST(UnitGesture, TheSecondaryButtonQueuesAndALongPressActsOnTheLot) {
  static BuildingRule mill("Mill");
  mill.occupancy = 2;
  struct Case {
    const char* name;
    std::int64_t ticks;
    std::int64_t button;
    std::function<std::pair<double, double>(GestureWorld&, Human*)> where;
    const char* order;  // its class, or "" for none
    bool queued = false;
  };
  auto node_of = [](std::size_t lot) {
    return [lot](GestureWorld& w, Human*) { return w.screen.pixel_of(w.lot(lot)->walk_nodes.front()->position); };
  };
  const Case cases[] = {
      {"12 ticks, right button: queued move", 12, 3, node_of(45), "MoveOrder", true},
      {"13 ticks on an open lot: nothing to do there", 13, 1, node_of(45), ""},
      {"13 ticks on the player's mill with room", 13, 1, node_of(20), "EnterBuildingOrder"},
      {"13 ticks on the colony centre with nothing carried and no room", 13, 1, node_of(0), ""},
      {"13 ticks on the colony centre carrying an item", 13, 1,
       [](GestureWorld& w, Human* unit) {
         unit->resources.set(w.story.slot_carry, new RRC(&w.story.club, 1));
         return w.screen.pixel_of(w.lot(0)->walk_nodes.front()->position);
       },
       "IntegrateOrder"},
      {"13 ticks on a ripe crop", 13, 1,
       [](GestureWorld& w, Human*) {
         w.lot(45)->biome = w.story.meadow.new_biome();
         w.lot(45)->biome_item = new Plant(&w.story.crop, 40);
         return w.screen.pixel_of(w.lot(45)->walk_nodes.front()->position);
       },
       "GatherOrder"},
      {"13 ticks carrying an item usable there", 13, 1,
       [](GestureWorld& w, Human* unit) {
         static Wand wand;
         unit->resources.set(w.story.slot_carry, new RRC(&wand, 1));
         return w.screen.pixel_of(w.lot(45)->walk_nodes.front()->position);
       },
       "ApplyItemOrder"},
      {"13 ticks on another nation's building", 13, 1, node_of(50), "AttackBuildingOrder"},
      {"an enemy unit, short", 0, 1, [](GestureWorld& w, Human*) { return w.beside(w.borea->units.back(), 3); },
       "AttackOrder"},
      {"an enemy unit, long", 30, 1, [](GestureWorld& w, Human*) { return w.beside(w.borea->units.back(), 3); },
       "AttackOrder"},
      {"the player's transport", 0, 1, [](GestureWorld& w, Human*) { return w.beside(w.aster->units.back(), 3); },
       "BoardTransportOrder"},
      {"an item lying on a lot", 0, 1,
       [](GestureWorld& w, Human*) {
         w.lot(47)->resource_on_ground = new RRC(&w.story.club, 1);
         return w.screen.pixel_of(w.lot(47)->position());
       },
       "PickOrder"},
  };
  for (const Case& c : cases) {
    GestureWorld w;
    w.place(&mill, w.lot(20), w.aster);
    w.place(&w.story.hut, w.lot(50), w.borea);
    w.spawn(10, w.borea);
    Human* unit = w.spawn(29, w.aster);
    w.spawn<TransportUnit>(36, w.aster, &w.story.cart);
    w.press_at(w.beside(unit, 5));
    w.release_at(w.beside(unit, 5));
    w.click(c.where(w, unit), c.ticks, c.button);
    auto& list = c.queued ? w.aster->queued_orders : w.aster->orders;
    std::string got = list.empty() ? "" : list.size() > 1 ? "several" : "?";
    if (list.size() == 1) {
      Order* o = list.front();
      if (dynamic_cast<MoveOrder*>(o)) got = "MoveOrder";
      if (dynamic_cast<EnterBuildingOrder*>(o)) got = "EnterBuildingOrder";
      if (dynamic_cast<AttackBuildingOrder*>(o)) got = "AttackBuildingOrder";
      if (dynamic_cast<AttackOrder*>(o)) got = "AttackOrder";
      if (dynamic_cast<BoardTransportOrder*>(o)) got = "BoardTransportOrder";
      if (dynamic_cast<PickOrder*>(o)) got = "PickOrder";
      if (dynamic_cast<IntegrateOrder*>(o)) got = "IntegrateOrder";
      if (dynamic_cast<GatherOrder*>(o)) got = "GatherOrder";
      if (dynamic_cast<ApplyItemOrder*>(o)) got = "ApplyItemOrder";
    }
    EXPECT_EQ(got, c.order) << c.name;
    EXPECT_EQ(w.screen.current, nullptr) << c.name;
  }
}

TEST(UnitGesture, ALongPressOfALoadedTransportLetsAPassengerOut) {
  GestureWorld w;
  TransportUnit* cart = w.spawn<TransportUnit>(36, w.aster, &w.story.cart);
  cart->occupants.push_back(new Human());
  w.press_at(w.beside(cart, 5));
  w.release_at(w.beside(cart, 5));
  MoveNode* node = w.lot(45)->walk_nodes.front();
  w.click(w.screen.pixel_of(node->position), 13);
  ASSERT_EQ(w.aster->orders.size(), 1u);
  auto* order = dynamic_cast<UnboardTransportOrder*>(w.aster->orders.front());
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->unit, cart);
  EXPECT_EQ(order->node, node);
}

TEST(UnitGesture, OnlyHumansBoardAndAReleaseWithoutPressGivesNothing) {
  GestureWorld w;
  Unit* beast = w.spawn<Unit>(29, w.aster);  // a unit of the player that is no human
  TransportUnit* cart = w.spawn<TransportUnit>(36, w.aster, &w.story.cart);
  w.press_at(w.beside(beast, 5));
  w.release_at(w.beside(beast, 5));
  w.click(w.beside(cart, 3));
  EXPECT_TRUE(w.aster->orders.empty());
  EXPECT_EQ(w.screen.camera_.selected, (std::vector<Unit*>{beast, cart}));

  testing::internal::CaptureStdout();
  w.release_at(w.screen.pixel_of(w.lot(45)->walk_nodes.front()->position));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "error prev is null\n");
  EXPECT_TRUE(w.aster->orders.empty());
  EXPECT_NE(current_as<DefaultUnitInteraction>(w), nullptr);
}

TEST(CameraDrag, TheGrabbedPointStaysUnderThePointer) {
  for (double zoom : {1.0, 2.5}) {
    GestureWorld w;
    w.screen.camera_.zoom = zoom;
    w.screen.camera_.dx = 3000;  // far from the planet: open space
    w.press_at({100, 100});
    ASSERT_NE(current_as<MoveCameraInteraction>(w), nullptr);
    Position grabbed = w.screen.camera_.screen_to_logic(Position(100, 100));
    // Three events in one frame, then more in later frames.
    const std::pair<double, double> path[] = {{130, 90}, {170, 60}, {171, 61}, {400, 300}, {20, 700}};
    for (std::size_t i = 0; i < std::size(path); ++i) {
      if (i >= 3) ++w.game.tick;
      w.screen.drag(path[i].first, path[i].second);
      Position under = w.screen.camera_.screen_to_logic(
          Position(static_cast<std::int64_t>(path[i].first), static_cast<std::int64_t>(path[i].second)));
      EXPECT_EQ(under, grabbed) << "zoom " << zoom << " step " << i;
    }
    w.release_at({20, 700});
    EXPECT_EQ(w.screen.current, nullptr);
  }
}
}  // namespace

namespace {
// A control that takes every event, standing for the screen's event list.
class Greedy : public Control {
 public:
  bool input(InputEvent*) override {
    ++taken;
    return true;
  }
  int taken = 0;
};

// A popup at the top left with a link to the timber's description at (40, 60) to (90, 76).
Popup* timber_popup(GestureWorld& w) {
  static BuildAssets files;
  static TileSetFont* font = load_default_font(files);
  auto* popup = new Popup(to_o("Title"), to_o("Body"), font);
  popup->set_rect(32, 32, 300, 100);
  popup->links.emplace_back(&w.story.timber, 40, 60, 50, 16);
  return popup;
}

TEST(PointerDispatch, ControlsThenPopupLinksThenTheWorld) {
  GestureWorld w;
  Popup* popup = timber_popup(w);
  Container controls;

  // A child control takes the event before anything else.
  auto* greedy = new Greedy();
  controls.add(greedy);
  EXPECT_TRUE(w.screen.pointer.dispatch(new PointerButtonEvent(1000, 1000, 1, true), controls, popup, w.screen));
  EXPECT_EQ(greedy->taken, 1);
  EXPECT_EQ(w.screen.current, nullptr);
  controls.children.clear();

  // A release on a link shows the linked rule's popup.
  EXPECT_TRUE(w.screen.pointer.dispatch(new PointerButtonEvent(45, 65, 1, false), controls, popup, w.screen));
  ASSERT_NE(w.screen.popup, nullptr);
  EXPECT_EQ(w.screen.popup->rule, &w.story.timber);
  // A press inside the popup starts nothing in the world behind it.
  EXPECT_TRUE(w.screen.pointer.dispatch(new PointerButtonEvent(200, 100, 1, true), controls, popup, w.screen));
  EXPECT_EQ(w.screen.current, nullptr);
  // Outside it, the press starts a drag, which then keeps the events over the popup too.
  EXPECT_TRUE(w.screen.pointer.dispatch(new PointerButtonEvent(1500, 900, 1, true), controls, popup, w.screen));
  auto* drag = current_as<MoveCameraInteraction>(w);
  ASSERT_NE(drag, nullptr);
  std::int64_t dx = w.screen.camera_.dx;
  EXPECT_TRUE(w.screen.pointer.dispatch(new PointerMotionEvent(200, 100, true), controls, popup, w.screen));
  EXPECT_NE(w.screen.camera_.dx, dx);
  EXPECT_TRUE(w.screen.pointer.dispatch(new PointerButtonEvent(200, 100, 1, false), controls, popup, w.screen));
  EXPECT_EQ(w.screen.current, nullptr);
  // Keys are not the dispatch's.
  EXPECT_FALSE(w.screen.pointer.dispatch(new KeyEvent("q", true), controls, popup, w.screen));
}

// A press belongs to what took it until its release: a drag of the world ends at its release over
// the popup's link or a box, a press on the popup or a box drags nothing of the world, and once the
// gesture of a held press has ended the rest of that press does nothing.
TEST(PointerDispatch, APressBelongsToWhatTookItUntilItsRelease) {
  GestureWorld w;
  Popup* popup = timber_popup(w);
  Container controls;
  auto* box = new Greedy();  // a box of the event list, at the bottom right
  struct BoxArea : Control {
    explicit BoxArea(Greedy* box) : box(box) {}
    bool input(InputEvent* event) override {
      auto* pointer = dynamic_cast<PointerEvent*>(event);
      return pointer != nullptr && pointer->x > 1500 && pointer->y > 1000 && box->input(event);
    }
    Greedy* box;
  };
  controls.add(new BoxArea(box));
  Camera& camera = w.screen.camera_;
  auto send = [&](InputEvent* event) { return w.screen.pointer.dispatch(event, controls, popup, w.screen); };
  auto view = [&] { return std::make_pair(camera.dx, camera.dy); };

  // A drag of the view released on the popup's link, or on a box, ends there: the next free
  // motion moves nothing, and the link shows nothing.
  for (std::pair<double, double> end : {std::make_pair(45.0, 65.0), std::make_pair(1800.0, 1050.0)}) {
    send(new PointerButtonEvent(1200, 500, 1, true));
    ASSERT_NE(current_as<MoveCameraInteraction>(w), nullptr);
    send(new PointerMotionEvent(end.first, end.second, true));
    send(new PointerButtonEvent(end.first, end.second, 1, false));
    EXPECT_EQ(w.screen.current, nullptr);
    const auto after = view();
    send(new PointerMotionEvent(1900, 1070, false));
    EXPECT_EQ(view(), after);
    EXPECT_EQ(w.screen.popups_shown, 0);
  }

  // A press on the popup's link, or on a box, dragged across the world and back to the link and
  // released there: the view stays, and the link shows its rule.
  for (std::pair<double, double> start : {std::make_pair(45.0, 65.0), std::make_pair(1800.0, 1050.0)}) {
    const auto before = view();
    const int shown = w.screen.popups_shown;
    send(new PointerButtonEvent(start.first, start.second, 1, true));
    for (int step = 0; step < 20; ++step) send(new PointerMotionEvent(300.0 + 40 * step, 400.0, true));
    send(new PointerMotionEvent(45, 65, true));
    send(new PointerButtonEvent(45, 65, 1, false));
    EXPECT_EQ(w.screen.current, nullptr);
    send(new PointerMotionEvent(1000, 900, false));
    EXPECT_EQ(view(), before);
    EXPECT_EQ(w.screen.popups_shown, shown + 1);
    ASSERT_NE(w.screen.popup, nullptr);
    EXPECT_EQ(w.screen.popup->rule, &w.story.timber);
  }

  // An entry of a building's menu acts while the button is held: 20 more motions with it held
  // start nothing and leave the view where it was, and the release does nothing.
  camera.dx = 1050;  // where the menus fit whole round the planet
  camera.dy = 600;
  const Position c = w.colony->center->position();
  auto [x, y] = w.screen.pixel_of(Position(c.x + 20, c.y + 13));
  send(new PointerButtonEvent(x, y, 1, true));
  auto* menu = current_as<MoreInteraction>(w);
  ASSERT_NE(menu, nullptr);
  for (const Position& at : w.path_to(MenuWorld::leaves<DirectDestroyMenuLeaf>(menu->menu)[0])) {
    auto [px, py] = w.screen.pixel_of(at);
    send(new PointerMotionEvent(px, py, true));
  }
  ASSERT_EQ(w.aster->orders.size(), 1u);
  EXPECT_EQ(w.screen.current, nullptr);
  const auto acted = view();
  const int cleared = w.screen.cleared;
  for (int step = 0; step < 20; ++step) {
    EXPECT_TRUE(send(new PointerMotionEvent(x + 30.0 * step, y - 20.0 * step, true)));
    EXPECT_EQ(w.screen.current, nullptr);
  }
  EXPECT_TRUE(send(new PointerButtonEvent(x + 600, y - 400, 1, false)));
  EXPECT_EQ(view(), acted);
  EXPECT_EQ(w.screen.current, nullptr);
  EXPECT_EQ(w.screen.cleared, cleared);
  EXPECT_EQ(w.aster->orders.size(), 1u);
  // The next press starts a gesture again.
  send(new PointerButtonEvent(1200, 500, 1, true));
  EXPECT_NE(current_as<MoveCameraInteraction>(w), nullptr);
}
}  // namespace
