/*
 * Turns a picture, a sprite frame or a bare texture into one textured quad. Both setTexture()
 * forms build a SpriteFrame and end in setSpriteFrame(), which resets the picture's origin, its
 * name and the content size. draw() reads that state through makeQuad(), which takes the corners
 * from the content size and the texture coordinates from the frame, so a later setContentSize()
 * stretches the picture.
 */
#include "engine/scene/sprite.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace ff {

RefPtr<Sprite> Sprite::create() {
  return RefPtr<Sprite>(new Sprite());
}

RefPtr<Sprite> Sprite::create(const std::string& picture) {
  RefPtr<Sprite> s = create();
  s->setTexture(picture);
  return s;
}

RefPtr<Sprite> Sprite::createWithFrame(SpriteFrame frame) {
  RefPtr<Sprite> s = create();
  s->setSpriteFrame(std::move(frame));
  return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
  RefPtr<Sprite> s = create();
  s->setTexture(std::move(texture));
  return s;
}

Sprite::Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(const std::string& picture) {
  SpriteFrame f = TextureCache::shared().frame(picture);
  // Keeps the name as asked for, whatever name came with the cached frame.
  f.name = picture;
  setSpriteFrame(std::move(f));
}

void Sprite::setTexture(RefPtr<Texture> texture) {
  SpriteFrame f;
  if (texture) {
    f.rect =
        Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    f.name = texture->name();
  }
  // Moved last, because the size and name above are read through this pointer.
  f.texture = std::move(texture);
  setSpriteFrame(std::move(f));
}

void Sprite::setSpriteFrame(SpriteFrame frame) {
  frame_ = std::move(frame);
  pictureOrigin_ = frame_.rect.origin;
  picture_ = frame_.name;
  setContentSize(frame_.valid() ? frame_.size() : Size{});
}

void Sprite::setTextureRect(Rect r) {
  // Offsets start from the whole picture's origin, so repeated calls do not add up: a picture at
  // (100, 40) with r at (10, 20) gives (110, 60) each time.
  frame_.rect =
      Rect{pictureOrigin_.x + r.minX(), pictureOrigin_.y + r.minY(), r.size.width, r.size.height};
  frame_.rotated = false;
  setContentSize(r.size);
}

Quad Sprite::makeQuad(const Affine& world) const {
  const Size cs = contentSize();
  Quad q;
  q.bl.pos = world.apply(Vec2{0, 0});
  q.br.pos = world.apply(Vec2{cs.width, 0});
  q.tl.pos = world.apply(Vec2{0, cs.height});
  q.tr.pos = world.apply(Vec2{cs.width, cs.height});

  const Texture* tex = frame_.texture.get();
  // Falling back to 1 avoids a division by zero.
  const float tw = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : 1;
  const float th = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : 1;
  const Rect& r = frame_.rect;
  const float u0 = r.minX() / tw, u1 = r.maxX() / tw;
  const float v0 = r.minY() / th, v1 = r.maxY() / th;  // v0 is the top edge
  struct UV {
    float u, v;
  };
  // Texture rows run downwards while node y runs upwards, so the bottom corners take v1.
  UV bl{u0, v1}, br{u1, v1}, tl{u0, v0}, tr{u1, v0};
  if (frame_.rotated) {
    // Stored turned 90 degrees clockwise: the picture's top runs down the
    // right edge of its atlas rectangle.
    tl = {u1, v0};
    tr = {u1, v1};
    br = {u0, v1};
    bl = {u0, v0};
  }
  // Flips come after the rotation is resolved, so they follow the picture's own axes.
  if (flipX_) {
    std::swap(bl, br);
    std::swap(tl, tr);
  }
  if (flipY_) {
    std::swap(bl, tl);
    std::swap(br, tr);
  }
  q.bl.u = bl.u, q.bl.v = bl.v;
  q.br.u = br.u, q.br.v = br.v;
  q.tl.u = tl.u, q.tl.v = tl.v;
  q.tr.u = tr.u, q.tr.v = tr.v;

  const Color3B c = color();
  const unsigned o = opacity();
  // Each channel is scaled by the opacity: red 200 at opacity 128 gives 200 * 128 / 255 = 100.
  const Color4B tint{static_cast<uint8_t>(c.r * o / 255), static_cast<uint8_t>(c.g * o / 255),
                     static_cast<uint8_t>(c.b * o / 255), static_cast<uint8_t>(o)};
  q.bl.color = q.br.color = q.tl.color = q.tr.color = tint;
  return q;
}

void Sprite::draw(Renderer& r, const Affine& nodeToWorld) {
  if (!frame_.valid()) return;
  const TextureId id = frame_.texture->bind(r);
  if (id == 0) return;  // a texture without pixels
  r.drawQuad(id, blend_, makeQuad(nodeToWorld));
}

void Sprite::describe(nlohmann::json& out) const {
  Node::describe(out);
  out["picture"] = picture_;
}

}  // namespace ff
