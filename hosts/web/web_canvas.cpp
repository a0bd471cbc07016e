/*
 * Opens a WebGL context on a page canvas and keeps that canvas as large as the window allows at
 * the design's aspect ratio. Opening sizes the canvas once, then registers browser callbacks that
 * carry the object's pointer, so later window changes run the same sizing step. That step sets the
 * CSS size and the pixel size, then reports the pixels to the resize listener. Loss and return of
 * the context reach their listeners through static handlers.
 */
#include "hosts/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "hosts/web/web_page.h"

namespace ff::web {

namespace {

// Beyond twice the CSS size the fill costs more than anyone can see.
constexpr double kMaxPixelRatio = 2;

EM_JS(double, windowInnerWidth, (), { return window.innerWidth; });
EM_JS(double, windowInnerHeight, (), { return window.innerHeight; });

EM_BOOL windowResized(int, const EmscriptenUiEvent*, void* canvas) {
  static_cast<WebCanvas*>(canvas)->fit();
  return EM_FALSE;
}

EM_BOOL orientationChanged(int, const EmscriptenOrientationChangeEvent*, void* canvas) {
  static_cast<WebCanvas*>(canvas)->fit();
  return EM_FALSE;
}

}  // namespace

// The smaller ratio wins so that the whole design fits: a 1000x600 window and a 500x400 design
// give min(2, 1.5) = 1.5, hence 750x600. An empty side gives 0x0, which also avoids dividing by
// zero.
Size fitDesign(Size window, Size design) {
  if (window.width <= 0 || window.height <= 0 || design.width <= 0 || design.height <= 0) {
    return {0, 0};
  }
  const float k = std::min(window.width / design.width, window.height / design.height);
  return {design.width * k, design.height * k};
}

std::unique_ptr<WebCanvas> WebCanvas::open(const std::string& selector, std::string* error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;  // the game always paints every pixel
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;  // clipping
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  const int context = emscripten_webgl_create_context(selector.c_str(), &attributes);
  if (context <= 0) {
    *error = "this browser cannot draw WebGL on " + selector;
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<WebCanvas> canvas(new WebCanvas);
  canvas->selector_ = selector;
  canvas->context_ = context;
  canvas->fit();
  // The callbacks keep the object's raw address, which stays the same when the unique_ptr is moved
  // to another owner.
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, canvas.get(), EM_FALSE,
                                 windowResized);
  emscripten_set_orientationchange_callback(canvas.get(), EM_FALSE, orientationChanged);
  emscripten_set_webglcontextlost_callback(canvas->selector_.c_str(), canvas.get(), EM_FALSE,
                                           contextLostEvent);
  emscripten_set_webglcontextrestored_callback(canvas->selector_.c_str(), canvas.get(), EM_FALSE,
                                               contextRestoredEvent);
  return canvas;
}

// Handled, so the browser's default (never giving the context back) is prevented.
int WebCanvas::contextLostEvent(int, const void*, void* c) {
  auto* canvas = static_cast<WebCanvas*>(c);
  if (canvas->lost_) canvas->lost_();
  return EM_TRUE;
}

// The same WebGL context object comes back with nothing in it; emscripten's
// handle for it stays valid, but the extensions it had enabled ended with
// the lost context and are enabled again before anything draws.
int WebCanvas::contextRestoredEvent(int, const void*, void* c) {
  auto* canvas = static_cast<WebCanvas*>(c);
  // The extensions and the listener come only after the context is current; on failure neither
  // runs.
  if (emscripten_webgl_make_context_current(canvas->context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    warn("the browser gave the WebGL context back, but it cannot be made current");
    return EM_TRUE;
  }
  ff_web_enable_gl_extensions(canvas->context_);
  if (canvas->restored_) canvas->restored_();
  return EM_TRUE;
}

// A true result makes the script host wait for the restored event; false lets its script go on at
// once.
bool WebCanvas::loseContext() {
  return ff_web_lose_context(context_) != 0;
}

WebCanvas::~WebCanvas() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_webgl_destroy_context(context_);
}

void WebCanvas::fit() {
  const Size css =
      fitDesign({static_cast<float>(windowInnerWidth()), static_cast<float>(windowInnerHeight())},
                Director::shared().designSize());
  if (css.width < 1 || css.height < 1) return;  // a window folded away: keep the last size
  // For a 750x600 CSS size, a device ratio of 3 is cut to 2 and gives 1500x1200 pixels; a ratio of
  // 0.5 is raised to 1.
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const int w = static_cast<int>(std::lround(css.width * ratio));
  const int h = static_cast<int>(std::lround(css.height * ratio));
  emscripten_set_element_css_size(selector_.c_str(), css.width, css.height);
  emscripten_set_canvas_element_size(selector_.c_str(), w, h);
  pixels_ = Size(static_cast<float>(w), static_cast<float>(h));
  // Taken from the rounded width rather than from the ratio, so it matches the real canvas: 333.5
  // CSS pixels at 1.5 round to 500, a scale of about 1.4993.
  scale_ = static_cast<float>(w) / css.width;
  // No listener is set yet during the first call from open(), so the main program reads
  // pixelSize() itself.
  if (resized_) resized_(pixels_);
}

}  // namespace ff::web
