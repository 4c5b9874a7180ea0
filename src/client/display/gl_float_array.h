// Float buffers for the shapes' vertex arrays: raw storage outside the collected heap, sized
// exactly by the caller, filled in order and given back at once.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "lib/fatal.h"

// A raw block of 32-bit floats of a fixed length, without bounds checks.
class NativeFloatArray {
 public:
  static NativeFloatArray* make(std::int64_t size) {
    auto* array = static_cast<NativeFloatArray*>(std::malloc(sizeof(NativeFloatArray)));
    array->data = static_cast<float*>(std::malloc(static_cast<std::size_t>(size > 0 ? size : 1) * sizeof(float)));
    return array;
  }
  void set(std::int64_t index, double value) { data[index] = static_cast<float>(value); }
  float operator[](std::int64_t index) const { return data[index]; }
  void free() {
    std::free(data);
    std::free(this);
  }

  float* data;
};

// Fills a NativeFloatArray from its start; init gives the capacity, which nothing grows.
class GLFloatArray {
 public:
  void init(std::int64_t size) { native_ = NativeFloatArray::make(size); }
  void add(double value) {
    native()->set(at, value);
    ++at;
  }
  void add_xyz(double x, double y, double z) {
    add(x);
    add(y);
    add(z);
  }
  void add_rgba(double r, double g, double b, double a) {
    add(r);
    add(g);
    add(b);
    add(a);
  }
  NativeFloatArray* native() const {
    VASSERT(native_ != nullptr);
    return native_;
  }
  void set_native(NativeFloatArray* native) { native_ = native; }

  std::int64_t at = 0;

 private:
  NativeFloatArray* native_ = nullptr;
};
