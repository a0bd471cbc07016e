/*
 * Keeps an off-screen canvas that can be painted again after its renderer is replaced. The picture
 * is held as a base, either a snapshot of pixels or a fill colour, plus a log of the paint laid
 * over it. Between begin and end, drawNode sends a node's drawing through a recorder that paints
 * the canvas and extends the log. When the log grows long, misses something or has gone quiet, the
 * pixels are read back and become the new base. Painting calls go through liveRenderer first,
 * which rebuilds the canvas from base and log if the renderer has changed.
 */
#include "engine/scene/render_texture.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/forwarding_renderer.h"
#include "engine/render/png_saver.h"
#include "engine/scene/node_context.h"

namespace ff {

namespace {

// Beyond this many vertices, end() trades the log for a snapshot, which bounds both memory and
// replay time.
constexpr size_t kMaxLoggedVertices = 16384;
constexpr double kQuietSeconds = 1.0;
constexpr size_t kMaxOpVertices = 65535;  // 16-bit indices per draw
constexpr Color4F kTransparent{0, 0, 0, 0};

// Every live canvas, so a lost context can reach them all.
std::vector<RenderTexture*>& canvases() {
  // Never freed, so a canvas destroyed during static teardown can still take itself off the list.
  static auto* all = new std::vector<RenderTexture*>();
  return *all;
}

// Snapshots are top row first like every read; the canvas texture stores
// the bottom row first.
std::vector<uint8_t> bottomRowFirst(const Image& img) {
  const size_t stride = static_cast<size_t>(img.width) * 4;
  std::vector<uint8_t> out(img.pixels.size());
  for (int y = 0; y < img.height; ++y) {
    // In a picture three rows high, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    std::memcpy(out.data() + stride * static_cast<size_t>(img.height - 1 - y),
                img.pixels.data() + stride * static_cast<size_t>(y), stride);
  }
  return out;
}

}  // namespace

// Passes the paint of one drawNode on to the canvas and keeps it in the
// canvas's log, each draw with the texture it used.
class RenderTexture::PaintRecorder : public ForwardingRenderer {
 public:
  PaintRecorder(Renderer& inner, RenderTexture& canvas) : ForwardingRenderer(inner), c_(canvas) {}

  void drawQuad(TextureId tex, BlendFunc blend, const Quad& q) override {
    static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    inner().drawQuad(tex, blend, q);
    // Reads the quad as four vertices in a row starting at bl, which the layout of Quad must keep
    // true.
    log(tex, blend, &q.bl, 4, kQuadIndices, 6);
  }
  void drawTriangles(TextureId tex, BlendFunc blend, const Vertex* v, size_t nv,
                     const uint16_t* idx, size_t ni) override {
    inner().drawTriangles(tex, blend, v, nv, idx, ni);
    log(tex, blend, v, nv, idx, ni);
  }
  void beginClipMask(float threshold) override {
    inner().beginClipMask(threshold);
    mark(PaintOp::Kind::ClipMask, threshold);
  }
  void beginClipContent() override {
    inner().beginClipContent();
    mark(PaintOp::Kind::ClipContent, 0);
  }
  void endClip() override {
    inner().endClip();
    mark(PaintOp::Kind::ClipEnd, 0);
  }
  // Paint going into another canvas meanwhile is that canvas's business.
  void beginTarget(TargetId id, std::optional<Color4F> clear) override {
    inner().beginTarget(id, clear);
    ++nested_;
  }
  void endTarget() override {
    inner().endTarget();
    --nested_;
  }

 private:
  void log(TextureId tex, BlendFunc blend, const Vertex* v, size_t nv, const uint16_t* idx,
           size_t ni) {
    // Paint inside a nested target does not land on this canvas, so replaying it here would be
    // wrong.
    if (nested_ > 0 || nv == 0 || ni == 0) return;
    Texture* t = tex ? Texture::live(tex, inner()) : nullptr;
    // Three things cannot be replayed faithfully: a texture id with no live Texture, another
    // canvas's texture, whose picture may differ by then, and a draw too large for 16-bit indices.
    // The flag makes end() take a snapshot instead.
    if ((tex && !t) || (t && c_.isCanvasTexture(t)) || nv > kMaxOpVertices) {
      c_.unlogged_ = true;
      return;
    }
    std::vector<PaintOp>& ops = c_.ops_;
    const Size size =
        t ? Size(static_cast<float>(t->width()), static_cast<float>(t->height())) : Size();
    // Consecutive draws with the same texture, texture size and blend are merged into one op, as
    // long as its vertices stay within 16-bit indices. A clip mark in between starts a new op, so
    // paint never crosses a clip boundary.
    if (ops.empty() || ops.back().kind != PaintOp::Kind::Draw || ops.back().texture.get() != t ||
        ops.back().textureSize != size || !(ops.back().blend == blend) ||
        ops.back().vertexCount + nv > kMaxOpVertices) {
      PaintOp op;
      op.texture = t;
      op.textureSize = size;
      op.blend = blend;
      op.firstVertex = c_.vertices_.size();
      op.firstIndex = c_.indices_.size();
      ops.push_back(std::move(op));
    }
    PaintOp& op = ops.back();
    // Indices are relative to the op's first vertex. A second quad merged after a first has base
    // 4, so its 0, 1, 2, 2, 1, 3 is stored as 4, 5, 6, 6, 5, 7.
    const auto base = static_cast<uint16_t>(op.vertexCount);
    c_.vertices_.insert(c_.vertices_.end(), v, v + nv);
    for (size_t i = 0; i < ni; ++i) c_.indices_.push_back(static_cast<uint16_t>(base + idx[i]));
    op.vertexCount += nv;
    op.indexCount += ni;
  }
  void mark(PaintOp::Kind kind, float threshold) {
    if (nested_ > 0) return;
    PaintOp op;
    op.kind = kind;
    op.threshold = threshold;
    c_.ops_.push_back(std::move(op));
  }

  RenderTexture& c_;
  int nested_ = 0;
};

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
  return RefPtr<RenderTexture>(new RenderTexture(width, height));
}

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  // The texture object stays the same for the canvas's whole life; rebuild only gives it a new
  // renderer texture, so the sprite made from it remains valid.
  texture_ = Texture::fromRenderer(width_, height_);
  rebuild(context().stage().renderer());
  sprite_ = Sprite::createWithTexture(texture_);
  // The canvas stores its bottom row first, so the sprite is flipped to show it upright.
  sprite_->setFlippedY(true);
  const Size size(static_cast<float>(width_), static_cast<float>(height_));
  sprite_->setPosition(size.width / 2, size.height / 2);
  setContentSize(size);
  setAnchorPoint({0.5f, 0.5f});
  canvases().push_back(this);
}

RenderTexture::~RenderTexture() {
  std::erase(canvases(), this);
  // An earlier renderer or context took the canvas with it.
  if (Renderer* owner = madeOn_.resolve()) owner->destroyTarget(target_);
}

Renderer& RenderTexture::liveRenderer() {
  Renderer& r = context().stage().renderer();
  // Target ids belong to the renderer that made them, so target_ may be used only after this
  // check.
  if (madeOn_ != r.handle()) rebuild(r);
  return r;
}

void RenderTexture::rebuild(Renderer& r) {
  madeOn_ = r.handle();
  TextureId color = 0;
  target_ = r.createTarget(width_, height_, &color);
  texture_->setRendererTexture(color, r);
  // The base goes down first and the log over it; a snapshot takes precedence over the fill.
  if (!snapshot_.empty()) {
    r.updateTexture(color, width_, height_, bottomRowFirst(snapshot_.image()).data());
  } else if (!(fill_ == kTransparent)) {
    r.clearTarget(target_, fill_);  // a new canvas is transparent already
  }
  replay(r);
}

void RenderTexture::replay(Renderer& r) {
  if (ops_.empty()) return;
  // No clear colour here, as that would wipe the base rebuild has just laid down.
  r.beginTarget(target_, std::nullopt);
  for (const PaintOp& op : ops_) {
    switch (op.kind) {
      case PaintOp::Kind::Draw: {
        // Bound afresh, since the id used when the paint was logged may belong to an earlier
        // renderer.
        const TextureId id = op.texture ? op.texture->bind(r) : 0;
        if (op.texture && id == 0) break;  // its picture cannot be read again
        const Vertex* v = &vertices_[op.firstVertex];
        std::vector<Vertex> moved;
        if (op.texture && (op.textureSize.width != static_cast<float>(op.texture->width()) ||
                           op.textureSize.height != static_cast<float>(op.texture->height()))) {
          // The page has grown since: the same texels are smaller fractions of it.
          moved.assign(v, v + op.vertexCount);
          // If the texture went from 512 to 1024 wide, the factor is 0.5 and a logged u of 0.5
          // becomes 0.25. Only the copy is scaled, so the log still matches its recorded size on a
          // later replay.
          const float ku = op.textureSize.width / static_cast<float>(op.texture->width());
          const float kv = op.textureSize.height / static_cast<float>(op.texture->height());
          for (Vertex& x : moved) x.u *= ku, x.v *= kv;
          v = moved.data();
        }
        r.drawTriangles(id, op.blend, v, op.vertexCount, &indices_[op.firstIndex], op.indexCount);
        break;
      }
      case PaintOp::Kind::ClipMask:
        r.beginClipMask(op.threshold);
        break;
      case PaintOp::Kind::ClipContent:
        r.beginClipContent();
        break;
      case PaintOp::Kind::ClipEnd:
        r.endClip();
        break;
    }
  }
  r.endTarget();
}

void RenderTexture::takeSnapshot(Renderer& r) {
  // A lost context's stand-in renderer has no pixels to give.
  if (context().stage().isContextLost()) return;
  r.beginTarget(target_, std::nullopt);
  snapshot_ = {};  // the canvas holds them: the old pixels need not live beside the new
  Image pixels = r.readPixels(0, 0, width_, height_);
  r.endTarget();
  // The pixels now contain all paint so far, so the log is dropped and the fill is no longer
  // needed.
  restart(std::move(pixels), kTransparent);
}

void RenderTexture::restart(Image pixels, Color4F fill) {
  snapshot_ = PixelRuns::of(std::move(pixels));
  fill_ = fill;
  // The ops hold offsets into the vertex and index lists, so all three must be emptied together.
  ops_.clear();
  vertices_.clear();
  indices_.clear();
  unlogged_ = false;
}

bool RenderTexture::isCanvasTexture(const Texture* t) const {
  return std::any_of(canvases().begin(), canvases().end(),
                     [t](const RenderTexture* c) { return c->texture_.get() == t; });
}

void RenderTexture::begin() {
  liveRenderer().beginTarget(target_, std::nullopt);
  ++open_;
}

void RenderTexture::beginWithClear(Color4F color) {
  Renderer& r = liveRenderer();
  // A clear covers everything painted before, so the log restarts from the colour alone.
  restart({}, color);
  r.beginTarget(target_, color);
  ++open_;
}

void RenderTexture::end() {
  Renderer& r = liveRenderer();
  r.endTarget();
  open_ = std::max(open_ - 1, 0);
  // Pixels are read only once the outermost begin has been closed, so a snapshot never falls in
  // the middle of a painting session.
  if (open_ == 0 && (unlogged_ || vertices_.size() > kMaxLoggedVertices)) takeSnapshot(r);
}

void RenderTexture::clear(Color4F color) {
  Renderer& r = liveRenderer();
  restart({}, color);
  r.clearTarget(target_, color);
}

void RenderTexture::drawNode(Node& node) {
  Renderer& r = liveRenderer();
  if (open_ == 0) {  // not into this canvas: nothing of it to keep
    node.visit(r, Affine::identity());
    return;
  }
  // The identity transform makes the node's own position count in canvas coordinates; its parents
  // have no say.
  PaintRecorder recorder(r, *this);
  node.visit(recorder, Affine::identity());
  lastPaint_ = context().clock().now();
}

void RenderTexture::draw(Renderer& r, const Affine& nodeToWorld) {
  // Called for its side effect: the canvas must be rebuilt before the sprite shows its texture.
  liveRenderer();
  Stage& stage = context().stage();
  // With the last paint at 10.0 s, the first draw at 11.0 s or later queues one read; the flag
  // stops the following frames from queuing more.
  if (!ops_.empty() && !snapshotQueued_ && context().clock().now() - lastPaint_ >= kQuietSeconds) {
    // The child has stopped painting: a good moment to read the pixels back.
    snapshotQueued_ = true;
    // The reference keeps the canvas alive until the queued work has run.
    RefPtr<RenderTexture> self(this);
    stage.queueFrameWork([self](Renderer&) {
      self->snapshotQueued_ = false;
      Renderer& live = self->liveRenderer();
      // Checked again because the canvas may have been reopened or its log emptied since the work
      // was queued.
      if (self->open_ == 0 && !self->ops_.empty()) self->takeSnapshot(live);
    });
  }
  sprite_->visit(r, nodeToWorld);
}

void RenderTexture::preserveAll() {
  for (RenderTexture* c : std::vector<RenderTexture*>(canvases())) {
    Renderer& r = c->liveRenderer();
    // Canvases without logged or missed paint are skipped: their base already describes them in
    // full.
    if (c->open_ == 0 && (!c->ops_.empty() || c->unlogged_)) c->takeSnapshot(r);
  }
}

void RenderTexture::restoreAll(Renderer& r) {
  for (RenderTexture* c : std::vector<RenderTexture*>(canvases())) {
    // A canvas used since the change has already been rebuilt through liveRenderer and is left
    // alone.
    if (c->madeOn_ != r.handle()) c->rebuild(r);
  }
}

void RenderTexture::saveToFile(const std::string& name, std::function<void(bool)> done) {
  RefPtr<RenderTexture> self(this);
  context().stage().queueFrameWork(
      [self, name, done = std::move(done)](Renderer& r) { self->writePng(r, name, done); });
}

void RenderTexture::writePng(Renderer& r, const std::string& name, std::function<void(bool)> done) {
  if (&r != &liveRenderer()) return;
  savePngInBackground(files().writablePath() + name, newImage(), std::move(done));
}

Image RenderTexture::newImage() {
  Renderer& r = liveRenderer();
  r.beginTarget(target_, std::nullopt);
  Image pixels = r.readPixels(0, 0, width_, height_);
  r.endTarget();
  if (pixels.empty()) {
    // A renderer without pixels (the null one) still hands over a picture
    // of the canvas's size, so games that wait for it go on.
    pixels.width = width_;
    pixels.height = height_;
    pixels.pixels.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  } else if (open_ == 0 && (!ops_.empty() || unlogged_)) {
    // Takes a copy, as the caller still gets the pixels.
    restart(pixels, kTransparent);  // read anyway: the log can start afresh
  }
  return pixels;
}

void RenderTexture::describe(nlohmann::json& out) const {
  Node::describe(out);
  out["canvas"] = {width_, height_};
}

}  // namespace ff
