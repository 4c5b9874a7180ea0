// The whole program allocates through the Boehm collector: model objects are plain `new`-ed
// objects that are reclaimed once unreachable and never deleted by hand. Threads that the
// collector does not know (a graphics driver's workers) get plain malloc memory, which
// `delete` tells apart by asking the collector whether it owns the pointer.
#include "lib/memory.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
thread_local int uncollectable_depth = 0;
thread_local std::uint64_t bytes_by_this_thread = 0;
}  // namespace

std::uint64_t bytes_allocated_by_this_thread() { return bytes_by_this_thread; }

UncollectableScope::UncollectableScope() { ++uncollectable_depth; }
UncollectableScope::~UncollectableScope() { --uncollectable_depth; }

#ifdef VELMORA_GC
#define GC_THREADS
#include <gc.h>

namespace {

// Whether this thread is one the collector knows, asked once per thread: the collector answers
// under its lock, which every allocation would otherwise take. Nothing registers or
// unregisters a thread after its first allocation.
thread_local signed char thread_registered = -1;

bool this_thread_registered() {
  if (thread_registered < 0) thread_registered = GC_thread_is_registered() ? 1 : 0;
  return thread_registered == 1;
}

GC_warn_proc collector_warning = nullptr;

// The tables a new game grows by doubling are large blocks, and the collector warns on standard
// error when it has to place them again and again over addresses a stray word seems to point at;
// nothing is wrong for a player, so that warning is dropped. Every other warning is printed.
void GC_CALLBACK warn(char* message, GC_word argument) {
  if (std::strstr(message, "Repeated allocation of very large block") != nullptr) return;
  collector_warning(message, argument);
}

void* allocate(std::size_t size, bool pointer_free = false) {
  if (size == 0) size = 1;
  bytes_by_this_thread += size;
  static bool initialised = [] {
    GC_INIT();
    GC_allow_register_threads();
    collector_warning = GC_get_warn_proc();
    GC_set_warn_proc(warn);
    return true;
  }();
  (void)initialised;
  void* memory;
  if (!this_thread_registered())
    memory = std::malloc(size);
  else if (uncollectable_depth > 0)
    memory = pointer_free ? GC_MALLOC_ATOMIC_UNCOLLECTABLE(size) : GC_MALLOC_UNCOLLECTABLE(size);
  else
    memory = pointer_free ? GC_MALLOC_ATOMIC(size) : GC_MALLOC(size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void release(void* memory) {
  if (memory == nullptr) return;
  if (GC_is_heap_ptr(memory))
    GC_FREE(memory);
  else
    std::free(memory);
}

}  // namespace

namespace {
std::int64_t last_collection_ns = 0;
}

std::uint64_t collections_so_far() { return GC_get_gc_no(); }

void collect_now() {
  const auto start = std::chrono::steady_clock::now();
  GC_gcollect();
  last_collection_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

std::int64_t last_collection_nanoseconds() { return last_collection_ns; }

void prepare_collector() {
  // A chain whose every link also holds many small objects: the collector goes down the chain
  // first, leaving the small ones waiting, about fanout x depth entries (32K, 512 KiB of stack).
  constexpr int fanout = 63, depth = 520;
  allocate(1);  // the collector is set up
  void** top = nullptr;
  for (int d = 0; d < depth; ++d) {
    auto** link = static_cast<void**>(GC_MALLOC((fanout + 1) * sizeof(void*)));
    if (link == nullptr) throw std::bad_alloc();
    for (int i = 0; i < fanout; ++i) link[i] = GC_MALLOC(16);
    link[fanout] = top;
    top = link;
  }
  // Each overflowing collection doubles the stack once: 4K entries to 32K.
  for (int i = 0; i < 3; ++i) GC_gcollect();
  // The chain must be alive during those collections.
  asm volatile("" : : "r"(top) : "memory");
}

namespace {

std::int64_t now_nanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// When a collection in spare time must give up; read by the collector, lock held, while it
// marks (so it reads the clock only).
std::int64_t spare_deadline_ns = 0;
// Calls to let pass after a collection gave up, so that a busy machine does not spend every
// frame's spare time on collections that give up.
int calls_to_skip = 0;
int GC_CALLBACK past_spare_deadline() { return now_nanoseconds() >= spare_deadline_ns ? 1 : 0; }

}  // namespace

bool collect_in_spare_time(std::int64_t spare_nanoseconds) {
  const std::uint64_t since = GC_get_bytes_since_gc();
  const std::uint64_t heap = GC_get_heap_size();
  if (since < heap / 8) return false;
  if (since >= heap / 4) {
    collect_now();
    return true;
  }
  if (last_collection_ns + last_collection_ns / 2 > spare_nanoseconds) return false;
  if (calls_to_skip > 0) {
    --calls_to_skip;
    return false;
  }
  // A collection that would outlast the spare time gives up there (its work is lost) and is
  // tried again in a later frame; only past a quarter of the heap does one run to its end.
  const std::int64_t start = now_nanoseconds();
  spare_deadline_ns = start + spare_nanoseconds;
  const bool done = GC_try_to_collect(past_spare_deadline) != 0;
  const std::int64_t took = now_nanoseconds() - start;
  if (done)
    last_collection_ns = took;
  else
    calls_to_skip = 30;
  return true;
}
std::uint64_t bytes_allocated_so_far() { return GC_get_total_bytes(); }
std::uint64_t heap_size() { return GC_get_heap_size(); }
void* allocate_pointer_free(std::size_t size) { return allocate(size, true); }
void release_pointer_free(void* memory) noexcept { release(memory); }

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
#else
std::uint64_t collections_so_far() { return 0; }
void collect_now() {}
bool collect_in_spare_time(std::int64_t) { return false; }
void prepare_collector() {}
std::int64_t last_collection_nanoseconds() { return 0; }
std::uint64_t bytes_allocated_so_far() { return 0; }
std::uint64_t heap_size() { return 0; }
void* allocate_pointer_free(std::size_t size) { return ::operator new(size); }
void release_pointer_free(void* memory) noexcept { ::operator delete(memory); }
#endif
