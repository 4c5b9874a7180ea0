// Popups: the control's size, link rectangles and hits on the recording display, the body of
// every kind of rule of the catalogue, the popup of every rule a player can browse to, and every
// rich-text template of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/assets/assets.h"
#include "client/build_assets.h"
#include "client/display/input_event.h"
#include "client/display/recording_display.h"
#include "client/display/tile_set_font.h"
#include "client/doubles/counting_display.h"
#include "client/popups/popup.h"
#include "client/popups/rule_popups.h"
#include "client/toolkit/border_images.h"
#include "lib/memory.h"
#include "velmora_story/velmora_story.h"

namespace {

// The program's font, from the built assets.
TileSetFont* font() {
  static TileSetFont* font = [] {
    static BuildAssets files;
    return load_default_font(files);
  }();
  return font;
}

// The rules a rich text links, in order.
std::vector<const NamedRule*> links_of(const RichText& text) {
  std::vector<const NamedRule*> links;
  for (const RichPiece& piece : text.pieces)
    if (piece.link != nullptr) links.push_back(piece.link);
  return links;
}

std::vector<const NamedRule*> links_of(const Popup& popup) {
  std::vector<const NamedRule*> links = links_of(popup.title);
  for (const NamedRule* rule : links_of(popup.text)) links.push_back(rule);
  return links;
}

PointerButtonEvent* release(double x, double y, std::int64_t button = 1) {
  return new PointerButtonEvent(x, y, button, false);
}

TEST(Popup, TakesItsSizeFromItsContentAndLaysItsLinksOutBelowTheTitle) {
  RecordingDisplay display(640, 480);
  NamedRule farm("Farm"), mill("Mill");
  // Title: one link of 4 items; body: "abc", then a link of 4 items on the second line.
  Popup popup(link_o(&farm, "Farm"), to_o("abc\n") + link_o(&mill, "Mill"), font());
  popup.left = 32;
  popup.top = 32;
  EXPECT_EQ(popup.hit_link(release(40, 40)), nullptr);  // not drawn yet
  popup.draw(display);

  EXPECT_EQ(font()->vspace, -12);  // lines 20 apart, for every later user of the font
  // The widest line plus four margins; both heights plus two.
  EXPECT_EQ(popup.width, 40 + 16);
  EXPECT_EQ(popup.height, 20 + 40 + 8);
  ASSERT_EQ(popup.links.size(), 2u);
  EXPECT_EQ(
      (std::vector<std::int64_t>{popup.links[0].left, popup.links[0].top, popup.links[0].width, popup.links[0].height}),
      (std::vector<std::int64_t>{36, 36, 40, 20}));
  // The body starts two margins and a line below the top.
  EXPECT_EQ((std::vector<std::int64_t>{popup.links[1].left, popup.links[1].top}), (std::vector<std::int64_t>{36, 80}));

  struct Case {
    const char* what;
    InputEvent* event;
    const NamedRule* hit;
  };
  for (const Case& c : std::vector<Case>{{"release on the title's link", release(40, 40), &farm},
                                         {"release on the body's link", release(75, 99), &mill},
                                         {"right button release", release(40, 40, 3), &farm},
                                         {"press on a link", new PointerButtonEvent(40, 40, 1, true), nullptr},
                                         {"motion with the button held", new PointerMotionEvent(40, 40, true), nullptr},
                                         {"motion", new PointerMotionEvent(40, 40, false), nullptr},
                                         {"wheel", release(40, 40, 4), nullptr},
                                         {"release beside the link", release(76, 40), nullptr},
                                         {"release outside", release(300, 300), nullptr},
                                         {"key", new KeyEvent("a", false), nullptr}})
    EXPECT_EQ(popup.hit_link(c.event), c.hit) << c.what;

  // It takes the pointer events over it, whatever they are, and nothing else.
  EXPECT_TRUE(popup.input(new PointerMotionEvent(33, 33, false)));
  EXPECT_TRUE(popup.input(release(87, 99)));
  EXPECT_FALSE(popup.input(release(88, 99)));
  EXPECT_FALSE(popup.input(new KeyEvent("a", true)));

  // Moved and drawn again, the links follow.
  popup.left = 100;
  popup.draw(display);
  EXPECT_EQ(popup.hit_link(release(40, 40)), nullptr);
  EXPECT_EQ(popup.hit_link(release(110, 40)), &farm);
}

// The frame holds the content it is drawn with from the very first drawing, and lies under it: a
// new popup, or one whose content changed, never shows its letters without their frame or in a
// frame of another size, not even for one frame.
TEST(Popup, DrawsItsFrameUnderItsContentAndAtItsSizeInEveryDrawing) {
  RecordingDisplay display(640, 480);
  auto* skin = new BorderImageSet(display.image_from_pixels(48, 48, nullptr), 8);
  const std::set<const Opengles1Image*> pieces{skin->tl, skin->t,  skin->tr, skin->l, skin->c,
                                               skin->r,  skin->bl, skin->b,  skin->br};
  NamedRule farm("Farm"), mill("Mill");
  Popup popup(link_o(&farm, "Farm"), to_o("abc\n") + link_o(&mill, "Mill"), font());
  popup.skin = skin;
  popup.left = popup.top = 32;

  struct Case {
    const char* what;
    std::optional<RichText> text;  // the body set before the drawing, if any
    std::int64_t width;
    std::int64_t height;
  };
  // Four items wide, two lines high; eight wide, three high; one line of one item, under a
  // title four wide.
  for (const Case& c : std::vector<Case>{{"the first drawing of a new popup", std::nullopt, 40 + 16, 60 + 8},
                                         {"drawn again, unchanged", std::nullopt, 40 + 16, 60 + 8},
                                         {"its body grown", to_o("abcdefgh\nij\nk"), 80 + 16, 80 + 8},
                                         {"its body shrunk", to_o("a"), 40 + 16, 40 + 8}}) {
    if (c.text) popup.text = *c.text;
    display.calls.clear();
    popup.draw(display);
    EXPECT_EQ((std::vector<std::int64_t>{popup.width, popup.height}), (std::vector<std::int64_t>{c.width, c.height}))
        << c.what;

    // The frame: the rectangle its nine pieces cover, drawn once each, all before the first letter.
    constexpr double far = std::numeric_limits<double>::max();
    double x0 = far, y0 = far, x1 = -far, y1 = -far;
    int frame_pieces = 0, letters = 0;
    std::optional<std::size_t> last_piece, first_letter;
    for (std::size_t n = 0; n < display.calls.size(); ++n) {
      const DrawCall& call = display.calls[n];
      if (call.op == "blit_stretched" && pieces.count(call.image) != 0) {
        ++frame_pieces;
        last_piece = n;
        for (std::size_t v = 0; v + 1 < call.xyz.size(); v += 3) {
          x0 = std::min<double>(x0, call.xyz[v]);
          x1 = std::max<double>(x1, call.xyz[v]);
          y0 = std::min<double>(y0, call.xyz[v + 1]);
          y1 = std::max<double>(y1, call.xyz[v + 1]);
        }
      } else if (call.op == "blit") {
        ++letters;
        if (!first_letter) first_letter = n;
      }
    }
    EXPECT_EQ(frame_pieces, 9) << c.what;
    EXPECT_EQ((std::vector<double>{x0, y0, x1, y1}),
              (std::vector<double>{32, 32, 32.0 + static_cast<double>(c.width), 32.0 + static_cast<double>(c.height)}))
        << c.what;
    EXPECT_GT(letters, 0) << c.what;
    EXPECT_TRUE(last_piece && first_letter && *last_piece < *first_letter)
        << c.what << ": the frame drawn over the letters";
  }
}

// The catalogue with its images, as a new game has it.
struct Associated {
  VelmoraStory* story = new_velmora_story();
  Associated() { associate_images(*story, nullptr, build_images()); }
};

TEST(RulePopups, EveryKindOfRuleDescribesItselfWithLinksToItsRelatives) {
  Associated a;
  VelmoraStory& s = *a.story;
  // Two products, one a unit.
  auto* split = new ProcessRule("Split");
  split->total_time = 100;
  split->product = {new RRC(s.plank(), 2), s.horse()};

  struct Case {
    const NamedRule* rule;
    std::string title;
    std::string text;
    std::vector<const NamedRule*> links;
  };
  const std::vector<Case> cases = {
      // A unit: its form, name and picture as one link, and no data.
      {s.horse(), "Horse #", "No data", {s.horse()}},
      {s.chilly_range(), "Chilly", "No data", {s.chilly_range()}},
      // Processes: none, one and many inputs and products.
      {s.craft_plank(),
       "Process: Craft Plank",
       "Length: 0.7s\nEffect on atmo: none\n\nAvailable at:\n- Large Wood Workshop #\n- Small Wood Workshop #\n"
       "- Workshop #\n\nInput: 1 Wood #\n\nProduct: 2 Plank #\n",
       {s.wood_workshop1(), s.wood_workshop0(), s.workshop(), s.wood(), s.plank()}},
      {s.gather_wood(),
       "Process: Gather Wood",
       "Length: 0.7s\nEffect on atmo: none\n\nAvailable at:\n- Lumber Camp #\n\nInput: none\n\nProduct: 1 Wood #\n",
       {s.lumber_camp(), s.wood()}},
      {s.craft_halberd(),
       "Process: Craft Halberd",
       "Length: 3.3s\nEffect on atmo: none\n\nAvailable at:\n- Large Wood Workshop #\n\nInput: \n- 5 Wood #\n- 5 Metal "
       "#"
       "\n\nProduct: 1 Halberd #\n",
       {s.wood_workshop1(), s.wood(), s.metal(), s.halberd()}},
      {s.expulse_air(),
       "Process: Expulse Air in Atmosphere",
       "Length: 1.7s\nEffect on atmo: good\n\nAvailable at:\n- Air Treatment #\n\nInput: 2 Air #\n\nProduct: none\n",
       {s.air_treatment(), s.air()}},
      {s.extract_air_from_atmo(),
       "Process: Extract Air from Atmosphere",
       "Length: 3.3s\nEffect on atmo: bad\n\nAvailable at:\n- Air Treatment #\n\nInput: Atmosphere\n\nProduct: 1 Air "
       "#\n",
       {s.air_treatment(), s.air()}},
      {split,
       "Process: Split",
       "Length: 3.3s\nEffect on atmo: none\n\nAvailable at:\n\n\nInput: none\n\nProduct: \n- 2 Plank #\n- Horse #",
       {s.plank(), s.horse()}},
      // A unit made by a process reads by its name alone when it has no picture.
      {s.recruit_unit(),
       "Process: Recruit a Human Unit",
       "Length: 13.3s\nEffect on atmo: bad\n\nAvailable at:\n- Obelisk #\n- Plaque #\n- Flag #\n\nInput: 10 Food #\n\n"
       "Product: Human\n",
       {s.obelisk(), s.plaque(), s.flag_building(), s.food(), s.human}},
      // Resources: melee lines before ranged ones; a generic resource and what stands for it.
      {s.bow(),
       "Resource: Bow #",
       "Melee force: 4\nMelee period: 50\nMelee range: 20\nRanged force: 35\nRanged period: 30\nRange: 300\n"
       "Ranged blast: 2\n\nCreated by:\n- Build Bow\n\n",
       {s.build_bow()}},
      {s.food(),
       "Resource: Food #",
       "May be any of: Bread #, Meat #, Wheat #\n\nUsed for:\n- Sew flag in Government Center #, Bureaucracy #\n"
       "- Craft Standard in Government Center #, Bureaucracy #\n- Recruit a Human Unit in Obelisk #, Plaque #, Flag "
       "#\n",
       {s.bread(), s.meat(), s.wheat(), s.sew_flag(), s.government_center(), s.bureaucracy(), s.craft_standard(),
        s.government_center(), s.bureaucracy(), s.recruit_unit(), s.obelisk(), s.plaque(), s.flag_building()}},
      // No item image: the title and its links read by name alone.
      {s.copper(), "Resource: Copper", "May be used as Metal #\n\n", {s.metal()}},
      {s.flag_item(),
       "Resource: Flag #",
       "Applicable to create a new Colony.\n\nCreated by:\n- Sew flag\n\n",
       {s.concept_colony, s.sew_flag()}},
      {s.nuke(),
       "Resource: Nuke #",
       "Applicable to set up detonation.\n\nCreated by:\n- Craft Nuke\n\n",
       {s.craft_nuke()}},
      {s.catapult_item(),
       "Resource: Catapult Kit #",
       "Applicable to create a Field Catapult #\n\nCreated by:\n- Craft a Catapult\n\n",
       {s.field_catapult(), s.craft_catapult()}},
      {s.gate_item(), "Resource: Deactivated Gate #", "Applicable to create a Gate #\n", {s.gate()}},
      {s.helmet(), "Resource: Helmet #", "Is wearable\n\nCreated by:\n- Build Helmet\n\n", {s.build_helmet()}},
      // Buildings: costs, processes, upgrades both ways.
      {s.farm0(),
       "Building: Small Farm #",
       "Width: 2\nOccupancy: 1\n\nCost:\n- 20 Building Material #\n\nProcesses:\n- Gather Wheat\n\nUpgradable to:\n"
       "- Big Farm #",
       {s.material(), s.gather_wheat(), s.farm1()}},
      {s.farm1(), "Building: Big Farm #", "", {}},  // text checked below: it is upgraded from the small farm
      // Concepts: the link to the concept of concepts, then the name; empty ones have no body.
      {s.concept_atmo, "Game concept: Atmosphere", "", {s.concept_concept}},
      {s.concept_colony,
       "Game concept: Colony",
       "A colony is a settlement by a Nation\non a Planet. In fact, a Nation can have a\nsingle colony per Planet.\n\n"
       "A colony group Buildings and\nhas a population.",
       {s.concept_concept, s.concept_nation, s.concept_planet, s.concept_nation, s.concept_planet, s.concept_building}},
  };
  for (const Case& c : cases) {
    Popup* popup = to_popup(c.rule, s, font());
    EXPECT_EQ(popup->title.plain(), c.title) << c.rule->name;
    if (c.rule == s.farm1()) {
      EXPECT_NE(popup->text.plain().find("\n\nUpgrade from:\n- Small Farm #"), std::string::npos);
      continue;
    }
    EXPECT_EQ(popup->text.plain(), c.text) << c.rule->name;
    EXPECT_EQ(links_of(*popup), c.links) << c.rule->name;
  }

  // Each concept: titled by the link to "Game concept" and its name, its description as body.
  for (GameConcept* concept_rule : s.game_concepts) {
    Popup* popup = to_popup(concept_rule, s, font());
    EXPECT_EQ(popup->title.plain(), "Game concept: " + concept_rule->name);
    EXPECT_EQ(links_of(popup->title), std::vector<const NamedRule*>{s.concept_concept});
    EXPECT_EQ(popup->text.pieces, concept_rule->description.pieces) << concept_rule->name;
  }
  // The concept of concepts lists the ten others, not itself.
  std::vector<const NamedRule*> others(s.game_concepts.begin(), s.game_concepts.end());
  others.pop_back();
  EXPECT_EQ(links_of(to_popup(s.concept_concept, s, font())->text), others);

  // Images: a resource's title ends with its item image, its links show it after the name.
  Popup* bow = to_popup(s.bow(), s, font());
  EXPECT_EQ(bow->title.pieces.back(), (RichPiece{"", s.bow()->item_image, nullptr}));
  EXPECT_EQ(rule_to_o(s.bow()).pieces[0], (RichPiece{"Bow ", s.bow()->item_image, s.bow()}));
  EXPECT_EQ(rule_to_o(s.copper()).pieces[0], (RichPiece{"Copper", nullptr, s.copper()}));
}

// Every rule a player can reach: the building menus, the wild, the climates and their lands, the
// game concepts, and everything their popups link to, followed to the end.
std::vector<const NamedRule*> browsable_rules(VelmoraStory& s) {
  std::vector<const NamedRule*> queue;
  std::set<const NamedRule*> seen;
  auto add = [&](const NamedRule* rule) {
    if (rule != nullptr && seen.insert(rule).second) queue.push_back(rule);
  };
  for (auto* list :
       {&s.general_buildings(), &s.primary_buildings(), &s.secondary_buildings(), &s.plannable_buildings()})
    for (BuildingRule* rule : *list) add(rule);
  for (AnimalRule* animal : s.wild_animals()) add(animal);
  for (PlanetThermalRangeRule* range : s.thermal_ranges()) {
    add(range);
    for (BiomeRule* biome : range->compatible_biomes) add(biome);
  }
  for (const NamedRule* rule : std::initializer_list<const NamedRule*>{
           s.concept_concept, s.irradiated(), s.irradiated_range(), s.flag_building(), s.housing(), s.field_catapult(),
           s.gate_item(), s.helmet(), s.bare_hands_weapon(), s.magma(), s.claws(), s.hoofs(), s.live_nuke(),
           s.merchant(), s.pigeon(), s.delivery_rocket()})
    add(rule);
  for (std::size_t next = 0; next < queue.size(); ++next)
    for (const NamedRule* linked : links_of(*to_popup(queue[next], s, font()))) add(linked);
  return queue;
}

bool is_glyph(const Opengles1Image* image) {
  for (int c = 0; c < 256; ++c)
    if (font()->char_image(static_cast<unsigned char>(c)) == image) return true;
  return false;
}

void check_every_popup(VelmoraStory& s, const char* what) {
  RecordingDisplay display(1024, 768);
  std::vector<const NamedRule*> rules = browsable_rules(s);
  EXPECT_GE(rules.size(), 200u) << what;
  std::set<std::string> kinds;
  for (const NamedRule* rule : rules) {
    Popup* popup = to_popup(rule, s, font());
    popup->left = popup->top = 32;
    popup->draw(display);
    EXPECT_FALSE(popup->title.empty()) << rule->name;
    EXPECT_EQ(popup->links.size(), links_of(*popup).size()) << rule->name;
    // Every link lies inside the popup's frame.
    for (const OpulentLinkControl& link : popup->links) {
      EXPECT_TRUE(popup->contains(link.left, link.top) &&
                  popup->contains(link.left + link.width - 1, link.top + link.height - 1))
          << what << ": " << rule->name << " links " << link.rule->name;
    }
    // And every picture: drawn one cell wide, at its own proportions.
    for (const DrawCall& call : display.calls) {
      if (call.op != "blit" || is_glyph(call.image)) continue;
      const double w = font()->cell_width, h = w * call.image->height / call.image->width;
      EXPECT_TRUE(popup->contains(call.x, call.y) && popup->contains(call.x + w - 1, call.y + h - 1))
          << what << ": " << rule->name << " picture at " << call.x << ", " << call.y << " in " << popup->left << ", "
          << popup->top << " " << popup->width << " x " << popup->height;
    }
    // No picture reaches into another line: the only letters level with a picture are those of
    // its own line, which share its middle.
    std::vector<const DrawCall*> pictures, glyphs;
    for (const DrawCall& call : display.calls)
      if (call.op == "blit") (is_glyph(call.image) ? glyphs : pictures).push_back(&call);
    for (const DrawCall* p : pictures) {
      const DrawCall& picture = *p;
      const double h = font()->cell_width * picture.image->height / picture.image->width;
      for (const DrawCall* g : glyphs) {
        const DrawCall& glyph = *g;
        const double gh = glyph.image->scaled_height();
        if (glyph.y + gh <= picture.y || glyph.y >= picture.y + h) continue;
        EXPECT_NEAR(glyph.y + gh / 2, picture.y + h / 2, 0.5)
            << what << ": " << rule->name << " picture at " << picture.x << ", " << picture.y << " covers a letter at "
            << glyph.x << ", " << glyph.y;
      }
    }
    display.calls.clear();
    kinds.insert(type_name(typeid(*rule)));
  }
  for (const char* kind :
       {"GameConcept", "ResourceRule", "MetaResourceRule", "WeaponRule", "ProjectileWeaponRule", "GunWeaponRule",
        "FlagRule", "NukeRule", "PassageItemRule", "GateItemRule", "BuildingRule", "ProcessRule", "TransportUnitRule",
        "AnimalRule", "ForestBiomeRule", "PlanetThermalRangeRule", "LiveNukeRule"})
    EXPECT_EQ(kinds.count(kind), 1u) << what << ": no " << kind;
}

TEST(RulePopups, EveryRuleAPlayerCanBrowseToHasAPopupWhoseLinksLieInsideIt) {
  Associated a;
  check_every_popup(*a.story, "with images");
  // Before the images are given, or for a resource the table gives none, nothing is missing.
  check_every_popup(*new_velmora_story(), "without images");
}

TEST(RulePopups, ReleasingTheButtonOnALinkGivesTheLinkedRule) {
  Associated a;
  VelmoraStory& s = *a.story;
  RecordingDisplay display(1024, 768);
  Popup* flag = to_popup(s.flag_item(), s, font());
  flag->left = flag->top = 32;
  flag->draw(display);
  // "Applicable to create a new Colony.": the link after 27 characters of the body's first line.
  // The body starts two margins below the title, its letters below its first line's pictures.
  const RichTextSize title = rich_text_size(flag->title, *font()), body = rich_text_size(flag->text, *font());
  const double x = 32 + 4 + 27 * font()->advance() + 1, y = 32 + 8 + title.height + body.above + 1;
  EXPECT_EQ(flag->hit_link(new PointerButtonEvent(x, y, 1, true)), nullptr);
  const NamedRule* hit = flag->hit_link(release(x, y));
  ASSERT_EQ(hit, s.concept_colony);
  Popup* colony = to_popup(hit, s, font());
  colony->left = colony->top = 32;
  colony->draw(display);
  // The title's first link starts at the margin, its letters below the title's pictures.
  const double title_top = 32 + 4 + rich_text_size(colony->title, *font()).above;
  EXPECT_EQ(colony->hit_link(release(37, title_top + 1)), s.concept_concept);
}

#ifdef VELMORA_GC
// A popup is laid out afresh every frame, its lines measured for their pictures each time.
TEST(RulePopups, DrawingAPopupWithPicturesOnManyLinesAllocatesNothingOnceWarm) {
  Associated a;
  VelmoraStory& s = *a.story;
  CountingDisplay display;  // keeps no record, so only the popup's own allocations count
  Popup* popup = to_popup(s.material(), s, font());
  popup->left = popup->top = 32;
  for (int frame = 0; frame < 3; ++frame) popup->draw(display);
  const std::uint64_t before = bytes_allocated_by_this_thread();
  for (int frame = 0; frame < 100; ++frame) popup->draw(display);
  EXPECT_EQ(bytes_allocated_by_this_thread() - before, 0u);
  EXPECT_GE(popup->links.size(), 6u);
}
#endif

// Every template the program fills, with as many arguments as its uses give: none names an
// argument it is not given, and each names every argument it is given.
TEST(RichTemplates, EveryTemplateOfTheProgramBuildsWithItsArguments) {
  std::vector<RichTemplate> templates = concept_templates();
  for (const RichTemplate& t : popup_templates()) templates.push_back(t);
  EXPECT_GE(templates.size(), 12u);
  for (const RichTemplate& t : templates) {
    std::vector<RichText> arguments;
    for (std::size_t n = 0; n < t.arguments; ++n) arguments.push_back(to_o("<" + std::to_string(n) + ">"));
    const std::string built = build_o(t, arguments).plain();
    for (std::size_t n = 0; n < t.arguments; ++n)
      EXPECT_NE(built.find("<" + std::to_string(n) + ">"), std::string::npos) << t.text << " leaves out %" << n;
  }
}

}  // namespace
