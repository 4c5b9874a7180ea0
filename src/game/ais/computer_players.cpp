/*
 * Registers the computer players in a game configuration: one factory for Aida nation players, and
 * a MotherNature factory for the nature player.
 */
#include "game/ais/computer_players.h"

#include "game/ais/aida.h"
#include "game/ais/nature.h"
#include "game/game_config.h"

namespace {

class MotherNatureFactory : public AiFactory {
 public:
  Player* create() override { return new MotherNature(); }
};

}  // namespace

void add_computer_players(GameConfig& config) {
  config.ai_factories.push_back(new AidaFactory());
  config.nature_factory = new MotherNatureFactory();
}
