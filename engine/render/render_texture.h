// RenderTexture: a canvas of w x h pixels that nodes are drawn into, shown by
// a sprite centred on this node's position.
//
//   RefPtr<RenderTexture> canvas = RenderTexture::create(1024, 768);
//   canvas->begin();
//   canvas->drawNode(*dot);  // the dot's own transform, from the canvas origin
//   canvas->end();
//   canvas->saveToFile("ScreenShot2.png");  // read during the next drawn frame
//   Image now = canvas->newImage();          // the pixels at once
//
// One canvas pixel is one design unit from the canvas origin, whatever the
// window size. The canvas texture stores the bottom row first, so sprite()
// is flipped vertically to show it upright; a plain sprite made from
// texture() shows it upside down. The canvas has a stencil, so a clipping
// node can be drawn into it. The canvas lives on the renderer that was
// installed on the director when it was created.
#pragma once

#include <functional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace ff {

class RenderTexture : public Node {
 public:
  static RefPtr<RenderTexture> create(int width, int height);
  ~RenderTexture() override;
  const char* typeName() const override { return "render_texture"; }

  // Draws between begin and end go into the canvas (begin/end nest).
  void begin();
  void beginWithClear(Color4F color);
  void end();
  // Fills the canvas, outside begin/end too.
  void clear(Color4F color);
  // Visits `node` into the canvas with its own transform taken from the
  // canvas origin (its parent's transform is ignored). Call between begin and end.
  void drawNode(Node& node);

  Sprite* sprite() const { return sprite_.get(); }
  const RefPtr<Texture>& texture() const { return texture_; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

  // Queues writing the canvas as a straight-alpha, top-row-first PNG named
  // `name` in the writable directory. The pixels are read during the next
  // drawn frame (after the scene is drawn), then written in the background
  // (engine/render/png_saver.h: never half a file under `name`, a report
  // and `done` once it is in place or has failed); the canvas stays alive
  // until the pixels are read.
  void saveToFile(const std::string& name, std::function<void(bool saved)> done = {});
  // The canvas as it is now: premultiplied RGBA, top row first. Transparent
  // on a renderer without pixels or a canvas of an earlier renderer.
  Image newImage();

  void draw(Renderer& r, const Affine& nodeToWorld) override;
  void describe(nlohmann::json& out) const override;

 private:
  RenderTexture(int width, int height);
  void writePng(Renderer& r, const std::string& name, std::function<void(bool)> done);
  // The renderer holding the canvas, or null once the director has another.
  Renderer* liveRenderer() const;

  int width_, height_;
  Renderer* renderer_;
  uint64_t generation_;
  TargetId target_ = 0;
  RefPtr<Texture> texture_;
  RefPtr<Sprite> sprite_;
};

}  // namespace ff
