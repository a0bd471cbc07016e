// NullRenderer: a renderer that draws nothing, for tests and headless frames
// that are not shown. It hands out texture and canvas ids, counts draw calls
// the way a batching renderer would (a new call whenever texture or blend
// changes), counts the bytes its textures and canvases would take and the
// window pixels the frame's draws cover, and can
// keep the quads of the current frame for inspection:
//
//   auto r = std::make_unique<NullRenderer>();
//   r->setRecording(true);
//   NullRenderer* rec = r.get();
//   Director::shared().setRenderer(std::move(r));
//   Director::shared().drawFrame();
//   rec->quads();   // what the last frame drew, in order
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/coverage.h"
#include "engine/render/renderer.h"

namespace ff {

class NullRenderer : public Renderer {
 public:
  struct DrawnQuad {
    TextureId texture;
    BlendFunc blend;
    Quad quad;
  };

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

  // Transparent black pixels of the requested size.
  Image readPixels(int x, int y, int w, int h) override;
  FrameStats lastFrameStats() const override { return last_; }
  void contextLost() override {
    bytes_.clear();
    targets_.clear();
  }

  void setRecording(bool on) { recording_ = on; }
  // Quads drawn since the current frame began (when recording).
  const std::vector<DrawnQuad>& quads() const { return quads_; }

 private:
  void count(TextureId tex, BlendFunc blend, int quads);

  uint32_t nextId_ = 1;
  std::unordered_map<TextureId, int64_t> bytes_;     // live textures and canvas colours
  std::unordered_map<TargetId, TextureId> targets_;  // canvas -> its colour texture
  bool recording_ = false;
  bool batchOpen_ = false;
  TextureId batchTexture_ = 0;
  BlendFunc batchBlend_;
  int targetDepth_ = 0;  // canvases begun and not ended
  Coverage coverage_;
  FrameStats current_, last_;
  std::vector<DrawnQuad> quads_;
};

}  // namespace ff
