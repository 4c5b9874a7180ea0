// The reading of pictures into textures, on a store that records what reaches each texture: a
// picture goes in once and whole, its bytes counted off once, and a frame's spare time is never
// overrun by a storage step begun in it. The real driver's side is in image_files_test.cpp.
#include "client/display/unread_pictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "client/png_fixtures.h"

namespace {

// Records, per texture, the storage made and how often each row was put in. Making storage here
// takes `ns_per_byte` of wall time, as a driver's would.
class RecordingStore : public TextureStore {
 public:
  struct Texture {
    int storage = 0;
    std::vector<int> rows;  // times each row was put in
    bool rows_before_storage = false;
  };

  explicit RecordingStore(bool images) : images_(images) {}

  void make_storage(std::uint32_t texture, std::int64_t w, std::int64_t h, bool grey) override {
    spend(w * h * (grey ? 2 : 4));
    std::lock_guard<std::mutex> hold(lock);
    ++textures[texture].storage;
  }
  void put_rows(std::uint32_t texture, std::int32_t, std::int32_t first_row, std::int32_t rows, bool,
                const std::uint8_t*) override {
    std::lock_guard<std::mutex> hold(lock);
    Texture& t = textures[texture];
    if (t.storage == 0) t.rows_before_storage = true;
    if (t.rows.size() < static_cast<std::size_t>(first_row + rows)) t.rows.resize(first_row + rows);
    for (std::int32_t row = first_row; row < first_row + rows; ++row) ++t.rows[row];
  }
  bool failed() override { return false; }
  bool take_image(std::uint32_t texture, void* image) override {
    std::lock_guard<std::mutex> hold(lock);
    ++textures[texture].storage;
    return image != nullptr;
  }
  bool images() const override { return images_; }
  void* open_image_context() override { return this; }
  void* make_image(std::int64_t w, std::int64_t h, bool grey) override {
    spend(w * h * (grey ? 2 : 4));
    return this;
  }
  void close_image_context(void*) override {}

  // Whether the texture has its storage once and each of its `height` rows once.
  bool whole_once(std::uint32_t texture, std::int32_t height) {
    std::lock_guard<std::mutex> hold(lock);
    const Texture& t = textures[texture];
    if (t.storage != 1 || t.rows_before_storage || t.rows.size() != static_cast<std::size_t>(height)) return false;
    for (int times : t.rows)
      if (times != 1) return false;
    return true;
  }
  // The rows of the texture put in so far, each counted once.
  std::int64_t rows_in(std::uint32_t texture) {
    std::lock_guard<std::mutex> hold(lock);
    std::int64_t in = 0;
    for (int times : textures[texture].rows) in += times > 0 ? 1 : 0;
    return in;
  }
  int storage(std::uint32_t texture) {
    std::lock_guard<std::mutex> hold(lock);
    return textures[texture].storage;
  }

  std::int64_t ns_per_byte = 0;
  std::mutex lock;
  std::map<std::uint32_t, Texture> textures;

 private:
  void spend(std::int64_t bytes) {
    if (ns_per_byte > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(bytes * ns_per_byte));
  }
  bool images_;
};

struct Picture {
  std::uint32_t texture;
  std::int32_t w, h;
};

// Writes a w x h picture and hands it to the pictures as `texture`'s.
void add(UnreadPictures& pictures, const Scratch& scratch, const Picture& picture) {
  const std::string path = scratch.dir + std::to_string(picture.texture) + ".png";
  write_png(path, picture.w, picture.h, pattern(picture.w, picture.h, true), PNG_FORMAT_RGBA);
  pictures.add(picture.texture, path, path, read_png_header(path));
}

// Waits (a minute at most) until `done`.
template <typename Done>
bool wait_until(Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}

}  // namespace

// A picture that a decoding thread has begun, read for a draw, is taken from that thread: every
// row goes in once, all of them before the read returns, the storage first, and its bytes are
// counted off once; the rest read the same. Whoever makes the storage.
TEST(UnreadPictures, APictureADecoderHoldsIsReadOnceAndWholeAndCountedOnce) {
  Scratch scratch;
  for (const bool images : {true, false}) {
    auto* store = new RecordingStore(images);
    auto* pictures = new UnreadPictures(store, true);
    // More rows than the decoders' queue holds, so that the one being read waits on its decoder;
    // then small ones.
    const std::vector<Picture> all{{1, 1500, 1100}, {2, 64, 48}, {3, 300, 200}};
    for (const Picture& picture : all) add(*pictures, scratch, picture);
    const std::int64_t first_bytes = std::int64_t{1500} * 1100 * 4;
    EXPECT_EQ(pictures->bytes(), first_bytes + 64 * 48 * 4 + 300 * 200 * 4) << images;
    pictures->read_ahead(0);  // the decoders start; nothing goes into a texture
    ASSERT_TRUE(wait_until([&] { return pictures->decoding(1); })) << images;
    pictures->read(1);
    EXPECT_FALSE(pictures->unread(1)) << images;
    EXPECT_TRUE(store->whole_once(1, 1100)) << images;
    // What the others' decoders gave meanwhile went in too: the bytes still to read are those of
    // the rows not in.
    std::int64_t left = 0;
    for (const Picture& picture : all) left += (picture.h - store->rows_in(picture.texture)) * picture.w * 4;
    EXPECT_EQ(pictures->bytes(), left) << images;
    pictures->read_all({});
    for (const Picture& picture : all) EXPECT_TRUE(store->whole_once(picture.texture, picture.h)) << images;
    EXPECT_EQ(pictures->bytes(), 0) << images;
    EXPECT_EQ(pictures->count(), 0) << images;
  }
}

// In a frame's spare time the window's thread begins no storage it expects to overrun that time,
// by what making storage has cost it so far; one that fits is made.
TEST(UnreadPictures, AFramesSpareTimeBeginsNoStorageStepThatDoesNotFit) {
  Scratch scratch;
  auto* store = new RecordingStore(false);
  auto* pictures = new UnreadPictures(store, true);
  store->ns_per_byte = 20;  // 1 MiB: 21 ms
  add(*pictures, scratch, {1, 512, 512});
  pictures->read(1);  // its storage measured
  add(*pictures, scratch, {2, 512, 512});
  pictures->read_ahead(5'000'000);
  EXPECT_EQ(store->storage(2), 0);
  pictures->read_ahead(10'000'000'000);
  EXPECT_EQ(store->storage(2), 1);
  pictures->read_all({});
  EXPECT_TRUE(store->whole_once(2, 512));
}

// A test or a benchmark ends through exit while the threads are at work: they are stopped and
// joined before the process's later exit handlers run (the driver's teardown among them), so
// that none is left inside the store.
TEST(UnreadPicturesDeathTest, ThreadsAtWorkAreJoinedAtTheExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static std::atomic<int> inside{0};
        static Scratch* scratch = new Scratch();
        // Registered before the pictures' own handler, so run after it.
        std::atexit([] {
          std::filesystem::remove_all(scratch->dir);
          std::_Exit(inside.load() == 0 ? 0 : 4);
        });
        class SlowStore : public RecordingStore {
         public:
          using RecordingStore::RecordingStore;
          void* make_image(std::int64_t w, std::int64_t h, bool grey) override {
            ++inside;
            void* image = RecordingStore::make_image(w, h, grey);
            --inside;
            return image;
          }
        };
        auto* store = new SlowStore(true);
        store->ns_per_byte = 50;  // 700 x 700: 98 ms
        auto* pictures = new UnreadPictures(store, true);
        for (std::uint32_t texture = 1; texture <= 8; ++texture) add(*pictures, *scratch, {texture, 700, 700});
        pictures->read_ahead(0);
        wait_until([&] { return inside.load() > 0; });
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}
