/*
 * Wraps the EGL and OpenGL ES 1 calls that let one context make a texture's storage and another
 * take it as an EGL image. The making thread opens a surfaceless context of its own, makes each
 * texture there and hands back its image; the window's thread binds that image to its own texture
 * and lets it go. The extension functions are looked up once, in function-local statics, and rest
 * on texture_images_possible having found them.
 */
#include "client/display/texture_images.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdint>
#include <cstring>

#include "lib/memory.h"

namespace {

// A substring search of the extension list; a null list holds none.
bool has(const char* extensions, const char* name) {
  return extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

}  // namespace

bool texture_images_possible(const EglWindow& window) {
  UncollectableScope driver_memory;
  const char* egl = eglQueryString(window.egl_display, EGL_EXTENSIONS);
  const char* gl = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return has(egl, "EGL_KHR_image_base") && has(egl, "EGL_KHR_gl_texture_2D_image") &&
         has(egl, "EGL_KHR_surfaceless_context") && has(gl, "GL_OES_EGL_image") &&
         eglGetProcAddress("eglCreateImageKHR") != nullptr && eglGetProcAddress("eglDestroyImageKHR") != nullptr &&
         eglGetProcAddress("glEGLImageTargetTexture2DOES") != nullptr;
}

void* open_texture_image_context(const EglWindow& window) {
  // A version 1 client with no share context, so it shares no objects with the window's.
  const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
  EGLContext context = eglCreateContext(window.egl_display, window.egl_config, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) return nullptr;
  // Current without any surface, as EGL_KHR_surfaceless_context allows; if that fails the new
  // context is destroyed and null is returned.
  if (eglMakeCurrent(window.egl_display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
    eglDestroyContext(window.egl_display, context);
    return nullptr;
  }
  return context;
}

void close_texture_image_context(const EglWindow& window, void* context) {
  // The context stops being current before it is destroyed; releasing the thread lets EGL free its
  // per-thread state before the thread ends.
  eglMakeCurrent(window.egl_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context != nullptr) eglDestroyContext(window.egl_display, static_cast<EGLContext>(context));
  eglReleaseThread();
}

void* make_texture_image(const EglWindow& window, std::int64_t w, std::int64_t h, bool grey) {
  static const auto create = reinterpret_cast<PFNEGLCREATEIMAGEKHRPROC>(eglGetProcAddress("eglCreateImageKHR"));
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const GLenum format = grey ? GL_LUMINANCE_ALPHA : GL_RGBA;
  // Null data allocates the storage without filling it, so its contents stay undefined until rows
  // are put in.
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
               format, GL_UNSIGNED_BYTE, nullptr);
  EGLImageKHR image = EGL_NO_IMAGE_KHR;
  // An image is made only from a texture the driver gave storage to; on an error it stays
  // EGL_NO_IMAGE_KHR and null is returned.
  if (glGetError() == GL_NO_ERROR) {
    const EGLint attributes[] = {EGL_GL_TEXTURE_LEVEL_KHR, 0, EGL_NONE};
    image = create(window.egl_display, eglGetCurrentContext(), EGL_GL_TEXTURE_2D_KHR,
                   reinterpret_cast<EGLClientBuffer>(static_cast<std::uintptr_t>(texture)), attributes);
  }
  // The image holds the storage: this context's own name for it is not needed.
  glDeleteTextures(1, &texture);
  // Blocks until this context's commands are done, so the image is complete before the other
  // thread takes it.
  glFinish();
  return image == EGL_NO_IMAGE_KHR ? nullptr : image;
}

bool take_texture_image(const EglWindow& window, void* image) {
  static const auto destroy = reinterpret_cast<PFNEGLDESTROYIMAGEKHRPROC>(eglGetProcAddress("eglDestroyImageKHR"));
  static const auto target =
      reinterpret_cast<PFNGLEGLIMAGETARGETTEXTURE2DOESPROC>(eglGetProcAddress("glEGLImageTargetTexture2DOES"));
  UncollectableScope driver_memory;
  target(GL_TEXTURE_2D, static_cast<GLeglImageOES>(image));
  // The error is read before the image goes; once taken, the texture holds the storage, and the
  // image is destroyed on refusal too.
  const bool taken = glGetError() == GL_NO_ERROR;
  destroy(window.egl_display, static_cast<EGLImageKHR>(image));
  return taken;
}
