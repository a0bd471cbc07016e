// The page's canvas and its WebGL 1 context (GL ES 2.0 to the renderer).
//
//   std::string error;
//   auto canvas = WebCanvas::open("#canvas", &error);
//   Director::shared().setRenderer(std::make_unique<GlRenderer>());
//   Director::shared().setFrameSize(canvas->pixelSize());
//
// The canvas keeps the game's 4:3 design on any window: it is the largest
// 4:3 box that fits the window, centred, and follows resizes and rotations;
// its drawing buffer has as many pixels as the screen shows (device pixel
// ratio, at most 2). Inside it the design is stretched exactly, as on a
// phone, so DesignX / DesignY stay 1 and nothing is distorted.
//
// The browser may drop the WebGL context at any time (a GPU reset, too many
// pages drawing, a tab long in the background). The canvas tells the
// browser it wants it back, and says when it went and when it is current
// again:
//
//   canvas->onContextLoss([] { Director::shared().contextLost(); },
//                         [] { Director::shared().contextRestored(); });
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/geometry.h"

namespace ff::web {

class WebCanvas {
 public:
  static std::unique_ptr<WebCanvas> open(const std::string& selector, std::string* error);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  const std::string& selector() const { return selector_; }
  // Drawing-buffer size in pixels.
  Size pixelSize() const { return pixels_; }
  // Canvas pixels per CSS pixel (touch and mouse positions come in CSS pixels).
  float pixelsPerCssPixel() const { return scale_; }
  // Called after the canvas changed size.
  void onResize(std::function<void(Size pixels)> listener) { resized_ = std::move(listener); }
  // Fits the canvas to the window as it is now.
  void fit();
  void onContextLoss(std::function<void()> lost, std::function<void()> restored) {
    lost_ = std::move(lost);
    restored_ = std::move(restored);
  }
  // Drops the context as a browser may and asks for it back at once (the
  // WEBGL_lose_context extension; false when the browser has none). Both
  // callbacks follow, each from its own browser event.
  bool loseContext();

 private:
  WebCanvas() = default;
  static int contextLostEvent(int, const void*, void* canvas);
  static int contextRestoredEvent(int, const void*, void* canvas);
  std::string selector_;
  int context_ = 0;
  Size pixels_;
  float scale_ = 1;
  std::function<void(Size)> resized_;
  std::function<void()> lost_, restored_;
};

// The largest box of the design's shape that fits the window (CSS pixels).
Size fitDesign(Size window, Size design);

}  // namespace ff::web
