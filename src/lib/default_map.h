// Insertion-ordered maps whose missing keys read as a default value without being added.
#pragma once

#include <cstdint>
#include <utility>

#include "lib/ordered.h"

template <class K, class V>
class HashMapWithDefault {
 public:
  using iterator = typename OrderedMap<K, V>::iterator;

  explicit HashMapWithDefault(V default_value) : default_value(default_value) {}

  // What a missing key reads as.
  const V& provide_default_value() const { return default_value; }

  // The value at key, the default when missing (the key is not added).
  V operator[](const K& key) const {
    const V* value = map.find(key);
    return value == nullptr ? default_value : *value;
  }
  // Writes the value as given, adding the key last when missing.
  void set(const K& key, V value) { map.set(key, std::move(value)); }
  bool contains(const K& key) const { return map.contains(key); }
  bool remove(const K& key) { return map.erase(key); }
  void clear() { map.clear(); }

  std::size_t size() const { return map.size(); }
  bool empty() const { return map.empty(); }
  iterator begin() const { return map.begin(); }
  iterator end() const { return map.end(); }

  V default_value;
  OrderedMap<K, V> map;
};

// Counts per key; a missing key counts 0. A key can be present with count 0 (written so), and
// counts may go below 0 for subclasses that keep signed balances.
template <class K>
class IntHashMap : public HashMapWithDefault<K, std::int64_t> {
  using Base = HashMapWithDefault<K, std::int64_t>;

 public:
  IntHashMap() : Base(0) {}

  // A count above 0, not mere presence.
  bool has(const K& key) const { return (*this)[key] > 0; }

  void incr(const K& key) { ++this->map.insert(key, 0).first->second; }

  // A count of exactly 1 takes the key away; a missing key stays missing.
  void decr(const K& key) {
    std::int64_t* count = this->map.find(key);
    if (count == nullptr) return;
    if (*count == 1)
      this->map.erase(key);
    else
      --*count;
  }

  // Copies every key and count of other, in its order, overwriting (not summing).
  void add_all(const IntHashMap& other) {
    for (const auto& [key, count] : other) this->map.set(key, count);
  }
};
