// A loaded skeleton: its data bound to its atlas, ready to be shared.
//
// Loading reads the files once; every animation node made from the renderer
// shares the same immutable data:
//
//   RefPtr<SkeletonRenderer> r = SkeletonRenderer::createWithFile(
//       "Level_Screen_Christmas.json", "Level_Screen_Christmas.atlas", 1.0f);
//   if (r) addChild(SkeletonAnimation::createWithData(r->skeletonData()));
//
// A missing, truncated or malformed skeleton or atlas gives null and one log
// line (a missing file is reported as a missing asset); nothing is
// remembered, so a later call reads the files again.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/skeleton/skeleton_data.h"

namespace ff {

class SkeletonRenderer : public Ref {
 public:
  static RefPtr<SkeletonRenderer> createWithFile(const std::string& jsonFile,
                                                 const std::string& atlasFile, float scale = 1);
  // Wraps data that is already bound to its atlas.
  static RefPtr<SkeletonRenderer> createWithData(RefPtr<SkeletonData> data);

  const RefPtr<SkeletonData>& skeletonData() const { return data_; }

 private:
  explicit SkeletonRenderer(RefPtr<SkeletonData> data) : data_(std::move(data)) {}
  RefPtr<SkeletonData> data_;
};

}  // namespace ff
