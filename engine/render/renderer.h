// The drawing interface every node draws through.
//
// Nodes never talk to GL. In draw() they hand the renderer textured quads or
// triangles in world (design) coordinates; the renderer batches consecutive
// draws that share texture, blend and shader into one draw call, and may
// leave out what a later opaque quad hides (render/occlusion.h). Two
// implementations exist: the GL ES 2 renderer (render/gl/) and the null
// renderer (render/null_renderer.h) for tests and frames that are not shown.
//
// Conventions:
// - Texture pixels are premultiplied RGBA, top row first as images are stored.
// - A frame maps the design rectangle (0,0)-(design) onto the whole viewport
//   (exact fit). A render target maps one design unit to one pixel from its
//   origin, whatever the window size.
// - TextureId 0 draws the vertex colour alone (untextured quads).
// - Blend factors are GL enum values, so plist and node blend functions pass
//   through unchanged.
// - Losing the GL context (an Android app sent to the background, a WebGL
//   page) voids every id handed out. The Director tells the renderer
//   (contextLost, contextRestored, voidIds); textures and canvases see by
//   the renderer's handle that their ids are stale (renderer_handle.h) and
//   bring their own pixels back (texture.h, render_texture.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/renderer_handle.h"

namespace ff {

using TextureId = uint32_t;  // 0 = no texture
using TargetId = uint32_t;   // 0 = the window's frame

enum class TextureFilter { Linear, Nearest };

namespace blend {
inline constexpr uint32_t kZero = 0;
inline constexpr uint32_t kOne = 1;
inline constexpr uint32_t kSrcColor = 0x0300;
inline constexpr uint32_t kOneMinusSrcColor = 0x0301;
inline constexpr uint32_t kSrcAlpha = 0x0302;
inline constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
inline constexpr uint32_t kDstAlpha = 0x0304;
inline constexpr uint32_t kOneMinusDstAlpha = 0x0305;
inline constexpr uint32_t kDstColor = 0x0306;
inline constexpr uint32_t kOneMinusDstColor = 0x0307;
}  // namespace blend

struct BlendFunc {
  uint32_t src = blend::kOne;
  uint32_t dst = blend::kOneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;
};
inline constexpr BlendFunc kBlendPremultiplied{blend::kOne, blend::kOneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{blend::kSrcAlpha, blend::kOne};
// Opaque pixels replace what is below: drawn with blending off.
inline constexpr BlendFunc kBlendOpaque{blend::kOne, blend::kZero};

// The blend function one batch can draw both with, if any: opaque pixels
// drawn premultiplied look the same, so they join a premultiplied batch
// rather than split it.
inline std::optional<BlendFunc> sharedBlend(BlendFunc batch, BlendFunc next) {
  if (batch == next) return batch;
  const auto mixes = [](BlendFunc a, BlendFunc b) {
    return a == kBlendOpaque && b == kBlendPremultiplied;
  };
  if (mixes(batch, next) || mixes(next, batch)) return kBlendPremultiplied;
  return std::nullopt;
}

struct Vertex {
  Vec2 pos;       // world (design) coordinates
  Color4B color;  // premultiplied tint * opacity
  float u = 0, v = 0;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
  Vertex bl, br, tl, tr;
};

// A CPU image: RGBA8, top row first.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4
  bool empty() const { return width <= 0 || height <= 0; }
};

struct FrameStats {
  int drawCalls = 0;
  int quads = 0;
  int64_t textureBytes = 0;  // pixels of every resident texture and canvas
  int64_t pixelsDrawn = 0;   // window pixels covered by what the frame draws, summed
};

// What a w x h RGBA8 texture holds on the renderer.
inline int64_t pixelBytes(int w, int h) {
  return static_cast<int64_t>(std::max(w, 0)) * std::max(h, 0) * 4;
}

// No picture side beyond this is decoded, whatever the device takes.
inline constexpr int kMaxPictureSide = 8192;

class Renderer {
 public:
  Renderer() : handle_(renderer_slots::take(this)) {}
  virtual ~Renderer() {
    if (handle_.generation != 0) renderer_slots::release(handle_);
  }
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // What the ids this renderer hands out now are made on.
  virtual RendererHandle handle() const { return handle_; }
  // Every id handed out so far is void from now on (its context has gone).
  void voidIds() {
    if (handle_.generation != 0) handle_ = renderer_slots::renew(handle_);
  }

  // The largest texture side the device takes.
  virtual int maxTextureSize() const { return kMaxPictureSide; }

  // Textures. `rgba` is premultiplied, top row first; may be null for an
  // uninitialised texture.
  virtual TextureId createTexture(int w, int h, const uint8_t* rgba, TextureFilter filter) = 0;
  virtual void updateTexture(TextureId id, int w, int h, const uint8_t* rgba) = 0;
  // Replaces the w x h rectangle at (x, y) from the texture's top-left
  // corner; `rgba` is premultiplied, top row first.
  virtual void updateTextureRegion(TextureId id, int x, int y, int w, int h,
                                   const uint8_t* rgba) = 0;
  virtual void setTextureFilter(TextureId id, TextureFilter filter) = 0;
  // A w x h texture that holds what `id` held in its top-left corner (the
  // rest undefined) and takes its place: `id` is gone.
  virtual TextureId growTexture(TextureId id, int w, int h) = 0;
  virtual void destroyTexture(TextureId id) = 0;

  // One frame on the window: viewport of pixelW x pixelH showing `design`.
  virtual void beginFrame(int pixelW, int pixelH, Size design, Color4F clear) = 0;
  virtual void endFrame() = 0;

  // Batched drawing in the current target's coordinates.
  virtual void drawQuad(TextureId tex, BlendFunc blend, const Quad& q) = 0;
  virtual void drawTriangles(TextureId tex, BlendFunc blend, const Vertex* v, size_t nv,
                             const uint16_t* idx, size_t ni) = 0;
  virtual void flush() = 0;

  // Offscreen canvases with colour and stencil. begin/end nest as a stack;
  // end flushes. `colorTexture` receives the texture that shows the canvas.
  virtual TargetId createTarget(int w, int h, TextureId* colorTexture) = 0;
  virtual void destroyTarget(TargetId id) = 0;
  virtual void beginTarget(TargetId id, std::optional<Color4F> clear) = 0;
  virtual void endTarget() = 0;
  virtual void clearTarget(TargetId id, Color4F color) = 0;

  // Clipping: draws between beginClipMask and beginClipContent only mark the
  // stencil where their alpha is above the threshold; draws between
  // beginClipContent and endClip show only where it is marked. Clips nest.
  virtual void beginClipMask(float alphaThreshold) = 0;
  virtual void beginClipContent() = 0;
  virtual void endClip() = 0;

  // Pixels of the current target (or frame) as premultiplied RGBA, top row
  // first. x, y are pixels from the bottom-left corner.
  virtual Image readPixels(int x, int y, int w, int h) = 0;

  // Statistics of the last completed frame.
  virtual FrameStats lastFrameStats() const = 0;

  // The context is gone: every texture and canvas id is void. Forget them
  // without deleting anything (there is nothing to delete them in).
  virtual void contextLost() {}
  // A new context is current: build what the renderer itself needs again.
  // Ids of textures and canvases are handed out afresh as they come back.
  virtual void contextRestored() {}

 protected:
  // A wrapper that draws through another renderer holds no slot: its ids
  // are the wrapped renderer's (forwarding_renderer.h).
  struct Wrapping {};
  explicit Renderer(Wrapping) {}

 private:
  RendererHandle handle_;
};

}  // namespace ff
