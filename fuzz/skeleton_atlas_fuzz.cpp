// Feeds arbitrary bytes to the atlas reader; whatever loads lays out the
// attachments of a small skeleton that names regions "a" and "b".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton/skeleton_data.h"

namespace {

constexpr const char* kSkeleton = R"({"bones": [{"name": "root"}],
  "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
  "skins": [{"name": "default", "attachments": {"s": {
    "a": {"width": 10, "height": 20, "rotation": 30},
    "b": {"width": 0, "height": 0}}}}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  ff::RefPtr<ff::Atlas> atlas = ff::Atlas::parse(text);
  if (!atlas) return 0;
  ff::RefPtr<ff::SkeletonData> data = ff::SkeletonData::parse(kSkeleton, 1.0f);
  data->bindAtlas(atlas);
  return 0;
}
