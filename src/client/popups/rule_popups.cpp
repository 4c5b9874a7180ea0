/*
 * Builds the popup for any catalogue rule, and the rich-text pieces that describe rules elsewhere.
 * to_popup dispatches on the rule's class: game concepts, resources, buildings and processes each
 * get their own body, composed from the templates at the top and from rule_to_o, which turns a
 * rule into a link with its image when it has one. Any other rule gets a "No data" body.
 * popup_templates lists every template used, with its argument count.
 */
#include "client/popups/rule_popups.h"

#include <cstdio>
#include <string>
#include <typeinfo>

#include "client/popups/game_concepts.h"
#include "client/popups/popup.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/entity.h"
#include "game/game_concept.h"
#include "game/nuke.h"
#include "game/passages.h"
#include "game/resources.h"
#include "game/story.h"
#include "game/weapons.h"
#include "lib/fatal.h"

namespace {

constexpr RichTemplate create_building_text{"Applicable to create a %0\n", 1};
constexpr RichTemplate create_colony_text{"Applicable to create a new %0.\n", 1};
constexpr RichTemplate melee_text{"Melee force: %0\nMelee period: %1\nMelee range: %2\n", 3};
constexpr RichTemplate ranged_text{"Ranged force: %0\nRanged period: %1\nRange: %2\nRanged blast: %3\n", 4};
constexpr RichTemplate used_in_text{"- %0 in %1\n", 2};
constexpr RichTemplate atmo_effect_text{"Effect on atmo: %0\n\n", 1};
constexpr RichTemplate available_at_text{"Available at:\n%0\n\n", 1};

// A link showing the name, then a space and the image when there is one.
RichText imaged_link(const NamedRule* rule, Opengles1Image* image) {
  // With no image the link is the bare name; otherwise a space separates the name from the image.
  if (image == nullptr) return link_o(rule, rule->name);
  return link_o(rule, rule->name + " ", image);
}

// --- A resource's body, section by section in this order; each adds its lines only when they
// apply to the resource.
void add_wearable(RichText& text, const ResourceRule* rule, const Story& story) {
  // A null slot never counts as wearable, even if the story's wear slot is null too.
  if (rule->slot != nullptr && rule->slot == story.slot_wear) text += to_o("Is wearable\n");
}

void add_applicable(RichText& text, const ResourceRule* rule, const Story& story) {
  const NamedRule* building = nullptr;
  if (const auto* passage = dynamic_cast<const PassageItemRule*>(rule)) building = passage->building_rule;
  // A rule that is both a passage and a gate item takes the gate's building, the later cast
  // winning.
  if (const auto* gate = dynamic_cast<const GateItemRule*>(rule)) building = gate->building_rule;
  if (building != nullptr) text += build_o(create_building_text, {rule_to_o(building)});
  // The colony line needs the story's colony concept to link to; without it a flag rule gets no
  // such line.
  if (dynamic_cast<const FlagRule*>(rule) != nullptr && story.concept_colony != nullptr)
    text += build_o(create_colony_text, {rule_to_o(story.concept_colony)});
  if (dynamic_cast<const NukeRule*>(rule) != nullptr) text += to_o("Applicable to set up detonation.\n");
}

void add_weapon(RichText& text, const ResourceRule* rule) {
  if (const auto* weapon = dynamic_cast<const WeaponRule*>(rule))
    text += build_o(melee_text, {to_o(weapon->hit_force), to_o(weapon->hit_period), to_o(weapon->melee_range)});
  // A rule that is both weapon classes gets the melee lines first, then the ranged ones.
  if (const auto* ranged = dynamic_cast<const RangedWeaponRule*>(rule))
    text += build_o(ranged_text, {to_o(ranged->ranged_force), to_o(ranged->ranged_period), to_o(ranged->range),
                                  to_o(ranged->blast)});
}

void add_alternatives(RichText& text, const ResourceRule* rule) {
  if (const auto* meta = dynamic_cast<const MetaResourceRule*>(rule)) {
    text += to_o("May be any of: ");
    text += to_o_list_inline(meta->alternatives, rule_to_o);
    text += to_o("\n\n");
  }
  // Each block closes with a blank line, keeping it apart from the next section.
  if (!rule->alternative_to.empty()) {
    text += to_o("May be used as ");
    text += to_o_list_inline(rule->alternative_to, rule_to_o);
    text += to_o("\n\n");
  }
}

void add_uses(RichText& text, const ResourceRule* rule) {
  if (!rule->used_for.empty()) {
    text += to_o("Used for:\n");
    for (const ProcessRule* process : rule->used_for)
      text += build_o(used_in_text, {rule_to_o(process), to_o_list_inline(process->buildings, rule_to_o)});
  }
  if (!rule->created_by.empty()) {
    // The leading newline separates this list from the uses above.
    text += to_o("\nCreated by:\n");
    text += to_o_list_multiline(rule->created_by, rule_to_o);
    text += to_o("\n\n");
  }
}

Popup* resource_popup(const ResourceRule* rule, const Story& story, TileSetFont* font) {
  RichText title = to_o("Resource: " + rule->name);
  if (rule->item_image != nullptr) title += to_o(" ") + image_o(rule->item_image);
  RichText text;
  add_wearable(text, rule, story);
  add_applicable(text, rule, story);
  add_weapon(text, rule);
  add_alternatives(text, rule);
  add_uses(text, rule);
  return new Popup(title, text, font);
}

// A titled multiline list of rules, when there are any.
void add_rule_list(RichText& text, const char* heading, const std::vector<BuildingRule*>& rules) {
  if (rules.empty()) return;
  text += to_o(heading);
  text += to_o_list_multiline(rules, rule_to_o);
}

Popup* building_popup(const BuildingRule* rule, TileSetFont* font) {
  RichText title = to_o("Building: " + rule->name + " ");
  if (rule->image != nullptr) title += image_o(rule->image);
  RichText text =
      to_o("Width: " + std::to_string(rule->width) + "\nOccupancy: " + std::to_string(rule->occupancy) + "\n\nCost:\n");
  text += to_o_list_multiline(rule->costs, [](const RRC* cost) { return to_o(*cost); });
  if (!rule->processes.empty()) {
    text += to_o("\n\nProcesses:\n");
    text += to_o_list_multiline(rule->processes, rule_to_o);
  }
  add_rule_list(text, "\n\nUpgradable to:\n", rule->upgradable_to);
  add_rule_list(text, "\n\nUpgrade from:\n", rule->upgrade_from);
  return new Popup(title, text, font);
}

Popup* process_popup(const ProcessRule* rule, TileSetFont* font) {
  char seconds[32];
  // total_time is in ticks; 45 ticks give 45 / 30 = 1.5, printed as "1.5s".
  std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(rule->total_time) / 30.0);  // 30 ticks a second
  RichText text = to_o("Length: " + std::string(seconds) + "s\n");
  text += build_o(atmo_effect_text, {atmo_effect_to_o(rule)});
  text += build_o(available_at_text, {to_o_list_multiline(rule->buildings, rule_to_o)});
  text += to_o("Input: ");
  // One input stays on the "Input: " line; several go on the following lines as a multiline list.
  if (rule->input.empty())
    text += to_o("none");
  else if (rule->input.size() == 1)
    text += source_to_o(rule->input[0]);
  else
    text += to_o("\n") + to_o_list_multiline(rule->input, source_to_o);
  text += to_o("\n\nProduct: ");
  // Products follow the same layout; only the empty and single cases add the closing newline here.
  if (rule->product.empty())
    text += to_o("none\n");
  else if (rule->product.size() == 1)
    text += product_to_o(rule->product[0]) + to_o("\n");
  else
    text += to_o("\n") + to_o_list_multiline(rule->product, product_to_o);
  return new Popup(to_o("Process: " + rule->name), text, font);
}

}  // namespace

RichText rule_to_o(const NamedRule* rule) {
  // Only resources, buildings and entities become image links; any other rule falls back to the
  // plain to_o conversion.
  if (const auto* resource = dynamic_cast<const ResourceRule*>(rule)) return imaged_link(rule, resource->item_image);
  // A building without an image reads as a unit without one does: by its name alone.
  if (const auto* building = dynamic_cast<const BuildingRule*>(rule)) return imaged_link(rule, building->image);
  if (const auto* entity = dynamic_cast<const EntityRule*>(rule)) return imaged_link(rule, entity->image);
  return to_o(rule);
}

// The count, a space, then the rule's link: a count of 3 gives "3 " followed by the link.
RichText to_o(const RRC& rrc) { return to_o(std::to_string(rrc.count) + " ") + rule_to_o(rrc.rule); }

RichText to_o(const AtmoOrRRC& source) {
  // A null alternative means atmosphere alone; otherwise the alternative's count and link follow.
  if (source.alt == nullptr) return to_o("Atmosphere");
  return to_o("Atmosphere or ") + to_o(*source.alt);
}

RichText source_to_o(const Source* source) {
  if (const auto* rrc = dynamic_cast<const RRC*>(source)) return to_o(*rrc);
  if (const auto* air = dynamic_cast<const AtmoOrRRC*>(source)) return to_o(*air);
  // Other sources show their own text.
  return to_o(source->to_s());
}

RichText product_to_o(const ProcessProduct* product) {
  if (const auto* rrc = dynamic_cast<const RRC*>(product)) return to_o(*rrc);
  if (const auto* entity = dynamic_cast<const EntityRule*>(product)) return rule_to_o(entity);
  // Other products show their dynamic type's name.
  return to_o(type_name(typeid(*product)));
}

RichText atmo_effect_to_o(const ProcessRule* process) {
  // Only the sign counts: an effect of -5 reads "bad", 0 reads "none".
  if (process->atmo_effect < 0) return to_o("bad");
  if (process->atmo_effect > 0) return to_o("good");
  return to_o("none");
}

Popup* to_popup(const NamedRule* rule, const Story& story, TileSetFont* font) {
  // The first matching class decides, concepts first; a rule matching none gets its link as the
  // title and "No data" as the body.
  if (const auto* concept_rule = dynamic_cast<const GameConcept*>(rule))
    return game_concept_popup(concept_rule, story, font);
  if (const auto* resource = dynamic_cast<const ResourceRule*>(rule)) return resource_popup(resource, story, font);
  if (const auto* building = dynamic_cast<const BuildingRule*>(rule)) return building_popup(building, font);
  if (const auto* process = dynamic_cast<const ProcessRule*>(rule)) return process_popup(process, font);
  return new Popup(rule_to_o(rule), to_o("No data"), font);
}

const std::vector<RichTemplate>& popup_templates() {
  // Built once on the first call and kept for the program's life.
  static const std::vector<RichTemplate> templates = {
      create_building_text, create_colony_text, melee_text,        ranged_text,
      used_in_text,         atmo_effect_text,   available_at_text, game_concept_title,
  };
  return templates;
}
