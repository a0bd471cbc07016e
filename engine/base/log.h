// Logging: the game's debug lines, engine warnings and missing assets.
//
//   ff::log("Touch Began");             // stderr + {"ev":"log","text":...}
//   ff::warn("atlas has no page");      // stderr only
//   ff::reportMissing("SP_BG.png");     // once per name: warning + {"ev":"missing"}
#pragma once

#include <string>

namespace ff {

void log(std::string text);
void warn(std::string text);
// Warns and emits {"ev":"missing","asset":name} the first time a name is reported.
void reportMissing(const std::string& asset);
// Forgets which names were reported (tests).
void resetMissingReports();

}  // namespace ff
