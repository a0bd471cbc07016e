// The SDL2 window and its OpenGL ES 2 context.
//
// The host opens one window, installs a GlRenderer on the director and swaps
// after each drawn frame:
//
//   std::string error;
//   auto window = GlWindow::open({.offscreen = headless}, &error);
//   if (!window) { fprintf(stderr, "%s\n", error.c_str()); return 1; }
//   Director::shared().setRenderer(std::make_unique<GlRenderer>());
//   Director::shared().setFrameSize(window->pixelSize());
//   ... Director::shared().drawFrame(); window->swap();
//
// The context has 8-bit RGBA, 24-bit depth, 8-bit stencil and no
// multisampling. Offscreen windows use SDL's "offscreen" video driver, a real
// EGL context (Mesa llvmpipe) that needs no display, so headless runs and CI
// render real pixels. The window owns the context; destroy the renderer (and
// every texture on it) before the window.
//
// The context can be dropped and made anew on the same window, as a phone
// or a browser does, to exercise the engine's recovery:
//
//   window->loseContext();             Director::shared().contextLost();
//   if (window->restoreContext(&error)) Director::shared().contextRestored();
#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

struct SDL_Window;

namespace ff {

struct WindowOptions {
  std::string title = "FrostFable";
  int width = 1024;
  int height = 768;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;     // a window that is never shown
  bool offscreen = false;  // no display at all (SDL "offscreen" video driver)
};

class GlWindow {
 public:
  // Null when no window or context can be made; `error` then says why.
  static std::unique_ptr<GlWindow> open(const WindowOptions& options, std::string* error = nullptr);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Shows the drawn frame. The frame's pixels are undefined afterwards, so
  // read or screenshot before swapping.
  void swap();
  // Makes the window's context current again after another one was (a
  // benchmark drawing through other libraries in turn).
  void makeCurrent();
  // Drawable size in pixels (differs from the window size on high-DPI screens).
  Size pixelSize() const;
  // The frame drawn so far, RGBA as drawn (premultiplied), top row first.
  Image readFramePixels() const;
  // Writes the frame drawn so far as a straight-alpha PNG.
  bool savePngScreenshot(const std::string& path) const;

  // Deletes the GL context: every GL object made in it is gone.
  void loseContext();
  // Makes a new context on the window current (a no-op while one is there);
  // false, with `error` set, when none can be made.
  bool restoreContext(std::string* error = nullptr);

  SDL_Window* sdlWindow() const { return window_; }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = true;
};

}  // namespace ff
