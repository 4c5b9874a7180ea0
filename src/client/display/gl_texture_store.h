// The pictures' textures in the window's OpenGL ES context, their storage made there or, where
// the driver can, on a thread of its own and handed over as EGL images (see texture_images.h).
#pragma once

#include "client/display/egl_window.h"
#include "client/display/unread_pictures.h"

class GlTextureStore : public TextureStore {
 public:
  explicit GlTextureStore(const EglWindow& window);

  void make_storage(std::uint32_t texture, std::int64_t w, std::int64_t h, bool grey) override;
  void put_rows(std::uint32_t texture, std::int32_t width, std::int32_t first_row, std::int32_t rows, bool grey,
                const std::uint8_t* pixels) override;
  bool failed() override;
  bool take_image(std::uint32_t texture, void* image) override;

  bool images() const override { return images_; }
  void* open_image_context() override;
  void* make_image(std::int64_t w, std::int64_t h, bool grey) override;
  void close_image_context(void* context) override;

 private:
  EglWindow window_;
  bool images_;
};
