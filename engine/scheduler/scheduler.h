// Scheduler: timed callbacks per target. The director owns one and advances
// it at every tick; nodes reach it through their context (their own
// schedule methods), the PNG saver hangs its reports on it:
//
//   scheduleOnce([this] { KeyBackOn(); }, 2.0, "KeyBackOn");
//   schedule([this](double) { viewScale(); }, "viewScale");
//
// Entries belong to a target (usually a Node) and are keyed by a string per
// target; scheduling a key again replaces it. Paused targets keep their
// entries but do not advance. Anything added while a tick runs first
// advances on the next tick. The target is kept alive while its callback
// runs, so a callback may remove its own node.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"

namespace ff {

class Scheduler {
 public:
  using Callback = std::function<void(double)>;
  static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

  // Calls `fn` first after `delay` seconds, then every `interval` seconds
  // (0 = every tick) `repeat` more times (kRepeatForever = endless). The
  // callback receives the tick's dt (every-tick entries) or the interval.
  void schedule(Ref* target, const std::string& key, Callback fn, double interval, unsigned repeat,
                double delay, bool paused);
  void unschedule(Ref* target, const std::string& key);
  void unscheduleAll(Ref* target);
  bool isScheduled(Ref* target, const std::string& key) const;

  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);

  void tick(double dt);
  // Drops every entry (Director::reset).
  void clear();
  size_t size() const;

 private:
  struct Timer {
    Ref* target;
    std::string key;
    Callback fn;
    double interval, delay, elapsed = 0, nextDue;
    unsigned repeat, fired = 0;
    bool paused, dead = false;
  };
  void kill(Timer* t);
  void compact();

  std::vector<std::unique_ptr<Timer>> timers_;  // in scheduling order
  std::unordered_map<Ref*, std::vector<Timer*>> byTarget_;
  bool ticking_ = false;
  bool needsCompact_ = false;
};

}  // namespace ff
