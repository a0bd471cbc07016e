// The desktop program's stand-in for the host app: every call is logged as
// a `host` event (except the per-frame banner-height query), the banner
// height comes from the simulated host, "popup1" ends the program, an
// interstitial shows a placeholder card in window mode, and a store link is
// opened with the system's handler in window mode (never through a shell).
#pragma once

#include "app/host_bridge.h"

class DesktopHostBridge : public HostBridge {
 public:
  bool callVoid(const char* cls, const char* method, const char* signature) override;
  bool callVoidInt(const char* cls, const char* method, const char* signature, int arg) override;
  bool callVoidString(const char* cls, const char* method, const char* signature,
                      const std::string& arg) override;
  std::optional<std::string> callString(const char* cls, const char* method,
                                        const char* signature) override;
};

// Only web links are handed to the system: nothing else a data file could name.
bool isWebLink(const std::string& url);
