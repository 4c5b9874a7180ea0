#include "client/display/unread_pictures.h"

#include <GLES/gl.h>

#include <algorithm>

#include "client/process/program.h"
#include "lib/memory.h"

std::int64_t texture_side(std::int64_t pixels, bool any_size) {
  if (any_size) return pixels;
  std::int64_t side = 1;
  while (side < pixels) side *= 2;
  return side;
}

void UnreadPictures::add(std::uint32_t texture, const std::string& path, const std::string& name,
                         const PngHeader& header) {
  auto* file = new File{path, name, header, texture};
  {
    std::lock_guard<std::mutex> hold(lock_);
    files_.push_back(file);
  }
  if (by_texture_.size() <= texture) by_texture_.resize(texture + 1);
  by_texture_[texture] = file;
}

void UnreadPictures::forget(std::uint32_t texture) {
  if (!unread(texture)) return;
  File* file = by_texture_[texture];
  by_texture_[texture] = nullptr;
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [&] { return file->state != State::reading; });
  // Its texture is gone: nothing to read it into.
  if (file->state == State::unread) file->state = State::read;
}

bool UnreadPictures::read_into_texture(const File& file) const {
  const PngHeader& header = file.header;
  glBindTexture(GL_TEXTURE_2D, file.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(texture_side(header.width, any_size_)),
               static_cast<GLsizei>(texture_side(header.height, any_size_)), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Decoded and sent a strip of rows at a time: the strip stays in the cache, and no buffer of the
  // whole picture is filled only to be copied once.
  const std::int64_t strip_rows = std::max<std::int64_t>(1, (std::int64_t{1} << 18) / (std::int64_t{header.width} * 4));
  auto take = [](void* context, std::int32_t first_row, std::int32_t rows, const std::uint8_t* rgba) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first_row, *static_cast<const std::int32_t*>(context), rows, GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba);
  };
  std::int32_t width = header.width;
  const bool decoded = read_png_strips(file.path, header, static_cast<std::int32_t>(strip_rows), take, &width);
  return decoded && glGetError() == GL_NO_ERROR;
}

bool UnreadPictures::any_unread() {
  // Those before the first unread one are read, being read or failed, whoever took them.
  while (first_unread_ < files_.size() && files_[first_unread_]->state != State::unread) ++first_unread_;
  return first_unread_ < files_.size() && !failed_;
}

UnreadPictures::File* UnreadPictures::take_unread() {
  if (!any_unread()) return nullptr;
  File* file = files_[first_unread_++];
  file->state = State::reading;
  return file;
}

void UnreadPictures::read_taken(File* file, std::unique_lock<std::mutex>& hold, bool for_another_context) {
  hold.unlock();
  const bool read = read_into_texture(*file);
  // Another context draws it: it must be whole in the texture before it is said to be read.
  if (for_another_context) glFinish();
  hold.lock();
  file->state = read ? State::read : State::failed;
  if (!read && failed_ == nullptr) failed_ = file;
  changed_.notify_all();
}

void UnreadPictures::fail(const File& file) const { asset_error(file.name, "cannot be decoded."); }

void UnreadPictures::read(std::uint32_t texture) {
  File* file = by_texture_[texture];
  {
    UncollectableScope driver_memory;
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return file->state != State::reading; });
    if (file->state == State::unread) {
      file->state = State::reading;
      read_taken(file, hold, false);
    }
    if (file->state == State::failed) {
      hold.unlock();
      fail(*file);
    }
  }
  by_texture_[texture] = nullptr;
}

void UnreadPictures::read_ahead() {
  std::lock_guard<std::mutex> hold(lock_);
  if (reader_running_ || !any_unread()) return;
  if (reader_joinable_) {
    // The last reader has left the lock for good; only its end is left.
    pthread_join(reader_thread_, nullptr);
    reader_joinable_ = false;
  }
  if (no_context_) return;
  // A thread the collector does not know, as the driver's own: what it allocates is plain
  // memory, and it keeps nothing that only it points to.
  reader_running_ = pthread_create(&reader_thread_, nullptr, &UnreadPictures::run_reader, this) == 0;
  reader_joinable_ = reader_running_;
}

void* UnreadPictures::run_reader(void* self) {
  static_cast<UnreadPictures*>(self)->reader();
  return nullptr;
}

void UnreadPictures::reader() {
  // Made here, where its cost (the driver compiles a context's first programs) falls beside the
  // frames; kept for the next reader.
  if (context_ == nullptr) context_ = open_shared_context(window_);
  const bool current = context_ != nullptr && make_shared_context_current(window_, context_);
  std::unique_lock<std::mutex> hold(lock_);
  // Without a context of its own, every picture is read on the window's thread.
  no_context_ = !current;
  while (current) {
    File* file = take_unread();
    if (file == nullptr) break;
    read_taken(file, hold, true);
  }
  reader_running_ = false;
  changed_.notify_all();
  hold.unlock();
  release_shared_context(window_);
}

void UnreadPictures::read_all() {
  {
    UncollectableScope driver_memory;
    std::unique_lock<std::mutex> hold(lock_);
    // The window's thread reads beside the reading thread, from the same list.
    while (File* file = take_unread()) read_taken(file, hold, false);
    changed_.wait(hold, [&] { return !reader_running_; });
    if (reader_joinable_) {
      pthread_join(reader_thread_, nullptr);
      reader_joinable_ = false;
    }
  }
  check();
  std::fill(by_texture_.begin(), by_texture_.end(), nullptr);
}

std::int64_t UnreadPictures::count() const {
  std::lock_guard<std::mutex> hold(lock_);
  std::int64_t count = 0;
  for (const File* file : files_) count += file->state != State::read ? 1 : 0;
  return count;
}
