// The phone host's services: static methods of the app's Java classes,
// called through JNI. This is the one place that knows the services by their
// Java names: the advertising service's class (AdServiceClassName) and the
// host activity's (AppActivityClassName), with each method's JNI signature.
//
//   setHostServices(jniHostServices(vm));
//
// Every call looks its class and method up by name and signature, calls it
// and releases every local reference it made. A class or method the host
// does not have does nothing, with one log line for each one missing; the
// lookup's pending Java exception is cleared, so the next call stays
// well-defined. The host answers the banner height as decimal text.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "app/host_services.h"

// A static Java method: its class path (read at each call, so the global
// naming the class may change), name and JNI type signature.
struct JavaMethod {
  const char* const* classPath;
  const char* name;
  const char* signature;
};

class JavaStatics {
 public:
  explicit JavaStatics(JavaVM* vm) : vm_(vm) {}

  // False (nothing called) when the class or method is missing or the call threw.
  bool callVoid(const JavaMethod& m) const;
  bool callVoidInt(const JavaMethod& m, int arg) const;
  bool callVoidString(const JavaMethod& m, const std::string& arg) const;
  std::optional<std::string> callString(const JavaMethod& m) const;

 private:
  // The calling thread's environment (the GL thread is a Java thread).
  JNIEnv* env() const;

  JavaVM* vm_;
};

HostServices jniHostServices(JavaVM* vm);

// Reads the host's banner height text as a decimal integer: leading spaces
// allowed, a sign allowed, anything not starting with a number gives 0, an
// over-long number is clamped instead of overflowing.
int parseBannerHeight(const std::optional<std::string>& text);
