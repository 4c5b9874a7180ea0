// Memory comes from the Boehm collector (see memory.cpp). The collector scans the stacks,
// static data and its own heap, but not what a library keeps in per-thread slots: objects
// that only such a slot points to must be allocated, while a scope of this kind is open, as
// uncollectable memory, which the collector never frees and scans as a root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

class UncollectableScope {
 public:
  UncollectableScope();
  ~UncollectableScope();
  UncollectableScope(const UncollectableScope&) = delete;
  UncollectableScope& operator=(const UncollectableScope&) = delete;
};

// --- Collections: how many the collector has run so far, and a full collection now (at a
// moment when a pause costs nothing, such as right after a game is generated).
std::uint64_t collections_so_far();
void collect_now();

// The collector's mark stack starts small and doubles only when a collection overflows it,
// which makes that collection several times longer; a large universe overflows it once in
// play. Called once at the start of a program, this overflows it on a throwaway structure
// while the heap is still small, so that no collection of the game has to.
void prepare_collector();

// --- Collections in spare time: the running game calls this where a pause costs nothing (the
// time a frame would otherwise sleep), with the nanoseconds it has to spare. It starts a full
// collection once an eighth of the heap has been allocated since the last one, well before
// the collector would start one on its own inside a turn or a drawing, and only when the
// last collection took less than the time to spare (with a margin); a collection that runs
// past the spare time gives up and is tried again later. Past a quarter of the heap it
// collects to the end whatever the time. The collector tracks no writes and stops only the
// threads it knows, so graphics driver threads and uncollectable memory are left as they are.
// True when it spent time collecting (finished or given up).
bool collect_in_spare_time(std::int64_t spare_nanoseconds);
// How long the last full collection started by collect_now or collect_in_spare_time took.
std::int64_t last_collection_nanoseconds();
// Bytes handed out by the collector since the program started (for measurements), and the
// size of its heap now.
std::uint64_t bytes_allocated_so_far();
std::uint64_t heap_size();
// Bytes this thread has asked for through new (and the pointer-free allocator) so far, each
// allocation at its own size, for a count of one stretch of work. The collector's count above is
// process-wide and coarse: each thread takes small objects from lists of its own, and the
// collector counts a whole block (4096 bytes) when it fills a list and nothing for the objects
// taken from it after, so a few small allocations may count nothing or a block by chance.
std::uint64_t bytes_allocated_by_this_thread();

// --- Pointer-free memory: the collector never scans it, so a full collection does not pay for
// large tables of plain numbers. It must never hold a pointer to collected memory: the
// collector would free what only such a pointer keeps.
void* allocate_pointer_free(std::size_t size);
void release_pointer_free(void* memory) noexcept;

template <class T>
struct PointerFreeAllocator {
  // A rough guard only: a trivially copyable struct may still hold a pointer, so element types
  // are also checked by eye (numbers and structs of numbers only).
  static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_member_pointer_v<T>,
                "pointer-free memory holds plain numbers only");
  using value_type = T;

  PointerFreeAllocator() = default;
  template <class U>
  PointerFreeAllocator(const PointerFreeAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(allocate_pointer_free(n * sizeof(T))); }
  void deallocate(T* memory, std::size_t) noexcept { release_pointer_free(memory); }

  template <class U>
  bool operator==(const PointerFreeAllocator<U>&) const noexcept {
    return true;
  }
};

// A vector of plain numbers (or structs of them) that the collector does not scan.
template <class T>
using PlainVector = std::vector<T, PointerFreeAllocator<T>>;

// Pointers kept where the collector does not look, for large tables of objects that something
// else keeps alive for as long as the table is read (the table alone keeps nothing alive).
template <class T>
class UnscannedPointers {
 public:
  T* operator[](std::size_t i) const { return reinterpret_cast<T*>(words_[i]); }
  void set(std::size_t i, T* pointer) { words_[i] = reinterpret_cast<std::uintptr_t>(pointer); }
  void push_back(T* pointer) { words_.push_back(reinterpret_cast<std::uintptr_t>(pointer)); }
  std::size_t size() const { return words_.size(); }
  bool empty() const { return words_.empty(); }
  void clear() { words_.clear(); }
  void reserve(std::size_t n) { words_.reserve(n); }
  void resize(std::size_t n) { words_.resize(n); }
  const std::uintptr_t* words() const { return words_.data(); }

 private:
  PlainVector<std::uintptr_t> words_;
};
