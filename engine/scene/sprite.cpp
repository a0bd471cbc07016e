/*
 * Turns a picture frame into textured quads under a node's transform. The texture setters all end
 * in setSpriteFrame, which sets the frame, the shown part and the content size that the geometry
 * reads. Three spaces are in play: node units (y up), picture pixels (y down) and texture pixels;
 * toPicture and toNode convert between the first two, and texel goes on to the third. draw() picks
 * the blend function, splits off an opaque middle where it can, and gets its vertices from
 * quadOver.
 */
#include "engine/scene/sprite.h"

#include <algorithm>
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
  // The name asked for replaces the cache's, so pictureName() and describe() show what the caller
  // requested.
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
  f.texture = std::move(texture);
  setSpriteFrame(std::move(f));
}

// Resets the shown part to the whole picture, so an earlier setTextureRect is lost. The name is
// read from frame_ because the argument has been moved from.
void Sprite::setSpriteFrame(SpriteFrame frame) {
  frame_ = std::move(frame);
  picture_ = frame_.name;
  const Size size = frame_.valid() ? frame_.size() : Size{};
  shown_ = Rect{0, 0, size.width, size.height};
  setContentSize(size);
}

void Sprite::setTextureRect(Rect r) {
  shown_ = r;
  setContentSize(r.size);
}

// The offset goes first because the texture holds only the kept part. Turned example: a rectangle
// at (100, 50) of 20 x 30 holds a picture 30 wide and 20 high; its kept corner (0, 0) is read at
// (120, 50) and (30, 0) at (120, 80).
Vec2 Sprite::texel(Vec2 p) const {
  const Rect& r = frame_.rect;
  const Vec2 kept{p.x - frame_.offset.x, p.y - frame_.offset.y};
  // Stored turned 90 degrees clockwise: the picture's top runs down the
  // right edge of its atlas rectangle.
  if (frame_.rotated) return {r.maxX() - kept.y, r.minY() + kept.x};
  return {r.minX() + kept.x, r.minY() + kept.y};
}

Rect Sprite::textureRect() const {
  const Size kept =
      frame_.rotated ? Size{frame_.rect.size.height, frame_.rect.size.width} : frame_.rect.size;
  const float x0 = std::max(shown_.minX(), frame_.offset.x);
  const float y0 = std::max(shown_.minY(), frame_.offset.y);
  const float x1 = std::min(shown_.maxX(), frame_.offset.x + kept.width);
  const float y1 = std::min(shown_.maxY(), frame_.offset.y + kept.height);
  const Vec2 at = texel({x0, y0});
  return Rect{at.x, at.y, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Node units run up from the content box's bottom-left, picture pixels
// down from the shown part's top-left; flips mirror the picture in the box.
Vec2 Sprite::toPicture(Vec2 n) const {
  const Size cs = contentSize();
  const float x = flipX_ ? cs.width - n.x : n.x;
  const float y = flipY_ ? n.y : cs.height - n.y;
  return Vec2{shown_.minX() + x, shown_.minY() + y};
}

Box Sprite::toNode(Rect picture) const {
  const Size cs = contentSize();
  const auto node = [&](Vec2 p) {
    const float x = p.x - shown_.minX(), y = p.y - shown_.minY();
    return Vec2{flipX_ ? cs.width - x : x, flipY_ ? y : cs.height - y};
  };
  // Going from y down to y up, or a flip, swaps which corner is the lower one, hence the min and
  // max.
  const Vec2 a = node(picture.origin), b = node({picture.maxX(), picture.maxY()});
  return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box Sprite::keptBox() const {
  // A turned frame's rectangle is measured in the texture, so its width is the picture's height.
  const Size kept =
      frame_.rotated ? Size{frame_.rect.size.height, frame_.rect.size.width} : frame_.rect.size;
  return toNode(Rect{frame_.offset.x, frame_.offset.y, kept.width, kept.height});
}

Quad Sprite::makeQuad(const Affine& world, Rect share) const {
  const Size cs = contentSize();
  const Box k = keptBox();
  const float x0 = std::max(share.minX() * cs.width, k.x0);
  const float y0 = std::max(share.minY() * cs.height, k.y0);
  // Never below x0, so a share lying wholly in a cut margin gives an empty quad, not an inverted
  // one: content 100 wide, kept 20 to 80, share 0 to 0.1 gives x0 = 20 and x1 = max(20, 10) = 20.
  const float x1 = std::max(x0, std::min(share.maxX() * cs.width, k.x1));
  const float y1 = std::max(y0, std::min(share.maxY() * cs.height, k.y1));
  return quadOver(world, {x0, y0, x1, y1});
}

Quad Sprite::quadOver(const Affine& world, const Box& b) const {
  const Texture* tex = frame_.texture.get();
  const float tw = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : 1;
  const float th = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : 1;
  const Color3B c = color();
  const unsigned o = opacity();
  // Premultiplied: red 200 at opacity 128 becomes 200 * 128 / 255 = 100.
  const Color4B tint{static_cast<uint8_t>(c.r * o / 255), static_cast<uint8_t>(c.g * o / 255),
                     static_cast<uint8_t>(c.b * o / 255), static_cast<uint8_t>(o)};
  const auto corner = [&](float x, float y) {
    const Vec2 t = texel(toPicture({x, y}));
    return Vertex{world.apply(Vec2{x, y}), tint, t.x / tw, t.y / th};
  };
  return Quad{corner(b.x0, b.y0), corner(b.x1, b.y0), corner(b.x0, b.y1), corner(b.x1, b.y1)};
}

BlendFunc Sprite::drawnBlend() const {
  // Unblended drawing overwrites what lies below, so a faded node or another blend function must
  // still blend.
  const bool opaque = frame_.opaque && blend_ == kBlendPremultiplied && opacity() == 255;
  return opaque ? kBlendOpaque : blend_;
}

void Sprite::draw(Renderer& r, const Affine& nodeToWorld) {
  if (!frame_.valid()) return;
  const TextureId id = frame_.texture->bind(r);
  if (id == 0) return;  // a texture without pixels
  const BlendFunc blend = drawnBlend();
  const bool split = !frame_.core.isEmpty() && blend == kBlendPremultiplied && opacity() == 255;
  const Size cs = contentSize();
  // Clipped to the content box because setTextureRect may show less than the texture keeps; the
  // core is clipped to k in turn, so the four pieces round it stay inside k.
  const Box k = split ? keptBox().intersection({0, 0, cs.width, cs.height}) : Box{};
  const Box core = split ? toNode(frame_.core).intersection(k) : Box{};
  if (core.empty()) {
    r.drawQuad(id, blend, makeQuad(nodeToWorld));
    return;
  }
  // The opaque middle is drawn without blending, so the renderer can leave
  // out what it hides; the frame round it is blended. Neighbouring pieces
  // share their edges' very numbers, so no pixel is drawn twice or missed.
  const Box pieces[] = {{k.x0, k.y0, k.x1, core.y0},
                        {k.x0, core.y1, k.x1, k.y1},
                        {k.x0, core.y0, core.x0, core.y1},
                        {core.x1, core.y0, k.x1, core.y1}};
  for (const Box& p : pieces) {
    if (!p.empty()) r.drawQuad(id, blend, quadOver(nodeToWorld, p));
  }
  r.drawQuad(id, kBlendOpaque, quadOver(nodeToWorld, core));
}

void Sprite::describe(nlohmann::json& out) const {
  Node::describe(out);
  out["picture"] = picture_;
}

}  // namespace ff
