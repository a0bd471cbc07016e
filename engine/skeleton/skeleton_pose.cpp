/*
 * Plays animations on tracks and turns their keys into bone transforms and slot attachments.
 * AnimationState::update moves the clock of each track and starts queued entries;
 * AnimationState::apply then samples the playing entries into a SkeletonPose. Neither step resets
 * the pose or refreshes world transforms, so a frame needs setToSetupPose, apply and
 * updateWorldTransforms in that order. Bone, slot and animation numbers are plain indices into
 * SkeletonData, so a pose and the state driving it must share the same data.
 */
#include "engine/skeleton/skeleton_pose.h"

#include <cmath>
#include <numbers>

#include "engine/base/time.h"

namespace ff {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// The x and y axes get separate angles, so shear can tilt one without the other. With rotation 90,
// no shear and unit scale, the x axis becomes (0, 1) and the y axis (-1, 0).
Affine localTransform(const BonePose& b) {
  float rx = (b.rotation + b.shearX) * kDegToRad;
  float ry = (b.rotation + 90 + b.shearY) * kDegToRad;
  return {std::cos(rx) * b.scaleX,
          std::sin(rx) * b.scaleX,
          std::cos(ry) * b.scaleY,
          std::sin(ry) * b.scaleY,
          b.x,
          b.y};
}

}  // namespace

// The result lies between -180 and 180, so a bone turned by 270 degrees reports -90.
float BonePose::worldRotation() const {
  return std::atan2(world.b, world.a) / kDegToRad;
}

SkeletonPose::SkeletonPose(RefPtr<SkeletonData> data) : data_(std::move(data)) {
  // The skin has to be chosen first, because setToSetupPose looks the attachments up in it.
  skin_ = data_->defaultSkin();
  if (!skin_ && !data_->skins().empty()) skin_ = &data_->skins().front();
  bones_.resize(data_->bones().size());
  slots_.resize(data_->slots().size());
  setToSetupPose();
  updateWorldTransforms();
}

void SkeletonPose::setToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& d = data_->bones()[i];
    // The old world transform is carried over and stays stale until updateWorldTransforms runs.
    bones_[i] = {d.x, d.y, d.rotation, d.scaleX, d.scaleY, d.shearX, d.shearY, bones_[i].world};
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = data_->slots()[i].color;
    setAttachment(i, data_->slots()[i].attachment);
  }
}

void SkeletonPose::setAttachment(size_t slot, const std::string& name) {
  SlotPose& s = slots_[slot];
  // Skips the skin search when nothing changes. A name that was not found earlier is searched for
  // again.
  if (s.attachmentName == name && (s.attachment || name.empty())) return;
  s.attachmentName = name;
  s.attachment = name.empty() || !skin_ ? nullptr : skin_->find(static_cast<int>(slot), name);
}

// Values are set relative to the setup pose, not to the current one, so applying twice adds
// nothing: setup rotation 30 with a sampled 15 gives 45 each time. Scale multiplies instead. A
// timeline that has not started leaves what a lower track wrote.
void SkeletonPose::apply(const AnimationData& animation, float time) {
  for (const BoneTimelines& t : animation.bones) {
    BonePose& b = bones_[t.bone];
    const BoneData& setup = data_->bones()[t.bone];
    auto started = [time](const auto& timeline) {
      return !timeline.empty() && timeline.keys.front().time <= time;
    };
    if (started(t.rotate)) b.rotation = setup.rotation + t.rotate.sample(time)[0];
    if (started(t.translate)) {
      auto v = t.translate.sample(time);
      b.x = setup.x + v[0];
      b.y = setup.y + v[1];
    }
    if (started(t.scale)) {
      auto v = t.scale.sample(time);
      b.scaleX = setup.scaleX * v[0];
      b.scaleY = setup.scaleY * v[1];
    }
    if (started(t.shear)) {
      auto v = t.shear.sample(time);
      b.shearX = setup.shearX + v[0];
      b.shearY = setup.shearY + v[1];
    }
  }
  for (const SlotTimelines& t : animation.slots) {
    const AttachmentKey* shown = nullptr;
    // Finds the last key at or before the time; stopping early relies on time order. With keys at
    // 0, 0.5 and 1, time 0.7 shows the key at 0.5.
    for (const AttachmentKey& k : t.attachment) {
      if (k.time > time) break;
      shown = &k;
    }
    if (shown) setAttachment(t.slot, shown->name);
    if (!t.color.empty() && t.color.keys.front().time <= time) {
      auto c = t.color.sample(time);
      slots_[t.slot].color = {c[0], c[1], c[2], c[3]};
    }
  }
}

void SkeletonPose::updateWorldTransforms() {
  // Parents come before their children, so one forward pass finds each parent's world transform
  // already updated.
  for (size_t i = 0; i < bones_.size(); ++i) {
    int parent = data_->bones()[i].parent;
    Affine local = localTransform(bones_[i]);
    bones_[i].world = parent >= 0 ? bones_[parent].world * local : local;
  }
}

const BonePose* SkeletonPose::findBone(std::string_view name) const {
  int i = data_->findBone(name);
  return i < 0 ? nullptr : &bones_[i];
}

AnimationState::AnimationState(RefPtr<SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track& AnimationState::track(size_t index) {
  if (tracks_.size() <= index) tracks_.resize(index + 1);
  return tracks_[index];
}

// Gives the end on the entry's own clock. A loop of 2 seconds at time 5 ends at 2 * (2 + 1) = 6. A
// loop without length ends at once, which also avoids dividing by zero.
double AnimationState::endOf(const Entry& e) const {
  double d = data_->animations()[e.animation].duration;
  if (!e.loop) return std::max(d, e.time);
  if (d <= 0) return e.time;
  return d * (std::floor(e.time / d) + 1);
}

bool AnimationState::setAnimation(size_t index, int animation, bool loop) {
  if (animation < 0 || static_cast<size_t>(animation) >= data_->animations().size()) return false;
  Track& t = track(index);
  t.current = Entry{animation, loop, 0, 0};
  t.queue.clear();
  t.idle = 0;
  return true;
}

bool AnimationState::addAnimation(size_t index, int animation, bool loop, double delay) {
  if (animation < 0 || static_cast<size_t>(animation) >= data_->animations().size()) return false;
  Track& t = track(index);
  const Entry* last = !t.queue.empty() ? &t.queue.back() : t.current ? &*t.current : nullptr;
  // The start is measured on the previous entry's clock: behind a 2 second animation played once,
  // a delay of 1 gives 3. A negative delay counts as 0.
  double start = (last ? endOf(*last) : t.idle) + std::max(delay, 0.0);
  t.queue.push_back(Entry{animation, loop, 0, start});
  return true;
}

void AnimationState::clearTracks() {
  tracks_.clear();
}

void AnimationState::clearTrack(size_t index) {
  // Resetting in place keeps the indices of the higher tracks.
  if (index < tracks_.size()) tracks_[index] = Track{};
}

void AnimationState::update(double dt) {
  for (Track& t : tracks_) {
    double& clock = t.current ? t.current->time : t.idle;
    clock += dt;
    // One long step may pass several queued starts.
    while (!t.queue.empty()) {
      double now = t.current ? t.current->time : t.idle;
      if (!timeReached(now, t.queue.front().startAt)) break;
      Entry next = t.queue.front();
      t.queue.erase(t.queue.begin());
      // The overshoot carries into the new entry: a start at 2 reached at 2.3 begins at 0.3, and
      // the next queued start is compared with that new clock.
      next.time = std::max(0.0, now - next.startAt);
      t.current = next;
      t.idle = 0;
    }
  }
}

void AnimationState::apply(SkeletonPose& pose) const {
  for (const Track& t : tracks_) {
    if (!t.current) continue;
    const AnimationData& a = data_->animations()[t.current->animation];
    // Sampled a hair late so that a key due on this frame counts, as summed
    // frame steps may fall just short of it.
    double time = t.current->time + kTimeEpsilon;
    // A loop wraps, so time 5 in a 2 second animation samples near 1; otherwise the last pose is
    // held after the end.
    time = t.current->loop && a.duration > 0 ? std::fmod(time, a.duration)
                                             : std::min<double>(time, a.duration);
    pose.apply(a, static_cast<float>(time));
  }
}

int AnimationState::current(size_t index) const {
  return index < tracks_.size() && tracks_[index].current ? tracks_[index].current->animation : -1;
}

double AnimationState::trackTime(size_t index) const {
  return index < tracks_.size() && tracks_[index].current ? tracks_[index].current->time : 0;
}

}  // namespace ff
