/*
 * Converts points between window and design space by scaling each axis and flipping y, and creates
 * both listener types.
 */
#include "engine/input/touch.h"

namespace ff {

Vec2 viewToDesign(Vec2 view, Size frame, Size design) {
  if (frame.width <= 0 || frame.height <= 0) return {};
  // With frame 2048x1536 and design 1024x768, view point (512, 0) becomes (256, 768).
  return {view.x * design.width / frame.width,
          (frame.height - view.y) * design.height / frame.height};
}

Vec2 designToView(Vec2 designPoint, Size frame, Size design) {
  if (design.width <= 0 || design.height <= 0) return {};
  return {designPoint.x * frame.width / design.width,
          frame.height - designPoint.y * frame.height / design.height};
}

RefPtr<TouchListener> TouchListener::create() {
  return RefPtr<TouchListener>(new TouchListener);
}

RefPtr<KeyListener> KeyListener::create() {
  return RefPtr<KeyListener>(new KeyListener);
}

}  // namespace ff
