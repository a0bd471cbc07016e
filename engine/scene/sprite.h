// Sprite: a node showing a picture.
//
//   Sprite* bg = addChild(Sprite::create("SP_BG.png"));
//   Sprite* shot = addChild(Sprite::create(files().writablePath() + "ScreenShot2.png"));
//   bg->setTexture("SP_BG2.png");   // keeps position, scale and anchor
//
// The picture comes from the TextureCache; its size is the content size. A
// missing picture gives an empty sprite (content size 0, draws nothing) and
// one `missing` event for the name. Anchor defaults to the centre.
// Drawing is one quad with the frame's texture coordinates, flips, and the
// colour tint times the node's own opacity (premultiplied). The quad covers
// only the pixels the cache kept of the picture (its transparent margins
// cut away); a picture without transparent pixels, drawn with the usual
// blend function and fully opaque, is drawn without blending, and so is the
// opaque middle of a picture that has one (its core), as a quad of its own
// beside the blended frame round it.
#pragma once

#include <string>

#include "engine/render/occlusion.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace ff {

class Sprite : public Node {
 public:
  static RefPtr<Sprite> create();
  static RefPtr<Sprite> create(const std::string& picture);
  static RefPtr<Sprite> createWithFrame(SpriteFrame frame);
  static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);

  const char* typeName() const override { return "sprite"; }

  void setTexture(const std::string& picture);
  void setTexture(RefPtr<Texture> texture);
  void setSpriteFrame(SpriteFrame frame);
  const SpriteFrame& spriteFrame() const { return frame_; }
  Texture* texture() const { return frame_.texture.get(); }
  // Shows only part of the picture: `r` in the picture's own pixels from its
  // top-left corner, wherever the picture lies in its texture.
  void setTextureRect(Rect r);
  // Where the pixels of the part shown lie in the texture, in texture pixels
  // from its top-left.
  Rect textureRect() const;
  const std::string& pictureName() const { return picture_; }

  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }

  void draw(Renderer& r, const Affine& nodeToWorld) override;
  void describe(nlohmann::json& out) const override;

  // The quad draw() hands the renderer (exposed for subclasses and tests):
  // of the part `share` of the content box (fractions of its width and
  // height from its bottom-left corner), the pixels the texture holds.
  Quad makeQuad(const Affine& nodeToWorld, Rect share = Rect(0, 0, 1, 1)) const;
  // The blend function draw() uses: none needed for opaque pixels drawn whole.
  BlendFunc drawnBlend() const;

 protected:
  Sprite();

 private:
  // The texture pixel of picture pixel p (from the picture's top-left).
  Vec2 texel(Vec2 p) const;
  Vec2 toPicture(Vec2 node) const;
  // A rectangle of picture pixels as a box in node units.
  Box toNode(Rect picture) const;
  // What the texture holds of the picture, in node units.
  Box keptBox() const;
  // The quad over a box in node units.
  Quad quadOver(const Affine& nodeToWorld, const Box& box) const;

  SpriteFrame frame_;
  Rect shown_;  // the part of the picture shown, in its pixels from its top-left
  std::string picture_;
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_ = kBlendPremultiplied;
};

}  // namespace ff
