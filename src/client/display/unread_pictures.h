// Pictures whose pixels are still in their files. A PNG image is made at load from its header
// alone, with an empty texture; its picture is read into the texture later, by a thread of its
// own that holds a context sharing the window's textures (from the main menu on, so that a game
// finds every picture read), or by the window's thread at the first draw that needs it.
//
// The pictures are read in the order they were loaded, the atlas first. While the reading thread
// makes a texture, the driver holds a lock that the window's draws wait on: the atlas's (0.4 s
// under Mesa's software renderer) thus falls on the main menu's first frames, as it comes up and
// before a player points at anything; the others' take a few milliseconds each.
//
// A picture is unread, being read (by one thread only), read, or found not to decode. The
// window's thread draws a texture only once its picture is read, and the reading thread touches
// no texture but the one it has taken, so the two never use one texture at once.
#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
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
  UnreadPictures(const EglWindow& window, bool any_size_textures) : window_(window), any_size_(any_size_textures) {}

  // The picture of the file at `path`, named `name` in lines, goes to `texture` when read.
  void add(std::uint32_t texture, const std::string& path, const std::string& name, const PngHeader& header);
  // A texture name given again after a deletion no longer waits for the picture of its first texture.
  void forget(std::uint32_t texture);

  // Whether the texture's picture is still to be read: cheap enough for every draw (the window's
  // thread only).
  bool unread(std::uint32_t texture) const { return texture < by_texture_.size() && by_texture_[texture] != nullptr; }
  // Reads the texture's picture on this thread, or waits for the reading thread that has it.
  void read(std::uint32_t texture);
  // Starts the reading thread on every picture still unread, unless it runs already; it ends when
  // none is left. Without a shared context, nothing: the pictures are read on this thread.
  void read_ahead();
  // Returns once every picture is read, reading on this thread too meanwhile.
  void read_all();
  // The pictures not read yet, on whichever thread.
  std::int64_t count() const;
  // Ends the program with the asset's line when the reading thread has found a picture that will
  // not decode (called at every frame).
  void check() const {
    if (const File* file = failed_) fail(*file);
  }

 private:
  enum class State { unread, reading, read, failed };
  struct File {
    std::string path;
    std::string name;
    PngHeader header;
    std::uint32_t texture = 0;
    State state = State::unread;
  };

  // The picture into its texture with the context current on this thread.
  bool read_into_texture(const File& file) const;
  // Whether a picture is left to take (lock held): none once one has failed.
  bool any_unread();
  // Takes the first unread picture (lock held); null when none is left.
  File* take_unread();
  // Reads the taken file on this thread (lock held, let go meanwhile) and gives its result.
  void read_taken(File* file, std::unique_lock<std::mutex>& lock, bool for_another_context);
  [[noreturn]] void fail(const File& file) const;
  static void* run_reader(void* self);
  void reader();

  EglWindow window_;
  bool any_size_;
  // The window's thread's own view: the file of each texture it has not seen read, by texture name.
  std::vector<File*> by_texture_;

  // Shared with the reading thread, under the lock.
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<File*> files_;  // in the order of loading
  std::size_t first_unread_ = 0;
  bool reader_running_ = false;
  std::atomic<const File*> failed_{nullptr};  // the first picture found not to decode
  pthread_t reader_thread_{};
  bool reader_joinable_ = false;
  void* context_ = nullptr;  // the reading thread's, made once
  bool no_context_ = false;
};
