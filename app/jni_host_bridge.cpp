/*
 * Turns each HostBridge call into a static JNI call by the same steps: get the thread's
 * environment, look up class and method, call, then clear a pending exception. StaticMethod holds
 * the lookup and frees the class reference on every return path. A missing environment, class or
 * method ends in false or no text before anything is called.
 */
#include "app/jni_host_bridge.h"

namespace {

// A looked-up static method; releases its class reference when it goes.
class StaticMethod {
 public:
  StaticMethod(JNIEnv* env, const char* cls, const char* method, const char* signature)
      : env_(env) {
    // With a null environment both members stay null, so found() is false and the destructor has
    // nothing to release.
    if (!env_) return;
    class_ = env_->FindClass(cls);
    if (!class_) {
      // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed until
      // it is cleared.
      env_->ExceptionClear();
      return;
    }
    id_ = env_->GetStaticMethodID(class_, method, signature);
    if (!id_) env_->ExceptionClear();
  }
  ~StaticMethod() {
    if (class_) env_->DeleteLocalRef(class_);
  }
  StaticMethod(const StaticMethod&) = delete;
  StaticMethod& operator=(const StaticMethod&) = delete;

  bool found() const { return id_ != nullptr; }
  jclass cls() const { return class_; }
  jmethodID id() const { return id_; }

  // A Java exception thrown by the host method must not outlive the call.
  bool finish() const {
    // Uses env_ unchecked, so it may be called only after found() has answered true.
    if (!env_->ExceptionCheck()) return true;
    env_->ExceptionClear();
    return false;
  }

 private:
  JNIEnv* env_;
  jclass class_ = nullptr;
  jmethodID id_ = nullptr;
};

}  // namespace

JNIEnv* JniHostBridge::env() const {
  JNIEnv* env = nullptr;
  // GetEnv does not attach a thread: on one the VM does not know it fails, and the bridge call
  // then does nothing.
  if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
    return nullptr;
  }
  return env;
}

bool JniHostBridge::callVoid(const char* cls, const char* method, const char* signature) {
  JNIEnv* e = env();
  StaticMethod m(e, cls, method, signature);
  if (!m.found()) return false;
  e->CallStaticVoidMethod(m.cls(), m.id());
  return m.finish();
}

bool JniHostBridge::callVoidInt(const char* cls, const char* method, const char* signature,
                                int arg) {
  JNIEnv* e = env();
  StaticMethod m(e, cls, method, signature);
  if (!m.found()) return false;
  // The arguments are variadic, so the compiler cannot check them against the signature; a jint is
  // what "(I)V" expects.
  e->CallStaticVoidMethod(m.cls(), m.id(), static_cast<jint>(arg));
  return m.finish();
}

bool JniHostBridge::callVoidString(const char* cls, const char* method, const char* signature,
                                   const std::string& arg) {
  JNIEnv* e = env();
  StaticMethod m(e, cls, method, signature);
  if (!m.found()) return false;
  jstring text = e->NewStringUTF(arg.c_str());
  // A null string comes with a pending exception, which finish() clears before answering false.
  if (!text) return m.finish();
  e->CallStaticVoidMethod(m.cls(), m.id(), text);
  // Deleting a local reference is permitted while an exception is pending, so it can come before
  // finish().
  e->DeleteLocalRef(text);
  return m.finish();
}

std::optional<std::string> JniHostBridge::callString(const char* cls, const char* method,
                                                     const char* signature) {
  JNIEnv* e = env();
  StaticMethod m(e, cls, method, signature);
  if (!m.found()) return std::nullopt;
  auto text = static_cast<jstring>(e->CallStaticObjectMethod(m.cls(), m.id()));
  // finish() runs first, so an exception is cleared even when there is no text. A throw and a null
  // string both give nullopt, while an empty string is still a result.
  if (!m.finish() || !text) {
    if (text) e->DeleteLocalRef(text);
    return std::nullopt;
  }
  std::optional<std::string> result;
  if (const char* chars = e->GetStringUTFChars(text, nullptr)) {
    // Copies the characters, which are no longer valid after the release below.
    result = chars;
    e->ReleaseStringUTFChars(text, chars);
  } else {
    e->ExceptionClear();
  }
  e->DeleteLocalRef(text);
  return result;
}
