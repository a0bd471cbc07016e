// The library's native entries, declared by com.frostfable.app.FrostFableGame
// (hosts/jni/java): nativeInit when the app loads the library, then the GL
// view's renderer callbacks, touches, the back key and the lifecycle, each on
// the GL thread and never two at once (docs/PHONE.md is the contract).
// An entry called before nativeInit is one log line and does nothing.
#include <jni.h>

#include <memory>
#include <optional>
#include <string>

#include "app/app_delegate.h"
#include "app/host_services.h"
#include "engine/base/log.h"
#include "hosts/jni/jni_services.h"
#include "hosts/jni/phone_host.h"

namespace {

using ff::phone::FirstFinger;
using ff::phone::PhoneHost;

std::unique_ptr<PhoneHost>& current() {
  static std::unique_ptr<PhoneHost> host;
  return host;
}

PhoneHost* phone(const char* entry) {
  if (!current()) ff::log(std::string("phone: ") + entry + " before nativeInit; ignored");
  return current().get();
}

std::string text(JNIEnv* env, jstring s) {
  if (!s) return {};
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (!chars) return {};
  std::string out = chars;
  env->ReleaseStringUTFChars(s, chars);
  return out;
}

void touch(const char* entry, FirstFinger::Phase phase, jint pointer, jfloat x, jfloat y) {
  if (PhoneHost* host = phone(entry)) host->touch(phase, pointer, {x, y});
}

}  // namespace

#define FF_ENTRY(name) \
  extern "C" JNIEXPORT void JNICALL Java_com_frostfable_app_FrostFableGame_##name

// The launch description: where the assets are (a directory the app has
// unpacked them into), the writable directory, the seed (negative: from the
// clock), and the scene to start in with its level ("" and 0: the splash).
FF_ENTRY(nativeInit)
(JNIEnv* env, jclass, jstring assetsDir, jstring writableDir, jlong seed, jstring firstScene,
 jint level) {
  JavaVM* vm = nullptr;
  if (env->GetJavaVM(&vm) != JNI_OK) vm = nullptr;
  ffNativeInit(env);
  current() = std::make_unique<PhoneHost>(LaunchDescription{
      .seed = seed < 0 ? std::nullopt : std::optional<uint32_t>(static_cast<uint32_t>(seed)),
      .assetsDir = text(env, assetsDir),
      .writableDir = text(env, writableDir),
      .firstScene = text(env, firstScene),
      .level = level,
      .services = jniHostServices(vm),
  });
}

FF_ENTRY(nativeSurfaceCreated)(JNIEnv*, jclass) {
  if (PhoneHost* host = phone("nativeSurfaceCreated")) host->surfaceCreated();
}

FF_ENTRY(nativeSurfaceChanged)(JNIEnv*, jclass, jint width, jint height) {
  if (PhoneHost* host = phone("nativeSurfaceChanged")) host->surfaceChanged(width, height);
}

FF_ENTRY(nativeSurfaceDestroyed)(JNIEnv*, jclass) {
  if (PhoneHost* host = phone("nativeSurfaceDestroyed")) host->surfaceDestroyed();
}

FF_ENTRY(nativeDrawFrame)(JNIEnv*, jclass, jlong frameTimeNanos) {
  if (PhoneHost* host = phone("nativeDrawFrame")) host->drawFrame(frameTimeNanos);
}

FF_ENTRY(nativeTouchesBegin)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
  touch("nativeTouchesBegin", FirstFinger::Phase::Begin, pointer, x, y);
}

FF_ENTRY(nativeTouchesMove)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
  touch("nativeTouchesMove", FirstFinger::Phase::Move, pointer, x, y);
}

FF_ENTRY(nativeTouchesEnd)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
  touch("nativeTouchesEnd", FirstFinger::Phase::End, pointer, x, y);
}

FF_ENTRY(nativeTouchesCancel)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
  touch("nativeTouchesCancel", FirstFinger::Phase::Cancel, pointer, x, y);
}

FF_ENTRY(nativeKeyBack)(JNIEnv*, jclass) {
  if (PhoneHost* host = phone("nativeKeyBack")) host->backKey();
}

FF_ENTRY(nativePause)(JNIEnv*, jclass) {
  if (PhoneHost* host = phone("nativePause")) host->pause();
}

FF_ENTRY(nativeResume)(JNIEnv*, jclass) {
  if (PhoneHost* host = phone("nativeResume")) host->resume();
}

FF_ENTRY(nativeLowMemory)(JNIEnv*, jclass) {
  if (PhoneHost* host = phone("nativeLowMemory")) host->lowMemory();
}
