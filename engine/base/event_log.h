// The event log: one stream of JSON events that the host writes out and tests
// inspect (scene changes, sounds, files written, missing assets, log lines).
//
//   ff::events().emit({{"ev", "sound"}, {"file", "tap button.mp3"}});
//   int id = ff::events().addListener([](const nlohmann::json& e) { ... });
//   ff::events().removeListener(id);
//
// Every event is an object with "ev"; emit() adds "t" (engine seconds, read
// from the clock the log was given; 0 before it has one) if it is absent.
// Listeners are called in registration order, synchronously.
//
//   ff::events().setClock(&clock);  // the director's, when it starts
#pragma once

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/clock.h"

namespace ff {

class EventLog {
 public:
  using Listener = std::function<void(const nlohmann::json&)>;

  static EventLog& shared();

  void emit(nlohmann::json ev);
  int addListener(Listener listener);
  void removeListener(int id);
  // The clock whose time stamps the events (null: 0).
  void setClock(const Clock* clock) { clock_ = clock; }

 private:
  EventLog() = default;
  const Clock* clock_ = nullptr;
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
};

inline EventLog& events() {
  return EventLog::shared();
}

}  // namespace ff
