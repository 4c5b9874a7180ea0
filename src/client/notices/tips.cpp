/*
 * Chooses the one gameplay tip that fits a nation now, checking in a fixed order and returning the
 * first that applies: lost game, no colony, a single colony with one building, then missing
 * material, food or housing production, then starvation. rules_of fetches the named rules from the
 * story, which must be a VelmoraStory; tip_text turns each argument into a rule link put in place
 * of %0, %1 and so on.
 */
#include "client/notices/tips.h"

#include <algorithm>

#include "client/popups/popup.h"
#include "client/popups/rule_popups.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/population.h"
#include "lib/fatal.h"
#include "velmora_story/velmora_story.h"

namespace {
TipRules rules_of(Game* game) {
  auto* story = dynamic_cast<VelmoraStory*>(game->story);
  // A story of any other class fails this assertion.
  VASSERT(story != nullptr);
  return TipRules{story->flag_item(), story->material(),    story->food(),  story->housing(), story->lumber_camp(),
                  story->rock_mine(), story->rock_quarry(), story->farm0(), story->herd(),    story->windmill()};
}

bool is_alternative_of(ResourceRule* rule, const MetaResourceRule* meta) {
  return std::find(meta->alternatives.begin(), meta->alternatives.end(), rule) != meta->alternatives.end();
}
}  // namespace

Tipper::Tipper(Game* game, Nation* nation) : Tipper(game, nation, rules_of(game)) {}

std::optional<Tip> Tipper::suggestion() const {
  const auto& nations = game->nations;
  // A nation no longer in the game's list has lost.
  if (std::find(nations.begin(), nations.end(), nation) == nations.end())
    return Tip{"You have lost. Maybe you should launch\na new game?", {}};
  if (nation->colonies.empty())
    return Tip{"You should create a new colony by\nplanting a %0. Choose a spot with\naccess to %1 and %2.",
               {rules.flag_item, rules.material, rules.food}};
  // With more than one colony no tip applies.
  if (nation->colonies.size() > 1) return std::nullopt;
  Colony* colony = nation->colonies.front();
  std::vector<NamedRule*> collectors = {rules.material, rules.lumber_camp, rules.rock_mine, rules.rock_quarry};
  if (colony->buildings.size() == 1)
    return Tip{"Build your first buildings! You should\nprioritise collecting %0\nwith a %1, %2 or\n%3.\"", collectors};

  // What the buildings' own processes make, not the planners' index, which only some kinds fill.
  bool material = false, food = false, housing = false;
  for (Building* building : colony->buildings) {
    BuildingRule* rule = building->building_rule();
    // Housing buildings only mark housing and are not scanned for products.
    if (dynamic_cast<HousingBuildingRule*>(rule) != nullptr) {
      housing = true;
      continue;
    }
    // Only RRC products are read; a product counts as material or food when its rule is one of
    // that meta resource's alternatives, so a building making any listed food sets food.
    for (ProcessRule* process : rule->processes)
      for (ProcessProduct* product : process->product)
        if (auto* rrc = dynamic_cast<RRC*>(product)) {
          material = material || is_alternative_of(rrc->rule, rules.material);
          food = food || is_alternative_of(rrc->rule, rules.food);
        }
  }
  if (!material)
    return Tip{
        "Make sure you have access to %0\nwhile you still have some in your reserve.\n\nYou can building a %1, "
        "%2\nor %3.",
        collectors};
  if (!food)
    return Tip{"Collect some %0 to feed a population.\n\nYou should build either a %1 or\na %2.\n",
               {rules.food, rules.farm0, rules.herd}};
  if (!housing) return Tip{"You should build some %0 to host\nnew population.\n", {rules.housing}};
  // Starvation is reported only once material, food and housing are all produced.
  if (colony->is_starving)
    return Tip{"Your colony is starving! Collect more\n%0 or optimize your food\nsupply with a %1.\n",
               {rules.food, rules.windmill}};
  return std::nullopt;
}

RichText tip_text(const Tip& tip) {
  std::vector<RichText> arguments;
  for (NamedRule* rule : tip.arguments) arguments.push_back(rule_to_o(rule));
  return build_o(tip.text, arguments);
}

Popup* tip_popup(const Tip& tip, TileSetFont* font) { return new Popup(to_o("Gameplay Tip"), tip_text(tip), font); }
