#include "game/nation_colors.h"

#include "game/game.h"
#include "game/nation.h"
#include "lib/random.h"

Color nature_color() { return {0.66, 0.66, 0.66, 1}; }

const std::vector<Color>& nation_color_bag() {
  static const std::vector<Color> bag = {
      {0.66, 0, 0, 1},    {0, 0.66, 0, 1},    {0, 0, 0.66, 1},     // red, green, blue
      {0.66, 0.66, 0, 1}, {0, 0.66, 0.66, 1}, {0.66, 0, 0.66, 1},  // yellow, cyan, magenta
      {1, 0.66, 0.66, 1}, {0.66, 1, 0.66, 1}, {0.66, 0.66, 1, 1},  // pastel red, green, blue
      {1, 1, 0.66, 1},    {0.66, 1, 1, 1},    {1, 0.66, 1, 1},     // pastel yellow, cyan, magenta
  };
  return bag;
}

void Game::generate_nation_colors() {
  // No two of the first twelve nations share a colour; more nations start a fresh bag.
  std::vector<Color> bag;
  for (Nation* nation : nations) {
    if (nation == nature_nation()) {
      nation->color = nature_color();
      continue;
    }
    if (bag.empty()) bag = nation_color_bag();
    std::size_t index = static_cast<std::size_t>(random_int(static_cast<std::int64_t>(bag.size())));
    nation->color = bag[index];
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(index));
  }
}
