/*
 * Loads an atlas and a skeleton, binds them and wraps the result for sharing, returning null at
 * the first step that fails.
 */
#include "engine/skeleton/skeleton_renderer.h"

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace ff {

RefPtr<SkeletonRenderer> SkeletonRenderer::createWithFile(const std::string& jsonFile,
                                                          const std::string& atlasFile,
                                                          float scale) {
  // With the atlas loaded first, a failure here means the skeleton file is never read.
  RefPtr<Atlas> atlas = Atlas::load(atlasFile);
  if (!atlas) return nullptr;
  std::optional<std::string> text = files().readText(jsonFile);
  if (!text) {
    reportMissing(jsonFile);
    return nullptr;
  }
  std::string why;
  RefPtr<SkeletonData> data = SkeletonData::parse(*text, scale, &why);
  if (!data) {
    warn("skeleton \"" + jsonFile + "\" is malformed (" + why + "); not loaded");
    return nullptr;
  }
  // The atlas moves into the data, which keeps the bound regions alive after this function
  // returns.
  data->bindAtlas(std::move(atlas));
  return createWithData(std::move(data));
}

RefPtr<SkeletonRenderer> SkeletonRenderer::createWithData(RefPtr<SkeletonData> data) {
  if (!data) return nullptr;
  return RefPtr<SkeletonRenderer>(new SkeletonRenderer(std::move(data)));
}

}  // namespace ff
