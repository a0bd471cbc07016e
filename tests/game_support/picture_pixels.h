// What a picture shows at a point, read straight from its file: for tests
// that check picks against the pixels a child sees.
//
//   EXPECT_TRUE(pictureShowsAt(*gift, p));   // p in the gift's parent's points
#pragma once

#include <cmath>
#include <map>
#include <string>

#include "app/visible_pick.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

// The sprite's pixel under `inParent` is at least kVisibleAlpha opaque.
inline bool pictureShowsAt(const ff::Sprite& sprite, ff::Vec2 inParent) {
  static std::map<std::string, ff::Image> pictures;
  auto [it, fresh] = pictures.try_emplace(ff::files().fullPath(sprite.pictureName()));
  if (fresh) it->second = ff::loadImageFile(it->first);
  const ff::Image& img = it->second;
  const ff::Size size = sprite.contentSize();
  const ff::Vec2 world =
      sprite.parent() ? sprite.parent()->convertToWorldSpace(inParent) : inParent;
  const ff::Vec2 local = sprite.convertToNodeSpace(world);
  const int x = static_cast<int>(std::floor(local.x / size.width * static_cast<float>(img.width)));
  const int y =
      static_cast<int>(std::floor((1 - local.y / size.height) * static_cast<float>(img.height)));
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return false;
  return img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(img.width) +
                     static_cast<size_t>(x)) *
                        4 +
                    3] >= kVisibleAlpha;
}
