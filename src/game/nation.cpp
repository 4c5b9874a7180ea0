/*
 * Runs a nation's turn by applying its orders and then enqueuing its queued ones. It also checks
 * whether the nation has lost and, if so, adds an event that takes it out of the game's list of
 * nations. At generation it builds the nations: nature goes first, then the others take names
 * drawn at random, without repeats, from the story's list.
 */
#include "game/nation.h"

#include <algorithm>

#include "game/game.h"
#include "game/order.h"
#include "game/story.h"
#include "lib/random.h"

void Nation::do_turn(GameTurn& turn) {
  // By position, so that orders appended while applying are applied in this same turn.
  for (std::size_t i = 0; i < orders.size(); ++i) orders[i]->manual_apply(turn);
  // Queued orders are handed on only after every plain order has been applied, including any added
  // while applying.
  for (std::size_t i = 0; i < queued_orders.size(); ++i) queued_orders[i]->enqueue(turn);
  // Both lists are emptied only after both loops, so nothing added during this turn is carried
  // into the next.
  orders.clear();
  queued_orders.clear();
}

void Nation::check_end_conditions(GameTurn& turn) {
  if (has_lost()) turn.add_event(new NationDestroyEvent(this));
}

// A nation with no unit and no colony left has lost.
bool Nation::has_lost() const { return units.empty() && colonies.empty(); }

void NationDestroyEvent::apply(Game& game) {
  auto& nations = game.nations;
  // Removes every occurrence of the nation, keeping the others in order.
  nations.erase(std::remove(nations.begin(), nations.end(), nation), nations.end());
}

void Game::generate_nations(const GameConfig& config) {
  nature = new Nature();
  nations.push_back(nature);
  std::vector<std::string> names = story->nation_names();
  const std::int64_t count = config.n_nations + config.n_player_nations;
  for (std::int64_t i = 0; i < count; ++i) {
    std::string name;
    if (names.empty()) {
      // Once the story's names run out, the loop counter names the rest: with two story names and
      // four nations, the last two are "Nation 2" and "Nation 3".
      name = "Nation " + std::to_string(i);
    } else {
      std::size_t index = static_cast<std::size_t>(random_int(static_cast<std::int64_t>(names.size())));
      name = names[index];
      names.erase(names.begin() + static_cast<std::ptrdiff_t>(index));
    }
    nations.push_back(new Nation(name));
  }
}
