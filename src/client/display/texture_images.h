// Textures whose storage another thread makes, in a context of its own that shares nothing with
// the window's (so no driver lock either): each is handed over as an EGL image, which the
// window's context then takes as the storage of a texture of its own at no cost. Making a large
// texture's storage takes the driver hundreds of milliseconds; this way no frame waits for it.
#pragma once

#include <cstdint>

#include "client/display/egl_window.h"

// Whether the driver can do it: images of textures, taken by textures, and contexts without a
// surface.
bool texture_images_possible(const EglWindow& window);

// On the making thread: a context of its own made current there (null when the driver gives
// none), and let go again before the thread ends.
void* open_texture_image_context(const EglWindow& window);
void close_texture_image_context(const EglWindow& window, void* context);
// An image of a texture of w x h RGBA pixels, or grey and alpha ones (contents undefined), made in
// that context; null when the driver refuses.
void* make_texture_image(const EglWindow& window, std::int64_t w, std::int64_t h, bool grey);

// On the window's thread: the image becomes the storage of the texture bound to GL_TEXTURE_2D
// (the image itself is let go); false when the driver refuses.
bool take_texture_image(const EglWindow& window, void* image);
