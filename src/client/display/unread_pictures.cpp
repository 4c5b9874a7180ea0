#include "client/display/unread_pictures.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "client/process/program.h"
#include "lib/clock.h"
#include "lib/memory.h"

namespace {

// A strip of decoded rows: small enough to stay in the cache and to go into a texture in a
// fraction of a millisecond, large enough that the lock is taken rarely.
constexpr std::size_t strip_bytes = std::size_t{1} << 18;
// Decoded strips waiting for the window's thread, at most: the decoders wait beyond it.
constexpr std::size_t queue_limit = std::size_t{4} << 20;
// What making a texture's storage is taken to cost before one has been measured: about the first
// touch of its pages under a software renderer.
constexpr std::int64_t storage_ns_per_byte = 3;

std::int64_t now_ns() { return monotonic_now().in_nanoseconds(); }

// One decoder fewer than the processors the program may run on (the window's thread keeps one),
// at least one; beyond four they would mostly wait for the queue.
int decoder_count() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int processors = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 2;
  return std::clamp(processors - 1, 1, 4);
}

std::int32_t strip_rows_of(const PngHeader& header) {
  return static_cast<std::int32_t>(
      std::max<std::int64_t>(1, strip_bytes / (std::int64_t{header.width} * png_channels(header))));
}

// Every instance, for the exit: plain memory, as the exit runs after the collector's last word.
std::mutex everyone_lock;
std::vector<UnreadPictures*>* everyone = nullptr;

}  // namespace

std::int64_t texture_side(std::int64_t pixels, bool any_size) {
  if (any_size) return pixels;
  std::int64_t side = 1;
  while (side < pixels) side *= 2;
  return side;
}

UnreadPictures::UnreadPictures(TextureStore* store, bool any_size_textures)
    : store_(store), any_size_(any_size_textures), images_(store->images()) {
  std::lock_guard<std::mutex> hold(everyone_lock);
  if (everyone == nullptr) {
    UncollectableScope kept;
    everyone = new std::vector<UnreadPictures*>();
    std::atexit(&UnreadPictures::stop_every_thread);
  }
  everyone->push_back(this);
}

void UnreadPictures::stop_every_thread() {
  std::lock_guard<std::mutex> hold(everyone_lock);
  for (UnreadPictures* pictures : *everyone) pictures->stop_threads();
}

void UnreadPictures::stop_threads() {
  std::unique_lock<std::mutex> hold(lock_);
  stopping_ = true;
  images_ = false;
  room_.notify_all();
  join_threads(hold);
}

void UnreadPictures::join_threads(std::unique_lock<std::mutex>& hold) {
  // Each thread ends after the step it is at: a strip decoded, or one storage made.
  given_.wait(hold, [&] { return decoders_running_ == 0 && !maker_running_; });
  // They have left the lock for good; only their ends are left.
  for (pthread_t thread : decoders_) pthread_join(thread, nullptr);
  decoders_.clear();
  if (maker_joinable_) pthread_join(maker_, nullptr);
  maker_joinable_ = false;
}

std::int64_t UnreadPictures::texture_bytes(const File& file) const {
  return texture_side(file.header.width, any_size_) * texture_side(file.header.height, any_size_) *
         png_channels(file.header);
}

std::int64_t UnreadPictures::storage_cost(const File& file) const {
  const std::int64_t bytes = texture_bytes(file);
  return storage_bytes_ > 0 ? bytes * storage_ns_ / storage_bytes_ : bytes * storage_ns_per_byte;
}

void UnreadPictures::add(std::uint32_t texture, const std::string& path, const std::string& name,
                         const PngHeader& header) {
  auto* file = new File{path, name, header, texture};
  file->left = std::int64_t{header.width} * header.height * png_channels(header);
  {
    std::lock_guard<std::mutex> hold(lock_);
    files_.push_back(file);
  }
  ++unread_count_;
  unread_bytes_ += file->left;
  if (by_texture_.size() <= texture) by_texture_.resize(texture + 1);
  by_texture_[texture] = file;
  if (images_)
    start_storage_maker();
  else if (texture_bytes(*file) > storage_at_load)
    make_storage(*file);
}

bool UnreadPictures::decoding(std::uint32_t texture) const {
  if (!unread(texture)) return false;
  std::lock_guard<std::mutex> hold(lock_);
  return by_texture_[texture]->state == State::decoding;
}

void UnreadPictures::make_storage(File& file) {
  const std::int64_t start = now_ns();
  store_->make_storage(file.texture, texture_side(file.header.width, any_size_),
                       texture_side(file.header.height, any_size_), file.header.grey);
  storage_ns_ += now_ns() - start;
  storage_bytes_ += texture_bytes(file);
  file.storage = true;
}

bool UnreadPictures::ensure_storage(File& file, bool wait) {
  if (file.storage) return true;
  std::unique_lock<std::mutex> hold(lock_);
  if (file.made == Made::making) {
    if (!wait) return false;
    given_.wait(hold, [&] { return file.made != Made::making; });
  }
  const Made made = file.made;
  file.made = Made::here;
  hold.unlock();
  if (made == Made::image && store_->take_image(file.texture, file.image)) {
    file.storage = true;
    return true;
  }
  make_storage(file);
  return true;
}

UnreadPictures::File* UnreadPictures::next_storage_step() {
  // Only this thread changes the list and the storage flags.
  while (first_without_storage_ < files_.size() && files_[first_without_storage_]->storage) ++first_without_storage_;
  std::lock_guard<std::mutex> hold(lock_);
  for (std::size_t i = first_without_storage_; i < files_.size(); ++i)
    if (!files_[i]->storage && files_[i]->made != Made::making) return files_[i];
  return nullptr;
}

void UnreadPictures::put(const Strip& strip) {
  File& file = *strip.file;
  if (strip.rows == 0) {
    mark_read(file);
    return;
  }
  ensure_storage(file, true);
  upload(file, strip.first_row, strip.rows, strip.rgba);
  give_back(strip.rgba, strip.bytes);
}

void UnreadPictures::upload(File& file, std::int32_t first_row, std::int32_t rows, const std::uint8_t* pixels) {
  const std::int64_t bytes = std::int64_t{file.header.width} * rows * png_channels(file.header);
  file.left -= bytes;
  unread_bytes_ -= bytes;
  store_->put_rows(file.texture, file.header.width, first_row, rows, file.header.grey, pixels);
}

void UnreadPictures::mark_read(File& file) {
  by_texture_[file.texture] = nullptr;
  // Whatever was not counted off row by row (nothing, for a picture that decoded whole).
  unread_bytes_ -= file.left;
  file.left = 0;
  std::lock_guard<std::mutex> hold(lock_);
  file.state = State::read;
  if (--unread_count_ > 0) return;
  // Every picture is in: the strip buffers are not needed again until more are loaded. (Handing
  // the freed memory back to the system as well would save 4 MiB, and cost the next new game
  // 30 ms of page faults.)
  for (std::uint8_t* rgba : pool_) std::free(rgba);
  pool_.clear();
}

void UnreadPictures::decode_here(File& file, const std::function<void()>& between) {
  ensure_storage(file, true);
  struct Here {
    UnreadPictures& pictures;
    File& file;
    const std::function<void()>& between;
  } here{*this, file, between};
  auto take = [](void* context, std::int32_t first_row, std::int32_t rows, const std::uint8_t* pixels) {
    const Here& h = *static_cast<const Here*>(context);
    h.pictures.upload(h.file, first_row, rows, pixels);
    if (h.between) h.between();
    return true;
  };
  const bool decoded =
      read_png_strips(file.path, file.header, strip_rows_of(file.header), take, &here) && !store_->failed();
  if (!decoded) fail(file);
  mark_read(file);
}

UnreadPictures::File* UnreadPictures::take_unread() {
  while (first_unread_ < files_.size() && files_[first_unread_]->state != State::unread) ++first_unread_;
  if (first_unread_ == files_.size() || failed_ != nullptr || stopping_) return nullptr;
  File* file = files_[first_unread_++];
  file->state = State::decoding;
  return file;
}

bool UnreadPictures::take_strip(Strip& strip, const std::function<bool(const File&)>& ready) {
  std::lock_guard<std::mutex> hold(lock_);
  // A texture not ready for its strips holds back its own strips only.
  auto first = std::find_if(strips_.begin(), strips_.end(), [&](const Strip& waiting) { return ready(*waiting.file); });
  if (first == strips_.end()) return false;
  strip = *first;
  strips_.erase(first);
  queued_bytes_ -= strip.bytes;
  room_.notify_all();
  return true;
}

bool UnreadPictures::take_ready_strip(Strip& strip) {
  return take_strip(strip, [](const File& file) { return file.storage || file.made != Made::making; });
}

std::uint8_t* UnreadPictures::buffer(std::size_t bytes) {
  if (bytes <= strip_bytes) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (!pool_.empty()) {
        std::uint8_t* rgba = pool_.back();
        pool_.pop_back();
        return rgba;
      }
    }
    bytes = strip_bytes;
  }
  auto* rgba = static_cast<std::uint8_t*>(std::malloc(bytes));
  if (rgba == nullptr) std::abort();
  return rgba;
}

void UnreadPictures::give_back(std::uint8_t* rgba, std::size_t bytes) {
  if (bytes > strip_bytes) {
    std::free(rgba);
    return;
  }
  std::lock_guard<std::mutex> hold(lock_);
  pool_.push_back(rgba);
}

void UnreadPictures::fail(const File& file) const { asset_error(file.name, "cannot be decoded."); }

void UnreadPictures::read(std::uint32_t texture) {
  File* file = by_texture_[texture];
  bool mine = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    mine = file->state == State::unread;
    if (mine) file->state = State::decoding;
  }
  if (mine) {
    decode_here(*file, {});
    return;
  }
  // A decoder has it: the strips are taken as they come, its own last among them.
  while (by_texture_[texture] == file) {
    check();
    Strip strip;
    if (take_ready_strip(strip)) {
      put(strip);
      continue;
    }
    std::unique_lock<std::mutex> hold(lock_);
    if (!strips_.empty()) {
      // Those waiting wait for their storage, which the storage thread is making.
      File* waiting = strips_.front().file;
      hold.unlock();
      ensure_storage(*waiting, true);
    } else if (failed_ == nullptr) {
      given_.wait(hold);
    }
  }
}

void UnreadPictures::start_decoders() {
  std::lock_guard<std::mutex> hold(lock_);
  if (decoders_running_ > 0 || first_unread_ == files_.size()) return;
  // The last ones have left the lock for good; only their ends are left.
  for (pthread_t thread : decoders_) pthread_join(thread, nullptr);
  decoders_.clear();
  for (int i = decoder_count(); i > 0; --i) {
    // Threads the collector does not know, as the driver's own: what they allocate is plain
    // memory, and they keep nothing that only they point to.
    pthread_t thread;
    if (pthread_create(&thread, nullptr, &UnreadPictures::run_decoder, this) != 0) break;
    decoders_.push_back(thread);
    ++decoders_running_;
  }
}

void* UnreadPictures::run_decoder(void* self) {
  static_cast<UnreadPictures*>(self)->decoder();
  return nullptr;
}

bool UnreadPictures::give(File* file, std::int32_t first_row, std::int32_t rows, const std::uint8_t* rgba) {
  const std::size_t bytes = static_cast<std::size_t>(file->header.width) *
                            static_cast<std::size_t>(png_channels(file->header)) * static_cast<std::size_t>(rows);
  {
    std::unique_lock<std::mutex> hold(lock_);
    room_.wait(hold, [&] { return stopping_ || queued_bytes_ + bytes <= queue_limit || queued_bytes_ == 0; });
    // At the exit nobody takes strips any more.
    if (stopping_) return false;
    queued_bytes_ += bytes;
  }
  std::uint8_t* copy = buffer(bytes);
  std::memcpy(copy, rgba, bytes);
  {
    std::lock_guard<std::mutex> hold(lock_);
    strips_.push_back(Strip{file, first_row, rows, copy, bytes});
  }
  given_.notify_all();
  return true;
}

void UnreadPictures::decoder() {
  struct Sink {
    UnreadPictures& pictures;
    File* file;
  };
  auto take = [](void* context, std::int32_t first_row, std::int32_t rows, const std::uint8_t* rgba) {
    Sink& sink = *static_cast<Sink*>(context);
    return sink.pictures.give(sink.file, first_row, rows, rgba);
  };
  std::unique_lock<std::mutex> hold(lock_);
  while (File* file = take_unread()) {
    hold.unlock();
    Sink sink{*this, file};
    const bool decoded = read_png_strips(file->path, file->header, strip_rows_of(file->header), take, &sink);
    hold.lock();
    if (stopping_) {
      // What it decoded was not kept.
    } else if (decoded) {
      strips_.push_back(Strip{file, 0, 0, nullptr, 0});
    } else if (failed_ == nullptr) {
      failed_ = file;
    }
    given_.notify_all();
  }
  --decoders_running_;
  given_.notify_all();
}

void UnreadPictures::start_storage_maker() {
  std::lock_guard<std::mutex> hold(lock_);
  if (maker_running_ || stopping_) return;
  if (maker_joinable_) pthread_join(maker_, nullptr);
  maker_running_ = maker_joinable_ = pthread_create(&maker_, nullptr, &UnreadPictures::run_storage_maker, this) == 0;
}

void* UnreadPictures::run_storage_maker(void* self) {
  static_cast<UnreadPictures*>(self)->storage_maker();
  return nullptr;
}

void UnreadPictures::storage_maker() {
  void* context = store_->open_image_context();
  std::unique_lock<std::mutex> hold(lock_);
  while (context != nullptr && images_) {
    while (first_unmade_ < files_.size() && files_[first_unmade_]->made != Made::none) ++first_unmade_;
    if (first_unmade_ == files_.size()) break;
    File& file = *files_[first_unmade_];
    file.made = Made::making;
    hold.unlock();
    void* image = store_->make_image(texture_side(file.header.width, any_size_),
                                     texture_side(file.header.height, any_size_), file.header.grey);
    hold.lock();
    file.image = image;
    file.made = image != nullptr ? Made::image : Made::none;
    given_.notify_all();
    // A driver that refuses one refuses the next: the window's thread makes the rest.
    if (image == nullptr) images_ = false;
  }
  // Without a context of its own, the window's thread makes every storage.
  if (context == nullptr) images_ = false;
  maker_running_ = false;
  given_.notify_all();
  hold.unlock();
  store_->close_image_context(context);
}

void UnreadPictures::read_ahead(std::int64_t spare) {
  // Every frame of play calls it: nothing to do there once all is read.
  if (count() == 0) return;
  start_decoders();
  const std::int64_t deadline = now_ns() + spare;
  // Whether this thread may give the file its storage now (lock held): taken from the storage
  // thread when ready (at no cost), or made here when nobody else is to make it and it fits the
  // time left.
  std::int64_t now = now_ns();
  auto fits = [&](const File& file) {
    if (file.storage || file.made == Made::image) return true;
    if (file.made == Made::making || (file.made == Made::none && maker_running_)) return false;
    return now + storage_cost(file) <= deadline;
  };
  for (; now < deadline; now = now_ns()) {
    // A strip waiting, once its texture has its storage; else the storage of the next pictures.
    Strip strip;
    if (take_strip(strip, fits)) {
      put(strip);
      continue;
    }
    File* file = next_storage_step();
    bool begin = false;
    if (file != nullptr) {
      std::lock_guard<std::mutex> hold(lock_);
      begin = fits(*file);
    }
    if (!begin) return;
    ensure_storage(*file, false);
  }
}

void UnreadPictures::read_all(const std::function<void(std::int64_t unread)>& waiting) {
  start_decoders();
  std::int64_t told_at = now_ns(), told_count = count();
  auto tell = [&] {
    const std::int64_t now = now_ns();
    if (count() == told_count && now - told_at < wait_step) return;
    told_at = now, told_count = count();
    if (waiting) waiting(told_count);
  };
  // Between the strips of a picture decoded here: what the decoders have given, so that they go on.
  auto between = [&] {
    for (Strip strip; take_ready_strip(strip); strip = Strip{}) put(strip);
    tell();
  };
  while (count() > 0) {
    check();
    // What is decoded first, so that the decoders go on; then the storage nobody has begun; then
    // a picture nobody has begun, decoded here; else a wait for what the threads hold.
    Strip strip;
    if (take_ready_strip(strip)) {
      put(strip);
    } else if (File* file = next_storage_step()) {
      ensure_storage(*file, false);
    } else {
      std::unique_lock<std::mutex> hold(lock_);
      File* mine = take_unread();
      if (mine != nullptr) {
        hold.unlock();
        decode_here(*mine, between);
      } else {
        given_.wait_for(hold, std::chrono::milliseconds(5));
      }
    }
    tell();
  }
  {
    // Every storage is made too: the storage thread is at its end, if not gone.
    std::unique_lock<std::mutex> hold(lock_);
    join_threads(hold);
  }
  check();
}
