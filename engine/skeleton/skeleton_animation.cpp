/*
 * Plays skeleton animations on a scene node and draws the resulting pose. Track calls change the
 * animation state; repose() then rebuilds the pose from it, and draw() turns the posed slots into
 * quads using the shared data's atlas. The pose and state exist exactly when there is data, so one
 * null check on either covers both.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/render/renderer.h"

namespace ff {
namespace {

constexpr const char* kUpdateKey = "skeleton_update";

// Rounds to nearest rather than cutting off: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps
// products above 1 from wrapping round in the cast.
uint8_t toByte(float f) {
  return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

SkeletonAnimation::SkeletonAnimation(RefPtr<SkeletonData> data) : data_(std::move(data)) {
  if (data_) {
    pose_.emplace(data_);
    state_.emplace(data_);
  }
}

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithData(RefPtr<SkeletonData> data) {
  return RefPtr<SkeletonAnimation>(new SkeletonAnimation(std::move(data)));
}

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& jsonFile,
                                                            const std::string& atlasFile,
                                                            float scale) {
  // The renderer reference ends with this function; the skeleton data lives on through the node's
  // own reference.
  RefPtr<SkeletonRenderer> r = SkeletonRenderer::createWithFile(jsonFile, atlasFile, scale);
  return createWithData(r ? r->skeletonData() : nullptr);
}

int SkeletonAnimation::animationIndex(std::string_view name) const {
  if (!data_) return -1;
  int i = data_->findAnimation(name);
  if (i < 0) warn("skeleton has no animation \"" + std::string(name) + "\"");
  return i;
}

bool SkeletonAnimation::validIndex(int index) const {
  // Without data the answer is a silent false. A true result therefore also tells the callers that
  // `state_` may be dereferenced.
  if (!data_) return false;
  bool ok = index >= 0 && static_cast<size_t>(index) < data_->animations().size();
  if (!ok) warn("skeleton has no animation number " + std::to_string(index));
  return ok;
}

bool SkeletonAnimation::setAnimation(int track, std::string_view name, bool loop) {
  int i = animationIndex(name);
  return i >= 0 && setAnimation(track, i, loop);
}

bool SkeletonAnimation::setAnimation(int track, int index, bool loop) {
  if (track < 0 || !validIndex(index)) return false;
  state_->setAnimation(static_cast<size_t>(track), index, loop);
  repose();
  return true;
}

bool SkeletonAnimation::addAnimation(int track, std::string_view name, bool loop, double delay) {
  int i = animationIndex(name);
  return i >= 0 && addAnimation(track, i, loop, delay);
}

bool SkeletonAnimation::addAnimation(int track, int index, bool loop, double delay) {
  if (track < 0 || !validIndex(index)) return false;
  // The pose is left alone here; the next repose() shows whatever the queue has brought into play.
  state_->addAnimation(static_cast<size_t>(track), index, loop, delay);
  return true;
}

void SkeletonAnimation::clearTracks() {
  if (!state_) return;
  state_->clearTracks();
  repose();
}

void SkeletonAnimation::clearTrack(int track) {
  if (!state_ || track < 0) return;
  state_->clearTrack(static_cast<size_t>(track));
  repose();
}

std::string SkeletonAnimation::currentAnimation(int track) const {
  if (!state_ || track < 0) return {};
  int i = state_->current(static_cast<size_t>(track));
  return i < 0 ? std::string() : data_->animations()[i].name;
}

void SkeletonAnimation::update(double dt) {
  if (!state_) return;
  state_->update(dt);
  repose();
}

// Needs data. The order matters: the reset removes what earlier frames wrote, the tracks then
// write over the setup values, and world transforms come last because they derive from the
// finished local ones.
void SkeletonAnimation::repose() {
  pose_->setToSetupPose();
  state_->apply(*pose_);
  pose_->updateWorldTransforms();
}

std::optional<Affine> SkeletonAnimation::boneTransform(std::string_view bone) const {
  const BonePose* b = pose_ ? pose_->findBone(bone) : nullptr;
  if (!b) return std::nullopt;
  return b->world;
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  // A node without data gets no schedule, and entering again while the key is active adds no
  // second one.
  if (state_ && !isScheduled(kUpdateKey)) {
    schedule([this](double dt) { update(dt); }, kUpdateKey);
  }
}

void SkeletonAnimation::draw(Renderer& r, const Affine& nodeToWorld) {
  if (!pose_ || !data_->atlas()) return;
  const std::vector<AtlasPage>& pages = data_->atlas()->pages();
  Color3B tint = color();
  float alpha = static_cast<float>(opacity()) / 255.0f;
  for (size_t i = 0; i < pose_->slots().size(); ++i) {
    const SlotPose& slot = pose_->slots()[i];
    const RegionAttachment* a = slot.attachment;
    if (!a || !a->region) continue;
    const AtlasPage& page = pages[a->region->page];
    const RefPtr<Texture>& texture = page.texture;
    if (!texture) continue;
    // Colours multiply: node tint and opacity, slot, attachment; then the
    // result is premultiplied like the page pictures.
    float ca = slot.color.a * a->color.a * alpha;
    if (ca <= 0) continue;
    Color4B c{toByte(tint.r / 255.0f * slot.color.r * a->color.r * ca),
              toByte(tint.g / 255.0f * slot.color.g * a->color.g * ca),
              toByte(tint.b / 255.0f * slot.color.b * a->color.b * ca), toByte(ca)};
    // Pose slots and data slots share their index, which is also the drawing order.
    Affine m = nodeToWorld * pose_->bones()[data_->slots()[i].bone].world;
    Quad q;
    // Same order as the attachment's `corners` and `uvs`: bottom-left, bottom-right, top-left,
    // top-right.
    Vertex* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (size_t k = 0; k < 4; ++k) {
      *corners[k] = {m.apply(a->corners[k]), c, a->uvs[k].x, a->uvs[k].y};
    }
    if (texture->isPicturePage()) {
      // The page picture shares a texture: its coordinates map into its rectangle.
      const float tw = static_cast<float>(texture->width());
      const float th = static_cast<float>(texture->height());
      for (Vertex* v : corners) {
        // With the area starting at 100 and 200 wide in a texture 1000 wide, u = 0.5 becomes (100
        // + 100) / 1000 = 0.2.
        v->u = (page.area.minX() + v->u * page.area.size.width) / tw;
        v->v = (page.area.minY() + v->v * page.area.size.height) / th;
      }
    }
    r.drawQuad(texture->bind(r), blendFuncFor(data_->slots()[i].blend), q);
  }
}

void SkeletonAnimation::describe(nlohmann::json& out) const {
  Node::describe(out);
  nlohmann::json tracks = nlohmann::json::array();
  for (size_t i = 0; state_ && i < state_->trackCount(); ++i) {
    std::string name = currentAnimation(static_cast<int>(i));
    // An idle track is written as null, not skipped, so array positions stay equal to track
    // numbers.
    tracks.push_back(name.empty() ? nlohmann::json() : nlohmann::json(name));
  }
  out["tracks"] = tracks;
}

}  // namespace ff
