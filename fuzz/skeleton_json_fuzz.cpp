// Feeds arbitrary bytes to the skeleton JSON reader; whatever loads is bound
// to a small atlas, posed and animated at a few times on two tracks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton/skeleton_pose.h"

namespace {

constexpr const char* kAtlas =
    "page.png\nsize: 64, 64\na\n xy: 0, 0\n size: 10, 20\n orig: 12, 22\n offset: 1, 1\n"
    "b\n rotate: true\n xy: 20, 0\n size: 10, 20\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  ff::RefPtr<ff::SkeletonData> data = ff::SkeletonData::parse(text, 0.5f);
  if (!data) return 0;
  data->bindAtlas(ff::Atlas::parse(kAtlas));
  ff::SkeletonPose pose(data);
  ff::AnimationState state(data);
  int count = static_cast<int>(data->animations().size());
  for (int i = 0; i < count; ++i) {
    state.setAnimation(0, i, i % 2 == 0);
    state.addAnimation(1, count - 1 - i, true, 0.1);
    for (double dt : {0.0, 0.3, 1.7, 100.0}) {
      state.update(dt);
      pose.setToSetupPose();
      state.apply(pose);
      pose.updateWorldTransforms();
    }
  }
  return 0;
}
