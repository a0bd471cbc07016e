// Skeleton data: the setup pose and animations of one skeleton file.
//
// Read from the JSON layout of Spine 3.8 exports ("skeleton", "bones",
// "slots", "skins", "animations"); skins in the 3.8 array form and in the
// older object form. Region attachments are drawn; other attachment kinds
// (meshes, paths, clipping, boxes) are skipped, as are constraints, events,
// draw-order and deform timelines and bone transform modes: village and
// sparkle animations need none of them. Animations keep the order they have in the file, so index 1
// is the second animation written:
//
//   RefPtr<SkeletonData> d = SkeletonData::parse(text, 1.0f, &why);  // null on failure
//   int intro = d->findAnimation("intro");  // or d->animations()[1]
//
// The data is immutable once parsed and shared by every animation node made
// from it (through RefPtr). bindAtlas() resolves region attachments once,
// before the data is shared; the data then keeps the atlas alive.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/atlas.h"

namespace ff {

// Interpolation from one key to the next.
struct Curve {
  enum class Kind { Linear, Stepped, Bezier };
  Kind kind = Kind::Linear;
  // Bezier control points (c1, c2) and (c3, c4) between (0, 0) and (1, 1).
  float c1 = 0, c2 = 0, c3 = 1, c4 = 1;

  // Maps the fraction of time between two keys to the fraction of value.
  float apply(float t) const;
};

template <size_t N>
struct Keyframe {
  float time = 0;
  std::array<float, N> value{};
  Curve curve;  // towards the next key
};

// Keys in time order. Before the first key a timeline has no effect.
template <size_t N>
struct Timeline {
  std::vector<Keyframe<N>> keys;
  bool empty() const { return keys.empty(); }
  // The value at `time`; `time` must not be before the first key.
  std::array<float, N> sample(float time) const;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 for a root
  float length = 0;
  float x = 0, y = 0, rotation = 0;  // rotation in degrees, counter-clockwise
  float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

enum class SlotBlend { Normal, Additive, Multiply, Screen };
BlendFunc blendFuncFor(SlotBlend b);

struct SlotData {
  std::string name;
  int bone = 0;
  Color4F color;
  std::string attachment;  // empty: nothing shown in the setup pose
  SlotBlend blend = SlotBlend::Normal;
};

struct RegionAttachment {
  std::string name;
  std::string path;  // region name in the atlas (the name when not given)
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color4F color;
  // Set by bindAtlas when the atlas has the region: the picture's corners in
  // the bone's space and their texture coordinates, in the order
  // bottom-left, bottom-right, top-left, top-right.
  const AtlasRegion* region = nullptr;
  std::array<Vec2, 4> corners{};
  std::array<Vec2, 4> uvs{};
};

struct SkinEntry {
  int slot = 0;
  std::string name;
  RegionAttachment attachment;
};

struct SkinData {
  std::string name;
  std::vector<SkinEntry> entries;
  const RegionAttachment* find(int slot, std::string_view name) const;
};

struct BoneTimelines {
  int bone = 0;
  Timeline<1> rotate;  // unwrapped so neighbouring keys turn the short way
  Timeline<2> translate, scale, shear;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty: hide the slot's attachment
};

struct SlotTimelines {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  Timeline<4> color;  // r, g, b, a in 0..1
};

struct AnimationData {
  std::string name;
  float duration = 0;  // time of the last key of any timeline
  std::vector<BoneTimelines> bones;
  std::vector<SlotTimelines> slots;
};

class SkeletonData : public Ref {
 public:
  // Parses skeleton JSON; positions and sizes are multiplied by `scale`.
  // On failure returns null and, when `error` is given, a one-line reason.
  static RefPtr<SkeletonData> parse(std::string_view json, float scale,
                                    std::string* error = nullptr);

  // Links region attachments to the atlas's regions by path; attachments
  // without a region stay undrawn. Call before sharing the data.
  void bindAtlas(RefPtr<Atlas> atlas);

  const std::string& version() const { return version_; }
  Size size() const { return size_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<SkinData>& skins() const { return skins_; }
  const std::vector<AnimationData>& animations() const { return animations_; }
  const Atlas* atlas() const { return atlas_.get(); }

  int findBone(std::string_view name) const;
  int findSlot(std::string_view name) const;
  int findAnimation(std::string_view name) const;  // -1 when absent
  const SkinData* findSkin(std::string_view name) const;
  const SkinData* defaultSkin() const { return findSkin("default"); }

 private:
  friend class SkeletonJsonReader;
  SkeletonData() = default;

  std::string version_;
  Size size_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<SkinData> skins_;
  std::vector<AnimationData> animations_;
  RefPtr<Atlas> atlas_;
};

}  // namespace ff
