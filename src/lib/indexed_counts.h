// Counts per key, for a fixed set of keys numbered 0..n-1, with the semantics of IntHashMap:
// a missing key counts 0; incr of a missing key puts it last in the iteration order; decr of a
// count of 1 removes the key (a missing key stays missing). Keys are reached by their number, so
// every operation is an array access and nothing is allocated once it is made; searches that
// change counts millions of times keep them here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "lib/fatal.h"

template <class K>
class IndexedCounts {
 public:
  IndexedCounts() = default;
  // keys[i] is the key numbered i; the vector must outlive the counts.
  explicit IndexedCounts(const std::vector<K>* keys)
      : keys_(keys), counts_(keys->size(), 0), next_(keys->size(), -1), prev_(keys->size(), -1) {}

  class iterator {
   public:
    using value_type = std::pair<K, std::int64_t>;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const IndexedCounts* counts, std::int32_t index) : counts_(counts), index_(index) {}
    std::pair<K, std::int64_t> operator*() const {
      return {(*counts_->keys_)[static_cast<std::size_t>(index_)], counts_->counts_[static_cast<std::size_t>(index_)]};
    }
    // The number of the current key.
    std::size_t index() const { return static_cast<std::size_t>(index_); }
    iterator& operator++() {
      index_ = counts_->next_[static_cast<std::size_t>(index_)];
      return *this;
    }
    bool operator==(const iterator& other) const { return index_ == other.index_; }
    bool operator!=(const iterator& other) const { return index_ != other.index_; }

   private:
    const IndexedCounts* counts_ = nullptr;
    std::int32_t index_ = -1;
  };

  iterator begin() const { return iterator(this, head_); }
  iterator end() const { return iterator(this, -1); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  std::int64_t operator[](std::size_t index) const { return counts_[index]; }
  bool has(std::size_t index) const { return counts_[index] > 0; }
  bool contains(std::size_t index) const { return counts_[index] != 0; }

  void incr(std::size_t index) {
    if (counts_[index]++ == 0) link_last(index);
  }
  void decr(std::size_t index) {
    if (counts_[index] == 0) return;
    if (--counts_[index] == 0) unlink(index);
  }

  void clear() {
    for (std::int32_t index = head_; index != -1;) {
      const auto at = static_cast<std::size_t>(index);
      index = next_[at];
      counts_[at] = 0;
      next_[at] = prev_[at] = -1;
    }
    head_ = tail_ = -1;
    size_ = 0;
  }

  void swap(IndexedCounts& other) noexcept {
    std::swap(keys_, other.keys_);
    counts_.swap(other.counts_);
    next_.swap(other.next_);
    prev_.swap(other.prev_);
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
    std::swap(size_, other.size_);
  }

  std::vector<K> keys() const {
    std::vector<K> result;
    for (const auto& [key, count] : *this) result.push_back(key);
    return result;
  }

 private:
  void link_last(std::size_t index) {
    const auto number = static_cast<std::int32_t>(index);
    prev_[index] = tail_;
    next_[index] = -1;
    if (tail_ != -1)
      next_[static_cast<std::size_t>(tail_)] = number;
    else
      head_ = number;
    tail_ = number;
    ++size_;
  }
  void unlink(std::size_t index) {
    const std::int32_t before = prev_[index];
    const std::int32_t after = next_[index];
    if (before != -1)
      next_[static_cast<std::size_t>(before)] = after;
    else
      head_ = after;
    if (after != -1)
      prev_[static_cast<std::size_t>(after)] = before;
    else
      tail_ = before;
    next_[index] = prev_[index] = -1;
    --size_;
  }

  const std::vector<K>* keys_ = nullptr;
  std::vector<std::int64_t> counts_;
  std::vector<std::int32_t> next_;
  std::vector<std::int32_t> prev_;
  std::int32_t head_ = -1;
  std::int32_t tail_ = -1;
  std::size_t size_ = 0;
};
