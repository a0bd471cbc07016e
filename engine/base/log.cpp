/*
 * Writes messages to stderr and mirrors log lines and missing-asset reports into the event stream,
 * with one process-wide set of names that lets an asset be reported once until the set is cleared.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <unordered_set>

#include "engine/base/event_log.h"

namespace ff {
namespace {

std::unordered_set<std::string>& reported() {
  static auto* names = new std::unordered_set<std::string>();
  return *names;
}

}  // namespace

void log(std::string text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  events().emit({{"ev", "log"}, {"text", std::move(text)}});
}

void warn(std::string text) {
  std::fprintf(stderr, "warning: %s\n", text.c_str());
}

void reportMissing(const std::string& asset, const std::string& problem) {
  // The name alone is the key, so a later report of the same asset with another problem is dropped
  // as well.
  if (!reported().insert(asset).second) return;
  if (problem.empty()) {
    warn("missing asset \"" + asset + "\"");
    events().emit({{"ev", "missing"}, {"asset", asset}});
    return;
  }
  warn("asset \"" + asset + "\": " + problem + "; treated as missing");
  events().emit({{"ev", "missing"}, {"asset", asset}, {"problem", problem}});
}

void resetMissingReports() {
  reported().clear();
}

}  // namespace ff
