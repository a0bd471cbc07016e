// The event log: one stream of JSON events that the host writes out and tests
// inspect (scene changes, sounds, files written, missing assets, log lines).
//
//   ff::events().emit({{"ev", "sound"}, {"file", "tap button.mp3"}});
//   int id = ff::events().addListener([](const nlohmann::json& e) { ... });
//   ff::events().removeListener(id);
//
// Every event is an object with "ev"; emit() adds "t" (engine seconds) if it
// is absent. Listeners are called in registration order, synchronously.
#pragma once

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

namespace ff {

class EventLog {
 public:
  using Listener = std::function<void(const nlohmann::json&)>;

  static EventLog& shared();

  void emit(nlohmann::json ev);
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  EventLog() = default;
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
};

inline EventLog& events() {
  return EventLog::shared();
}

}  // namespace ff
