/*
 * Turns touch, mouse and key events from the browser into one stream of single-finger input for
 * the game. The handlers are plain callbacks without an object, so they share the variables below,
 * which installInput fills before it registers them. `touchId` and `mousePressed` say who holds
 * the one active touch; a finger may start only while both are clear, and so may the mouse, so the
 * two never overlap.
 */
#include "hosts/web/web_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <optional>

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"

namespace ff::web {

namespace {

constexpr int kMouseFinger = 0;
constexpr int kTouchFinger = 1;

using Phase = host::ScriptInput::Phase;

const WebCanvas* canvas = nullptr;
host::ScriptInput input;
std::optional<long> touchId;  // the browser's id of the finger the game follows
bool mousePressed = false;
Vec2 lastMouse;

EventDispatcher& dispatcher() {
  return Director::shared().dispatcher();
}

// CSS pixels from the canvas's top-left corner to drawing-buffer pixels.
Vec2 toPixels(long x, long y) {
  // With a factor of 2, CSS point (100, 50) becomes pixel (200, 100).
  const float k = canvas->pixelsPerCssPixel();
  return {static_cast<float>(x) * k, static_cast<float>(y) * k};
}

// Null when no finger is followed or the event is about another one. The event also lists fingers
// that are down but did not change, hence the test of isChanged.
const EmscriptenTouchPoint* followedTouch(const EmscriptenTouchEvent* e) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (t.isChanged && touchId && t.identifier == *touchId) return &t;
  }
  return nullptr;
}

EM_BOOL touched(int type, const EmscriptenTouchEvent* e, void*) {
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !touchId && !mousePressed) {
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      touchId = t.identifier;
      input.touch(Phase::Down, kTouchFinger, toPixels(t.targetX, t.targetY));
      break;
    }
    return EM_TRUE;  // no scrolling, zooming or copied mouse events
  }
  // A touchstart during an active touch or press also gets here; its new finger does not match and
  // is dropped.
  const EmscriptenTouchPoint* t = followedTouch(e);
  if (!t) return EM_TRUE;
  const Vec2 at = toPixels(t->targetX, t->targetY);
  if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) input.touch(Phase::Move, kTouchFinger, at);
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) input.touch(Phase::Up, kTouchFinger, at);
  if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) dispatcher().touchCancel(kTouchFinger);
  // Until this is cleared, neither a new finger nor the mouse can start a touch.
  if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) touchId.reset();
  return EM_TRUE;
}

EM_BOOL mouseOnCanvas(int type, const EmscriptenMouseEvent* e, void*) {
  // A move is let through whatever its button field says, because no button changes in a move.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  lastMouse = toPixels(e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !mousePressed && !touchId) {
    mousePressed = true;
    input.touch(Phase::Down, kMouseFinger, lastMouse);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && mousePressed) {
    input.touch(Phase::Move, kMouseFinger, lastMouse);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && mousePressed) {
    // Cleared before the same event bubbles up to the window, so mouseUpAnywhere does not send a
    // second Up.
    mousePressed = false;
    input.touch(Phase::Up, kMouseFinger, lastMouse);
  }
  return EM_TRUE;
}

// A button let go outside the canvas ends the touch where the mouse left it.
EM_BOOL mouseUpAnywhere(int, const EmscriptenMouseEvent* e, void*) {
  if (e->button != 0 || !mousePressed) return EM_FALSE;
  mousePressed = false;
  input.touch(Phase::Up, kMouseFinger, lastMouse);
  return EM_FALSE;
}

EM_BOOL keyReleased(int, const EmscriptenKeyboardEvent* e, void*) {
  if (std::strcmp(e->key, "Escape") != 0 && std::strcmp(e->key, "Backspace") != 0) return EM_FALSE;
  input.back();
  return EM_TRUE;
}

}  // namespace

// Keeps a pointer to `c`, so the canvas must outlive the callbacks.
void installInput(const WebCanvas& c, host::ScriptInput to) {
  canvas = &c;
  input = std::move(to);
  const char* target = c.selector().c_str();
  emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, touched);
  emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, touched);
  emscripten_set_touchend_callback(target, nullptr, EM_TRUE, touched);
  emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, touched);
  emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, mouseOnCanvas);
  emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, mouseOnCanvas);
  emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, mouseOnCanvas);
  // Listens in the bubbling phase, so a release on the canvas reaches mouseOnCanvas first and ends
  // at its own position.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                  mouseUpAnywhere);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, keyReleased);
}

}  // namespace ff::web

// The page's history: the browser's back action, as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void ff_web_back() {
  ff::web::input.back();
}
