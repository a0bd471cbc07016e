// The OpenGL ES 2.0 renderer (GLSL ES 1.00 only, so the same code serves
// WebGL 1).
//
// Needs a current GL context (GlWindow makes one):
//
//   auto window = GlWindow::open(options);
//   Director::shared().setRenderer(std::make_unique<GlRenderer>());
//
// A surface's draws wait until its state changes (a clip, a canvas, a
// texture they use, the frame's end) and pass the cull step (occlusion.h):
// what later opaque quads hide, and what lies outside a clip's mask, is not
// drawn. Consecutive draws that share texture, blend function and shader
// are one glDrawElements (opaque draws join a premultiplied batch, looking
// the same); lastFrameStats() counts them per frame, the bytes of every
// texture and canvas alive and the window pixels the frame draws. Opaque
// draws (kBlendOpaque) turn blending off; the frame's clear waits for its
// first draws and is left out when an opaque quad among them covers the
// whole frame, and its stencil is cleared only before its first clip. All
// batches stream through one vertex and one index buffer used as rings
// (orphaned when full), and a batch sets only the GL state that differs
// from the batch before. Canvases are framebuffer objects with a packed
// depth/stencil attachment; their colour texture stores the bottom row
// first, as GL renders it.
// Clips are nested stencil levels. The renderer owns every GL object it created and deletes them on
// destruction (the context must still be current then, unless it was lost).
//
// When the context goes, contextLost() forgets every name; once a new
// context is current, contextRestored() builds programs, buffers and the
// white texture again in it. The frame framebuffer given here must exist in
// the new context too (0, the default one, always does).
#pragma once

#include <memory>

#include "engine/render/renderer.h"

namespace ff {

class GlRenderer : public Renderer {
 public:
  // `frameFramebuffer` is the framebuffer that beginFrame draws into (0 = the
  // context's default one).
  explicit GlRenderer(uint32_t frameFramebuffer = 0);
  ~GlRenderer() override;
  int maxTextureSize() const override;

  TextureId createTexture(int w, int h, const uint8_t* rgba, TextureFilter filter) override;
  void updateTexture(TextureId id, int w, int h, const uint8_t* rgba) override;
  void updateTextureRegion(TextureId id, int x, int y, int w, int h, const uint8_t* rgba) override;
  void setTextureFilter(TextureId id, TextureFilter filter) override;
  TextureId growTexture(TextureId id, int w, int h) override;
  void destroyTexture(TextureId id) override;

  void beginFrame(int pixelW, int pixelH, Size design, Color4F clear) override;
  void endFrame() override;

  void drawQuad(TextureId tex, BlendFunc blend, const Quad& q) override;
  void drawTriangles(TextureId tex, BlendFunc blend, const Vertex* v, size_t nv,
                     const uint16_t* idx, size_t ni) override;
  void flush() override;

  TargetId createTarget(int w, int h, TextureId* colorTexture) override;
  void destroyTarget(TargetId id) override;
  void beginTarget(TargetId id, std::optional<Color4F> clear) override;
  void endTarget() override;
  void clearTarget(TargetId id, Color4F color) override;

  void beginClipMask(float alphaThreshold) override;
  void beginClipContent() override;
  void endClip() override;

  Image readPixels(int x, int y, int w, int h) override;

  FrameStats lastFrameStats() const override;

  void contextLost() override;
  void contextRestored() override;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Reads a rectangle of the bound framebuffer (x, y from its bottom-left
// corner) as RGBA, top row first.
Image readFramebufferPixels(int x, int y, int w, int h);

}  // namespace ff
