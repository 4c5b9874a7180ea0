// The layered characters: every human is drawn as a stack of character sheets (body, clothes or
// armour, hair, weapon), each stack part tinted: clothes in the nation's colour, hair in the
// human's own colour, the rest untinted. All layers show the same frame, so they line up.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/display/display.h"
#include "lib/color.h"

class AssetFiles;
class Display;
class DrawingImages;
class Game;
class Human;
class Opengles1Image;
class Sprite;

// Where a character stands in its 64-pixel cell, the same in every frame and layer of the sheets
// (hair and weapons reach a little past it): what a press on a human is measured against.
inline constexpr PixelRect lpc_figure{23, 10, 18, 52};
// The scale the characters' frames are drawn at.
inline constexpr double lpc_frame_scale = 0.5;

class Gender {
 public:
  static const Gender* male();
  static const Gender* female();
  // "male" or "female", as in the layer paths.
  std::string to_s() const { return is_male ? "male" : "female"; }
  bool is_male;

 private:
  explicit Gender(bool is_male) : is_male(is_male) {}
};

// One layer sheet cut into its four rows of six frames.
class LpcSpriteLayer {
 public:
  void init(const Opengles1Image* image);
  std::vector<Opengles1Image*> walking_left_imgs;
  std::vector<Opengles1Image*> walking_right_imgs;
  std::vector<Opengles1Image*> slash_left;
  std::vector<Opengles1Image*> slash_right;
};

// Every layer of the game, per gender.
class LpcSpriteSheet {
 public:
  using PerGender = std::map<const Gender*, LpcSpriteLayer*>;
  using ListPerGender = std::map<const Gender*, std::vector<LpcSpriteLayer*>>;

  // Loads every layer below dir.
  explicit LpcSpriteSheet(AssetFiles& files, std::string dir = "lpc-sprites/");
  // The paths of every layer, relative to the asset folder, in loading order.
  static std::vector<std::string> layer_paths(const std::string& dir = "lpc-sprites/");

  static std::vector<std::string> body_colors();
  static std::vector<std::string> hair_styles();

  std::string dir;
  ListPerGender bodies;
  PerGender torso_plate, arms_plate, leg_plate, feet_plate, hands_plate, torso_chain;
  ListPerGender hairs;
  PerGender head_helm_chainhat, head_helm_golden, head_helm_metal, head_hood_cloth, head_hood_chain;
  PerGender leg_pants, feet_shoe, weapon_dagger, weapon_spear, weapon_bow, belt_cloth, hands_leather, torso_shirts;
};

// The look of one human, drawn at random on its first draw and kept.
class LpcSprite2 {
 public:
  LpcSprite2(LpcSpriteSheet* sheets, const Gender* gender);
  LpcSpriteLayer* body();
  LpcSpriteLayer* chest();
  LpcSpriteLayer* hair();

  LpcSpriteSheet* sheets;
  const Gender* gender;
  Color hair_color;

 private:
  LpcSpriteLayer* body_ = nullptr;
  LpcSpriteLayer* hair_ = nullptr;
};

class LpcAction {
 public:
  static const LpcAction* get(bool walking, bool slashing, bool going_left);
  bool is_walking;
  bool is_slashing;
  bool is_going_left;
};

// What blit_lpc draws: pairs of a tint and layers, in order.
using LpcDrawSequence = std::vector<std::pair<Color, std::vector<LpcSpriteLayer*>>>;

// The human's animation for its current action and heading.
const LpcAction* lpc_action(const Human& human);
// The draw sequence of a human for what it wears and carries.
// The game's catalogue must be the VelmoraStory.
LpcDrawSequence human_draw_sequence(Game& game, Human& human, LpcSprite2& sprite);
// The same into a sequence whose storage is reused.
void fill_human_draw_sequence(Game& game, Human& human, LpcSprite2& sprite, LpcDrawSequence& sequence);
// Draws the human centred at (x, y), turned by angle, animated by tick; makes its look first.
void blit_human(Game& game, Human& human, Display& display, DrawingImages& assets, std::int64_t tick, double x,
                double y, double angle);
// Draws the layers in order, each pair under its tint, then resets the tint to white.
void blit_lpc(Display& display, const Sprite* sprite, std::int64_t tick, const LpcAction* action, double x, double y,
              double angle, const LpcDrawSequence& draw_sequence);
