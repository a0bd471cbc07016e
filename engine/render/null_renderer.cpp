/*
 * Does a renderer's bookkeeping without drawing: textures and canvases are ids with a byte count,
 * and draws only move counters. beginFrame() resets the frame's counts, and endFrame() totals them
 * into `last_`, so the stats describe the last finished frame. Clip and canvas changes call
 * flush(), which closes the open batch and makes the next draw count as a new call.
 */
#include "engine/render/null_renderer.h"

#include <algorithm>

namespace ff {

TextureId NullRenderer::createTexture(int w, int h, const uint8_t*, TextureFilter) {
  bytes_[nextId_] = pixelBytes(w, h);
  return nextId_++;
}

void NullRenderer::updateTexture(TextureId id, int w, int h, const uint8_t*) {
  // An unknown id is ignored rather than added.
  if (auto it = bytes_.find(id); it != bytes_.end()) it->second = pixelBytes(w, h);
}

void NullRenderer::updateTextureRegion(TextureId, int, int, int, int, const uint8_t*) {}

void NullRenderer::setTextureFilter(TextureId, TextureFilter) {}

TextureId NullRenderer::growTexture(TextureId id, int w, int h) {
  // The old id dies here; callers must go on with the returned one.
  bytes_.erase(id);
  return createTexture(w, h, nullptr, TextureFilter::Linear);
}

void NullRenderer::destroyTexture(TextureId id) {
  bytes_.erase(id);
}

void NullRenderer::beginFrame(int pixelW, int pixelH, Size design, Color4F) {
  current_ = {};
  targetDepth_ = 0;
  coverage_ = Coverage(pixelW, pixelH, design);
  batchOpen_ = false;
  quads_.clear();
}

void NullRenderer::endFrame() {
  flush();
  // Summed afresh from what is alive now, not gathered during the frame.
  current_.textureBytes = 0;
  for (const auto& [id, bytes] : bytes_) current_.textureBytes += bytes;
  current_.pixelsDrawn = coverage_.pixels();
  last_ = current_;
}

void NullRenderer::count(TextureId tex, BlendFunc blend, int quads) {
  const std::optional<BlendFunc> joined = sharedBlend(batchBlend_, blend);
  // With blends that join, draws using textures 5, 5 and 7 make two calls: the second joins the
  // first, the third opens a new batch.
  if (!batchOpen_ || tex != batchTexture_ || !joined) {
    ++current_.drawCalls;
    batchOpen_ = true;
    batchTexture_ = tex;
    batchBlend_ = blend;
  } else {
    // The next draw is compared with the joined blend, not with this draw's own.
    batchBlend_ = *joined;
  }
  current_.quads += quads;
}

void NullRenderer::drawQuad(TextureId tex, BlendFunc blend, const Quad& q) {
  count(tex, blend, 1);
  // Draws into a canvas don't touch window pixels, so they are left out of the coverage.
  if (targetDepth_ == 0) coverage_.addQuad(q);
  if (recording_) quads_.push_back({tex, blend, q});
}

void NullRenderer::drawTriangles(TextureId tex, BlendFunc blend, const Vertex* v, size_t,
                                 const uint16_t* idx, size_t ni) {
  // Six indices make a quad: 12 count as 2, while a lone triangle adds a call but no quad.
  count(tex, blend, static_cast<int>(ni / 6));
  if (targetDepth_ == 0) coverage_.addTriangles(v, idx, ni);
}

void NullRenderer::flush() {
  batchOpen_ = false;
}

TargetId NullRenderer::createTarget(int w, int h, TextureId* colorTexture) {
  // Texture and canvas share the counter: starting at 7, the colour texture is 7 and the canvas 8.
  const TextureId color = nextId_++;
  bytes_[color] = pixelBytes(std::max(w, 1), std::max(h, 1));
  if (colorTexture) *colorTexture = color;
  targets_[nextId_] = color;
  return nextId_++;
}

void NullRenderer::destroyTarget(TargetId id) {
  if (auto it = targets_.find(id); it != targets_.end()) {
    bytes_.erase(it->second);
    targets_.erase(it);
  }
}
void NullRenderer::beginTarget(TargetId, std::optional<Color4F>) {
  flush();
  ++targetDepth_;
}
void NullRenderer::endTarget() {
  flush();
  // Stops at 0, so an unmatched end can't keep later window draws out of the coverage.
  targetDepth_ = std::max(targetDepth_ - 1, 0);
}
void NullRenderer::clearTarget(TargetId, Color4F) {}
void NullRenderer::beginClipMask(float) {
  flush();
}
void NullRenderer::beginClipContent() {
  flush();
}
void NullRenderer::endClip() {
  flush();
}

Image NullRenderer::readPixels(int, int, int w, int h) {
  Image img;
  if (w <= 0 || h <= 0) return img;
  img.width = w;
  img.height = h;
  img.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  return img;
}

}  // namespace ff
