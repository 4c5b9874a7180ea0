// The layered characters: what a human is drawn with for what it wears and carries, the tints,
// the kept look, and the frame each layer shows for the human's action and the tick.
#include <gtest/gtest.h>

#include "client/assets/lpc.h"
#include "client/build_assets.h"
#include "client/display/recording_display.h"
#include "fixtures/test_game.h"
#include "game/fights.h"
#include "game/move_action.h"
#include "game/nation.h"
#include "lib/random.h"
#include "lib/search/path_finder.h"
#include "velmora_story/velmora_story.h"

namespace {

// A small game on the whole catalogue and the first human of the player's nation.
struct SmallGame {
  // The fixture builds a test game with one nation, six planets and seed 5, and takes the first
  // unit of game->nations[1] as the human every test draws.
  VelmoraStory* story = new_velmora_story();
  Game* game = nullptr;
  Human* human = nullptr;

  SmallGame() {
    game = make_test_game(story, {.n_nations = 1, .n_planets = 6, .seed = 5});
    human = cast<Human>(game->nations[1]->units.front());
  }
  // Each call replaces what the slot held. A null rule empties the slot; any other rule fills it
  // with a new RRC of one.
  void wear(ResourceRule* rule) { human->resources.set(story->slot_wear, rule ? new RRC(rule, 1) : nullptr); }
  void carry(ResourceRule* rule) { human->resources.set(story->slot_carry, rule ? new RRC(rule, 1) : nullptr); }
  // The drawn layers' frames and tints of one draw at the tick.
  std::vector<DrawCall> draw(std::int64_t tick = 0) {
    // One draw at window point (100, 50) and angle 0.3 with the built images; each layer appears
    // as one recorded call, in drawing order.
    RecordingDisplay display(640, 480);
    blit_human(*game, *human, display, build_images(), tick, 100, 50, 0.3);
    EXPECT_EQ(display.current_color(), (Color{1, 1, 1, 1}));  // white again afterwards
    return display.calls;
  }
};

const Color white{1, 1, 1, 1};

// Nine calls: indices 0 to 6 untinted, including the body at 0, the plate torso at 1 and the metal
// helm at 3, then the belt in the nation's colour at 7 and a white dagger at 8 for the sword. No
// call shows the hair layer.
TEST(LayeredHuman, InMetalArmourWithASwordShowsSevenWhiteLayersABeltAndADaggerButNoHair) {
  SmallGame g;
  g.wear(g.story->metal_armor());
  g.carry(g.story->sword());
  std::vector<DrawCall> calls = g.draw();
  ASSERT_EQ(calls.size(), 9u);
  LpcSpriteSheet& sheets = *build_images().lpc_sheets;
  const Gender* gender = g.human->sprite->gender;
  const Color faction = g.human->nation->color;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(calls[i].tint, white) << i;
  // At tick 0 with no action, each layer shows frame 0 of its right-walking row.
  EXPECT_EQ(calls[0].image, g.human->sprite->body()->walking_right_imgs[0]);
  EXPECT_EQ(calls[1].image, sheets.torso_plate.at(gender)->walking_right_imgs[0]);
  EXPECT_EQ(calls[3].image, sheets.head_helm_metal.at(gender)->walking_right_imgs[0]);
  EXPECT_EQ(calls[7].image, sheets.belt_cloth.at(gender)->walking_right_imgs[0]);
  EXPECT_EQ(calls[7].tint, faction);
  EXPECT_EQ(calls[8].image, sheets.weapon_dagger.at(gender)->walking_right_imgs[0]);
  EXPECT_EQ(calls[8].tint, white);
  // Every layer is drawn rotated at the same x and angle, so they stack into one figure.
  for (const DrawCall& call : calls) {
    EXPECT_EQ(call.op, "blit_rotated");
    EXPECT_EQ(call.x, 100);
    EXPECT_DOUBLE_EQ(call.angle, 0.3);
  }
}

// With nothing worn, the five layers come in a fixed order. Body and shoes are untinted, the shirt
// and pants take the nation's colour, and the hair takes the sprite's own hair colour.
TEST(LayeredHuman, WearingNothingShowsBodyAndShoesUntintedClothesInTheNationsColourAndHair) {
  SmallGame g;
  g.wear(nullptr);
  g.carry(g.story->halberd());  // no layer for it
  std::vector<DrawCall> calls = g.draw();
  ASSERT_EQ(calls.size(), 5u);
  LpcSprite2& look = *g.human->sprite;
  LpcSpriteSheet& sheets = *build_images().lpc_sheets;
  const Color faction = g.human->nation->color;
  const std::vector<std::pair<LpcSpriteLayer*, Color>> expected = {{look.body(), white},
                                                                   {sheets.feet_shoe.at(look.gender), white},
                                                                   {sheets.torso_shirts.at(look.gender), faction},
                                                                   {sheets.leg_pants.at(look.gender), faction},
                                                                   {look.hair(), look.hair_color}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(calls[i].image, expected[i].first->walking_right_imgs[0]) << i;
    EXPECT_EQ(calls[i].tint, expected[i].second) << i;
  }
  // A woman's shirt is sleeveless, a man's has long sleeves.
  EXPECT_NE(sheets.torso_shirts.at(Gender::male()), sheets.torso_shirts.at(Gender::female()));
  // The look is kept from one draw to the next.
  LpcSpriteLayer* body = look.body();
  LpcSpriteLayer* hair = look.hair();
  Color hair_color = look.hair_color;
  // A second draw at another tick must not pick a new look: the sprite object, its body, its hair
  // and its hair colour all stay.
  g.draw(7);
  EXPECT_EQ(g.human->sprite, &look);
  EXPECT_EQ(look.body(), body);
  EXPECT_EQ(look.hair(), hair);
  EXPECT_EQ(look.hair_color, hair_color);
}

// The hood is at index 2, the pants at 4 in the nation's colour, and the bow's layer is last at 5.
// That makes six calls in all.
TEST(LayeredHuman, AHoodShowsThePlateChestTheClothHoodAndPantsInTheNationsColour) {
  SmallGame g;
  g.wear(g.story->hood());
  g.carry(g.story->bow());
  std::vector<DrawCall> calls = g.draw();
  ASSERT_EQ(calls.size(), 6u);
  LpcSpriteSheet& sheets = *build_images().lpc_sheets;
  const Gender* gender = g.human->sprite->gender;
  EXPECT_EQ(calls[2].image, sheets.head_hood_cloth.at(gender)->walking_right_imgs[0]);
  EXPECT_EQ(calls[4].image, sheets.leg_pants.at(gender)->walking_right_imgs[0]);
  EXPECT_EQ(calls[4].tint, g.human->nation->color);
  EXPECT_EQ(calls[5].image, sheets.weapon_bow.at(gender)->walking_right_imgs[0]);
}

// A move that stands at the end of its path, or one step from it.
class TestMove : public MoveAction {
 public:
  using MoveAction::MoveAction;
  // No target node is needed here; the test moves the human along its path by setting path->at
  // directly.
  MoveNode* target() override { return nullptr; }
};

TEST(LayeredHuman, WalksAlongAPathSlashesInAFightAndOtherwiseStands) {
  SmallGame g;
  Human* h = g.human;
  h->heading_west = true;
  // A path of one node with at still 0 counts as walking. heading_west makes it face left. Setting
  // at to 1, past the only node, turns it into standing while still facing left.
  auto* move = new TestMove(h);
  move->path = new AStarPath();
  move->path->nodes = {nullptr};
  h->action = move;
  EXPECT_EQ(lpc_action(*h), LpcAction::get(true, false, true));
  move->path->at = 1;  // at its end: standing
  EXPECT_EQ(lpc_action(*h), LpcAction::get(false, false, true));
  // A fight, here the human against itself, gives slashing facing right once heading_west is
  // cleared.
  h->action = new FightAction(h, h);
  h->heading_west = false;
  EXPECT_EQ(lpc_action(*h), LpcAction::get(false, true, false));
  h->action = nullptr;
  const LpcAction* standing = lpc_action(*h);
  EXPECT_FALSE(standing->is_walking || standing->is_slashing || standing->is_going_left);
}

// One tint entry holding the same layer twice gives two calls per draw, both showing the same
// frame. The walking and slashing frame is (tick / 4) % 6: tick 23 gives 5, tick 24 wraps to 0,
// tick 9 gives 2, tick 20 gives 5. Standing shows frame 0 of the walking row for its side,
// whatever the tick.
TEST(BlitLpc, ShowsOneFrameForAllLayersChangingEveryFourTicksAndResetsTheTint) {
  LpcSpriteLayer layer;
  auto frames = [] {
    std::vector<Opengles1Image*> list;
    for (int i = 0; i < 6; ++i) list.push_back(Opengles1Image::make());
    return list;
  };
  layer.walking_left_imgs = frames();
  layer.walking_right_imgs = frames();
  layer.slash_left = frames();
  layer.slash_right = frames();
  const LpcDrawSequence sequence = {{Color{1, 0, 0, 1}, {&layer, &layer}}};
  struct Case {
    const LpcAction* action;
    std::int64_t tick;
    const std::vector<Opengles1Image*>* row;
    int frame;
  };
  const Case cases[] = {
      {LpcAction::get(true, false, true), 0, &layer.walking_left_imgs, 0},
      {LpcAction::get(true, false, true), 3, &layer.walking_left_imgs, 0},
      {LpcAction::get(true, false, false), 4, &layer.walking_right_imgs, 1},
      {LpcAction::get(true, false, false), 23, &layer.walking_right_imgs, 5},
      {LpcAction::get(true, false, false), 24, &layer.walking_right_imgs, 0},
      {LpcAction::get(false, true, true), 9, &layer.slash_left, 2},
      {LpcAction::get(false, true, false), 20, &layer.slash_right, 5},
      {LpcAction::get(false, false, true), 17, &layer.walking_left_imgs, 0},
      {LpcAction::get(false, false, false), 23, &layer.walking_right_imgs, 0},
  };
  for (const Case& c : cases) {
    RecordingDisplay display(64, 64);
    // Drawn at (5, 6) with angle 0; the sequence's red tint must reach every call, and the colour
    // must be white again afterwards.
    blit_lpc(display, nullptr, c.tick, c.action, 5, 6, 0, sequence);
    ASSERT_EQ(display.calls.size(), 2u);
    for (const DrawCall& call : display.calls) {
      EXPECT_EQ(call.image, (*c.row)[c.frame]) << "tick " << c.tick;
      EXPECT_EQ(call.tint, (Color{1, 0, 0, 1}));
    }
    EXPECT_EQ(display.current_color(), white);
  }
}

}  // namespace
