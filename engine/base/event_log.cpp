#include "engine/base/event_log.h"

#include <vector>

namespace ff {

EventLog& EventLog::shared() {
  // Never destroyed: nodes and sounds may still emit during static teardown.
  static EventLog* log = new EventLog();
  return *log;
}

void EventLog::emit(nlohmann::json ev) {
  if (!ev.contains("t")) ev["t"] = clock_ ? clock_->now() : 0.0;
  // A listener may add or remove listeners while it runs.
  std::vector<Listener> current;
  current.reserve(listeners_.size());
  for (auto& [id, fn] : listeners_) current.push_back(fn);
  for (auto& fn : current) fn(ev);
}

int EventLog::addListener(Listener listener) {
  const int id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void EventLog::removeListener(int id) {
  listeners_.erase(id);
}

}  // namespace ff
