// The app's real host: static methods of Java classes, called through JNI.
//
// Every call looks its class and method up by name and signature, calls it
// and releases every local reference it made. A class or method the host
// does not have does nothing: the lookup's pending Java exception is
// cleared, so the next call stays well-defined.
#pragma once

#include <jni.h>

#include "app/host_bridge.h"

class JniHostBridge : public HostBridge {
 public:
  explicit JniHostBridge(JavaVM* vm) : vm_(vm) {}

  bool callVoid(const char* cls, const char* method, const char* signature) override;
  bool callVoidInt(const char* cls, const char* method, const char* signature, int arg) override;
  bool callVoidString(const char* cls, const char* method, const char* signature,
                      const std::string& arg) override;
  std::optional<std::string> callString(const char* cls, const char* method,
                                        const char* signature) override;

 private:
  // The calling thread's environment (the engine's main thread is attached).
  JNIEnv* env() const;

  JavaVM* vm_;
};
