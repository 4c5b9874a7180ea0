// The notification boxes: which events are highlighted with what text and place, how a box
// falls into its slot, the overflow, and the X and Go buttons.
#include <gtest/gtest.h>

#include "client/build_assets.h"
#include "client/display/tile_set_font.h"
#include "client/interactions/menu_world.h"
#include "client/notices/event_boxes.h"
#include "client/toolkit/skinned_button.h"
#include "game/fights.h"
#include "game/nuke.h"
#include "game/population.h"
#include "game/trading.h"
#include "game/watch_towers.h"

namespace {

struct BoxWorld : MenuWorld {
  // Creates a Human of the story's person rule for the given nation, which may be nullptr for an
  // unowned creature, and stands it on the first walk node of the lot, so that lot needs at least
  // one walk node. The returned pointer is what events below take as their unit.
  Human* spawn(std::size_t lot_index, Nation* nation) {
    auto* unit = new Human();
    unit->rule = &story.person;
    unit->nation = nation;
    unit->walk_on(lot(lot_index)->walk_nodes.front());
    return unit;
  }
};

// One row of the highlight table: a factory for the event, the expected text, and a factory for
// the expected place. Both factories take the world, since every row is built in a fresh one.
struct HighlightCase {
  const char* name;
  std::function<GameEvent*(BoxWorld&)> event;
  std::string text;  // "" when not highlighted; "default" for the default form
  // Compared with the highlight's optional position; the `none` helper below stands for "no
  // place".
  std::function<std::optional<Position>(BoxWorld&)> position;
};

std::optional<Position> none(BoxWorld&) { return std::nullopt; }

TEST(EventHighlights, ElevenClassesAreShownWithTheirTextsAndPlaces) {
  // Static so each rule outlives every per-case world that places a building of it.
  static BuildingRule mill("Mill");
  static WatchTowerBuildingRule tower("Tower");
  auto centre_position = [](BoxWorld& w) { return std::optional<Position>(w.colony->center->position()); };
  auto lot_29 = [](BoxWorld& w) { return std::optional<Position>(w.lot(29)->position()); };
  // Whether a row is highlighted hinges on the owner: the same event for the player's nation aster
  // is shown, for borea it is not. Housing and flag-post completions stay hidden even for the
  // player.
  const HighlightCase cases[] = {
      {"the player's building completed",
       [](BoxWorld& w) { return new InstallBuildingEvent(w.place(&mill, w.lot(10), w.aster)); }, " Mill completed",
       [](BoxWorld& w) { return std::optional<Position>(w.lot(10)->position()); }},
      {"another nation's building completed",
       [](BoxWorld& w) { return new InstallBuildingEvent(w.place(&mill, w.lot(10), w.borea)); }, "", none},
      {"the player's housing completed",
       [](BoxWorld& w) { return new InstallBuildingEvent(w.place(&w.story.housing_rule, w.lot(10), w.aster)); }, "",
       none},
      {"the player's flag post completed",
       [](BoxWorld& w) { return new InstallBuildingEvent(w.place(&w.story.flag_post, w.lot(10), w.aster)); }, "", none},
      {"a colony of the player", [](BoxWorld& w) { return new NewColonyEvent(w.colony); }, "New colony!",
       centre_position},
      {"another nation's colony", [](BoxWorld& w) { return new NewColonyEvent(new Colony(w.planet, w.borea)); }, "",
       none},
      {"starving", [](BoxWorld& w) { return new NewStarvationEvent(w.colony); }, "Your colony is starving!",
       centre_position},
      {"fed again", [](BoxWorld& w) { return new EndStarvationEvent(w.colony); }, "Starvation has ended",
       centre_position},
      {"the player's unit dies", [](BoxWorld& w) { return new UnitDeathEvent(w.spawn(29, w.aster)); }, "default",
       lot_29},
      {"another's unit dies", [](BoxWorld& w) { return new UnitDeathEvent(w.spawn(29, w.borea)); }, "", none},
      {"the player's unit is hurt", [](BoxWorld& w) { return new DamageEvent(w.spawn(29, w.aster), 5); },
       "Your unit is taking damage", lot_29},
      {"the player's unit starts fighting",
       [](BoxWorld& w) {
         // The fighter is the player's unit on lot 29 and its opponent borea's on lot 30; the
         // expected place is lot 29, the acting unit's.
         Human* unit = w.spawn(29, w.aster);
         return new ActionChangeEvent(unit, new FightAction(unit, w.spawn(30, w.borea)));
       },
       "Your unit is fighting", lot_29},
      {"the player's unit does something else",
       [](BoxWorld& w) { return new ActionChangeEvent(w.spawn(29, w.aster), nullptr); }, "", none},
      {"an unowned animal fights",
       [](BoxWorld& w) {
         // An unowned creature attacking the player's unit gives no highlight, so the acting
         // unit's nation decides, not the target's.
         Human* beast = w.spawn(29, nullptr);
         return new ActionChangeEvent(beast, new FightAction(beast, w.spawn(30, w.aster)));
       },
       "", none},
      {"a trade from the player's building completes",
       [](BoxWorld& w) {
         // The static casts assume placing a market yields a TradeBuilding. Trade takes the
         // destination first: the expected place is lot 40, where borea's receiving market stands.
         auto* from = static_cast<TradeBuilding*>(w.place(&w.story.market, w.lot(10), w.aster));
         auto* to = static_cast<TradeBuilding*>(w.place(&w.story.market, w.lot(40), w.borea));
         return new CompleteTradeEvent(new Trade(to, from, &w.story.timber));
       },
       "default", [](BoxWorld& w) { return std::optional<Position>(w.lot(40)->position()); }},
      {"a tower of any nation spots a unit",
       [](BoxWorld& w) {
         // A borea tower spotting the player's unit is highlighted, and the place is the spotted
         // unit's lot 29, not the tower's lot 10.
         return new WatchTowerAlertEvent(w.place(&tower, w.lot(10), w.borea), w.spawn(29, w.aster), true);
       },
       "Enemy unit spotted", lot_29},
      {"a tower loses sight of a unit",
       [](BoxWorld& w) {
         // The last argument false is the loss of sight, which gets no highlight whoever owns the
         // tower.
         return new WatchTowerAlertEvent(w.place(&tower, w.lot(10), w.aster), w.spawn(29, w.borea), false);
       },
       "", none},
      {"a nuclear detonation", [](BoxWorld& w) { return new NukeDetonation(w.lot(29)); }, "Nuclear explosion!", lot_29},
      {"a nation falls", [](BoxWorld& w) { return new NationDestroyEvent(w.borea); }, "Nation Borea has fallen.", none},
      {"an event of another class", [](BoxWorld& w) { return new BuildEvent(w.colony->center, w.lot(0), w.aster); }, "",
       none},
  };
  for (const HighlightCase& c : cases) {
    // A fresh world per row keeps the units and buildings of one row out of the next.
    BoxWorld w;
    GameEvent* event = c.event(w);
    EventHighlight highlight = highlight_of(*event, w.game);
    EXPECT_EQ(highlight.highlighted, !c.text.empty()) << c.name;
    // Text and place are checked only for highlighted rows.
    if (c.text.empty()) continue;
    // "default" is resolved against the same event, because the default text embeds the event's
    // address.
    std::string expected = c.text == "default" ? default_event_text(*event) : c.text;
    EXPECT_EQ(highlight.text.plain(), expected) << c.name;
    EXPECT_EQ(highlight.position, c.position(w)) << c.name;
  }
}

// The default text is the class name and the event's address in lowercase hex, e.g. an event at
// 0x1a2b gives "<NukeDetonation:#1a2b>".
TEST(EventHighlights, TheDefaultTextNamesTheClassAndTheIdentity) {
  BoxWorld w;
  auto* event = new NukeDetonation(w.lot(3));
  // 64 bytes hold the class name plus at most 16 hex digits.
  char expected[64];
  std::snprintf(expected, sizeof expected, "<NukeDetonation:#%llx>",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(event)));
  EXPECT_EQ(default_event_text(*event), expected);
}

// A list on a 1920 by 1080 recording display with no font. Each frame() draws once, and the box
// positions change only across these draws, so the tests count frames as animation steps.
struct ListWorld : BoxWorld {
  RecordingDisplay display{1920, 1080};
  Camera camera{&display};
  EventBoxList list{&display, nullptr, &game, &camera};
  void frame() { list.draw(display); }
  // Assumes every child of the list is an EventBox.
  EventBox* box(std::size_t i) { return static_cast<EventBox*>(list.children[i]); }
};

TEST(EventBoxes, ABoxFallsIntoItsSlotAndLaterOnesFollow) {
  ListWorld w;
  w.list.notify(new NukeDetonation(w.lot(3)));
  EventBox* first = w.box(0);
  // Boxes are 400 wide and kept 8 from the right edge: 1920 - 400 - 8 = 1512.
  EXPECT_EQ(first->left, 1920 - 400 - 8);
  // A new box starts 32 above the screen's top edge and falls from there.
  EXPECT_EQ(first->top, -32);
  std::vector<std::int64_t> tops;
  for (int i = 0; i < 12; ++i) {
    w.frame();
    tops.push_back(first->top);
  }
  // The steps grow from 1 to 4 pixels per frame: the fall accelerates.
  EXPECT_EQ(tops, (std::vector<std::int64_t>{-31, -29, -27, -25, -22, -19, -16, -12, -8, -4, 0, 4}));
  int frames = 12;
  // The 200-frame bound stops the loop if the box never reaches the bottom slot, 1040 = 1080 - 40.
  while (first->top != 1040 && frames < 200) {
    w.frame();
    ++frames;
  }
  EXPECT_EQ(frames, 83);
  // Once resting, the box's speed reads 1.0.
  EXPECT_EQ(first->speed, 1.0);

  // A second box rests 40 above the first; dismissing the first lets it fall to 1040.
  w.list.notify(new NukeDetonation(w.lot(4)));
  EventBox* second = w.box(1);
  for (int i = 0; i < 200; ++i) w.frame();
  // Slots are 40 apart: the second box rests at 1040 - 40.
  EXPECT_EQ(second->top, 1000);
  first->dismiss();
  first->dismiss();  // already out: nothing
  // The first dismiss removes the box from the children at once; the repeat changes nothing.
  EXPECT_EQ(w.list.children.size(), 1u);
  w.frame();
  // One frame after the slot below opens, the box is falling but not yet there.
  EXPECT_GT(second->top, 1000);
  EXPECT_LT(second->top, 1040);
  for (int i = 0; i < 50; ++i) w.frame();
  EXPECT_EQ(second->top, 1040);
}

TEST(EventBoxes, OverflowDismissesTheOldestBeyondHalfTheRoom) {
  ListWorld w;
  w.list.add_message(to_o("older"));
  for (int i = 0; i < 20; ++i) w.list.notify(new NukeDetonation(w.lot(static_cast<std::size_t>(i))));
  w.list.notify(new BuildEvent(w.colony->center, w.lot(0), w.aster));  // not highlighted
  // 1 message + 20 detonations = 21; the non-highlighted build event added no box.
  ASSERT_EQ(w.list.children.size(), 21u);
  w.list.check_overflow();
  // The counts agree with keeping only boxes whose 40-pixel slots fit in half the height: 1080 / 2
  // = 540 holds 13, so the 8 oldest go.
  ASSERT_EQ(w.list.children.size(), 13u);
  // The message, the oldest, went first: the oldest left is the eighth detonation.
  EXPECT_EQ(dynamic_cast<SimpleEventBox*>(w.box(0)), nullptr);
  EXPECT_EQ(static_cast<NukeDetonation*>(static_cast<GameEventBox*>(w.box(0))->event)->lot, w.lot(7));

  // Half of 79 is under one 40-pixel slot, so no box is kept.
  RecordingDisplay low(640, 79);
  EventBoxList none_kept(&low, nullptr, &w.game, &w.camera);
  none_kept.notify(new NukeDetonation(w.lot(1)));
  none_kept.check_overflow();
  EXPECT_TRUE(none_kept.children.empty());
}

TEST(EventBoxes, XDismissesGoCentresAndTheBoxTakesNothingElse) {
  ListWorld w;
  w.list.notify(new NationDestroyEvent(w.borea));
  // The fallen nation has no place, so its box carries X alone.
  EXPECT_EQ(w.box(0)->buttons.size(), 1u);  // no place: no Go

  w.list.notify(new NukeDetonation(w.lot(29)));
  auto* box = static_cast<GameEventBox*>(w.box(1));
  ASSERT_EQ(box->buttons.size(), 2u);
  // Letting the box land settles where its buttons are.
  for (int i = 0; i < 200; ++i) w.frame();
  SkinnedButton* x = box->dismiss_button();
  SkinnedButton* go = box->go_to_button();
  EXPECT_EQ(x->left, box->left + 400 - 32);
  // X is 32 wide flush right at +368; Go starts at +337, so a 32-wide Go would span +337 to +368
  // and share X's first column.
  EXPECT_EQ(go->left, box->left + 400 - 63);
  EXPECT_EQ(x->top, box->top);

  // Inside the box but off its buttons: not taken, the world under it gets the click.
  double y = static_cast<double>(box->top + 10);
  // The fourth argument is true for a press, false for a release; input returns whether the list
  // took the event.
  EXPECT_FALSE(w.list.input(new PointerButtonEvent(static_cast<double>(box->left + 10), y, 1, false)));
  // Pressed on X and released elsewhere: nothing.
  EXPECT_TRUE(w.list.input(new PointerButtonEvent(static_cast<double>(x->left + 5), y, 1, true)));
  EXPECT_FALSE(w.list.input(new PointerButtonEvent(static_cast<double>(box->left + 10), y, 1, false)));
  EXPECT_EQ(w.list.children.size(), 2u);
  // Released on X without a press there: nothing.
  EXPECT_TRUE(w.list.input(new PointerButtonEvent(static_cast<double>(x->left + 5), y, 1, false)));
  EXPECT_EQ(w.list.children.size(), 2u);
  // Go, where it overlaps X's first pixel column, is X's: pressed and released there, the box goes.
  Camera before = w.camera;
  EXPECT_TRUE(w.list.input(new PointerButtonEvent(static_cast<double>(x->left), y, 1, true)));
  EXPECT_TRUE(w.list.input(new PointerButtonEvent(static_cast<double>(x->left), y, 1, false)));
  EXPECT_EQ(w.list.children.size(), 1u);
  EXPECT_EQ(w.camera.dx, before.dx);

  // Go: the view centres on the place and the box goes.
  w.list.notify(new NukeDetonation(w.lot(30)));
  auto* other = static_cast<GameEventBox*>(w.box(1));
  for (int i = 0; i < 200; ++i) w.frame();
  // Five pixels into Go lies left of X's first column, so only Go is hit.
  const double gx = static_cast<double>(other->go_to_button()->left + 5), gy = static_cast<double>(other->top + 10);
  EXPECT_TRUE(w.list.input(new PointerButtonEvent(gx, gy, 1, true)));
  EXPECT_TRUE(w.list.input(new PointerButtonEvent(gx, gy, 1, false)));
  EXPECT_EQ(w.list.children.size(), 1u);
  // The expected offsets come from centring a fresh camera on the lot.
  Camera expected(&w.display);
  expected.center_on(w.lot(30)->position(), w.display);
  EXPECT_EQ(w.camera.dx, expected.dx);
  EXPECT_EQ(w.camera.dy, expected.dy);
}

// Repeats of a notice about one thing refresh its box; other kinds and places get their own.
TEST(EventBoxes, ARepeatRefreshesTheBoxOfItsKindAndPlace) {
  ListWorld w;
  // A second colony of the player's nation.
  auto* second_colony = new Colony(w.planet, w.aster);
  w.list.notify(new NewColonyEvent(w.colony));
  static BuildingRule mill("Mill");
  w.list.notify(new InstallBuildingEvent(w.place(&mill, w.lot(10), w.aster)));
  // Thirteen rounds of starving, ended and the other colony's starving, with overflow checks and
  // 30 frames each, still end with one starving and one ended box.
  for (int minute = 0; minute < 13; ++minute) {
    w.list.notify(new NewStarvationEvent(w.colony));
    w.list.notify(new EndStarvationEvent(w.colony));
    w.list.notify(new NewStarvationEvent(second_colony));
    w.list.check_overflow();
    for (int i = 0; i < 30; ++i) w.frame();
  }
  Human* one = w.spawn(29, w.aster);
  Human* other = w.spawn(31, w.aster);
  // Fifteen hits alternate between the two units; the last, hit 14, is even, so it hits `one`.
  for (int hit = 0; hit < 15; ++hit) {
    w.list.notify(new DamageEvent(hit % 2 == 0 ? one : other, 3));
    w.list.check_overflow();
    w.frame();
  }
  std::vector<std::string> texts;
  for (Control* box : w.list.children) texts.push_back(static_cast<EventBox*>(box)->opulent_short_text().plain());
  EXPECT_EQ(texts, (std::vector<std::string>{"New colony!", " Mill completed", "Starvation has ended",
                                             "Your colony is starving!", "Your unit is taking damage"}));
  // The refreshed box shows the latest event, and Go follows it.
  auto* damage = static_cast<GameEventBox*>(w.box(4));
  EXPECT_EQ(static_cast<DamageEvent*>(damage->event)->unit, one);
  ASSERT_EQ(damage->buttons.size(), 2u);
  // A unit on no known lot is a place of its own, and its box has no Go.
  one->walk_node = nullptr;
  w.list.notify(new DamageEvent(one, 3));
  w.list.notify(new DamageEvent(one, 3));
  // The two notices add only one box: the lot-less place is a key of its own.
  ASSERT_EQ(w.list.children.size(), 6u);
  EXPECT_EQ(w.box(5)->buttons.size(), 1u);

  // The keys' messages: one box per key.
  int key_g = 0, key_h = 0;
  w.list.add_message(to_o("Activated god mode"), &key_g);
  w.list.add_message(to_o("Showing hint popups"), &key_h);
  w.list.add_message(to_o("Disactivated god mode"), &key_g);
  ASSERT_EQ(w.list.children.size(), 8u);
  // The repeated god-mode key refreshed its box at index 6, in place, without a new box.
  EXPECT_EQ(static_cast<SimpleEventBox*>(w.box(6))->text.plain(), "Disactivated god mode");
}

// A press arms the button drawn under the pointer; the release uses it though the boxes slid.
TEST(EventBoxes, APressActsOnTheBoxDrawnUnderThePointerThoughTheColumnSlides) {
  ListWorld w;
  for (std::size_t i = 0; i < 3; ++i) w.list.notify(new NukeDetonation(w.lot(i)));
  for (int i = 0; i < 200; ++i) w.frame();
  // With three boxes resting, `pressed` is the middle one.
  EventBox* pressed = w.box(1);
  EventBox* next = w.box(2);
  SkinnedButton* x = pressed->dismiss_button();
  const double px = static_cast<double>(x->left + 10), py = static_cast<double>(x->top + 10);
  EXPECT_TRUE(w.list.input(new PointerButtonEvent(px, py, 1, true)));
  // The oldest box goes; the others fall into their new slots, the next one under the pointer.
  w.box(0)->dismiss();
  for (int i = 0; i < 200; ++i) w.frame();
  ASSERT_TRUE(next->dismiss_button()->contains(px, py));
  EXPECT_TRUE(w.list.input(new PointerButtonEvent(px, py, 1, false)));
  ASSERT_EQ(w.list.children.size(), 1u);
  // The release acts on the box armed by the press, not on whatever lies under the pointer now.
  EXPECT_EQ(w.list.children[0], next);  // the pressed box went, not the one under it now

  // Where a falling box passes over a resting one, the one drawn later is on top.
  ListWorld v;
  v.list.notify(new NukeDetonation(v.lot(1)));
  for (int i = 0; i < 200; ++i) v.frame();
  v.list.notify(new NukeDetonation(v.lot(2)));
  EventBox* resting = v.box(0);
  EventBox* falling = v.box(1);
  // The falling box is put exactly over the resting one, its X on the same 32 by 32 square.
  falling->top = resting->top;
  falling->dismiss_button()->set_rect(resting->dismiss_button()->left, resting->top, 32, 32);
  const double ox = static_cast<double>(resting->dismiss_button()->left + 10),
               oy = static_cast<double>(resting->top + 10);
  EXPECT_TRUE(v.list.input(new PointerButtonEvent(ox, oy, 1, true)));
  EXPECT_TRUE(v.list.input(new PointerButtonEvent(ox, oy, 1, false)));
  ASSERT_EQ(v.list.children.size(), 1u);
  // The later-drawn box, index 1, took the click.
  EXPECT_EQ(v.list.children[0], resting);
}

TEST(EventBoxes, GoOnAPlaceNoLongerKnownOnlyDismisses) {
  ListWorld w;
  Human* unit = w.spawn(29, w.aster);
  w.list.notify(new DamageEvent(unit, 3));
  auto* box = static_cast<GameEventBox*>(w.box(0));
  // While the unit stood on a lot, the box got a Go.
  ASSERT_EQ(box->buttons.size(), 2u);
  unit->walk_node = nullptr;  // the unit has left every known lot
  Camera before = w.camera;
  box->go_to();
  // go_to with no known place still dismisses the box, and the camera stays as it was.
  EXPECT_TRUE(w.list.children.empty());
  EXPECT_EQ(w.camera.dx, before.dx);
  EXPECT_EQ(w.camera.dy, before.dy);
}
}  // namespace

namespace {
TEST(EventBoxes, TheTextAndTheButtonLabelsAreWrittenInTheBox) {
  // Static, so the assets and font are loaded once for the process.
  static BuildAssets files;
  static TileSetFont* font = load_default_font(files);
  BoxWorld w;
  RecordingDisplay display(1920, 1080);
  Camera camera(&display);
  EventBoxList list(&display, font, &w.game, &camera);
  list.notify(new NukeDetonation(w.lot(3)));
  list.draw(display);
  auto* box = static_cast<EventBox*>(list.children.front());
  // True when the draw calls hold a blit of the font's image for that character at exactly that
  // point.
  auto blit_of = [&](char c, double x, double y) {
    for (const DrawCall& call : display.calls)
      if (call.op == "blit" && call.image == font->char_image(static_cast<unsigned char>(c)) && call.x == x &&
          call.y == y)
        return true;
    return false;
  };
  double left = static_cast<double>(box->left), top = static_cast<double>(box->top);
  EXPECT_TRUE(blit_of('N', left + 4, top + 8));
  // The X label sits 6 into the X button, and the Go label 2 into Go, both 8 below the box's top.
  EXPECT_TRUE(blit_of('X', left + 400 - 32 + 6, top + 8));
  EXPECT_TRUE(blit_of('G', left + 400 - 63 + 2, top + 8));
}
}  // namespace
