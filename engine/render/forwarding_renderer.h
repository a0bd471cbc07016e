// ForwardingRenderer: a renderer that hands every call on to another one, the
// base of wrappers that change or watch some of the calls:
//
//   class Faded : public ForwardingRenderer {
//     using ForwardingRenderer::ForwardingRenderer;
//     void drawQuad(TextureId t, BlendFunc b, const Quad& q) override { ...; inner().drawQuad(t, b,
//     f); }
//   };
//
// A wrapper lives for one visit (a cross-fade's incoming scene, the paint
// going into a canvas); the renderer it wraps must outlive it. Textures made
// through it belong to the wrapped renderer.
#pragma once

#include "engine/render/renderer.h"

namespace ff {

class ForwardingRenderer : public Renderer {
 public:
  explicit ForwardingRenderer(Renderer& inner) : Renderer(Wrapping{}), in_(inner) {}
  RendererHandle handle() const override { return in_.handle(); }

  TextureId createTexture(int w, int h, const uint8_t* rgba, TextureFilter f) override {
    return in_.createTexture(w, h, rgba, f);
  }
  void updateTexture(TextureId id, int w, int h, const uint8_t* rgba) override {
    in_.updateTexture(id, w, h, rgba);
  }
  void updateTextureRegion(TextureId id, int x, int y, int w, int h, const uint8_t* rgba) override {
    in_.updateTextureRegion(id, x, y, w, h, rgba);
  }
  void setTextureFilter(TextureId id, TextureFilter f) override { in_.setTextureFilter(id, f); }
  TextureId growTexture(TextureId id, int w, int h) override { return in_.growTexture(id, w, h); }
  void destroyTexture(TextureId id) override { in_.destroyTexture(id); }
  void beginFrame(int w, int h, Size design, Color4F clear) override {
    in_.beginFrame(w, h, design, clear);
  }
  void endFrame() override { in_.endFrame(); }
  void drawQuad(TextureId tex, BlendFunc blend, const Quad& q) override {
    in_.drawQuad(tex, blend, q);
  }
  void drawTriangles(TextureId tex, BlendFunc blend, const Vertex* v, size_t nv,
                     const uint16_t* idx, size_t ni) override {
    in_.drawTriangles(tex, blend, v, nv, idx, ni);
  }
  void flush() override { in_.flush(); }
  TargetId createTarget(int w, int h, TextureId* color) override {
    return in_.createTarget(w, h, color);
  }
  void destroyTarget(TargetId id) override { in_.destroyTarget(id); }
  void beginTarget(TargetId id, std::optional<Color4F> clear) override {
    in_.beginTarget(id, clear);
  }
  void endTarget() override { in_.endTarget(); }
  void clearTarget(TargetId id, Color4F c) override { in_.clearTarget(id, c); }
  void beginClipMask(float threshold) override { in_.beginClipMask(threshold); }
  void beginClipContent() override { in_.beginClipContent(); }
  void endClip() override { in_.endClip(); }
  Image readPixels(int x, int y, int w, int h) override { return in_.readPixels(x, y, w, h); }
  FrameStats lastFrameStats() const override { return in_.lastFrameStats(); }
  void contextLost() override { in_.contextLost(); }
  void contextRestored() override { in_.contextRestored(); }

 protected:
  Renderer& inner() { return in_; }

 private:
  Renderer& in_;
};

}  // namespace ff
