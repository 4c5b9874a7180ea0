// A queue of at most N values kept in place: pushing and popping never allocate, so a history
// sampled every frame costs nothing once its owner exists.
#pragma once

#include <array>
#include <cstddef>

#include "lib/fatal.h"

template <class T, std::size_t N>
class BoundedQueue {
 public:
  static constexpr std::size_t capacity = N;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool full() const { return size_ == N; }

  // The i-th value, oldest first.
  const T& operator[](std::size_t i) const {
    VASSERT(i < size_);
    return values_[(first_ + i) % N];
  }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[size_ - 1]; }

  void push_back(const T& value) {
    VASSERT(size_ < N);
    values_[(first_ + size_) % N] = value;
    ++size_;
  }
  void pop_front() {
    VASSERT(size_ > 0);
    first_ = (first_ + 1) % N;
    --size_;
  }
  void clear() { first_ = size_ = 0; }

  class const_iterator {
   public:
    const_iterator(const BoundedQueue* queue, std::size_t i) : queue_(queue), i_(i) {}
    const T& operator*() const { return (*queue_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }
    bool operator!=(const const_iterator& other) const { return i_ != other.i_; }

   private:
    const BoundedQueue* queue_;
    std::size_t i_;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size_); }

 private:
  std::array<T, N> values_{};
  std::size_t first_ = 0;
  std::size_t size_ = 0;
};
