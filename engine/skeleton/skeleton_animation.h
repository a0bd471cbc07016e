// SkeletonAnimation: a node that poses and draws a skeleton.
//
// Made from shared skeleton data (usually a cached SkeletonRenderer's); the
// node keeps its own pose and tracks and a reference to the data, never a
// copy. It advances its tracks every frame while it is running:
//
//   auto map = SkeletonAnimation::createWithData(cache.find("MapLevel")->skeletonData());
//   map->setAnimation(0, 1, false);     // animation number 1 once...
//   map->addAnimation(0, 0, true, 0);   // ...then number 0, looping, right after
//   layer->addChild(map, 15);
//
// Animations are named, or numbered in file order. A node made from no data
// (a skeleton that failed to load) draws nothing and ignores the calls, so a
// scene carries on without its animation. The skeleton's origin is the
// node's position; region attachments are drawn as quads from the atlas
// pages, in slot order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_pose.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace ff {

class SkeletonAnimation : public Node {
 public:
  // `data` may be null (see above).
  static RefPtr<SkeletonAnimation> createWithData(RefPtr<SkeletonData> data);
  // Loads the files (uncached) and builds a node from them.
  static RefPtr<SkeletonAnimation> createWithFile(const std::string& jsonFile,
                                                  const std::string& atlasFile, float scale = 1);

  const char* typeName() const override { return "skeleton"; }
  SkeletonData* skeletonData() const { return data_.get(); }

  // Tracks. Unknown names or indices warn and return false.
  bool setAnimation(int track, std::string_view name, bool loop);
  bool setAnimation(int track, int index, bool loop);
  bool addAnimation(int track, std::string_view name, bool loop, double delay = 0);
  bool addAnimation(int track, int index, bool loop, double delay = 0);
  void clearTracks();
  void clearTrack(int track);
  // Name of the animation playing on the track, "" when none.
  std::string currentAnimation(int track = 0) const;

  // Advances the tracks and re-poses (the per-frame schedule calls this).
  void update(double dt);

  // The current pose; null without data.
  const SkeletonPose* pose() const { return pose_ ? &*pose_ : nullptr; }
  // A bone's transform from bone space to this node's space.
  std::optional<Affine> boneTransform(std::string_view bone) const;

  void onEnter() override;
  void draw(Renderer& r, const Affine& nodeToWorld) override;
  void describe(nlohmann::json& out) const override;

 private:
  explicit SkeletonAnimation(RefPtr<SkeletonData> data);
  int animationIndex(std::string_view name) const;
  bool validIndex(int index) const;
  void repose();

  RefPtr<SkeletonData> data_;
  std::optional<SkeletonPose> pose_;
  std::optional<AnimationState> state_;
};

}  // namespace ff
