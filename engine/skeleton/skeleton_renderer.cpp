/*
 * Loads an atlas and then a skeleton, links the two and wraps the result. Each stage returns null
 * on failure, so the next one runs only on a complete input; a null atlas means the skeleton file
 * is not read at all.
 */
#include "engine/skeleton/skeleton_renderer.h"

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace ff {
namespace {

// Far above the game's skeletons (50 KB).
constexpr size_t kMaxSkeletonBytes = 16u << 20;

}  // namespace

RefPtr<SkeletonRenderer> SkeletonRenderer::createWithFile(const std::string& jsonFile,
                                                          const std::string& atlasFile,
                                                          float scale) {
  RefPtr<Atlas> atlas = Atlas::load(atlasFile);
  if (!atlas) return nullptr;
  std::string why;
  std::optional<std::string> text = files().readText(jsonFile, kMaxSkeletonBytes, &why);
  if (!text) {
    reportMissing(jsonFile, why);
    return nullptr;
  }
  RefPtr<SkeletonData> data = SkeletonData::parse(*text, scale, &why);
  if (!data) {
    reportMissing(jsonFile, "malformed (" + why + ")");
    return nullptr;
  }
  // Binding writes region pointers into the data, so it has to come before the wrapper starts
  // handing the data out.
  data->bindAtlas(std::move(atlas));
  return createWithData(std::move(data));
}

RefPtr<SkeletonRenderer> SkeletonRenderer::createWithData(RefPtr<SkeletonData> data) {
  if (!data) return nullptr;
  return RefPtr<SkeletonRenderer>(new SkeletonRenderer(std::move(data)));
}

}  // namespace ff
