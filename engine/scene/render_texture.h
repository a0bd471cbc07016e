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
// node can be drawn into it.
//
// What is painted survives the renderer: a lost GL context (a phone call
// during the colouring game, a dropped WebGL context) or a new renderer
// gets the canvas back with its pixels. The canvas keeps them as a snapshot
// (pixels read back, kept as runs of equal pixels: a child's flat paint
// takes kilobytes, not the canvas's megabytes; or one clear colour) plus a
// log of what drawNode drew
// since, each draw holding its texture: on a new renderer it uploads the
// snapshot and draws the log again, which gives the same pixels. Reading
// 1024 x 768 pixels back costs milliseconds, far more than a brush dot, so
// it is not done per draw: a snapshot is taken when the host warns of a
// loss (preserveAll), when a saveToFile reads the pixels anyway, when the
// canvas is shown after a second without paint, and when the log passes
// 16384 vertices (4096 dots, about half a megabyte). A clear starts a new
// snapshot of its colour without reading anything. Draws that cannot be
// logged (another canvas's texture, a texture the engine does not know) take
// a snapshot at end() instead. Only drawNode is logged: draw into a canvas
// through drawNode.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/pixel_runs.h"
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
  // The canvas as it is now: premultiplied RGBA, top row first (rebuilt
  // first on a new renderer). Transparent on a renderer without pixels.
  Image newImage();

  void draw(Renderer& r, const Affine& nodeToWorld) override;
  void describe(nlohmann::json& out) const override;

  // Every live canvas reads its pixels back now (the context is about to go).
  static void preserveAll();
  // Every live canvas comes back on `r` with its pixels.
  static void restoreAll(Renderer& r);

  // Draws logged since the last snapshot, a run of draws with one texture
  // and blend counting once (tests and benchmarks watch the log).
  size_t loggedDraws() const { return ops_.size(); }

 private:
  struct PaintOp {
    enum class Kind { Draw, ClipMask, ClipContent, ClipEnd };
    Kind kind = Kind::Draw;
    RefPtr<Texture> texture;  // null: untextured
    Size textureSize;         // when drawn: a page grows, and coordinates are fractions of it
    BlendFunc blend;
    float threshold = 0;
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  class PaintRecorder;

  RenderTexture(int width, int height);
  void writePng(Renderer& r, const std::string& name, std::function<void(bool)> done);
  // The stage's renderer, on which the canvas is rebuilt first if it lives
  // on an earlier one.
  Renderer& liveRenderer();
  void rebuild(Renderer& r);
  void replay(Renderer& r);
  // The log starts afresh from pixels read back (or from one colour).
  void takeSnapshot(Renderer& r);
  void restart(Image pixels, Color4F fill);
  bool isCanvasTexture(const Texture* t) const;

  int width_, height_;
  RendererHandle madeOn_;  // the renderer and context target_ belongs to
  TargetId target_ = 0;
  RefPtr<Texture> texture_;
  RefPtr<Sprite> sprite_;
  int open_ = 0;  // begin() calls not yet ended

  // What the canvas shows: the snapshot (top row first, premultiplied, kept
  // as runs of equal pixels; the fill colour when empty) with the log drawn
  // over it.
  PixelRuns snapshot_;
  Color4F fill_{0, 0, 0, 0};
  std::vector<PaintOp> ops_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
  bool unlogged_ = false;  // a draw the log could not keep: snapshot at end()
  double lastPaint_ = 0;   // engine time of the last drawNode
  bool snapshotQueued_ = false;
};

}  // namespace ff
