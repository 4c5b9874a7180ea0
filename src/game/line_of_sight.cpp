// Line of sight: what an eye on each lot sees, worked out once for the whole universe, and the
// nations' counts of eyes on the lots.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/sight.h"
#include "game/story.h"
#include "lib/fatal.h"
#include "lib/numbers.h"

bool god_see_everything = false;

namespace {

constexpr int N_BANDS = 4;

// Whether the sightline from an eye to a target passes through a planet's disc, from the eye's
// integer distances and directions to both. The target direction is asked for only when needed.
template <class TargetDirection>
bool hidden_behind(std::int64_t to_target, TargetDirection target_direction, std::int64_t to_centre,
                   double centre_direction, std::int64_t radius) {
  // The target stands before the planet.
  if (to_target < to_centre) return false;
  double a = diff_angle(centre_direction, target_direction());
  // The planet lies behind the eye.
  if (a > PI * 0.5) return false;
  return std::abs(static_cast<std::int64_t>(std::sin(a) * static_cast<double>(to_centre))) <= radius;
}

// What the precomputation reads of one planet, gathered once so that the inner loops run over
// flat arrays.
struct PlanetGeometry {
  Planet* planet;
  Position centre;
  std::int64_t radius;
  std::vector<Position> lot_positions;     // surface points, in ring order
  std::vector<std::uint32_t> lot_numbers;  // in ring order
};

struct SightScene {
  explicit SightScene(Game& game) {
    VASSERT(game.story != nullptr);
    game.number_lots();
    for (Distance* band : {Distance::near(), Distance::far(), Distance::observatory_far(), Distance::extra_far()})
      band_dist[band->times] = game.story->sight_dist(band);
    planets.reserve(game.planets.size());
    for (Planet* planet : game.planets) {
      PlanetGeometry geometry{planet, planet->position, planet->radius, {}, {}};
      geometry.lot_positions.reserve(planet->lots.size());
      for (Lot* lot : planet->lots) {
        geometry.lot_positions.push_back(lot->position());
        geometry.lot_numbers.push_back(lot->number);
      }
      planets.push_back(std::move(geometry));
    }
  }

  std::size_t index_of(const Planet* planet) const {
    for (std::size_t i = 0; i < planets.size(); ++i)
      if (planets[i].planet == planet) return i;
    VFATAL("The lot's planet is not one of the game's planets");
  }

  std::vector<PlanetGeometry> planets;
  std::int64_t band_dist[N_BANDS] = {};  // squared reach, by band times
};

// A planet as one eye sees it.
struct PlanetView {
  std::int64_t dx, dy;  // from the eye to the centre
  std::int64_t dist;    // integer distance from the eye to the centre
  double direction;     // from the eye to the centre
  // A bound, with a margin, on how far from `direction` a lot of the planet can appear and how
  // far a target hidden by the planet can: both come from asin((radius + 1) / dist). A whole
  // turn when the eye is too close for a bound.
  double reach;
  // A target whose direction makes an angle with a cosine below `cos_outside` cannot be hidden;
  // one above `cos_inside` is hidden once it stands behind the centre. Both keep a margin far
  // above rounding, so that only the targets between them need the exact test.
  double cos_outside;
  double cos_inside;
};

PlanetView view_from(const Position& eye, const PlanetGeometry& planet) {
  PlanetView view;
  view.dx = planet.centre.x - eye.x;
  view.dy = planet.centre.y - eye.y;
  view.dist = eye.dist_with(planet.centre);
  view.direction = eye.angle_with(planet.centre);
  const double dist = static_cast<double>(view.dist);
  constexpr double margin = 1e-6;
  if (view.dist > planet.radius + 1) {
    view.reach = std::asin(static_cast<double>(planet.radius + 1) / dist) + margin;
    view.cos_outside = std::cos(view.reach);
  } else {
    view.reach = TWO_PI;
    view.cos_outside = -2;
  }
  double inside = view.dist > planet.radius ? std::asin(static_cast<double>(planet.radius) / dist) - margin : PI * 0.5;
  inside = std::min(inside, PI * 0.5 - margin);
  view.cos_inside = inside > 0 ? std::cos(inside) : 2;
  return view;
}

// The same answer as hidden_behind with the eye's integer distances and directions, mostly from
// integer arithmetic: the directions are worked out only where the bounds leave it open.
// target_direction caches the target's direction (negative until first needed).
bool hidden_from(const Position& eye, const Position& target, std::int64_t target_d2, const PlanetView& view,
                 std::int64_t radius, double& target_direction) {
  // Truncated distances compare as their squares do.
  if (target_d2 < view.dist * view.dist) return false;
  const std::int64_t dot = (target.x - eye.x) * view.dx + (target.y - eye.y) * view.dy;
  // More than a right angle apart.
  if (dot < 0) return false;
  const double cosine =
      static_cast<double>(dot) /
      std::sqrt(static_cast<double>(target_d2) * static_cast<double>(view.dx * view.dx + view.dy * view.dy));
  if (cosine < view.cos_outside) return false;
  if (cosine > view.cos_inside) return true;
  auto direction = [&] {
    if (target_direction < 0) target_direction = eye.angle_with(target);
    return target_direction;
  };
  return hidden_behind(static_cast<std::int64_t>(std::sqrt(static_cast<double>(target_d2))), direction, view.dist,
                       view.direction, radius);
}

// Working space of one worker, kept from lot to lot so that the lists are not regrown each time.
struct SightScratch {
  std::vector<PlanetView> views;
  std::vector<std::size_t> blockers;
  std::vector<std::uint32_t> own;    // the viewer's own planet's lots seen, by number
  std::vector<std::uint32_t> found;  // the other planets' lots seen, planet after planet
  std::vector<std::uint32_t> lists;  // the eight lists, one after the other
  struct Run {
    std::size_t end;   // where this planet's lots end in `found`
    int nearest_band;  // the nearest band that still reaches the planet
  };
  std::vector<Run> runs;
};

// Fills the viewer's sight data. The result is what testing every lot of every planet in reach
// against its own planet, the viewer's planet and every third planet gives; third planets that
// can be shown not to hide any lot of the target planet are left out of the test beforehand.
void compute_sights(Lot* viewer, const SightScene& scene, std::size_t home, SightScratch& scratch) {
  const std::size_t n_planets = scene.planets.size();
  const PlanetGeometry& own = scene.planets[home];
  const Position surface = viewer->position();
  viewer->seen_local.clear();
  scratch.lists.clear();
  std::size_t list = 0;

  for (Height* height : {Height::low(), Height::high()}) {
    const Position eye = viewer->position_above(height->units());

    scratch.views.resize(n_planets);
    for (std::size_t j = 0; j < n_planets; ++j) scratch.views[j] = view_from(eye, scene.planets[j]);
    const PlanetView& own_view = scratch.views[home];

    // Own planet: a lot is seen when the planet itself does not hide it.
    scratch.own.clear();
    for (std::size_t i = 0; i < own.lot_positions.size(); ++i) {
      const Position target = own.lot_positions[i];
      double direction = -1;
      if (hidden_from(eye, target, eye.squared_dist_with(target), own_view, own.radius, direction)) continue;
      scratch.own.push_back(own.lot_numbers[i]);
      viewer->seen_local.add(own.planet->lots[i]);
    }

    // Other planets within the farthest band, in the game's order.
    scratch.found.clear();
    scratch.runs.clear();
    for (std::size_t j = 0; j < n_planets; ++j) {
      if (j == home) continue;
      const PlanetGeometry& planet = scene.planets[j];
      const std::int64_t d2 = surface.squared_dist_with(planet.centre);
      if (d2 > scene.band_dist[N_BANDS - 1]) continue;
      int nearest_band = N_BANDS - 1;
      while (nearest_band > 0 && d2 <= scene.band_dist[nearest_band - 1]) --nearest_band;

      // A third planet can hide a lot only when it is no farther than the lot and the lot's
      // direction falls within its shadow; every lot of this planet lies within its reach.
      const PlanetView& view = scratch.views[j];
      scratch.blockers.clear();
      for (std::size_t q = 0; q < n_planets; ++q) {
        if (q == home || q == j) continue;
        const PlanetView& other = scratch.views[q];
        if (other.dist > view.dist + planet.radius + 1) continue;
        if (diff_angle(other.direction, view.direction) > other.reach + view.reach) continue;
        scratch.blockers.push_back(q);
      }

      for (std::size_t i = 0; i < planet.lot_positions.size(); ++i) {
        const Position target = planet.lot_positions[i];
        const std::int64_t target_d2 = eye.squared_dist_with(target);
        double direction = -1;
        if (hidden_from(eye, target, target_d2, own_view, own.radius, direction)) continue;
        if (hidden_from(eye, target, target_d2, view, planet.radius, direction)) continue;
        bool hidden = false;
        for (std::size_t q : scratch.blockers)
          if (hidden_from(eye, target, target_d2, scratch.views[q], scene.planets[q].radius, direction)) {
            hidden = true;
            break;
          }
        if (!hidden) scratch.found.push_back(planet.lot_numbers[i]);
      }
      scratch.runs.push_back({scratch.found.size(), nearest_band});
    }

    // Own lots belong to the near and far bands only; another planet's lots to every band from
    // the nearest that reaches it outward.
    for (int band = 0; band < N_BANDS; ++band) {
      viewer->seen_starts[list++] = static_cast<std::uint32_t>(scratch.lists.size());
      if (band <= 1) scratch.lists.insert(scratch.lists.end(), scratch.own.begin(), scratch.own.end());
      std::size_t start = 0;
      for (const SightScratch::Run& run : scratch.runs) {
        if (run.nearest_band <= band)
          scratch.lists.insert(scratch.lists.end(), scratch.found.begin() + static_cast<std::ptrdiff_t>(start),
                               scratch.found.begin() + static_cast<std::ptrdiff_t>(run.end));
        start = run.end;
      }
    }
  }
  viewer->seen_starts[list] = static_cast<std::uint32_t>(scratch.lists.size());
  viewer->seen_numbers.assign(scratch.lists.begin(), scratch.lists.end());
  viewer->has_sights = true;
}

}  // namespace

// --- Lots

SeenLots Lot::seen(const Height* height, const Distance* band) const {
  // The lists exist only once the precomputation has run.
  VASSERT(has_sights);
  const std::size_t list = (height->is_high ? 4 : 0) + static_cast<std::size_t>(band->times);
  const std::uint32_t* numbers = seen_numbers.data();
  return SeenLots(numbers + seen_starts[list], numbers + seen_starts[list + 1], numbered_lots->data());
}

void LocalSight::clear() {
  order.clear();
  std::fill(bits.begin(), bits.end(), 0);
}

void LocalSight::add(const Lot* lot) {
  if (planet == nullptr) {
    planet = lot->planet;
    bits.assign((planet->lots.size() + 63) / 64, 0);
  }
  VASSERT(lot->planet == planet);
  const std::uint32_t place = lot->place_on_planet;
  std::uint64_t& word = bits[place / 64];
  const std::uint64_t bit = std::uint64_t{1} << (place % 64);
  if ((word & bit) != 0) return;
  word |= bit;
  order.push_back(static_cast<std::uint16_t>(place));
}

bool LocalSight::contains(const Lot* lot) const {
  if (lot->planet != planet) return false;
  const std::uint32_t place = lot->place_on_planet;
  return (bits[place / 64] >> (place % 64)) & 1;
}

std::vector<Lot*> LocalSight::to_vector() const {
  std::vector<Lot*> lots;
  lots.reserve(order.size());
  for (std::uint16_t place : order) lots.push_back(planet->lots[place]);
  return lots;
}

bool Lot::hidden_by(Lot* target, Planet* planet, const Height* height) {
  const Position eye = position_above(height->units());
  const Position surface = target->position();
  auto direction = [&] { return eye.angle_with(surface); };
  return hidden_behind(eye.dist_with(surface), direction, eye.dist_with(planet->position),
                       eye.angle_with(planet->position), planet->radius);
}

void Lot::init_sights(Game& game) {
  SightScene scene(game);
  SightScratch scratch;
  compute_sights(this, scene, scene.index_of(planet), scratch);
}

// --- The precomputation

void Game::number_lots() {
  // Numbers never change once given: lists already worked out keep meaning the same lots.
  for (Planet* planet : planets) {
    VASSERT(planet->lots.size() <= 65536);
    std::uint32_t place = 0;
    for (Lot* lot : planet->lots) {
      lot->place_on_planet = place++;
      if (lot->numbered_lots == &lots_by_number) continue;
      VASSERT(lots_by_number.size() < UINT32_MAX);
      lot->number = static_cast<std::uint32_t>(lots_by_number.size());
      lot->numbered_lots = &lots_by_number;
      lots_by_number.push_back(lot);
    }
  }
}

void Game::init_sights(ProgressListener& progress) {
  // Workers only read the geometry: every surface and eye point is worked out beforehand.
  for (Planet* planet : planets)
    for (Lot* lot : planet->lots) {
      lot->position();
      lot->position_above(Height::low()->units());
      lot->position_above(Height::high()->units());
    }
  std::int64_t n = n_init_sights_thread();
  std::vector<InitSightThread> workers;
  for (std::int64_t rank = 1; rank < n; ++rank) workers.push_back({this, &progress, rank, n});
  init_sights_threaded(0, n, progress);
  // The game runs one worker, so there are no others; any further shares run here in turn.
  for (InitSightThread& worker : workers) worker.run();
}

void Game::init_sights_threaded(std::int64_t rank, std::int64_t n, ProgressListener& progress) {
  VASSERT(n > 0 && rank >= 0 && rank < n);
  SightScene scene(*this);
  SightScratch scratch;
  std::int64_t k = 0;
  for (std::size_t p = 0; p < planets.size(); ++p) {
    for (Lot* lot : planets[p]->lots) {
      if (k % n == rank) compute_sights(lot, scene, p, scratch);
      ++k;
    }
    if (rank == 0) progress.tick();
  }
}

void InitSightThread::run() { game->init_sights_threaded(rank, n_threads, *progression); }

// --- Eyes of the nations

void Nation::add_eyes_at(Lot* lot, Height* height, Distance* band) {
  mod_eyes_at(lot, height, band, 1);
  remember_beyond(lot, height, band);
}

void Nation::remove_eyes_at(Lot* lot, Height* height, Distance* band) {
  mod_eyes_at(lot, height, band, -1);
  remember_unseen(lot, height, band);
}

void Nation::mod_eyes_at(Lot* lot, Height* height, Distance* band, std::int64_t delta) {
  EyeCounts& all = eyes_on(height, false);
  EyeCounts& local = eyes_on(height, true);
  // A list holds each planet's lots together: its count is written once per run.
  Planet* run_planet = nullptr;
  std::int64_t run_count = 0;
  for (Lot* seen : lot->seen(height, band)) {
    all.map.insert(seen, 0).first->second += delta;
    // Only lots of the eye's own planet can be in seen_local.
    if (seen->planet == lot->planet && lot->seen_local.contains(seen)) local.map.insert(seen, 0).first->second += delta;
    if (seen->planet != run_planet) {
      if (run_planet != nullptr) eyes_on_planet.map.insert(run_planet, 0).first->second += run_count;
      run_planet = seen->planet;
      run_count = 0;
    }
    run_count += delta;
  }
  if (run_planet != nullptr) eyes_on_planet.map.insert(run_planet, 0).first->second += run_count;
}

Nation::EyeCounts& Nation::eyes_on(const Height* height, bool local_only) {
  return eyes_on_lots[height->is_high ? 1 : 0][local_only ? 1 : 0];
}

const Nation::EyeCounts& Nation::eyes_on(const Height* height, bool local_only) const {
  return eyes_on_lots[height->is_high ? 1 : 0][local_only ? 1 : 0];
}

bool Nation::sees(Lot* lot, Height*) const {
  return god_see_everything || eyes_on(Height::low(), false)[lot] > 0 || eyes_on(Height::high(), false)[lot] > 0;
}

bool Nation::sees_local(Lot* lot) const {
  return god_see_everything || eyes_on(Height::low(), true)[lot] > 0 || eyes_on(Height::high(), true)[lot] > 0;
}

bool Nation::sees_planet(Planet* planet) const { return god_see_everything || eyes_on_planet[planet] > 0; }
