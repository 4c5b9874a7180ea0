// The sights and path searches of a generated universe, folded into one number each: the way
// the lists and the graph are stored may change, what they answer may not.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "fixtures/silent_progress.h"
#include "game/game.h"
#include "game/move_graph/move_context.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/sight.h"
#include "game/verse_generation/layout_generator.h"
#include "lib/random.h"
#include "velmora_story/velmora_story.h"

namespace {

// Folds a stream of 64-bit values into one 64-bit number in which both the values and their order
// count.
class Digest {
 public:
  void add(std::uint64_t value) {
    // Each value is taken as its 8 bytes, lowest first. Every byte is XORed in and then
    // multiplied, so adding 0 still changes the hash eight times.
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xff;
      // The multiplication wraps modulo 2^64, which unsigned arithmetic defines.
      hash_ *= 0x100000001b3ULL;
    }
  }
  // May be read at any time. Further add calls keep folding into the same state.
  std::uint64_t value() const { return hash_; }

 private:
  // The fixed starting state. Two digests fed the same values always agree.
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The planets and ring links of a default-sized universe with the real catalogue's sight bands,
// without biomes or passages: the air is dense enough to fly everywhere.
Game* make_universe() {
  // The universe is built once per process, on first call, and both tests share it. The path test
  // restores the one field it changes.
  static Game* game = [] {
    // A fixed seed makes the layout, and therefore the expected digests, the same on every run.
    seed_random(20240611);
    auto* made = new Game();
    made->story = new_velmora_story();
    GameConfig config;
    // form_planets needs a turn of this game and a progress sink. Both only live through this
    // lambda.
    GameTurn turn(*made);
    SilentProgress progress;
    LayoutGenerator layout(made);
    layout.form_planets(config, turn, progress);
    // Set on every planet before rings are linked and sights computed, which happen afterwards in
    // this lambda.
    for (Planet* planet : made->planets) planet->atmo_density = 600;
    // Every ordered pair is linked, both a to b and b to a, with self-pairs skipped. For 55
    // planets that is 55 × 54 = 2970 calls.
    for (Planet* a : made->planets)
      for (Planet* b : made->planets)
        if (a != b) layout.link_rings(config, a, b);
    // Sights are computed only after all ring links exist.
    made->init_sights(progress);
    return made;
  }();
  return game;
}

// Each lot as its planet's place in the game and its own on the ring.
std::map<const Lot*, std::uint64_t> lot_names(Game& game) {
  // Names lots by position instead of address, so the digest does not depend on where memory was
  // allocated.
  std::map<const Lot*, std::uint64_t> names;
  for (std::size_t p = 0; p < game.planets.size(); ++p)
    for (std::size_t i = 0; i < game.planets[p]->lots.size(); ++i) names[game.planets[p]->lots[i]] = p << 16 | i;
  return names;
}

// Covers every lot's eight height-and-band lists plus its local set.
TEST(LayoutDigest, SightListsOfAGeneratedUniverseAreThoseOfBefore) {
  Game* game = make_universe();
  std::map<const Lot*, std::uint64_t> names = lot_names(*game);
  Digest digest;
  std::uint64_t entries = 0;
  for (Planet* planet : game->planets)
    for (Lot* viewer : planet->lots) {
      // Two heights times four bands make eight lists per viewer, always visited in this order.
      for (Height* height : {Height::low(), Height::high()})
        for (Distance* band : {Distance::near(), Distance::far(), Distance::observatory_far(), Distance::extra_far()}) {
          // A marker before each list means that moving a lot from one list to the next changes
          // the digest even when the flat sequence stays the same.
          digest.add(0xffffffff);  // list boundary
          for (Lot* seen : viewer->seen(height, band)) {
            // map::at throws if a seen lot is not one of the game's planet lots, which fails the
            // test.
            digest.add(names.at(seen));
            ++entries;
          }
        }
      // A different marker separates the local set from the band lists.
      digest.add(0xfffffffe);
      // Local entries are folded into the digest but not counted in entries.
      for (Lot* seen : viewer->seen_local.to_vector()) digest.add(names.at(seen));
    }
  EXPECT_EQ(game->planets.size(), 55u);
  // Counts only entries in the band lists, across all viewers.
  EXPECT_EQ(entries, 976136u);
  EXPECT_EQ(digest.value(), 9313484500476945963ULL);
}

// Context picks the movement rules, rings picks which node set of a planet the endpoints come
// from, and across lets the goal lie on another randomly drawn planet.
template <class Context>
std::uint64_t search_digest(Game& game, const RingNodes Planet::*rings, bool across) {
  Context context(game.walkable);
  // Reseeding here makes the 48 endpoint draws the same whichever search ran before.
  seed_random(7);
  Digest digest;
  std::vector<Node*> trace;
  // The pathfinder appends the nodes it expands to trace. This pins the search order, not only the
  // path.
  game.walkable->pathfinding_trace = &trace;
  for (int i = 0; i < 48; ++i) {
    Planet* a = random_element(game.planets);
    Planet* b = across ? random_element(game.planets) : a;
    std::vector<MoveNode*> starts = (a->*rings).values(), ends = (b->*rings).values();
    MoveNode* from = random_element(starts);
    MoveNode* to = random_element(ends);
    // Cleared for each search, so each trace holds only that search's expansions.
    trace.clear();
    AStarPath* path = from->path_to(to, 1000000, &context);
    // A search that finds no path folds in a marker instead of a cost, so "no path" and a cost are
    // told apart.
    digest.add(path == nullptr ? 0xffffffff : static_cast<std::uint64_t>(path->total_cost));
    if (path != nullptr)
      for (Node* node : path->nodes) digest.add(static_cast<std::uint64_t>(node->id));
    // Separates the path's nodes from the trace that follows.
    digest.add(0xfffffffe);
    for (Node* node : trace) digest.add(static_cast<std::uint64_t>(node->id));
  }
  // Reset because trace is a local vector that is about to be destroyed, and the shared game
  // outlives this call.
  game.walkable->pathfinding_trace = nullptr;
  return digest.value();
}

// Walking and gliding stay on one planet's walk nodes. Flying, orbiting and jetpack searches may
// go to another planet.
TEST(LayoutDigest, PathsAndExpansionOrderOfAGeneratedUniverseAreThoseOfBefore) {
  Game* game = make_universe();
  EXPECT_EQ(search_digest<WalkContext>(*game, &Planet::walk_nodes, false), 711871998668035976ULL);
  EXPECT_EQ(search_digest<GlideContext>(*game, &Planet::walk_nodes, false), 17247794188508820530ULL);
  EXPECT_EQ(search_digest<FlyContext>(*game, &Planet::fly_nodes, true), 16956020101174431037ULL);
  EXPECT_EQ(search_digest<OrbitContext>(*game, &Planet::orbit_nodes, true), 8424954172708601440ULL);
  EXPECT_EQ(search_digest<JetpackContext>(*game, &Planet::walk_nodes, true), 6470647079790730433ULL);
}

}  // namespace
