// The way into the host app: calls of static methods on host classes, named
// by class path, method name and JNI type signature.
//
// The app's real host answers through JNI (app/jni_host_bridge.cpp); the
// desktop program logs the calls and simulates the banner; tests record them.
// A call whose class or method the host does not have does nothing and
// answers false / no text.
#pragma once

#include <memory>
#include <optional>
#include <string>

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  virtual bool callVoid(const char* cls, const char* method, const char* signature) = 0;
  virtual bool callVoidInt(const char* cls, const char* method, const char* signature, int arg) = 0;
  virtual bool callVoidString(const char* cls, const char* method, const char* signature,
                              const std::string& arg) = 0;
  virtual std::optional<std::string> callString(const char* cls, const char* method,
                                                const char* signature) = 0;
};

// The bridge in use; none (every call does nothing) until the host installs one.
void setHostBridge(std::unique_ptr<HostBridge> bridge);
HostBridge* hostBridge();
