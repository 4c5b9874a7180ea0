// How rules read in rich text and what their popups say: every rule named is a link to its own
// popup, and resources, buildings, processes and game concepts describe their numbers and their
// relations to other rules. Built while a game runs, from its catalogue (`story`).
#pragma once

#include <vector>

#include "game/rich_text.h"

class AtmoOrRRC;
class NamedRule;
class Popup;
class ProcessProduct;
class ProcessRule;
class RRC;
class Source;
class Story;
class TileSetFont;

// --- Rich-text forms
// A link to the rule's popup showing its name; resources follow it with their item image,
// buildings and units with their image, when they have one.
RichText rule_to_o(const NamedRule* rule);
// The count, a space and the resource's form.
RichText to_o(const RRC& rrc);
// "Atmosphere or " and the alternative's form, or "Atmosphere" alone.
RichText to_o(const AtmoOrRRC& source);
// A process input or product by its kind.
RichText source_to_o(const Source* source);
RichText product_to_o(const ProcessProduct* product);
// "bad", "good" or "none": what running the process does to the air.
RichText atmo_effect_to_o(const ProcessRule* process);

// --- Popups
// A new popup describing the rule, drawn with the font.
Popup* to_popup(const NamedRule* rule, const Story& story, TileSetFont* font);

// Every rich-text template the popups fill, for the check that each is well formed.
const std::vector<RichTemplate>& popup_templates();
