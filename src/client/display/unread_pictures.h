// Pictures whose pixels are still in their files. A PNG image is made at load from its header
// alone, with a texture that holds nothing yet; its picture reaches the texture later.
//
// Decoding threads of their own (plain threads the collector does not know, at a lower priority
// than the window's) decode the pictures, in the order they were loaded, into strips of rows in
// memory, and the window's thread copies the strips into the textures, a step at a time, in the
// time a frame would otherwise sleep. No frame waits on a decoding thread.
//
// Making a texture's storage is the costly step: the driver clears it, and under Mesa's software
// renderer the first touch of its pages costs about 3 ms a MiB (the atlas's 111 MiB: 0.3 to
// 0.6 s). Where the driver can (see texture_images.h), one more thread makes every texture's
// storage, in load order, in a context that shares nothing with the window's, and the window's
// thread takes each as it is ready. Elsewhere the window's thread makes them: a texture larger
// than a frame could spare the time for at load, behind the splash; the others in the frames,
// one at a time, when the time left allows.
//
// Where a frame may wait: a draw of a picture still unread reads it at once (decoding it on the
// window's thread, or taking its strips as a decoding thread gives them, its storage as the
// storage thread makes it). The program draws none such after its start-up: the main menu shows
// only the splash's pictures, read at start-up, and every other picture is read before a game's
// first turn. Otherwise the window's thread takes the lock only to hand strips and storage over,
// which the other threads hold for no longer than that.
#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "client/display/egl_window.h"
#include "client/display/png_file.h"

// The side of the texture that holds a picture `pixels` wide (or high): the same, or without
// non-power-of-two textures the power of two at or above it.
std::int64_t texture_side(std::int64_t pixels, bool any_size);

class UnreadPictures {
 public:
  // texture_images: the storage is made by a thread of its own (the driver can, see texture_images.h).
  // Its threads are stopped when the process exits through exit (a test's or a benchmark's return
  // from main), before the driver goes: a thread still in it then would find it half torn down.
  // The program's own end (exit_program, by _exit) tears nothing down and does not wait for them.
  UnreadPictures(const EglWindow& window, bool any_size_textures, bool texture_images);
  // Off: the window's thread makes every storage (for tests of drivers that cannot do otherwise).
  void set_texture_images(bool on) { images_ = on; }

  // The picture of the file at `path`, named `name` in lines, goes to `texture` when read (the
  // window's thread, as every call below but count).
  void add(std::uint32_t texture, const std::string& path, const std::string& name, const PngHeader& header);
  // A texture name given again after a deletion no longer waits for the picture of its first texture.
  void forget(std::uint32_t texture);

  // Whether the texture's picture is still to be read: cheap enough for every draw.
  bool unread(std::uint32_t texture) const { return texture < by_texture_.size() && by_texture_[texture] != nullptr; }
  // Reads the texture's picture now: decodes it on this thread, or takes its strips as the
  // decoding thread that has it gives them.
  void read(std::uint32_t texture);
  // Starts the decoding threads on the pictures still unread, unless they run already (they end
  // when none is left), and puts into textures what they have decoded for about `spare`
  // nanoseconds at most: no step is begun that would not fit in what is left of it.
  void read_ahead(std::int64_t spare);
  // Returns once every picture is read, this thread decoding too when nothing else is left for it
  // to do; `waiting` is told the pictures still unread at each one read and at least every
  // `wait_step` meanwhile.
  void read_all(const std::function<void(std::int64_t unread)>& waiting);
  // The pictures not read yet (any thread).
  std::int64_t count() const { return unread_count_.load(); }
  // Their decoded bytes not in their textures yet (any thread): how much reading is left.
  std::int64_t bytes() const { return unread_bytes_.load(); }
  // Ends the program with the asset's line when a decoding thread has found a picture that will
  // not decode (called at every frame).
  void check() const {
    if (const File* file = failed_) fail(*file);
  }

  // How often read_all tells of its wait at least.
  static constexpr std::int64_t wait_step = 50'000'000;
  // Textures of more bytes than this get their storage at load.
  static constexpr std::int64_t storage_at_load = std::int64_t{16} << 20;

 private:
  enum class State { unread, decoding, read, failed, dropped };
  // Who makes the texture's storage: nobody yet, the storage thread (making it, or done with its
  // image waiting), or the window's thread.
  enum class Made { none, making, image, here };
  struct File {
    std::string path;
    std::string name;
    PngHeader header;
    std::uint32_t texture = 0;
    State state = State::unread;  // under the lock
    Made made = Made::none;       // under the lock
    void* image = nullptr;        // the storage thread's image, once made
    // The window's thread's own: the texture's storage is made; the texture is gone.
    bool storage = false;
    bool dropped = false;
    std::int64_t left = 0;  // decoded bytes not in the texture yet
  };
  // Rows [first_row, first_row + rows) of a file's picture, decoded; no rows: the file's last.
  struct Strip {
    File* file = nullptr;
    std::int32_t first_row = 0;
    std::int32_t rows = 0;
    std::uint8_t* rgba = nullptr;
    std::size_t bytes = 0;
  };

  std::int64_t texture_bytes(const File& file) const;
  // The texture's storage, made on this thread; measures what it cost.
  void make_storage(File& file);
  // Gives the texture its storage, unless it has it: made here, or taken from the storage thread
  // (waiting for it when `wait`); false when the storage thread is still at it.
  bool ensure_storage(File& file, bool wait);
  // The first file whose storage this thread may give it now (none made, or an image waiting):
  // skips those the storage thread is making. Null for none.
  File* next_storage_step();
  // One decoded strip into its texture (or, for the last, the picture marked read).
  void put(const Strip& strip);
  // Rows of decoded pixels into the file's texture.
  void upload(File& file, std::int32_t first_row, std::int32_t rows, const std::uint8_t* pixels);
  void mark_read(File& file);
  // Decodes the taken file on this thread straight into its texture; `between` runs between strips.
  void decode_here(File& file, const std::function<void()>& between);
  // Whether a file is left to decode (lock held): none once one has failed, or at the exit.
  bool any_unread();
  // The first file left to decode, marked as taken (lock held); null when none is left.
  File* take_unread();
  // The next strip waiting, taken off the queue (lock held); false when none waits.
  bool take_strip(Strip& strip);
  void start_decoders();
  [[noreturn]] void fail(const File& file) const;
  // Lets the threads at work finish what they hold, starts no more, and joins them.
  void stop_threads();
  // Waits until no thread runs (lock held), and joins them.
  void join_threads(std::unique_lock<std::mutex>& hold);
  static void stop_every_thread();
  static void* run_decoder(void* self);
  void decoder();
  void start_storage_maker();
  static void* run_storage_maker(void* self);
  void storage_maker();
  // A strip buffer from the pool (or of its own when larger), and back.
  std::uint8_t* buffer(std::size_t bytes);
  void give_back(std::uint8_t* rgba, std::size_t bytes);

  EglWindow window_;
  bool any_size_;
  std::atomic<bool> images_;
  std::atomic<std::int64_t> unread_count_{0};
  std::atomic<std::int64_t> unread_bytes_{0};
  // The window's thread's own: the file of each texture it has not seen read, by texture name.
  std::vector<File*> by_texture_;
  std::size_t first_without_storage_ = 0;
  // What making storage has cost so far, for the estimate of the next.
  std::int64_t storage_ns_ = 0, storage_bytes_ = 0;

  // Shared with the decoding threads, under the lock.
  mutable std::mutex lock_;
  std::condition_variable strip_taken_;  // room in the queue
  std::condition_variable given_;        // a strip, a storage made, or a thread's end
  std::vector<File*> files_;             // in the order of loading
  std::size_t first_unread_ = 0;
  std::deque<Strip> strips_;
  std::size_t queued_bytes_ = 0;
  std::vector<std::uint8_t*> pool_;  // free strip buffers
  int decoders_running_ = 0;
  std::vector<pthread_t> decoders_;           // to be joined once none runs
  std::atomic<const File*> failed_{nullptr};  // the first picture found not to decode
  std::size_t first_unmade_ = 0;              // the storage thread's place in the list
  bool maker_running_ = false;
  bool stopping_ = false;
  bool maker_joinable_ = false;
  pthread_t maker_{};
};
