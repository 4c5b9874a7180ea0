// Pictures whose pixels are still in their files. A PNG image is made at load from its header
// alone, with a texture that holds nothing yet; its picture reaches the texture later.
//
// Decoding threads of their own (plain threads the collector does not know) decode the pictures,
// in the order they were loaded, into strips of rows in memory, and the window's thread copies
// the strips into the textures, a step at a time, in the time a frame would otherwise sleep.
//
// Making a texture's storage is the costly step: the driver clears it, and under Mesa's software
// renderer the first touch of its pages costs about 3 ms a MiB (the atlas's 111 MiB: 0.3 to
// 0.6 s). Where the store can (see TextureStore::images), one more thread makes every texture's
// storage, in load order, apart from the window's context, and the window's thread takes each as
// it is ready. Elsewhere the window's thread makes them: a texture larger than a frame could spare
// the time for at load, behind the splash; the others in the frames, one at a time, when the time
// left allows.
//
// The threads run at the program's own priority. On a machine whose every core is busy with
// other programs they get their share as the window's thread does, so that a new game's wait for
// them is no longer than its own work would be (at a lower priority they would starve, and the
// game with them; no thread can raise its priority again without a privilege the game lacks).
// On a quiet machine of two cores the main menu's frames come as often beside them.
//
// When the window's thread waits: a draw of a picture still unread reads it at once (decoding it
// on the window's thread, or taking its strips as the decoding thread that has it gives them, its
// storage as the storage thread makes it); the program draws none such after its start-up. Behind
// a new game's splash, `read_all` does whatever is left that no thread has begun, and waits only
// for what the threads hold. Otherwise the window's thread takes the lock only to hand strips and
// storage over, which the other threads hold for no longer than that.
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

#include "client/display/png_file.h"

// The side of the texture that holds a picture `pixels` wide (or high): the same, or without
// non-power-of-two textures the power of two at or above it.
std::int64_t texture_side(std::int64_t pixels, bool any_size);

// What the pictures need of the driver. A texture holds RGBA pixels, or grey and alpha ones.
class TextureStore {
 public:
  virtual ~TextureStore() = default;
  // On the window's thread: the texture's storage, w x h pixels, contents undefined.
  virtual void make_storage(std::uint32_t texture, std::int64_t w, std::int64_t h, bool grey) = 0;
  // Rows [first_row, first_row + rows) of a picture `width` pixels wide into the texture.
  virtual void put_rows(std::uint32_t texture, std::int32_t width, std::int32_t first_row, std::int32_t rows, bool grey,
                        const std::uint8_t* pixels) = 0;
  // Whether a call since the last check failed.
  virtual bool failed() = 0;
  // The image made on the storage thread becomes the texture's storage (the image is let go);
  // false when the driver refuses.
  virtual bool take_image(std::uint32_t texture, void* image) = 0;

  // Whether storage can be made on a thread of its own, handed over as images.
  virtual bool images() const = 0;
  // On that thread: a context of its own (null when the driver gives none), the storage of a
  // w x h texture as an image (null when refused), and the context let go before the thread ends.
  virtual void* open_image_context() = 0;
  virtual void* make_image(std::int64_t w, std::int64_t h, bool grey) = 0;
  virtual void close_image_context(void* context) = 0;
};

class UnreadPictures {
 public:
  // Its threads are stopped when the process exits through `exit` (a test's or a benchmark's
  // return from main), before the driver goes: a thread still in it then would find it half torn
  // down. The program's own end (exit_program, by _exit) tears nothing down and does not wait for
  // them.
  UnreadPictures(TextureStore* store, bool any_size_textures);
  // Off: the window's thread makes every storage (for tests of drivers that cannot do otherwise).
  void set_texture_images(bool on) { images_ = on && store_->images(); }

  // The picture of the file at `path`, named `name` in lines, goes to `texture` when read (the
  // window's thread, as every call below but count and bytes). A texture is not deleted while
  // its picture is unread.
  void add(std::uint32_t texture, const std::string& path, const std::string& name, const PngHeader& header);

  // Whether the texture's picture is still to be read: cheap enough for every draw.
  bool unread(std::uint32_t texture) const { return texture < by_texture_.size() && by_texture_[texture] != nullptr; }
  // Reads the texture's picture now: decodes it on this thread, or takes its strips as the
  // decoding thread that has it gives them, and returns once all are in.
  void read(std::uint32_t texture);
  // Starts the decoding threads on the pictures still unread, unless they run already (they end
  // when none is left), and puts into textures what they have decoded for about `spare`
  // nanoseconds at most: no step is begun that would not fit in what is left of it.
  void read_ahead(std::int64_t spare);
  // Returns once every picture is read, this thread doing whatever no other thread has begun and
  // waiting only for what they hold; `waiting` is told the pictures still unread at each one read
  // and at least every `wait_step` meanwhile.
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
  // Whether a decoding thread has begun the texture's picture, not yet all in (for tests).
  bool decoding(std::uint32_t texture) const;

  // How often read_all tells of its wait at least.
  static constexpr std::int64_t wait_step = 50'000'000;
  // Textures of more bytes than this get their storage at load when the window's thread makes it.
  static constexpr std::int64_t storage_at_load = std::int64_t{16} << 20;

 private:
  enum class State { unread, decoding, read };
  // Who makes the texture's storage: nobody yet, the storage thread (making it, or done with its
  // image waiting), or the window's thread (made or being made).
  enum class Made { none, making, image, here };
  struct File {
    std::string path;
    std::string name;
    PngHeader header;
    std::uint32_t texture = 0;
    State state = State::unread;  // under the lock
    Made made = Made::none;       // under the lock
    void* image = nullptr;        // the storage thread's image, once made
    bool storage = false;         // the window's thread's own: the texture has its storage
    std::int64_t left = 0;        // the window's thread's own: decoded bytes not in the texture yet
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
  // What making the file's storage here is taken to cost, from what it has cost so far.
  std::int64_t storage_cost(const File& file) const;
  // The texture's storage, made on this thread; measures what it cost.
  void make_storage(File& file);
  // Gives the texture its storage unless it has it: taken from the storage thread, or made here
  // when nobody else is making it. With `wait`, waits for the storage thread when it is at it;
  // without, false then.
  bool ensure_storage(File& file, bool wait);
  // The first file whose storage nobody has begun (or whose image waits), in load order; null
  // for none.
  File* next_storage_step();
  // One decoded strip into its texture (or, for the last, the picture marked read); its storage
  // first, waiting for the storage thread when it is at it.
  void put(const Strip& strip);
  // Rows of decoded pixels into the file's texture.
  void upload(File& file, std::int32_t first_row, std::int32_t rows, const std::uint8_t* pixels);
  void mark_read(File& file);
  // Decodes the taken file on this thread straight into its texture; `between` runs between strips.
  void decode_here(File& file, const std::function<void()>& between);
  // The first strip waiting whose file is `ready` for it (called with the lock held), taken off
  // the queue; false when none.
  bool take_strip(Strip& strip, const std::function<bool(const File&)>& ready);
  // The first strip waiting whose texture has its storage or can have it without waiting.
  bool take_ready_strip(Strip& strip);
  // The first file left to decode, marked as taken (lock held); null when none is left, one has
  // failed, or the exit has come.
  File* take_unread();
  void start_decoders();
  [[noreturn]] void fail(const File& file) const;
  // Lets the threads at work finish their step, starts no more, and joins them.
  void stop_threads();
  // Waits until no thread runs (lock held), and joins them.
  void join_threads(std::unique_lock<std::mutex>& hold);
  static void stop_every_thread();
  static void* run_decoder(void* self);
  void decoder();
  // A decoded strip onto the queue, once it has room (a decoder's step); false at the exit.
  bool give(File* file, std::int32_t first_row, std::int32_t rows, const std::uint8_t* rgba);
  void start_storage_maker();
  static void* run_storage_maker(void* self);
  void storage_maker();
  // A strip buffer from the pool (or of its own when larger), and back.
  std::uint8_t* buffer(std::size_t bytes);
  void give_back(std::uint8_t* rgba, std::size_t bytes);

  TextureStore* store_;
  bool any_size_;
  std::atomic<bool> images_;
  std::atomic<std::int64_t> unread_count_{0};
  std::atomic<std::int64_t> unread_bytes_{0};
  // The window's thread's own: the file of each texture it has not seen read, by texture name.
  std::vector<File*> by_texture_;
  std::size_t first_without_storage_ = 0;
  // What making storage has cost so far, for the estimate of the next.
  std::int64_t storage_ns_ = 0, storage_bytes_ = 0;

  // Shared with the threads, under the lock.
  mutable std::mutex lock_;
  std::condition_variable room_;   // room in the queue, or the exit
  std::condition_variable given_;  // a strip, a storage made, or a thread's end
  std::vector<File*> files_;       // in the order of loading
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
