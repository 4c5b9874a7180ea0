// The popups of the game concepts: the link to the "Game concept" concept and the concept's
// name as the title, its description, with the links the catalogue wrote into it, as the body.
#pragma once

#include "game/rich_text.h"

class GameConcept;
class Popup;
class Story;
class TileSetFont;

inline constexpr RichTemplate game_concept_title{"%0: %1", 2};

Popup* game_concept_popup(const GameConcept* concept_rule, const Story& story, TileSetFont* font);
