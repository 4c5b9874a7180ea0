// Gameplay tips: one hint drawn from the player's situation after each finished gesture. A tip
// is a text whose %0 to %3 stand for links to the rules given with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

class BuildingRule;
class Game;
class MetaResourceRule;
class NamedRule;
class Nation;
class Popup;
class ResourceRule;
class RichText;
class TileSetFont;

struct Tip {
  std::string text;
  std::vector<NamedRule*> arguments;  // %0 first
};

// The rules the tips name.
struct TipRules {
  ResourceRule* flag_item;
  MetaResourceRule* material;
  MetaResourceRule* food;
  BuildingRule* housing;
  BuildingRule* lumber_camp;
  BuildingRule* rock_mine;
  BuildingRule* rock_quarry;
  BuildingRule* farm0;
  BuildingRule* herd;
  BuildingRule* windmill;
};

class Tipper {
 public:
  // The game's catalogue must be the game's own content, which has every rule the tips name.
  Tipper(Game* game, Nation* nation);
  Tipper(Game* game, Nation* nation, TipRules rules) : game(game), nation(nation), rules(rules) {}

  // The hint for the nation now, or none.
  std::optional<Tip> suggestion() const;

  Game* game;
  Nation* nation;
  TipRules rules;
};

// The tip's text with its rules as links.
RichText tip_text(const Tip& tip);
// The popup "Gameplay Tip" that shows it.
Popup* tip_popup(const Tip& tip, TileSetFont* font);
