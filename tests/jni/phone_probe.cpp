// The test's side of the phone (com.frostfable.app.PhoneProbe): an EGL
// context that needs no display (Mesa's surfaceless platform, drawing into a
// pbuffer the size of the phone's screen) made current on the calling thread,
// the frame read back from it, and the game's event log, clock and parental
// gate (as a grown-up reads it), looked at in the library the driver loaded. It links against
// libfrostfable.so, so the engine it looks at is the library's own.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/parental_gate.h"
#include "engine/base/event_log.h"
#include "engine/director/director.h"
#include "tests/game_support/gate_answer.h"

namespace {

struct Context {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLSurface surface = EGL_NO_SURFACE;
  EGLContext context = EGL_NO_CONTEXT;
};
Context gl;

std::mutex eventsLock;
std::vector<std::string> events;
int listener = 0;

long threadId() {
  return static_cast<long>(syscall(SYS_gettid));
}

EGLDisplay openDisplay() {
  auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (platformDisplay) {
    EGLDisplay d = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d != EGL_NO_DISPLAY) return d;
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

jstring javaText(JNIEnv* env, const std::string& s) {
  return env->NewStringUTF(s.c_str());
}

}  // namespace

#define FF_PROBE(type, name) \
  extern "C" JNIEXPORT type JNICALL Java_com_frostfable_app_PhoneProbe_##name

// A new context and pbuffer, current on this thread; "" or what failed.
FF_PROBE(jstring, makeContext)(JNIEnv* env, jclass, jint width, jint height) {
  if (gl.display == EGL_NO_DISPLAY) {
    gl.display = openDisplay();
    if (gl.display == EGL_NO_DISPLAY || !eglInitialize(gl.display, nullptr, nullptr)) {
      gl.display = EGL_NO_DISPLAY;
      return javaText(env, "no EGL display");
    }
  }
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_DEPTH_SIZE,
                                     24,
                                     EGL_STENCIL_SIZE,
                                     8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint found = 0;
  if (!eglChooseConfig(gl.display, configAttributes, &config, 1, &found) || found == 0) {
    return javaText(env, "no RGBA8 / depth 24 / stencil 8 pbuffer config");
  }
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  gl.surface = eglCreatePbufferSurface(gl.display, config, surfaceAttributes);
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  eglBindAPI(EGL_OPENGL_ES_API);
  gl.context = eglCreateContext(gl.display, config, EGL_NO_CONTEXT, contextAttributes);
  if (gl.surface == EGL_NO_SURFACE || gl.context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(gl.display, gl.surface, gl.surface, gl.context)) {
    return javaText(env, "cannot make a GL ES 2 context current");
  }
  return javaText(env, "");
}

// The context and its pbuffer go: every GL object in them is gone.
FF_PROBE(void, destroyContext)(JNIEnv*, jclass) {
  eglMakeCurrent(gl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(gl.display, gl.surface);
  eglDestroyContext(gl.display, gl.context);
  gl.surface = EGL_NO_SURFACE;
  gl.context = EGL_NO_CONTEXT;
}

// The frame drawn so far: RGBA, top row first.
FF_PROBE(jbyteArray, readPixels)(JNIEnv* env, jclass, jint width, jint height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const size_t row = static_cast<size_t>(width) * 4;
  jbyteArray out = env->NewByteArray(static_cast<jsize>(pixels.size()));
  for (jint y = 0; y < height; ++y) {
    env->SetByteArrayRegion(out, static_cast<jsize>(y * row), static_cast<jsize>(row),
                            reinterpret_cast<const jbyte*>(&pixels[(height - 1 - y) * row]));
  }
  return out;
}

// From now on every event of the game is kept, with the thread it came on.
FF_PROBE(void, recordEvents)(JNIEnv*, jclass) {
  if (listener) return;
  listener = ff::events().addListener([](const nlohmann::json& e) {
    nlohmann::json kept = e;
    kept["thread"] = threadId();
    std::lock_guard<std::mutex> hold(eventsLock);
    events.push_back(kept.dump());
  });
}

// The events kept since the last call, one JSON object a line.
FF_PROBE(jstring, takeEvents)(JNIEnv* env, jclass) {
  std::string lines;
  {
    std::lock_guard<std::mutex> hold(eventsLock);
    for (const std::string& e : events) lines += e + "\n";
    events.clear();
  }
  return javaText(env, lines);
}

FF_PROBE(jlong, threadId)(JNIEnv*, jclass) {
  return threadId();
}

FF_PROBE(jdouble, gameTime)(JNIEnv*, jclass) {
  return ff::Director::shared().time();
}

// The open parental gate as a grown-up reads it: the index of the right
// answer, then each answer button's middle in design points; null when no
// gate is open.
FF_PROBE(jfloatArray, gateAnswers)(JNIEnv* env, jclass) {
  const ParentalGate* gate = ParentalGate::current();
  if (!gate) return nullptr;
  std::vector<jfloat> out{static_cast<jfloat>(rightChoice(*gate))};
  for (int i = 0; i < ParentalGate::kChoices; ++i) {
    const ff::Vec2 at = gateChoiceAt(i);
    out.insert(out.end(), {at.x, at.y});
  }
  jfloatArray array = env->NewFloatArray(static_cast<jsize>(out.size()));
  env->SetFloatArrayRegion(array, 0, static_cast<jsize>(out.size()), out.data());
  return array;
}
