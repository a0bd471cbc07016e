// FadedRenderer: draws through another renderer with every colour scaled by
// one alpha (the incoming scene of a cross-fade). Colours are premultiplied,
// so scaling all four channels fades them:
//
//   FadedRenderer faded(renderer, 0.25f);
//   scene->visit(faded, Affine::identity());
#pragma once

#include <vector>

#include "engine/render/forwarding_renderer.h"

namespace ff {

class FadedRenderer : public ForwardingRenderer {
 public:
  FadedRenderer(Renderer& inner, float alpha) : ForwardingRenderer(inner), alpha_(alpha) {}

  void drawQuad(TextureId tex, BlendFunc blend, const Quad& q) override {
    Quad f = q;
    for (Vertex* v : {&f.bl, &f.br, &f.tl, &f.tr}) fade(*v);
    inner().drawQuad(tex, blended(blend), f);
  }
  void drawTriangles(TextureId tex, BlendFunc blend, const Vertex* v, size_t nv,
                     const uint16_t* idx, size_t ni) override {
    scratch_.assign(v, v + nv);
    for (Vertex& x : scratch_) fade(x);
    inner().drawTriangles(tex, blended(blend), scratch_.data(), nv, idx, ni);
  }

 private:
  // Faded, opaque pixels are no longer opaque.
  static BlendFunc blended(BlendFunc b) { return b == kBlendOpaque ? kBlendPremultiplied : b; }
  void fade(Vertex& v) const {
    auto k = [this](uint8_t c) { return static_cast<uint8_t>(c * alpha_ + 0.5f); };
    v.color = {k(v.color.r), k(v.color.g), k(v.color.b), k(v.color.a)};
  }
  float alpha_;
  std::vector<Vertex> scratch_;
};

}  // namespace ff
