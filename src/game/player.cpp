#include "game/player.h"

#include "game/ais/aida.h"
#include "game/ais/nature.h"
#include "game/game.h"
#include "game/nation.h"
#include "lib/fatal.h"
#include "lib/random.h"

void Game::generate_players() { populate_ai_factories(); }

void Game::populate_ai_factories() { ai_factories.push_back(new AidaFactory()); }

void Game::assign_ais_to_all_nations_exept_one_local() {
  VASSERT(!ai_factories.empty());
  bool first = true;
  for (Nation* nation : nations) {
    if (nation == nature) continue;
    Player* player = first ? new LocalHumanPlayer() : random_element(ai_factories)->create();
    first = false;
    player->nations.push_back(nation);
    nation->players.push_back(player);
    players.push_back(player);
  }
  assign_nature();
}

void Game::assign_nature() {
  Player* player = new MotherNature();
  Nature* nation = nature_nation();
  player->nations.push_back(nation);
  nation->players.push_back(player);
  players.push_back(player);
}

Nature* Game::nature_nation() const {
  VASSERT(!nations.empty());
  return cast_not_null<Nature>(nations.front());
}
