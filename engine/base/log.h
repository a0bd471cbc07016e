// Logging: the game's debug lines, engine warnings and missing assets.
//
//   ff::log("Touch Began");             // stderr + {"ev":"log","text":...}
//   ff::warn("atlas has no page");      // stderr only
//   ff::reportMissing("SP_BG.png");     // once per name: warning + {"ev":"missing"}
//   ff::reportMissing("SP_BG.png", "is not a picture");  // damaged: the same, saying why
#pragma once

#include <string>

namespace ff {

void log(std::string text);
void warn(std::string text);
// Warns and emits {"ev":"missing","asset":name} the first time a name is
// reported. A damaged asset is treated as missing: `problem` says what is
// wrong with it, in the one line and as the event's "problem".
void reportMissing(const std::string& asset, const std::string& problem = {});
// Forgets which names were reported (tests).
void resetMissingReports();

}  // namespace ff
