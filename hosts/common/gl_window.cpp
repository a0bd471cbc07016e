#include "hosts/common/gl_window.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <cstring>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/texture.h"

namespace ff {

std::unique_ptr<GlWindow> GlWindow::open(const WindowOptions& options, std::string* error) {
  auto fail = [error](const std::string& what) -> std::unique_ptr<GlWindow> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (options.offscreen) {
    // Overrides SDL_VIDEODRIVER too: headless means no display whatever the shell says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot open a display");
  // With no display SDL may fall back to a driver that shows nothing; a
  // window that nobody can see is an error unless headless was asked for.
  const bool invisibleDriver = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0 ||
                               std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") == 0;
  if (options.offscreen != invisibleDriver) {
    const std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("the video driver is \"%s\"", driver.c_str());
    return fail(options.offscreen ? "cannot render offscreen" : "cannot open a display");
  }

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // A context made later (after a loss) asks for the same; SDL keeps these.

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= (options.hidden || options.offscreen) ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (!window) {
    auto result = fail("cannot create the window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
  }
  std::unique_ptr<GlWindow> w(new GlWindow);
  w->window_ = window;
  w->vsync_ = options.vsync;
  if (!w->restoreContext(error)) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    w->window_ = nullptr;
    return nullptr;
  }
  return w;
}

GlWindow::~GlWindow() {
  if (!window_) return;
  loseContext();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::loseContext() {
  if (!context_) return;
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
}

bool GlWindow::restoreContext(std::string* error) {
  if (context_) return true;
  SDL_GLContext context = SDL_GL_CreateContext(window_);
  if (!context) {
    if (error) *error = std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context);
  // Not every driver can sync to the display (the offscreen one cannot); that is fine.
  SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
  context_ = context;
  const Size px = pixelSize();
  glViewport(0, 0, static_cast<GLsizei>(px.width), static_cast<GLsizei>(px.height));
  return true;
}

void GlWindow::swap() {
  SDL_GL_SwapWindow(window_);
}

void GlWindow::makeCurrent() {
  if (!context_) return;
  // SDL skips a switch to the context it believes current; another library
  // may have switched behind its back, so it lets go first.
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

Size GlWindow::pixelSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

Image GlWindow::readFramePixels() const {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const Size px = pixelSize();
  Image img = readFramebufferPixels(0, 0, static_cast<int>(px.width), static_cast<int>(px.height));
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return img;
}

bool GlWindow::savePngScreenshot(const std::string& path) const {
  return savePng(path, unpremultiply(readFramePixels()));
}

}  // namespace ff
