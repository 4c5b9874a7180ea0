/*
 * Gives the unread-picture reader its textures in the window's GL ES context: make_storage sizes a
 * texture without pixels, put_rows fills it a band of rows at a time, and failed reads the GL
 * error flag after them. A grey picture is stored as grey and alpha, two bytes a pixel instead of
 * four. The EGL image calls pass the window to the texture_images helpers, and images() reports
 * what texture_images_possible said at construction.
 */
#include "client/display/gl_texture_store.h"

#include <GLES/gl.h>

#include "client/display/texture_images.h"
#include "lib/memory.h"

namespace {

// A grey picture's texture holds grey and alpha, in half the memory; it draws the same.
GLenum texture_format(bool grey) { return grey ? GL_LUMINANCE_ALPHA : GL_RGBA; }

}  // namespace

// What the driver allocates while a GL call runs lives in memory the collector does not scan.

GlTextureStore::GlTextureStore(const EglWindow& window) : window_(window), images_(texture_images_possible(window)) {}

void GlTextureStore::make_storage(std::uint32_t texture, std::int64_t w, std::int64_t h, bool grey) {
  UncollectableScope driver_memory;
  glBindTexture(GL_TEXTURE_2D, texture);
  const GLenum format = texture_format(grey);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
               format, GL_UNSIGNED_BYTE, nullptr);
}

void GlTextureStore::put_rows(std::uint32_t texture, std::int32_t width, std::int32_t first_row, std::int32_t rows,
                              bool grey, const std::uint8_t* pixels) {
  UncollectableScope driver_memory;
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are packed without padding: a grey row 3 pixels wide is 6 bytes, which the default
  // alignment of 4 would misread.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first_row, width, rows, texture_format(grey), GL_UNSIGNED_BYTE, pixels);
}

bool GlTextureStore::failed() {
  UncollectableScope driver_memory;
  return glGetError() != GL_NO_ERROR;
}

bool GlTextureStore::take_image(std::uint32_t texture, void* image) {
  UncollectableScope driver_memory;
  glBindTexture(GL_TEXTURE_2D, texture);
  return take_texture_image(window_, image);
}

void* GlTextureStore::open_image_context() { return open_texture_image_context(window_); }

void* GlTextureStore::make_image(std::int64_t w, std::int64_t h, bool grey) {
  return make_texture_image(window_, w, h, grey);
}

void GlTextureStore::close_image_context(void* context) { close_texture_image_context(window_, context); }
