// Insertion-ordered hash set and map, with the semantics the game logic relies on:
// - iteration follows first insertion;
// - adding an element already present keeps its first position;
// - removing then adding puts it last;
// - a walk survives the removal of its current element (or of any other) and goes on with
//   the element that followed it.
// Entries are linked nodes; a removed node keeps its forward link so that a walk standing on
// it can go on. Nodes are reclaimed by the collector once no walk holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "lib/fatal.h"

template <class T>
struct OrderedHash {
  std::size_t operator()(const T& value) const {
    std::size_t h = std::hash<T>()(value);
    // Pointers and small integers hash to themselves: spread them.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
  }
};

template <class K, class V>
class OrderedMap {
 public:
  struct Node {
    std::pair<const K, V> entry;
    Node* next = nullptr;  // order of insertion
    Node* prev = nullptr;
    Node* chain = nullptr;  // hash bucket chain
    std::size_t hash = 0;
    bool removed = false;
  };

  class iterator {
   public:
    using value_type = std::pair<const K, V>;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(Node* node) : node_(skip(node)) {}
    std::pair<const K, V>& operator*() const { return node_->entry; }
    std::pair<const K, V>* operator->() const { return &node_->entry; }
    iterator& operator++() {
      node_ = skip(node_->next);
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& other) const { return node_ == other.node_; }
    bool operator!=(const iterator& other) const { return node_ != other.node_; }

   private:
    static Node* skip(Node* node) {
      while (node != nullptr && node->removed) node = node->next;
      return node;
    }
    Node* node_ = nullptr;
  };

  OrderedMap() = default;
  OrderedMap(std::initializer_list<std::pair<K, V>> entries) {
    for (const auto& [key, value] : entries) (*this)[key] = value;
  }
  OrderedMap(const OrderedMap& other) { copy_from(other); }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      clear();
      copy_from(other);
    }
    return *this;
  }
  OrderedMap(OrderedMap&& other) noexcept { swap(other); }
  OrderedMap& operator=(OrderedMap&& other) noexcept {
    swap(other);
    return *this;
  }

  iterator begin() const { return iterator(head_); }
  iterator end() const { return iterator(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  bool contains(const K& key) const { return find_node(key) != nullptr; }

  V* find(const K& key) const {
    Node* node = find_node(key);
    return node == nullptr ? nullptr : &node->entry.second;
  }

  // The value at key; a missing key is an error of the program's logic.
  V& at(const K& key) const {
    Node* node = find_node(key);
    VASSERT(node != nullptr);
    return node->entry.second;
  }

  // The value at key, created (default value, placed last) when missing.
  V& operator[](const K& key) { return insert(key, V()).first->second; }

  // Adds key with value when missing; a present key keeps its place and value.
  std::pair<iterator, bool> insert(const K& key, V value) {
    std::size_t h = OrderedHash<K>()(key);
    if (Node* node = find_node(key, h)) return {iterator(node), false};
    if (size_ + 1 > table_.size() * 3 / 4) grow();
    Node* node = new Node{{key, std::move(value)}};
    node->hash = h;
    std::size_t slot = h & (table_.size() - 1);
    node->chain = table_[slot];
    table_[slot] = node;
    node->prev = tail_;
    if (tail_ != nullptr)
      tail_->next = node;
    else
      head_ = node;
    tail_ = node;
    ++size_;
    return {iterator(node), true};
  }

  // Sets key to value, adding it last when missing.
  void set(const K& key, V value) {
    auto [it, added] = insert(key, value);
    if (!added) it->second = std::move(value);
  }

  bool erase(const K& key) {
    if (table_.empty()) return false;
    std::size_t h = OrderedHash<K>()(key);
    Node** link = &table_[h & (table_.size() - 1)];
    while (*link != nullptr && !((*link)->hash == h && (*link)->entry.first == key)) link = &(*link)->chain;
    Node* node = *link;
    if (node == nullptr) return false;
    *link = node->chain;
    // Unlink from the order, but keep node->next so a walk standing here goes on.
    if (node->prev != nullptr)
      node->prev->next = node->next;
    else
      head_ = node->next;
    if (node->next != nullptr)
      node->next->prev = node->prev;
    else
      tail_ = node->prev;
    node->removed = true;
    node->chain = nullptr;
    --size_;
    return true;
  }

  void clear() {
    for (Node* node = head_; node != nullptr; node = node->next) node->removed = true;
    head_ = tail_ = nullptr;
    table_.clear();
    size_ = 0;
  }

  const K& first_key() const {
    VASSERT(head_ != nullptr);
    return head_->entry.first;
  }

  std::vector<K> keys() const {
    std::vector<K> result;
    result.reserve(size_);
    for (Node* node = head_; node != nullptr; node = node->next) result.push_back(node->entry.first);
    return result;
  }

  std::vector<V> values() const {
    std::vector<V> result;
    result.reserve(size_);
    for (Node* node = head_; node != nullptr; node = node->next) result.push_back(node->entry.second);
    return result;
  }

  void swap(OrderedMap& other) noexcept {
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
    std::swap(table_, other.table_);
    std::swap(size_, other.size_);
  }

 private:
  Node* find_node(const K& key) const {
    if (table_.empty()) return nullptr;
    return find_node(key, OrderedHash<K>()(key));
  }
  Node* find_node(const K& key, std::size_t h) const {
    if (table_.empty()) return nullptr;
    for (Node* node = table_[h & (table_.size() - 1)]; node != nullptr; node = node->chain)
      if (node->hash == h && node->entry.first == key) return node;
    return nullptr;
  }
  void grow() {
    std::size_t capacity = table_.empty() ? 8 : table_.size() * 2;
    std::vector<Node*> table(capacity, nullptr);
    for (Node* node = head_; node != nullptr; node = node->next) {
      std::size_t slot = node->hash & (capacity - 1);
      node->chain = table[slot];
      table[slot] = node;
    }
    table_.swap(table);
  }
  void copy_from(const OrderedMap& other) {
    for (Node* node = other.head_; node != nullptr; node = node->next) insert(node->entry.first, node->entry.second);
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  std::vector<Node*> table_;
  std::size_t size_ = 0;
};

template <class T>
class OrderedSet {
  struct Empty {};
  using Map = OrderedMap<T, Empty>;

 public:
  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(typename Map::iterator it) : it_(it) {}
    const T& operator*() const { return it_->first; }
    const T* operator->() const { return &it_->first; }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++it_;
      return old;
    }
    bool operator==(const iterator& other) const { return it_ == other.it_; }
    bool operator!=(const iterator& other) const { return it_ != other.it_; }

   private:
    typename Map::iterator it_;
  };

  OrderedSet() = default;
  OrderedSet(std::initializer_list<T> values) {
    for (const T& value : values) add(value);
  }

  iterator begin() const { return iterator(map_.begin()); }
  iterator end() const { return iterator(map_.end()); }
  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  bool contains(const T& value) const { return map_.contains(value); }
  // True when the value was not there yet.
  bool add(const T& value) { return map_.insert(value, Empty{}).second; }
  bool erase(const T& value) { return map_.erase(value); }
  void clear() { map_.clear(); }
  const T& first() const { return map_.first_key(); }
  std::vector<T> to_vector() const { return map_.keys(); }

 private:
  Map map_;
};
