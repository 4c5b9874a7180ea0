// The widget toolkit on the recording display, driven by synthetic input: where children sit,
// which pointer events use a button, number inputs and the focus, text sizes and the nine-piece
// borders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/assets/drawing.h"
#include "client/display/input_event.h"
#include "client/display/recording_display.h"
#include "client/display/tile_set_font.h"
#include "client/doubles/skins_for_test.h"
#include "client/toolkit/border_images.h"
#include "client/toolkit/button.h"
#include "client/toolkit/number_input.h"
#include "client/toolkit/rectangle_control.h"
#include "client/toolkit/separator.h"
#include "client/toolkit/skinned_button.h"
#include "client/toolkit/text_button.h"
#include "client/toolkit/text_metrics.h"
#include "client/toolkit/vertical_menu.h"

namespace {

// The game's font layout on a blank image: 32-pixel cells at scale 0.5, advance 10.
TileSetFont* test_font(Display& display) {
  Opengles1Image* image = display.image_from_pixels(512, 288, nullptr);
  image->set_scale(0.5);
  auto* font = new TileSetFont(image, 32, 32, default_font_chars());
  font->init();
  font->hspace = -22;
  return font;
}

class Hits : public ButtonReceiver {
 public:
  void hit(Control* button, InputEvent*) override { hits.push_back(button); }
  std::vector<Control*> hits;
};

template <typename T>
T* sized(T* control, std::int64_t w, std::int64_t h) {
  control->set_rect(0, 0, w, h);
  return control;
}

TEST(Toolkit, MenuChildrenSitInsideTheBorderStackedDownwards) {
  RecordingDisplay display(1920, 1080);
  TileSetFont* font = test_font(display);
  Hits hits;
  auto* menu = new VerticalMenu(832, 277, 8);
  auto* first = sized(new TextButton("New game", font, &hits), 240, 60);
  auto* separator = sized(new Separator(), 240, 10);
  auto* second = sized(new TextButton("Exit", font, &hits), 200, 60);
  menu->add(first);
  menu->add(separator);
  menu->add(second);
  EXPECT_EQ(first->left, 840);
  EXPECT_EQ(first->top, 285);
  EXPECT_EQ(separator->top, 345);
  EXPECT_EQ(second->left, 840);
  EXPECT_EQ(second->top, 355);
  EXPECT_EQ(second->width, 200);  // children keep their size
  EXPECT_EQ(menu->left, 832);
  EXPECT_EQ(menu->top, 277);
  EXPECT_EQ(menu->width, 256);
  EXPECT_EQ(menu->height, 146);
  EXPECT_EQ(first->parent, menu);

  // Moving the menu moves its children along.
  menu->move_by(-2, 3);
  EXPECT_EQ(second->left, 838);
  EXPECT_EQ(second->top, 358);
}

TEST(Toolkit, OnlyThePrimaryButtonReleasedOverAButtonUsesIt) {
  RecordingDisplay display(640, 480);
  TileSetFont* font = test_font(display);
  Hits hits;
  Container screen;
  auto* menu = new VerticalMenu(100, 100, 8);
  auto* a = sized(new TextButton("A", font, &hits), 240, 60);  // 108..348 x 108..168
  auto* b = sized(new TextButton("B", font, &hits), 240, 60);  // 108..348 x 168..228
  menu->add(a);
  menu->add(b);
  screen.add(menu);

  struct Case {
    const char* what;
    std::vector<InputEvent*> events;
    std::vector<Control*> hit;
  };
  const std::vector<Case> cases = {
      {"motion with no button held", {new PointerMotionEvent(150, 130, false)}, {}},
      {"drag over the button", {new PointerMotionEvent(150, 130, true)}, {}},
      {"press and release on A",
       {new PointerButtonEvent(150, 130, 1, true), new PointerButtonEvent(150, 130, 1, false)},
       {a}},
      {"press on A, release on B",
       {new PointerButtonEvent(150, 130, 1, true), new PointerButtonEvent(150, 190, 1, false)},
       {b}},
      {"right click", {new PointerButtonEvent(150, 130, 3, true), new PointerButtonEvent(150, 130, 3, false)}, {}},
      {"middle click", {new PointerButtonEvent(150, 130, 2, true), new PointerButtonEvent(150, 130, 2, false)}, {}},
      {"wheel up and down",
       {new PointerButtonEvent(150, 130, 4, false), new PointerButtonEvent(150, 130, 5, false)},
       {}},
      {"release outside, on the border", {new PointerButtonEvent(104, 130, 1, false)}, {}},
      {"release just below the last button", {new PointerButtonEvent(150, 228, 1, false)}, {}},
      {"key release", {new KeyEvent("return", false)}, {}},
  };
  for (const Case& c : cases) {
    hits.hits.clear();
    for (InputEvent* event : c.events) screen.input(event);
    EXPECT_EQ(hits.hits, c.hit) << c.what;
  }
  // Every pointer event over a button stops there; events elsewhere go on.
  EXPECT_TRUE(screen.input(new PointerMotionEvent(150, 130, false)));
  EXPECT_TRUE(screen.input(new PointerButtonEvent(150, 130, 4, true)));
  EXPECT_FALSE(screen.input(new PointerMotionEvent(104, 130, false)));
  EXPECT_FALSE(screen.input(new KeyEvent("a", true)));
}

TEST(Toolkit, HoveredButtonLabelIsTintedAndCentred) {
  RecordingDisplay display(640, 480);
  TileSetFont* font = test_font(display);
  Container screen;
  auto* button = new TextButton("Exit", font, nullptr);
  button->set_rect(100, 100, 240, 60);
  screen.add(button);
  screen.draw(display);
  ASSERT_EQ(display.calls.size(), 4u);
  // Four glyphs, 40 wide in all, centred: from 200; 16 high in 60: from 122.
  EXPECT_DOUBLE_EQ(display.calls[0].x, 200);
  EXPECT_DOUBLE_EQ(display.calls[0].y, 122);
  EXPECT_DOUBLE_EQ(display.calls[3].x, 230);
  EXPECT_DOUBLE_EQ(display.calls[0].tint.blue, 1);
  screen.input(new PointerMotionEvent(110, 110, false));
  display.calls.clear();
  screen.draw(display);
  EXPECT_LT(display.calls[0].tint.blue, 1);
  EXPECT_DOUBLE_EQ(display.current_color().blue, 1);  // reset after the label

  // A dimmed button is grey, under the pointer too.
  button->dimmed = true;
  display.calls.clear();
  screen.draw(display);
  EXPECT_LT(display.calls[0].tint.red, 0.6);
  EXPECT_EQ(display.current_color(), (Color{1, 1, 1, 1}));
}

TEST(Toolkit, NumberInputsTakeDigitsOneSelectedAtATime) {
  RecordingDisplay display(640, 480);
  TileSetFont* font = test_font(display);
  Container screen;
  auto* menu = new VerticalMenu(0, 0, 8);
  auto* planets = sized(new NumberInput("Number of planets", font, 2, 120), 240, 60);  // rows 8..68
  auto* nations = sized(new NumberInput("Number of nations", font, 1, 10), 240, 60);   // rows 68..128
  menu->add(planets);
  menu->add(nations);
  screen.add(menu);
  planets->set_number(55);
  nations->set_number(8);

  // Digits land nowhere until an input is selected.
  screen.input(new KeyEvent("3", false));
  EXPECT_EQ(planets->text, "55");
  EXPECT_EQ(nations->text, "8");

  // A mere pass of the pointer selects; released digits append, presses do not.
  screen.input(new PointerMotionEvent(50, 20, false));
  EXPECT_TRUE(planets->selected());
  EXPECT_TRUE(screen.input(new KeyEvent("1", true)));
  EXPECT_EQ(planets->text, "55");
  screen.input(new KeyEvent("1", false));
  EXPECT_EQ(planets->number(), 120);  // 551 passes the maximum: the maximum
  screen.input(new KeyEvent("backspace", false));
  screen.input(new KeyEvent("backspace", false));
  screen.input(new KeyEvent("[7]", false));  // the keypad's 7
  EXPECT_EQ(planets->text, "17");
  EXPECT_FALSE(screen.input(new KeyEvent("a", false)));
  EXPECT_EQ(planets->text, "17");

  // Passing over the other input moves the selection: typing lands in one only.
  screen.input(new PointerMotionEvent(50, 100, false));
  EXPECT_FALSE(planets->selected());
  EXPECT_TRUE(nations->selected());
  screen.input(new KeyEvent("backspace", false));
  screen.input(new KeyEvent("5", false));
  EXPECT_EQ(planets->text, "17");
  EXPECT_EQ(nations->number(), 5);

  // Below the minimum and empty texts count as the minimum; long runs of digits never overflow.
  screen.input(new KeyEvent("backspace", false));
  EXPECT_EQ(nations->text, "");
  EXPECT_EQ(nations->number(), 1);
  nations->set_number(0);
  EXPECT_EQ(nations->text, "1");
  for (int i = 0; i < 40; ++i) nations->append_digit('9');
  EXPECT_EQ(nations->number(), 10);
  planets->text = "0";
  planets->append_digit('0');
  EXPECT_EQ(planets->number(), 2);
  planets->append_digit('9');
  EXPECT_EQ(planets->text, "9");
  planets->set_number(1000000);
  EXPECT_EQ(planets->number(), 120);
}

TEST(Toolkit, SelectedNumberInputDrawsTheSelectionSkinAndShowsItsBounds) {
  RecordingDisplay display(640, 480);
  TileSetFont* font = test_font(display);
  SkinsForTest skins({nullptr, new BorderImageSet(display.image_from_pixels(48, 48, nullptr), 8)});
  Container screen;
  auto* input = sized(new NumberInput("N", font, 3, 40), 240, 60);
  screen.add(input);
  input->set_number(12);
  screen.draw(display);
  std::int64_t stretched = 0;
  for (const DrawCall& call : display.calls) stretched += call.op == "blit_stretched";
  EXPECT_EQ(stretched, 0);
  // "N", "12", "3 to 40": one glyph per byte.
  EXPECT_EQ(display.calls.size(), 1u + 2u + 7u);
  // The bounds end at the right padding.
  EXPECT_DOUBLE_EQ(display.calls.back().x, 240 - 12 - 10);
  display.calls.clear();
  input->take_focus();
  screen.draw(display);
  stretched = 0;
  for (const DrawCall& call : display.calls) stretched += call.op == "blit_stretched";
  EXPECT_EQ(stretched, 9);
}

TEST(Toolkit, TextSizeIsTheLongestLineByAllLines) {
  RecordingDisplay display(64, 64);
  TileSetFont* font = test_font(display);
  struct Case {
    std::string text;
    double width;
    double height;
  };
  for (const Case& c : {Case{"", 0, 32}, Case{"abc", 30, 32}, Case{"ab\nlonger\nc", 60, 96}, Case{"abc\n", 30, 64},
                        Case{"\n\n", 0, 96}}) {
    TextSize size = text_size(c.text, *font);
    EXPECT_DOUBLE_EQ(size.width, c.width) << c.text;
    EXPECT_DOUBLE_EQ(size.height, c.height) << c.text;
  }
  EXPECT_DOUBLE_EQ(glyph_height(*font), 16);
}

// The corners of the four pieces a blit_stretched call drew: left, top, right, bottom.
std::vector<double> rect_of(const DrawCall& call) { return {call.xyz[0], call.xyz[1], call.xyz[6], call.xyz[7]}; }

TEST(Toolkit, NinePieceBorderStretchesEachPieceToItsRectangle) {
  RecordingDisplay display(640, 480);
  Opengles1Image* skin = display.image_from_pixels(48, 48, nullptr);
  skin->set_scale(0.5);
  BorderImageSet set(skin, 8);
  // Corners, the left, right and bottom edges and the centre at scale 1; the top keeps the skin's.
  for (Opengles1Image* piece : {set.tl, set.tr, set.bl, set.br, set.l, set.r, set.b, set.c})
    EXPECT_FLOAT_EQ(piece->scale, 1.0f);
  EXPECT_FLOAT_EQ(set.t->scale, 0.5f);
  EXPECT_EQ(set.c->width, 32);
  EXPECT_EQ(set.br->width, 8);
  EXPECT_FLOAT_EQ(set.br->src_xo, 40.0f / 48.0f);

  set.draw(display, 100, 50, 256, 146);
  ASSERT_EQ(display.calls.size(), 9u);
  std::vector<std::pair<const Opengles1Image*, std::vector<double>>> expected = {
      {set.c, {108, 58, 348, 188}}, {set.t, {108, 50, 348, 58}},    {set.b, {108, 188, 348, 196}},
      {set.l, {100, 58, 108, 188}}, {set.r, {348, 58, 356, 188}},   {set.tl, {100, 50, 108, 58}},
      {set.tr, {348, 50, 356, 58}}, {set.bl, {100, 188, 108, 196}}, {set.br, {348, 188, 356, 196}},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(display.calls[i].image, expected[i].first) << i;
    EXPECT_EQ(rect_of(display.calls[i]), expected[i].second) << i;
  }

  // A box smaller than two borders gets half-size corners and no edges.
  display.calls.clear();
  set.draw(display, 0, 0, 10, 40);
  for (const DrawCall& call : display.calls) EXPECT_LE(call.xyz[6] - call.xyz[0], 5) << call.op;
}

TEST(Toolkit, SkinnedButtonsAreThirtyTwoPixelsAndAnswerThePrimaryButton) {
  SkinsForTest no_skins;
  RecordingDisplay display(640, 480);
  TileSetFont* font = test_font(display);
  Hits hits;
  auto* skin = new BorderImageSet(display.image_from_pixels(48, 48, nullptr), 8);
  Container box;
  auto* close = new SkinnedButton(&hits, "X", font, 6, 8, skin);
  close->set_rect(368, 0, close->width, close->height);
  box.add(close);
  EXPECT_EQ(close->width, 32);
  EXPECT_EQ(close->height, 32);
  box.input(new PointerButtonEvent(370, 5, 3, false));
  box.input(new PointerButtonEvent(370, 5, 5, false));
  EXPECT_TRUE(hits.hits.empty());
  EXPECT_TRUE(box.input(new PointerButtonEvent(399, 31, 1, false)));
  EXPECT_FALSE(box.input(new PointerButtonEvent(400, 31, 1, false)));
  EXPECT_EQ(hits.hits, std::vector<Control*>{close});

  box.draw(display);
  ASSERT_EQ(display.calls.size(), 10u);
  EXPECT_EQ(display.calls[0].image, skin->c);
  EXPECT_DOUBLE_EQ(display.calls[9].x, 374);
  EXPECT_DOUBLE_EQ(display.calls[9].y, 8);

  // Without a skin of its own it takes the default one; before the skins load, none.
  auto* plain = new RectangleControl();
  plain->set_rect(0, 0, 100, 100);
  display.calls.clear();
  plain->draw(display);
  EXPECT_TRUE(display.calls.empty());
  control_skins().default_skin = skin;
  plain->draw(display);
  EXPECT_EQ(display.calls.size(), 9u);
}

}  // namespace
