/*
 * Tests a touch in two stages: the bounding box rejects distant points first, then the point is
 * mapped back through the sprite's transform to a pixel of its picture and looked up in a mask.
 * The masks sit in one static map without a lock, so calls belong on one thread.
 */
#include "app/visible_pick.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace {

// Which pixels of a picture file show, top row first.
struct VisibleMask {
  int width = 0, height = 0;
  std::vector<bool> shows;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           shows[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// Masks by the picture's file; an empty mask for a name with no file.
const VisibleMask& maskFor(const std::string& picture) {
  static std::unordered_map<std::string, VisibleMask> masks;
  const std::string path = ff::files().fullPath(picture);
  if (auto it = masks.find(path); it != masks.end()) return it->second;
  VisibleMask mask;
  if (!path.empty()) {
    const ff::Image img = ff::loadImageFile(path);
    mask.width = img.width;
    mask.height = img.height;
    mask.shows.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    for (size_t i = 0; i < mask.shows.size(); ++i) {
      // Four bytes per pixel with alpha last: pixel 2 is judged by byte 11.
      mask.shows[i] = img.pixels[i * 4 + 3] >= kVisibleAlpha;
    }
  }
  // Map elements stay put on rehash, so references returned earlier remain valid.
  return masks.emplace(path, std::move(mask)).first->second;
}

}  // namespace

bool touchesPicture(const ff::Sprite* sprite, ff::Vec2 inParent) {
  if (!sprite->boundingBox().containsPoint(inParent)) return false;
  const VisibleMask& mask = maskFor(sprite->pictureName());
  const ff::Size size = sprite->contentSize();
  // Without a mask the box hit stands; the size checks also prevent division by zero below.
  if (mask.width == 0 || size.width <= 0 || size.height <= 0) return true;
  const ff::Vec2 local = sprite->nodeToParentTransform().inverted().apply(inParent);
  float u = local.x / size.width, v = 1 - local.y / size.height;  // v from the top row
  // A mirrored sprite showing u = 0.2 takes its pixel from 0.8 in the file.
  if (sprite->isFlippedX()) u = 1 - u;
  if (sprite->isFlippedY()) v = 1 - v;
  return mask.at(static_cast<int>(u * static_cast<float>(mask.width)),
                 static_cast<int>(v * static_cast<float>(mask.height)));
}
