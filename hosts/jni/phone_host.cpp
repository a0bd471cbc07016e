/*
 * Starts the game on the first usable GL surface, then relays the phone's frames, touches and
 * lifecycle to the shared Director. The launch description held until then doubles as the "not
 * started" flag. Once it is used up, a new surface either changes nothing or restores GL
 * resources, depending on whether the remembered context is still the current one. Losing the
 * surface stops ticking as well as drawing until another is created.
 */
#include "hosts/jni/phone_host.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/texture.h"

namespace ff::phone {

namespace {

// The size of the surface the current GL context draws into, if it has one.
std::optional<Size> currentSurfaceSize() {
  EGLDisplay display = eglGetCurrentDisplay();
  EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  EGLint w = 0, h = 0;
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE ||
      !eglQuerySurface(display, surface, EGL_WIDTH, &w) ||
      !eglQuerySurface(display, surface, EGL_HEIGHT, &h) || w <= 0 || h <= 0) {
    return std::nullopt;
  }
  return Size{static_cast<float>(w), static_cast<float>(h)};
}

std::string sizeText(Size s) {
  return std::to_string(static_cast<int>(s.width)) + " x " +
         std::to_string(static_cast<int>(s.height));
}

// A buffer made in a context names a buffer only there: a context made
// anew, even at the old one's address, does not know it.
uint32_t markContext() {
  GLuint marker = 0;
  glGenBuffers(1, &marker);
  // glGenBuffers only reserves a name; glIsBuffer answers true once the name has been bound, so
  // the bind is what makes the marker testable.
  glBindBuffer(GL_ARRAY_BUFFER, marker);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return marker;
}

}  // namespace

bool PhoneHost::sameContext(const void* context) const {
  // The address alone could match a new context reusing the old one's memory, so the marker
  // decides. Needs that context current, as glIsBuffer asks the current one.
  return context == context_ && !surfaceGone_ && glIsBuffer(marker_) == GL_TRUE;
}

void PhoneHost::surfaceCreated() {
  const void* context = eglGetCurrentContext();
  if (context == EGL_NO_CONTEXT) {
    log("phone: surface created without a current GL context; nothing drawn until one is");
    return;
  }
  if (launched() && sameContext(context)) {
    log("phone: surface created again for the same GL context; nothing to restore");
    return;
  }
  marker_ = markContext();
  if (!launched()) {
    LaunchDescription launch = std::move(*launch_);
    // Moving the contents out leaves the optional engaged; the reset is what makes launched()
    // true.
    launch_.reset();
    launch.renderer = std::make_unique<GlRenderer>();
    // Prefers the size EGL reports, then one from an earlier surfaceChanged, then the
    // description's own.
    launch.frameSize = currentSurfaceSize().value_or(surfaceSize_.value_or(launch.frameSize));
    log("phone: surface created (" + sizeText(launch.frameSize) + "); starting the game");
    ffGameLaunch(std::move(launch));
  } else {
    log("phone: surface created for a new GL context; restoring textures, pages and canvases");
    Director::shared().contextRestored();
  }
  // Remembered only after the launch or restore; the flags reset here let drawFrame run again and
  // log a later missing surface anew.
  context_ = context;
  surfaceGone_ = reportedNoSurface_ = false;
}

void PhoneHost::surfaceChanged(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("phone: surface size " + std::to_string(width) + " x " + std::to_string(height) +
        " is not a size; the frame stays " + sizeText(Director::shared().frameSize()));
    return;
  }
  const Size size{static_cast<float>(width), static_cast<float>(height)};
  // Needed only as a fallback for the launch; afterwards the director holds the size.
  if (!launched()) surfaceSize_ = size;
  Director::shared().setFrameSize(size);
}

void PhoneHost::surfaceDestroyed() {
  if (surfaceGone_ || !launched()) {
    log("phone: surface destroyed while there is none; nothing to do");
    return;
  }
  Director::shared().contextLost();
  surfaceGone_ = true;
  context_ = nullptr;
}

void PhoneHost::drawFrame(int64_t frameTimeNanos) {
  if (!launched() || surfaceGone_) {
    if (!reportedNoSurface_) log("phone: frames asked for without a surface; none drawn");
    // Keeps a run of surfaceless frames to one log line until the next surface is set up.
    reportedNoSurface_ = true;
    return;
  }
  Director& director = Director::shared();
  const double dt = clock_.step(static_cast<double>(frameTimeNanos) / 1e9);
  // Ticking and drawing are decided separately: with no time elapsed, a frame is still drawn if
  // the director needs it.
  if (dt > 0) director.tick(dt);
  if (director.isAnimating() || director.needsDraw()) director.drawFrame();
}

void PhoneHost::touch(FirstFinger::Phase phase, int pointer, Vec2 at) {
  // Passes the frame size at each touch, so a resize counts from the next one.
  fingers_.touch(phase, pointer, at, Director::shared().frameSize());
}

void PhoneHost::backKey() {
  Director::shared().dispatcher().keyReleased(KeyCode::Back);
}

void PhoneHost::pause() {
  ffGameBackground();
  audio().setBackgroundMusicPaused(true);
}

void PhoneHost::resume() {
  ffGameForeground();
  audio().setBackgroundMusicPaused(false);
  clock_.restart();  // the time away does not count
}

void PhoneHost::lowMemory() {
  log("phone: low memory; letting go of the pictures nothing shows");
  TextureCache::shared().purge();
}

}  // namespace ff::phone
