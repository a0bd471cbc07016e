/*
 * Implements the actions that change a scene node over time, and the composites that chain,
 * overlap, repeat or ease them. Interval actions take update(t), with t as the fraction of their
 * duration, while the two endless composites take step(dt) in seconds and pass leftover time
 * along. Start values are read from the node in startWithTarget, so that call must precede any
 * update and also serves as a restart. Composites start, update and stop their children, and a
 * halted_ flag tells them that a child's callback stopped them in mid-step. The factory functions
 * at the end are the way in to these classes.
 */
#include "engine/action/action.h"

#include <algorithm>
#include <cmath>

#include "engine/base/time.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace ff {

namespace {

// The fraction is not clamped, which lets easing curves overshoot: from 10 to 20, t = 1.1 gives
// 21.
float lerp(float a, float b, double t) {
  return static_cast<float>(a + (b - a) * t);
}
Vec2 lerp(Vec2 a, Vec2 b, double t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

// --- property actions -----------------------------------------------------

class MoveTo : public IntervalAction {
 public:
  MoveTo(double d, Vec2 p, bool relative) : IntervalAction(d), arg_(p), relative_(relative) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    from_ = t->position();
    // A relative move is resolved against the position at the start of each run. Repeating a move
    // by 5 from 10 therefore ends at 15, then at 20.
    to_ = relative_ ? from_ + arg_ : arg_;
  }
  // The position is written outright, not added to, so of two moves running side by side on one
  // node the one updated last wins.
  void update(double t) override { target_->setPosition(lerp(from_, to_, t)); }

 private:
  Vec2 arg_, from_, to_;
  bool relative_;
};

class ScaleTo : public IntervalAction {
 public:
  ScaleTo(double d, float sx, float sy) : IntervalAction(d), to_(sx, sy) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    // Read at the start and not at construction, so a scale later in a sequence begins from what
    // the earlier children left.
    from_ = {t->scaleX(), t->scaleY()};
  }
  void update(double t) override {
    const Vec2 s = lerp(from_, to_, t);
    target_->setScale(s.x, s.y);
  }

 private:
  Vec2 to_, from_;
};

class RotateTo : public IntervalAction {
 public:
  RotateTo(double d, float deg, bool relative)
      : IntervalAction(d), arg_(deg), relative_(relative) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    from_ = t->rotation();
    // Angles are not wrapped to the shorter way round: going from 350 to 10 turns back through
    // 180.
    to_ = relative_ ? from_ + arg_ : arg_;
  }
  void update(double t) override { target_->setRotation(lerp(from_, to_, t)); }

 private:
  float arg_, from_ = 0, to_ = 0;
  bool relative_;
};

class FadeTo : public IntervalAction {
 public:
  FadeTo(double d, uint8_t to) : IntervalAction(d), to_(to) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    from_ = t->opacity();
  }
  void update(double t) override {
    // An eased t can leave 0..1, so the value is clamped before the cast, which is undefined for a
    // double out of range. From 0 to 255, t = 1.1 rounds to 281 and is held at 255.
    const double v = std::round(from_ + (to_ - from_) * t);
    target_->setOpacity(static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)));
  }

 private:
  int to_, from_ = 0;
};

class JumpTo : public IntervalAction {
 public:
  // A negative jump count becomes 0, which leaves the lift at zero and the path a straight line.
  JumpTo(double d, Vec2 p, float height, int jumps, bool relative)
      : IntervalAction(d),
        arg_(p),
        height_(height),
        jumps_(std::max(jumps, 0)),
        relative_(relative) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    from_ = t->position();
    // Kept as an offset in both cases, so update needs only one formula for the base path.
    delta_ = relative_ ? arg_ : arg_ - from_;
  }
  void update(double t) override {
    // Each jump is a parabola of the given height over its share of the time.
    double frac = std::fmod(t * jumps_, 1.0);
    // From the end on there is no lift, so the node lands on the base path.
    if (t >= 1) frac = 0;
    // 4 * f * (1 - f) is 0 at both ends and peaks at 1 for f = 0.5. With 2 jumps of height 40, t =
    // 0.25 gives f = 0.5 and a lift of 40.
    const double lift = height_ * 4 * frac * (1 - frac);
    const Vec2 base = from_ + delta_ * static_cast<float>(t);
    target_->setPosition(base.x, static_cast<float>(base.y + lift));
  }

 private:
  Vec2 arg_, from_, delta_;
  float height_;
  int jumps_;
  bool relative_;
};

class Delay : public IntervalAction {
 public:
  explicit Delay(double d) : IntervalAction(d) {}
  void update(double) override {}
};

// --- instant actions ------------------------------------------------------

class Call : public InstantAction {
 public:
  explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}

 protected:
  void execute() override {
    // Calling an empty std::function throws, so an empty one is skipped. The callback may stop the
    // composite that is running this action, which is why composites check halted_ after an
    // update.
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

class SetVisible : public InstantAction {
 public:
  explicit SetVisible(bool v) : visible_(v) {}

 protected:
  void execute() override { target_->setVisible(visible_); }

 private:
  bool visible_;
};

class Place : public InstantAction {
 public:
  explicit Place(Vec2 p) : p_(p) {}

 protected:
  void execute() override { target_->setPosition(p_); }

 private:
  Vec2 p_;
};

// --- frame animation ------------------------------------------------------

class Animate : public IntervalAction {
 public:
  // The base is initialised before pictures_, so the size is read before the vector is moved away.
  Animate(std::vector<std::string> pictures, double spf)
      : IntervalAction(spf * static_cast<double>(pictures.size())),
        pictures_(std::move(pictures)) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    // On a node that is not a Sprite this is null, and update then changes nothing.
    sprite_ = dynamic_cast<Sprite*>(t);
    // No index equals -1, so the first update after a restart sets its picture again.
    shown_ = -1;
  }
  void update(double t) override {
    if (!sprite_ || pictures_.empty()) return;
    const int n = static_cast<int>(pictures_.size());
    // With 4 pictures, t = 0.5 gives index 2, and t = 1 gives 4, clamped to 3. The epsilon keeps a
    // product that rounding left just under a whole number from showing the previous picture.
    const int i = std::clamp(static_cast<int>(std::floor(t * n + kTimeEpsilon)), 0, n - 1);
    if (i == shown_) return;
    shown_ = i;
    sprite_->setTexture(pictures_[static_cast<size_t>(i)]);
  }

 private:
  std::vector<std::string> pictures_;
  Sprite* sprite_ = nullptr;
  int shown_ = -1;
};

// --- composites -----------------------------------------------------------

// Children one after another. update(t) maps the sequence's time onto its
// children, finishing every child whose end has been reached, so leftover
// time flows into the next child within one step.
class Sequence : public IntervalAction {
 public:
  explicit Sequence(std::vector<IntervalPtr> actions)
      : IntervalAction(total(actions)), actions_(std::move(actions)) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    // No child is started here. Each starts in update when its turn comes, so it reads the node as
    // the previous child left it.
    current_ = 0;
    currentStart_ = 0;
    started_ = false;
    halted_ = false;
  }
  // Also called when a child's callback removes the target mid-step: the
  // remaining children must not run.
  void stop() override {
    // Children before current_ were already stopped by update, and later ones were never started.
    if (started_ && current_ < actions_.size()) actions_[current_]->stop();
    started_ = false;
    halted_ = true;
  }
  void update(double t) override {
    const double now = t * duration();
    while (current_ < actions_.size()) {
      IntervalAction& a = *actions_[current_];
      if (!started_) {
        a.startWithTarget(target_);
        started_ = true;
      }
      const double d = a.duration();
      const double local = now - currentStart_;
      const bool last = current_ + 1 == actions_.size();
      // The last child may finish only at t >= 1, so rounding cannot end it before the sequence
      // itself. With children of 1 s and 2 s, t = 0.5 means 1.5 s: the first finishes, and the
      // second gets 0.5 / 2 = 0.25.
      if (timeReached(local, d) && (t >= 1 || !last)) {
        a.update(1);
        // If a callback called stop(), this child has already been stopped. Going on would stop it
        // twice and start the next one.
        if (halted_) return;
        a.stop();
        currentStart_ += d;
        ++current_;
        started_ = false;
        continue;
      }
      // A zero-length last child can get here while t is below 1; it is given 1 instead of a
      // division by zero.
      a.update(d > 0 ? local / d : 1);
      return;
    }
  }

 private:
  static double total(const std::vector<IntervalPtr>& actions) {
    double sum = 0;
    for (const auto& a : actions) sum += a->duration();
    return sum;
  }
  std::vector<IntervalPtr> actions_;
  size_t current_ = 0;
  // Sum of the durations of the finished children, in seconds from the start of the sequence.
  double currentStart_ = 0;
  bool started_ = false;
  bool halted_ = false;
};

// Children side by side; each finishes at its own duration.
class Spawn : public IntervalAction {
 public:
  // finished_ takes its size from the member actions_, not from the moved parameter, so actions_
  // must stay declared before it.
  explicit Spawn(std::vector<IntervalPtr> actions)
      : IntervalAction(longest(actions)),
        actions_(std::move(actions)),
        finished_(actions_.size(), false) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    // All children start together, so they read their start values before any of them has been
    // updated.
    for (auto& a : actions_) a->startWithTarget(t);
    std::fill(finished_.begin(), finished_.end(), false);
    halted_ = false;
  }
  void stop() override {
    for (size_t i = 0; i < actions_.size(); ++i) {
      if (!finished_[i]) actions_[i]->stop();
    }
    halted_ = true;
  }
  void update(double t) override {
    const double now = t * duration();
    for (size_t i = 0; i < actions_.size(); ++i) {
      if (finished_[i]) continue;
      IntervalAction& a = *actions_[i];
      const double d = a.duration();
      // With children of 1 s and 2 s, t = 0.75 means 1.5 s: the first finishes and the second gets
      // 0.75. At t >= 1 every remaining child is finished, whatever rounding did to now.
      if (t >= 1 || timeReached(now, d)) {
        a.update(1);
        // stop() has by now stopped each unfinished child, this one included, so the rest must not
        // be updated.
        if (halted_) return;
        a.stop();
        finished_[i] = true;
      } else {
        a.update(now / d);
      }
    }
  }

 private:
  static double longest(const std::vector<IntervalPtr>& actions) {
    double m = 0;
    for (const auto& a : actions) m = std::max(m, a->duration());
    return m;
  }
  std::vector<IntervalPtr> actions_;
  std::vector<bool> finished_;
  bool halted_ = false;
};

class Repeat : public IntervalAction {
 public:
  // The action must not be null: its duration is read here, before the pointer is moved into
  // inner_.
  Repeat(IntervalPtr inner, unsigned times)
      : IntervalAction(inner->duration() * times), inner_(std::move(inner)), times_(times) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    done_ = 0;
    halted_ = false;
    // With zero repeats the body is never started, and update and stop leave it alone because
    // done_ < times_ is false.
    if (times_ > 0) inner_->startWithTarget(t);
  }
  void stop() override {
    if (done_ < times_) inner_->stop();
    halted_ = true;
  }
  void update(double t) override {
    const double d = inner_->duration();
    const double now = t * duration();
    while (done_ < times_) {
      // Multiplying by the count of finished runs avoids adding up rounding errors. For a 2 s body
      // repeated 3 times, t = 0.75 means 4.5 s: two runs finish and the third gets 0.5 / 2 = 0.25.
      const double local = now - d * done_;
      const bool last = done_ + 1 == times_;
      if (timeReached(local, d) && (t >= 1 || !last)) {
        inner_->update(1);
        if (halted_) return;
        inner_->stop();
        // Starting again makes the body read fresh start values. After the last run it stays
        // stopped, so stop() has nothing left to do.
        if (++done_ < times_) inner_->startWithTarget(target_);
        continue;
      }
      inner_->update(d > 0 ? local / d : 1);
      return;
    }
  }

 private:
  IntervalPtr inner_;
  unsigned times_;
  unsigned done_ = 0;
  bool halted_ = false;
};

// A sequence that contains an endless action: stepped child by child, each
// handing its leftover time to the next.
class EndlessSequence : public Action {
 public:
  explicit EndlessSequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
  void startWithTarget(Node* t) override {
    Action::startWithTarget(t);
    current_ = 0;
    started_ = false;
    halted_ = false;
  }
  void stop() override {
    if (started_ && current_ < actions_.size()) actions_[current_]->stop();
    started_ = false;
    halted_ = true;
  }
  double step(double dt) override {
    double left = dt;
    while (current_ < actions_.size()) {
      Action& a = *actions_[current_];
      if (!started_) {
        a.startWithTarget(target_);
        started_ = true;
      }
      left = a.step(left);
      // Either a callback stopped the sequence or the child is still running; in both cases no
      // time is passed on.
      if (halted_ || !a.isDone()) return 0;
      a.stop();
      ++current_;
      started_ = false;
    }
    // Reached once all children are done. An empty list returns the whole dt.
    return left;
  }
  bool isDone() const override { return current_ >= actions_.size(); }
  double duration() const override { return std::numeric_limits<double>::infinity(); }

 private:
  std::vector<ActionPtr> actions_;
  size_t current_ = 0;
  bool started_ = false;
  bool halted_ = false;
};

class RepeatForever : public Action {
 public:
  explicit RepeatForever(IntervalPtr inner) : inner_(std::move(inner)) {}
  void startWithTarget(Node* t) override {
    Action::startWithTarget(t);
    halted_ = false;
    inner_->startWithTarget(t);
  }
  void stop() override {
    inner_->stop();
    halted_ = true;
  }
  double step(double dt) override {
    double left = dt;
    for (;;) {
      // One step can cover several runs: with a 1 s body, 2.5 s completes two and puts 0.5 s into
      // the third.
      left = inner_->step(left);
      // The halt check must come before the restart, or a body whose callback stopped this action
      // would be started again.
      if (halted_ || !inner_->isDone()) return 0;
      inner_->stop();
      inner_->startWithTarget(target_);
      // A zero-length body runs once per step, not endlessly within one.
      if (inner_->duration() <= 0 || left <= 0) return 0;
    }
  }
  // This never ends by itself; it runs until stop() is called.
  bool isDone() const override { return false; }
  double duration() const override { return std::numeric_limits<double>::infinity(); }

 private:
  IntervalPtr inner_;
  bool halted_ = false;
};

// --- easing ---------------------------------------------------------------

double backIn(double t) {
  // The constant sets how far the curve first pulls back below 0: t = 0.5 gives about -0.088, so a
  // move starts by going the wrong way.
  constexpr double s = 1.70158;
  return t * t * ((s + 1) * t - s);
}
double backOut(double t) {
  constexpr double s = 1.70158;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
double backInOut(double t) {
  constexpr double s = 1.70158 * 1.525;
  // Each half runs a full back curve on doubled time and is scaled by one half. The halves meet at
  // 0.5.
  t *= 2;
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}
// Four parabolas that touch 1 where they join, with low points at 0, 0.75, 0.9375 and 0.984375.
// Subtracting from t centres each later one on its low point. As 7.5625 is 2.75 squared, the first
// reaches 1 exactly at t = 1 / 2.75.
double bounceOut(double t) {
  if (t >= 1) return 1;
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
// bounceOut mirrored in both time and value, so the small bounces come first.
double bounceIn(double t) {
  return 1 - bounceOut(1 - t);
}
double bounceInOut(double t) {
  return t < 0.5 ? bounceIn(t * 2) / 2 : bounceOut(t * 2 - 1) / 2 + 0.5;
}

class Ease : public IntervalAction {
 public:
  Ease(IntervalPtr inner, std::function<double(double)> curve)
      : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(std::move(curve)) {}
  void startWithTarget(Node* t) override {
    IntervalAction::startWithTarget(t);
    inner_->startWithTarget(t);
  }
  void stop() override { inner_->stop(); }
  // The end skips the curve, so the inner action gets exactly 1 even if the curve's arithmetic
  // falls slightly short; Sequence and Repeat need that to finish their last child.
  void update(double t) override { inner_->update(t >= 1 ? 1 : curve_(t)); }

 private:
  IntervalPtr inner_;
  std::function<double(double)> curve_;
};

}  // namespace

IntervalPtr moveTo(double d, Vec2 p) {
  return makeRef<MoveTo>(d, p, false);
}
IntervalPtr moveBy(double d, Vec2 delta) {
  return makeRef<MoveTo>(d, delta, true);
}
IntervalPtr scaleTo(double d, float s) {
  return makeRef<ScaleTo>(d, s, s);
}
IntervalPtr scaleTo(double d, float sx, float sy) {
  return makeRef<ScaleTo>(d, sx, sy);
}
IntervalPtr rotateTo(double d, float degrees) {
  return makeRef<RotateTo>(d, degrees, false);
}
IntervalPtr rotateBy(double d, float degrees) {
  return makeRef<RotateTo>(d, degrees, true);
}
IntervalPtr fadeTo(double d, uint8_t opacity) {
  return makeRef<FadeTo>(d, opacity);
}
IntervalPtr fadeIn(double d) {
  return fadeTo(d, 255);
}
IntervalPtr fadeOut(double d) {
  return fadeTo(d, 0);
}
IntervalPtr jumpTo(double d, Vec2 p, float height, int jumps) {
  return makeRef<JumpTo>(d, p, height, jumps, false);
}
IntervalPtr jumpBy(double d, Vec2 delta, float height, int jumps) {
  return makeRef<JumpTo>(d, delta, height, jumps, true);
}
IntervalPtr delay(double d) {
  return makeRef<Delay>(d);
}
IntervalPtr call(std::function<void()> fn) {
  return makeRef<Call>(std::move(fn));
}
IntervalPtr show() {
  return makeRef<SetVisible>(true);
}
IntervalPtr hide() {
  return makeRef<SetVisible>(false);
}
IntervalPtr place(Vec2 p) {
  return makeRef<Place>(p);
}
IntervalPtr animate(std::vector<std::string> pictures, double secondsPerFrame) {
  return makeRef<Animate>(std::move(pictures), secondsPerFrame);
}

IntervalPtr sequenceOf(std::vector<IntervalPtr> actions) {
  // Null entries are dropped because the composite dereferences each child without a check.
  // Callers can thus pass null for an optional step.
  std::erase_if(actions, [](const IntervalPtr& a) { return !a; });
  return makeRef<Sequence>(std::move(actions));
}
ActionPtr endlessSequenceOf(std::vector<ActionPtr> actions) {
  // This takes any ActionPtr, so children may be endless; sequenceOf accepts only interval
  // actions, whose durations it can sum.
  std::erase_if(actions, [](const ActionPtr& a) { return !a; });
  return makeRef<EndlessSequence>(std::move(actions));
}
IntervalPtr spawnOf(std::vector<IntervalPtr> actions) {
  std::erase_if(actions, [](const IntervalPtr& a) { return !a; });
  return makeRef<Spawn>(std::move(actions));
}
IntervalPtr repeat(IntervalPtr action, unsigned times) {
  return makeRef<Repeat>(std::move(action), times);
}
// The body must be an interval action, but the result is a plain ActionPtr, so it fits
// endlessSequenceOf and not sequenceOf.
ActionPtr repeatForever(IntervalPtr action) {
  return makeRef<RepeatForever>(std::move(action));
}

// The easing wrappers keep the action's duration and change only its pace. The action must not be
// null, as Ease reads that duration at once.
IntervalPtr easeBackIn(IntervalPtr a) {
  return makeRef<Ease>(std::move(a), backIn);
}
IntervalPtr easeBackOut(IntervalPtr a) {
  return makeRef<Ease>(std::move(a), backOut);
}
IntervalPtr easeBackInOut(IntervalPtr a) {
  return makeRef<Ease>(std::move(a), backInOut);
}
IntervalPtr easeBounceIn(IntervalPtr a) {
  return makeRef<Ease>(std::move(a), bounceIn);
}
IntervalPtr easeBounceOut(IntervalPtr a) {
  return makeRef<Ease>(std::move(a), bounceOut);
}
IntervalPtr easeBounceInOut(IntervalPtr a) {
  return makeRef<Ease>(std::move(a), bounceInOut);
}
// The rate is captured by value because the curve outlives this call. Rate 2 turns t = 0.5 into
// 0.25, a slow start; a rate between 0 and 1 starts fast instead.
IntervalPtr easeIn(IntervalPtr a, float rate) {
  return makeRef<Ease>(std::move(a), [rate](double t) { return std::pow(t, rate); });
}

}  // namespace ff
