/*
 * Reaches the phone's advertising, link and exit services by calling static Java methods through
 * JNI. A constant describes each method; JavaStatics fetches the thread's environment, a scoped
 * lookup resolves class and method, and the call finishes by clearing whatever exception Java
 * threw. jniHostServices wraps these calls in callbacks that drop the success result, so the game
 * sees no failure, only a banner height of 0.
 */
#include "hosts/jni/jni_services.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <mutex>
#include <set>

#include "app/game_state.h"
#include "engine/base/log.h"

namespace {

constexpr JavaMethod kBannerHeight{&AdServiceClassName, "bannerHeight", "()Ljava/lang/String;"};
constexpr JavaMethod kShowBanner{&AdServiceClassName, "bannerAdBottom", "()V"};
constexpr JavaMethod kHideBanner{&AdServiceClassName, "hideBanner", "()V"};
constexpr JavaMethod kInterstitial{&AdServiceClassName, "interstitialAd", "()V"};
constexpr JavaMethod kShowRectangle{&AdServiceClassName, "showRectangleBanner", "(I)V"};
constexpr JavaMethod kHideRectangle{&AdServiceClassName, "rectangleBannerHide", "()V"};
constexpr JavaMethod kExit{&AppActivityClassName, "popup1", "()V"};
constexpr JavaMethod kOpenLink{&AppActivityClassName, "openURL", "(Ljava/lang/String;)V"};

// One log line for each method the host does not have, not one a frame.
void reportMissing(const JavaMethod& m, const char* what) {
  // The set is shared by all calling threads, hence the lock. The key leaves out the reason, so a
  // method already reported as lacking a class is not logged again for another cause.
  static std::mutex lock;
  static std::set<std::string> reported;
  std::string name = std::string(*m.classPath) + "." + m.name + m.signature;
  std::lock_guard<std::mutex> hold(lock);
  if (!reported.insert(name).second) return;
  ff::log("host: " + std::string(what) + " for " + name + "; the call does nothing");
}

// A looked-up static method; releases its class reference when it goes.
class StaticMethod {
 public:
  // Stops at the first failure with id_ still null, which is what found() tests. The failed
  // lookup's exception is cleared first, because few JNI calls are allowed while one is pending.
  StaticMethod(JNIEnv* env, const JavaMethod& m) : env_(env) {
    if (!env_) {
      reportMissing(m, "no Java environment on this thread");
      return;
    }
    class_ = env_->FindClass(*m.classPath);
    if (!class_) {
      env_->ExceptionClear();
      reportMissing(m, "no such class");
      return;
    }
    id_ = env_->GetStaticMethodID(class_, m.name, m.signature);
    if (!id_) {
      env_->ExceptionClear();
      reportMissing(m, "no such method");
    }
  }
  ~StaticMethod() {
    // Tests the class, not found(): when the class exists but the method does not, there is still
    // a reference to release.
    if (class_) env_->DeleteLocalRef(class_);
  }
  StaticMethod(const StaticMethod&) = delete;
  StaticMethod& operator=(const StaticMethod&) = delete;

  bool found() const { return id_ != nullptr; }
  jclass cls() const { return class_; }
  jmethodID id() const { return id_; }

  // A Java exception thrown by the host method must not outlive the call.
  bool finish() const {
    // Call only after found() is true, since env_ may be null otherwise.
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

JNIEnv* JavaStatics::env() const {
  JNIEnv* env = nullptr;
  // GetEnv does not attach the thread: on one the VM does not know it fails, and the null result
  // makes the lookup report it.
  if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
    return nullptr;
  }
  return env;
}

bool JavaStatics::callVoid(const JavaMethod& method) const {
  JNIEnv* e = env();
  StaticMethod m(e, method);
  if (!m.found()) return false;
  e->CallStaticVoidMethod(m.cls(), m.id());
  return m.finish();
}

bool JavaStatics::callVoidInt(const JavaMethod& method, int arg) const {
  JNIEnv* e = env();
  StaticMethod m(e, method);
  if (!m.found()) return false;
  e->CallStaticVoidMethod(m.cls(), m.id(), static_cast<jint>(arg));
  return m.finish();
}

bool JavaStatics::callVoidString(const JavaMethod& method, const std::string& arg) const {
  JNIEnv* e = env();
  StaticMethod m(e, method);
  if (!m.found()) return false;
  jstring text = e->NewStringUTF(arg.c_str());
  // A null string means the VM ran out of memory and left an exception pending; finish() clears it
  // and returns false.
  if (!text) return m.finish();
  e->CallStaticVoidMethod(m.cls(), m.id(), text);
  e->DeleteLocalRef(text);
  return m.finish();
}

std::optional<std::string> JavaStatics::callString(const JavaMethod& method) const {
  JNIEnv* e = env();
  StaticMethod m(e, method);
  if (!m.found()) return std::nullopt;
  auto text = static_cast<jstring>(e->CallStaticObjectMethod(m.cls(), m.id()));
  // finish() runs first so that a thrown exception is cleared even when text is null. A throw and
  // a Java null both give nullopt.
  if (!m.finish() || !text) {
    if (text) e->DeleteLocalRef(text);
    return std::nullopt;
  }
  std::optional<std::string> result;
  if (const char* chars = e->GetStringUTFChars(text, nullptr)) {
    // Copies the characters, because the pointer is invalid after the release below.
    result = chars;
    e->ReleaseStringUTFChars(text, chars);
  } else {
    e->ExceptionClear();
  }
  e->DeleteLocalRef(text);
  return result;
}

int parseBannerHeight(const std::optional<std::string>& text) {
  if (!text) return 0;
  const std::string& s = *text;
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long value = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
    // Clamping at each digit keeps the next multiplication far inside long long: "99999999999"
    // stays at INT_MAX however many digits follow. Parsing stops at the first non-digit, so "
    // -12px" gives -12.
    value = std::min<long long>(value * 10 + (s[i] - '0'), INT_MAX);
  }
  return static_cast<int>(negative ? -value : value);
}

HostServices jniHostServices(JavaVM* vm) {
  const JavaStatics java(vm);
  // Holding m by reference is sound only because the method constants live as long as the program;
  // java is copied, as the local one ends with this function.
  auto voidCall = [java](const JavaMethod& m) { return [java, &m] { java.callVoid(m); }; };
  return {
      .showBanner = voidCall(kShowBanner),
      .hideBanner = voidCall(kHideBanner),
      .showRectangleBanner = [java](int position) { java.callVoidInt(kShowRectangle, position); },
      .hideRectangleBanner = voidCall(kHideRectangle),
      .showInterstitial = voidCall(kInterstitial),
      .bannerHeight = [java] { return parseBannerHeight(java.callString(kBannerHeight)); },
      .openLink = [java](const std::string& url) { java.callVoidString(kOpenLink, url); },
      .exit = voidCall(kExit),
  };
}
