/*
 * Draws humans from layered character sheets. LpcSpriteSheet loads one LpcSpriteLayer per body
 * colour, hair style and outfit piece for each gender, each cut into walking and slashing rows;
 * LpcSprite2 fixes one human's gender and hair colour and, lazily, its body and hair. Each frame,
 * blit_human takes the action from the human's current action, fill_human_draw_sequence lists
 * tinted groups of layers from the worn item and weapon, and blit_lpc draws them in order, so
 * later groups cover earlier ones.
 */
#include "client/assets/lpc.h"

#include <initializer_list>

#include "client/assets/drawing.h"
#include "client/assets/sprites.h"
#include "client/display/display.h"
#include "game/fights.h"
#include "game/game.h"
#include "game/move_action.h"
#include "game/nation.h"
#include "lib/random.h"
#include "lib/search/path_finder.h"
#include "velmora_story/velmora_story.h"

// One shared male Gender, created on first call and kept for the process; the maps keyed by Gender
// pointers rely on that.
const Gender* Gender::male() {
  static const Gender* gender = new Gender(true);
  return gender;
}

const Gender* Gender::female() {
  static const Gender* gender = new Gender(false);
  return gender;
}

void LpcSpriteLayer::init(const Opengles1Image* image) {
  VASSERT(image != nullptr);
  // Four rows are cut from the sheet; the sheet constructor below first checks that the sheet is
  // tall enough to hold them.
  walking_left_imgs = cut_lpc_row(image, lpc_row_walking_left);
  walking_right_imgs = cut_lpc_row(image, lpc_row_walking_right);
  slash_left = cut_lpc_row(image, lpc_row_slash_left);
  slash_right = cut_lpc_row(image, lpc_row_slash_right);
  // Slash frames keep the sheet's scale, which loading set to 0.5.
  for (Opengles1Image* frame : walking_left_imgs) frame->set_scale(lpc_frame_scale);
  for (Opengles1Image* frame : walking_right_imgs) frame->set_scale(lpc_frame_scale);
}

// The order of both lists fixes the load order and the matching order of layer_paths.
std::vector<std::string> LpcSpriteSheet::body_colors() { return {"dark", "dark2", "light", "tanned", "tanned2"}; }

// Thirty styles; each is loaded as a white sheet and tinted with the sprite's hair colour when
// drawn.
std::vector<std::string> LpcSpriteSheet::hair_styles() {
  return {"bangs",     "bangsshort", "jewfro",    "longknot",  "messy2",     "page2",    "plain",    "princess",
          "shoulderl", "unkempt",    "bangslong", "bedhead",   "long",       "loose",    "mohawk",   "parted",
          "ponytail",  "shorthawk",  "shoulderr", "xlong",     "bangslong2", "bunches",  "longhawk", "messy1",
          "page",      "pixie",      "ponytail2", "shortknot", "swoop",      "xlongknot"};
}

namespace {

// The table of single layers: the field and its path for a gender's text.
struct SingleLayer {
  // A pointer to the member map to fill, applied to the sheet with ->*.
  LpcSpriteSheet::PerGender LpcSpriteSheet::*field;
  // Builds the path below the sheet's directory from the gender's text.
  std::string (*path)(const std::string& g);
};

const std::vector<SingleLayer>& single_layers() {
  static const std::vector<SingleLayer> layers = {
      {&LpcSpriteSheet::torso_plate, [](const std::string& g) { return "torso/plate/chest_" + g + ".png"; }},
      {&LpcSpriteSheet::arms_plate, [](const std::string& g) { return "torso/plate/arms_" + g + ".png"; }},
      {&LpcSpriteSheet::leg_plate,
       [](const std::string& g) { return "legs/armor/" + g + "/metal_pants_" + g + ".png"; }},
      {&LpcSpriteSheet::feet_plate,
       [](const std::string& g) { return "feet/armor/" + g + "/metal_boots_" + g + ".png"; }},
      {&LpcSpriteSheet::hands_plate,
       [](const std::string& g) { return "hands/gloves/" + g + "/metal_gloves_" + g + ".png"; }},
      {&LpcSpriteSheet::torso_chain, [](const std::string& g) { return "torso/chain/mail_" + g + ".png"; }},
      {&LpcSpriteSheet::head_helm_chainhat,
       [](const std::string& g) { return "head/helms/" + g + "/chainhat_" + g + ".png"; }},
      {&LpcSpriteSheet::head_helm_golden,
       [](const std::string& g) { return "head/helms/" + g + "/golden_helm_" + g + ".png"; }},
      {&LpcSpriteSheet::head_helm_metal,
       [](const std::string& g) { return "head/helms/" + g + "/metal_helm_" + g + ".png"; }},
      {&LpcSpriteSheet::head_hood_cloth,
       [](const std::string& g) { return "head/hoods/" + g + "/cloth_hood_" + g + ".png"; }},
      {&LpcSpriteSheet::head_hood_chain,
       [](const std::string& g) { return "head/hoods/" + g + "/chain_hood_" + g + ".png"; }},
      {&LpcSpriteSheet::leg_pants,
       [](const std::string& g) { return "legs/pants/" + g + "/white_pants_" + g + ".png"; }},
      {&LpcSpriteSheet::feet_shoe,
       [](const std::string& g) { return "feet/shoes/" + g + "/maroon_shoes_" + g + ".png"; }},
      {&LpcSpriteSheet::weapon_dagger,
       [](const std::string& g) { return "weapons/right hand/" + g + "/dagger_" + g + ".png"; }},
      {&LpcSpriteSheet::weapon_spear,
       [](const std::string& g) { return "weapons/right hand/" + g + "/spear_" + g + ".png"; }},
      {&LpcSpriteSheet::weapon_bow,
       [](const std::string&) { return std::string("weapons/right hand/either/recurvebow.png"); }},
      {&LpcSpriteSheet::belt_cloth,
       [](const std::string& g) { return "belt/cloth/" + g + "/white_cloth_" + g + ".png"; }},
      {&LpcSpriteSheet::hands_leather,
       [](const std::string& g) { return "hands/bracers/" + g + "/leather_bracers_" + g + ".png"; }},
      {&LpcSpriteSheet::torso_shirts,
       [](const std::string& g) {
         // Any gender text other than "male" gets the sleeveless sheet.
         return g == "male" ? std::string("torso/shirts/longsleeve/male/white_longsleeve.png")
                            : std::string("torso/shirts/sleeveless/female/white_sleeveless.png");
       }},
  };
  return layers;
}

// Filled during static initialization by calling the two accessors; male comes first, then female,
// in every loop over genders.
const Gender* genders[] = {Gender::male(), Gender::female()};

}  // namespace

// Per gender 5 bodies, 30 hairs and 19 single layers make 54 paths, 108 in all, in exactly the
// order the constructor loads them.
std::vector<std::string> LpcSpriteSheet::layer_paths(const std::string& dir) {
  std::vector<std::string> paths;
  for (const Gender* gender : genders) {
    std::string g = gender->to_s();
    for (const std::string& color : body_colors()) paths.push_back(dir + "body/" + g + "/" + color + ".png");
    for (const std::string& style : hair_styles()) paths.push_back(dir + "hair/" + g + "/" + style + "/white.png");
    for (const SingleLayer& layer : single_layers()) paths.push_back(dir + layer.path(g));
  }
  return paths;
}

LpcSpriteSheet::LpcSpriteSheet(AssetFiles& files, std::string dir) : dir(std::move(dir)) {
  auto load = [&](const std::string& path) {
    // Uses this->dir, not the parameter, since the parameter was moved into the member.
    Opengles1Image* sheet = files.load_image(this->dir + path);
    // The sheet must be lpc_frames cells wide and reach the bottom of the slash-right row.
    check_image_size(sheet, this->dir + path, lpc_frames * lpc_cell, lpc_row_slash_right + lpc_cell,
                     "its four rows of frames");
    auto* layer = new LpcSpriteLayer();
    layer->init(sheet);
    return layer;
  };
  for (const Gender* gender : genders) {
    std::string g = gender->to_s();
    for (const std::string& color : body_colors()) bodies[gender].push_back(load("body/" + g + "/" + color + ".png"));
    for (const std::string& style : hair_styles())
      hairs[gender].push_back(load("hair/" + g + "/" + style + "/white.png"));
    // Each single layer fills its member map for this gender; the bow's path has no gender, so its
    // file is loaded twice, into two layers.
    for (const SingleLayer& layer : single_layers()) (this->*layer.field)[gender] = load(layer.path(g));
  }
}

LpcSprite2::LpcSprite2(LpcSpriteSheet* sheets, const Gender* gender)
    : sheets(sheets), gender(gender), hair_color{random_real(), random_real(), random_real(), 1.0} {}

LpcSpriteLayer* LpcSprite2::body() {
  // Chosen on first use and then kept, so a human keeps one body; hair below works the same way.
  if (body_ == nullptr) body_ = random_element(sheets->bodies.at(gender));
  return body_;
}

// Not random: every sprite of a gender shares the plate chest.
LpcSpriteLayer* LpcSprite2::chest() { return sheets->torso_plate.at(gender); }

LpcSpriteLayer* LpcSprite2::hair() {
  if (hair_ == nullptr) hair_ = random_element(sheets->hairs.at(gender));
  return hair_;
}

const LpcAction* LpcAction::get(bool walking, bool slashing, bool going_left) {
  static const LpcAction actions[6] = {{true, false, true},  {true, false, false}, {false, true, true},
                                       {false, true, false}, {false, false, true}, {false, false, false}};
  // Walking wins over slashing. Example: slashing to the right gives kind 2, plus 1 for right, so
  // entry 3.
  int kind = walking ? 0 : slashing ? 2 : 4;
  return &actions[kind + (going_left ? 0 : 1)];
}

const LpcAction* lpc_action(const Human& human) {
  bool left = human.heading_west;
  auto* move = dynamic_cast<MoveAction*>(human.action);
  // Walking needs a move with a path that still has steps; a move at its path's end draws as
  // standing.
  if (move != nullptr && move->path != nullptr && !move->path->at_end_of_path())
    return LpcAction::get(true, false, left);
  if (dynamic_cast<FightAction*>(human.action) != nullptr) return LpcAction::get(false, true, left);
  return LpcAction::get(false, false, left);
}

void fill_human_draw_sequence(Game& game, Human& human, LpcSprite2& sprite, LpcDrawSequence& sequence) {
  const Color white{1, 1, 1, 1};
  VASSERT(human.nation != nullptr);
  const Color faction = human.nation->color;
  auto* story = cast<VelmoraStory>(game.story);
  LpcSpriteSheet& s = *sprite.sheets;
  const Gender* g = sprite.gender;
  // The pairs and their layer lists keep their storage from one draw to the next.
  std::size_t used = 0;
  auto add = [&](const Color& color, std::initializer_list<LpcSpriteLayer*> layers) {
    // The sequence grows only when this frame needs more pairs than any before it.
    if (used == sequence.size()) sequence.emplace_back();
    sequence[used].first = color;
    sequence[used].second.assign(layers);
    ++used;
  };
  ResourceRule* worn = human.wears(game);
  // Layers within a pair draw in list order, so the body goes first and armour over it; the belt
  // takes the nation's colour.
  if (worn != nullptr && worn == story->metal_armor()) {
    add(white, {sprite.body(), sprite.chest(), s.arms_plate.at(g), s.head_helm_metal.at(g), s.leg_plate.at(g),
                s.feet_plate.at(g), s.hands_plate.at(g)});
    add(faction, {s.belt_cloth.at(g)});
  } else if (worn != nullptr && worn == story->chainmail_armor()) {
    add(white, {sprite.body(), s.torso_chain.at(g), s.head_hood_chain.at(g), s.leg_plate.at(g), s.feet_shoe.at(g),
                s.hands_leather.at(g)});
    add(faction, {s.belt_cloth.at(g)});
  } else if (worn != nullptr && worn == story->hood()) {
    // With a hood the plate chest is still drawn, and only the trousers take the faction colour.
    add(white, {sprite.body(), sprite.chest(), s.head_hood_cloth.at(g), s.feet_shoe.at(g)});
    add(faction, {s.leg_pants.at(g)});
  } else {
    // Only this default outfit draws the hair layer.
    add(white, {sprite.body(), s.feet_shoe.at(g)});
    add(faction, {s.torso_shirts.at(g), s.leg_pants.at(g)});
    add(sprite.hair_color, {sprite.hair()});
  }
  WeaponRule* weapon = human.weapon(game);
  // The weapon comes last so it is drawn over the outfit, and any other weapon adds no layer.
  // Example: the default outfit with a sword uses 4 pairs, metal armour with a bow 3.
  if (weapon == story->sword())
    add(white, {s.weapon_dagger.at(g)});
  else if (weapon == story->javelin())
    add(white, {s.weapon_spear.at(g)});
  else if (weapon == story->bow())
    add(white, {s.weapon_bow.at(g)});
  // Pairs left over from a longer sequence keep their storage but draw nothing.
  for (std::size_t i = used; i < sequence.size(); ++i) sequence[i].second.clear();
}

LpcDrawSequence human_draw_sequence(Game& game, Human& human, LpcSprite2& sprite) {
  LpcDrawSequence sequence;
  fill_human_draw_sequence(game, human, sprite, sequence);
  return sequence;
}

void blit_human(Game& game, Human& human, Display& display, DrawingImages& assets, std::int64_t tick, double x,
                double y, double angle) {
  // The gender is drawn at random on the first draw and kept with the human's sprite.
  if (human.sprite == nullptr)
    human.sprite = new LpcSprite2(assets.lpc_sheets, random_bool() ? Gender::male() : Gender::female());
  // One sequence for every human drawn, so that a warm frame allocates nothing.
  static LpcDrawSequence* sequence = new LpcDrawSequence();
  // The shared sequence is refilled just before each human is drawn, so it holds only the current
  // human's layers.
  fill_human_draw_sequence(game, human, *human.sprite, *sequence);
  blit_lpc(display, nullptr, tick, lpc_action(human), x, y, angle, *sequence);
}

void blit_lpc(Display& display, const Sprite*, std::int64_t tick, const LpcAction* action, double x, double y,
              double angle, const LpcDrawSequence& draw_sequence) {
  for (const auto& [color, layers] : draw_sequence) {
    if (layers.empty()) continue;
    // One tint per pair; empty pairs are skipped before it is set, so leftover pairs change
    // nothing.
    display.color2(color);
    for (LpcSpriteLayer* layer : layers) {
      const std::vector<Opengles1Image*>* frames;
      // Frames advance every 4 ticks and wrap: with 8 frames, tick 37 gives 9 % 8, frame 1.
      std::int64_t index = tick / 4;
      if (action->is_walking) {
        frames = action->is_going_left ? &layer->walking_left_imgs : &layer->walking_right_imgs;
      } else if (action->is_slashing) {
        frames = action->is_going_left ? &layer->slash_left : &layer->slash_right;
      } else {
        frames = action->is_going_left ? &layer->walking_left_imgs : &layer->walking_right_imgs;
        // Standing shows the first walking frame in the heading's direction.
        index = 0;
      }
      display.blit_rotated((*frames)[static_cast<std::size_t>(index % static_cast<std::int64_t>(frames->size()))], x, y,
                           angle);
    }
  }
  // Resets the tint after the last pair so that later draws are not coloured by it.
  display.reset_color();
}
