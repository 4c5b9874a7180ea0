// The gameplay tip ladder, on the small test catalogue.
#include <gtest/gtest.h>

#include "client/build_assets.h"
#include "client/interactions/menu_world.h"
#include "client/notices/tips.h"
#include "client/popups/popup.h"
#include "velmora_story/velmora_story.h"

namespace {

// Packs the test story's rules into TipRules in its field order; the tips take their placeholder
// arguments from these.
TipRules rules_of(MenuWorld& w) {
  TestStory& s = w.story;
  return TipRules{&s.flag,     w.story.material(), &s.meal,         &s.housing_rule, &s.lumber_camp,
                  &s.ore_mine, &s.field,           &s.orchard_farm, &s.big_field,    &s.hut};
}

// The template text with its %n placeholders unfilled, or "none" when there is no suggestion.
std::string tip_text(MenuWorld& w, Nation* nation) {
  auto tip = Tipper(&w.game, nation, rules_of(w)).suggestion();
  return tip ? tip->text : "none";
}

// The expected templates are kept character for character, since the comparison is exact.
const std::string lost = "You have lost. Maybe you should launch\na new game?";
const std::string no_colony =
    "You should create a new colony by\nplanting a %0. Choose a spot with\naccess to %1 and %2.";
const std::string first = "Build your first buildings! You should\nprioritise collecting %0\nwith a %1, %2 or\n%3.\"";
const std::string no_material =
    "Make sure you have access to %0\nwhile you still have some in your reserve.\n\nYou can building a %1, %2\nor %3.";
const std::string no_food = "Collect some %0 to feed a population.\n\nYou should build either a %1 or\na %2.\n";
const std::string no_housing = "You should build some %0 to host\nnew population.\n";
const std::string starving = "Your colony is starving! Collect more\n%0 or optimize your food\nsupply with a %1.\n";

struct TipCase {
  const char* name;
  std::function<Nation*(MenuWorld&)> setup;
  std::string expected;
};

// The rows go up the ladder: each earlier rung wins, so a second colony silences every tip and a
// lone centre gets the first-buildings tip even while starving.
TEST(Tipper, ClimbsTheLadderFromLostToNoTip) {
  auto camp = [](MenuWorld& w) { w.place(&w.story.lumber_camp, w.lot(10), w.aster); };
  auto orchard = [](MenuWorld& w) { w.place(&w.story.orchard_farm, w.lot(20), w.aster); };
  auto housing = [](MenuWorld& w) { w.place(&w.story.housing_rule, w.lot(30), w.aster); };
  const TipCase cases[] = {
      {"a nation out of the game", [](MenuWorld&) { return new Nation("Gone"); }, lost},
      {"no colony",
       [](MenuWorld& w) {
         // In the game's nations but with no colony.
         w.game.nations.push_back(new Nation("Cyrene"));
         return w.game.nations.back();
       },
       no_colony},
      {"two colonies, even starving",
       [](MenuWorld& w) {
         w.aster->colonies.push_back(new Colony(w.planet, w.aster));
         w.colony->is_starving = true;
         return w.aster;
       },
       "none"},
      {"only the centre, even starving",
       [](MenuWorld& w) {
         w.colony->is_starving = true;
         return w.aster;
       },
       first},
      {"food but no material",
       [=](MenuWorld& w) {
         orchard(w);
         return w.aster;
       },
       no_material},
      {"material but no food",
       [=](MenuWorld& w) {
         camp(w);
         return w.aster;
       },
       no_food},
      // The orchard farm is none of the planners' kinds, so only its processes tell it feeds.
      {"material and food from a farm the planners do not know, no housing",
       [=](MenuWorld& w) {
         camp(w);
         orchard(w);
         return w.aster;
       },
       no_housing},
      {"a housing that makes food does not count as food",
       [=](MenuWorld& w) {
         // The housing is given the pick process and still does not count as food.
         w.story.housing_rule.processes = {&w.story.pick};
         camp(w);
         housing(w);
         return w.aster;
       },
       no_food},
      {"all three, starving",
       [=](MenuWorld& w) {
         camp(w);
         orchard(w);
         housing(w);
         w.colony->is_starving = true;
         return w.aster;
       },
       starving},
      {"all three, fed",
       [=](MenuWorld& w) {
         camp(w);
         orchard(w);
         housing(w);
         return w.aster;
       },
       "none"},
  };
  for (const TipCase& c : cases) {
    MenuWorld w;
    Nation* nation = c.setup(w);
    EXPECT_EQ(tip_text(w, nation), c.expected) << c.name;
  }
}

TEST(Tipper, TipsNameTheirRulesInPlaceholderOrder) {
  MenuWorld w;
  // The default world has only the centre, so this is the first-buildings tip; its four arguments
  // fill %0 to %3.
  auto tip = Tipper(&w.game, w.aster, rules_of(w)).suggestion();
  ASSERT_TRUE(tip.has_value());
  EXPECT_EQ(tip->arguments,
            (std::vector<NamedRule*>{w.story.material(), &w.story.lumber_camp, &w.story.ore_mine, &w.story.field}));
}
}  // namespace

namespace {
TEST(Tipper, NamesTheGamesOwnRules) {
  Game game;
  game.story = new_velmora_story();
  auto* nation = new Nation("Aster");
  game.nations = {nation};
  // Without explicit rules the Tipper takes them from the game's story; a nation with no colony
  // gets the no-colony tip, with the flag item, material and food for %0, %1 and %2.
  auto tip = Tipper(&game, nation).suggestion();
  ASSERT_TRUE(tip.has_value());
  ASSERT_EQ(tip->arguments.size(), 3u);
  auto* story = static_cast<VelmoraStory*>(game.story);
  EXPECT_EQ(tip->arguments[0], static_cast<NamedRule*>(story->flag_item()));
  EXPECT_EQ(tip->arguments[1], static_cast<NamedRule*>(story->material()));
  EXPECT_EQ(tip->arguments[2], static_cast<NamedRule*>(story->food()));
}
}  // namespace

namespace {
TEST(Tipper, TheTipReadsWithItsRulesAsLinks) {
  MenuWorld w;
  // The default world gives the first-buildings tip, as the test above shows.
  Tip tip = *Tipper(&w.game, w.aster, rules_of(w)).suggestion();
  RichText text = tip_text(tip);
  // 39 characters are the template's first line, newline included.
  EXPECT_EQ(text.plain().substr(0, 39), "Build your first buildings! You should\n");
  std::vector<const NamedRule*> links;
  for (const RichPiece& piece : text.pieces)
    if (piece.link != nullptr) links.push_back(piece.link);
  // The link pieces are the tip's arguments, in placeholder order.
  EXPECT_EQ(links, (std::vector<const NamedRule*>{w.story.material(), &w.story.lumber_camp, &w.story.ore_mine,
                                                  &w.story.field}));
  static BuildAssets files;
  Popup* popup = tip_popup(tip, load_default_font(files));
  EXPECT_EQ(popup->title.plain(), "Gameplay Tip");
}
}  // namespace
