// Fingers and keys for tests, driven through the real dispatcher.
//
// Points are design coordinates; they are turned into window pixels the way
// the host sees them (top-left origin, current frame size) before they reach
// EventDispatcher, so the conversion back is part of what is tested:
//
//   ff::test::tap({512, 384});
//   ff::test::touchDown({100, 100});
//   ff::test::touchMove({100, 300});
//   ff::test::touchUp({100, 300});
//   ff::test::pressBack();
#pragma once

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch.h"

namespace ff::test {

inline Vec2 designToViewPixels(Vec2 design) {
  const Director& d = Director::shared();
  return designToView(design, d.frameSize(), d.designSize());
}

inline void touchDown(Vec2 design, int id = 0) {
  Director::shared().dispatcher().touchDown(id, designToViewPixels(design));
}

inline void touchMove(Vec2 design, int id = 0) {
  Director::shared().dispatcher().touchMove(id, designToViewPixels(design));
}

inline void touchUp(Vec2 design, int id = 0) {
  Director::shared().dispatcher().touchUp(id, designToViewPixels(design));
}

inline void touchCancel(int id = 0) {
  Director::shared().dispatcher().touchCancel(id);
}

inline void tap(Vec2 design, int id = 0) {
  touchDown(design, id);
  touchUp(design, id);
}

// Down at `from`, `steps` moves to `to` (ticking the clock by `dtPerMove`
// before each move when it is positive), then up at `to`.
inline void drag(Vec2 from, Vec2 to, int steps = 10, double dtPerMove = 0, int id = 0) {
  touchDown(from, id);
  for (int i = 1; i <= steps; ++i) {
    if (dtPerMove > 0) Director::shared().tick(dtPerMove);
    touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
  }
  touchUp(to, id);
}

inline void pressKey(KeyCode key) {
  Director::shared().dispatcher().keyReleased(key);
}
inline void pressBack() {
  pressKey(KeyCode::Back);
}

}  // namespace ff::test
