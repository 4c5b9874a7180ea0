#include "game/turn.h"

#include <cstdio>

#include "game/event.h"
#include "game/game.h"

Buckets::Buckets() {
  for (Set*& bucket : buckets) bucket = new Set();
}

void Buckets::add_at(Bucketable* object, std::int64_t tick) {
  std::int64_t key = key_for_tick(tick);
  // While a bucket runs (or after), its slot holds the replacement set: same object.
  Set* target = key == current_bucket_key ? next_bucket : buckets[key];
  target->add(object);
  object->act_at = tick;
}

void Buckets::do_turn(GameTurn& turn) {
  const std::int64_t tick = turn.tick;
  current_bucket_key = key_for_tick(tick);
  Set* old = buckets[current_bucket_key];
  next_bucket = new Set();
  buckets[current_bucket_key] = next_bucket;
  for (Bucketable* object : *old) {
    std::int64_t at = object->act_at;
    if (at == tick)
      object->do_turn(turn);
    else if (at > tick && key_for_tick(at) == current_bucket_key)
      next_bucket->add(object);
    // Otherwise the entry is stale (cancelled, rescheduled elsewhere or in the past): dropped.
  }
}

GameTurn::GameTurn(Game& game) : game(&game) { tick = game.tick; }

void GameTurn::act_next(Bucketable* object) { game->buckets.add_at(object, tick + 1); }

void GameTurn::act_in(Bucketable* object, std::int64_t delay) { game->buckets.add_at(object, tick + delay); }

void GameTurn::add_event(GameEvent* event) {
  event->apply(*game);
  events.push_back(event);
}

void GameTurn::log(const std::string& message) const { std::printf("t %lld: %s\n", static_cast<long long>(tick), message.c_str()); }
