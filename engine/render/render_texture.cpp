/*
 * Keeps a renderer target, the texture that shows it and a flipped sprite over that texture
 * together as one node. begin, end, clear and drawNode go through liveRenderer, which compares the
 * generation stored at construction with the director's, so after a renderer change they only log
 * a warning. Saving is deferred: saveToFile queues frame work, in which writePng reads the pixels
 * with newImage and passes them to the background saver.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/png_saver.h"

namespace ff {

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
  return RefPtr<RenderTexture>(new RenderTexture(width, height));
}

// Sides below 1 are raised to 1, so create(0, 768) gives a 1 x 768 canvas.
RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  Director& d = Director::shared();
  renderer_ = &d.renderer();
  generation_ = d.rendererGeneration();
  TextureId color = 0;
  target_ = renderer_->createTarget(width_, height_, &color);
  texture_ = Texture::fromRenderer(color, width_, height_);
  sprite_ = Sprite::createWithTexture(texture_);
  sprite_->setFlippedY(true);
  const Size size(static_cast<float>(width_), static_cast<float>(height_));
  // For 1024 x 768 the sprite sits at (512, 384), the point the node's middle anchor puts on its
  // own position.
  sprite_->setPosition(size.width / 2, size.height / 2);
  setContentSize(size);
  setAnchorPoint({0.5f, 0.5f});
}

RenderTexture::~RenderTexture() {
  // An earlier renderer took its canvases with it.
  if (Director::shared().rendererGeneration() == generation_) renderer_->destroyTarget(target_);
}

Renderer* RenderTexture::liveRenderer() const {
  if (Director::shared().rendererGeneration() == generation_) return renderer_;
  warn("a canvas made for an earlier renderer is used");
  return nullptr;
}

void RenderTexture::begin() {
  if (Renderer* r = liveRenderer()) r->beginTarget(target_, std::nullopt);
}

void RenderTexture::beginWithClear(Color4F color) {
  if (Renderer* r = liveRenderer()) r->beginTarget(target_, color);
}

void RenderTexture::end() {
  if (Renderer* r = liveRenderer()) r->endTarget();
}

void RenderTexture::clear(Color4F color) {
  if (Renderer* r = liveRenderer()) r->clearTarget(target_, color);
}

void RenderTexture::drawNode(Node& node) {
  if (Renderer* r = liveRenderer()) node.visit(*r, Affine::identity());
}

void RenderTexture::draw(Renderer& r, const Affine& nodeToWorld) {
  sprite_->visit(r, nodeToWorld);
}

void RenderTexture::saveToFile(const std::string& name, std::function<void(bool)> done) {
  RefPtr<RenderTexture> self(this);
  Director::shared().queueFrameWork(
      [self, name, done = std::move(done)](Renderer& r) { self->writePng(r, name, done); });
}

void RenderTexture::writePng(Renderer& r, const std::string& name, std::function<void(bool)> done) {
  if (&r != liveRenderer()) return;
  savePngInBackground(files().writablePath() + name, newImage(), std::move(done));
}

Image RenderTexture::newImage() {
  Image pixels;
  if (Renderer* r = liveRenderer()) {
    // Passing no clear colour keeps what was drawn. readPixels reads the current target, so the
    // canvas has to be made current first.
    r->beginTarget(target_, std::nullopt);
    pixels = r->readPixels(0, 0, width_, height_);
    r->endTarget();
  }
  if (pixels.empty()) {
    // A renderer without pixels (the null one) still hands over a picture
    // of the canvas's size, so games that wait for it go on.
    pixels.width = width_;
    pixels.height = height_;
    // The cast comes first so the product is computed in size_t; 1024 x 768 gives 3145728 zero
    // bytes, a transparent picture.
    pixels.pixels.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  }
  return pixels;
}

void RenderTexture::describe(nlohmann::json& out) const {
  Node::describe(out);
  out["canvas"] = {width_, height_};
}

}  // namespace ff
