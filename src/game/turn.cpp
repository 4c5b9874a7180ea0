#include "game/turn.h"

#include <cstdio>

#include "game/event.h"
#include "game/game.h"

void Buckets::put(Bucketable* object, std::int64_t key) {
  if (holds(object, key)) return;
  mark(object, key, true);
  buckets[static_cast<std::size_t>(key)].push_back(object);
}

void Buckets::add_at(Bucketable* object, std::int64_t tick) {
  // While a bucket runs (or after), its slot holds the list that replaces it.
  put(object, key_for_tick(tick));
  object->act_at = tick;
}

void Buckets::do_turn(GameTurn& turn) {
  const std::int64_t tick = turn.tick;
  current_bucket_key = key_for_tick(tick);
  List& slot = buckets[static_cast<std::size_t>(current_bucket_key)];
  running.swap(slot);
  slot.clear();
  // The slot starts empty: an object of the run added again goes to its end.
  for (Bucketable* object : running) mark(object, current_bucket_key, false);
  for (Bucketable* object : running) {
    std::int64_t at = object->act_at;
    if (at == tick)
      object->do_turn(turn);
    else if (at > tick && key_for_tick(at) == current_bucket_key)
      put(object, current_bucket_key);
    // Otherwise the entry is stale (cancelled, rescheduled elsewhere or in the past): dropped.
  }
  running.clear();
}

GameTurn::GameTurn(Game& game) : game(&game) { tick = game.tick; }

void GameTurn::act_next(Bucketable* object) { game->buckets.add_at(object, tick + 1); }

void GameTurn::act_in(Bucketable* object, std::int64_t delay) { game->buckets.add_at(object, tick + delay); }

void GameTurn::add_event(GameEvent* event) {
  event->apply(*game);
  events.push_back(event);
}

void GameTurn::log(const std::string& message) const {
  std::printf("t %lld: %s\n", static_cast<long long>(tick), message.c_str());
}
