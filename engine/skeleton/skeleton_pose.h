// The live pose of one skeleton and the animation tracks that drive it.
//
// SkeletonPose holds each bone's local values and world transform and each
// slot's colour and attachment, starting from the data's setup pose.
// AnimationState plays animations on numbered tracks; every update the pose
// is reset to the setup pose and the tracks are applied in order, so a higher
// track overrides what a lower one keys:
//
//   SkeletonPose pose(data);
//   AnimationState state(data);
//   state.setAnimation(0, 1, false);       // the second animation in the file
//   state.addAnimation(0, 0, true, 0);     // then the first, looping, right after
//   state.update(dt); state.apply(pose); pose.updateWorldTransforms();
//
// Both keep a RefPtr to the shared, immutable SkeletonData; neither owns it
// exclusively. Bone space: y up, angles counter-clockwise, the skeleton's
// origin at (0, 0).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/skeleton/skeleton_data.h"

namespace ff {

struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  Affine world;  // bone space to skeleton space

  Vec2 worldPosition() const { return {world.tx, world.ty}; }
  // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
  float worldRotation() const;
};

struct SlotPose {
  Color4F color;
  std::string attachmentName;                    // empty: nothing shown
  const RegionAttachment* attachment = nullptr;  // null when not found in the skin
};

class SkeletonPose {
 public:
  explicit SkeletonPose(RefPtr<SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  void setToSetupPose();
  // Applies the animation's values at `time` seconds over the current pose.
  void apply(const AnimationData& animation, float time);
  void updateWorldTransforms();
  // Shows the named attachment of the slot's skin entry (empty = none).
  void setAttachment(size_t slot, const std::string& name);

  const std::vector<BonePose>& bones() const { return bones_; }
  const std::vector<SlotPose>& slots() const { return slots_; }
  const BonePose* findBone(std::string_view name) const;

 private:
  RefPtr<SkeletonData> data_;
  const SkinData* skin_;  // "default", else the first skin, else none
  std::vector<BonePose> bones_;
  std::vector<SlotPose> slots_;
};

class AnimationState {
 public:
  explicit AnimationState(RefPtr<SkeletonData> data);

  // Plays the animation at once on the track, dropping what was queued.
  // Returns false (and changes nothing) for an index outside the list.
  bool setAnimation(size_t track, int animation, bool loop);
  // Queues the animation after the last one of the track: it starts `delay`
  // seconds after that one ends (the end of its current loop when it loops;
  // 0 = right after it). On an empty track it starts after `delay`.
  bool addAnimation(size_t track, int animation, bool loop, double delay);
  void clearTracks();
  void clearTrack(size_t track);

  void update(double dt);
  void apply(SkeletonPose& pose) const;

  size_t trackCount() const { return tracks_.size(); }
  // Index of the animation now playing on the track, -1 when none.
  int current(size_t track) const;
  // Seconds the current animation of the track has played, 0 when none.
  double trackTime(size_t track) const;

 private:
  struct Entry {
    int animation = -1;
    bool loop = false;
    double time = 0;     // seconds this entry has played
    double startAt = 0;  // for a queued entry: the previous entry's time at which it starts
  };
  struct Track {
    std::optional<Entry> current;
    std::vector<Entry> queue;
    double idle = 0;  // time passed on a track that has nothing current yet
  };
  Track& track(size_t index);
  double endOf(const Entry& e) const;

  RefPtr<SkeletonData> data_;
  std::vector<Track> tracks_;
};

}  // namespace ff
