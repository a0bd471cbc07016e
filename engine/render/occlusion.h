// Occlusion: the cull step of a renderer's batching. The draws of one
// surface between two changes of its state (a clip, a canvas, pixels of a
// texture they use) wait here, and before they are drawn whatever would not
// show is left out:
// - a draw that a later opaque quad hides whole is dropped, and a quad it
//   hides in part is cut to the part that shows;
// - inside a clip, a draw outside the clip's bounds is dropped and a quad
//   is cut to those bounds;
// - a draw wholly off the surface, or one that adds nothing (premultiplied
//   or additive with a colour of zero), is dropped.
// A later opaque quad is an upright rectangle drawn without blending
// (kBlendOpaque) at full opacity outside any clip; a rotated, tinted-through
// alpha or faded quad never hides anything. Cut pieces keep the quad's
// texture coordinates and colour (the quad must map them affinely and have
// one colour; otherwise it is only ever dropped whole). Hidden draws are
// found from the last draw back, against the largest opaque quads that come
// after them, so a frame with none costs one box per draw.
//
//   Occlusion o;
//   o.start(design, Occlusion::Culling::Hidden, bound);
//   o.add(tex, blend, vertices, nv, indices, ni);      // every draw, in order
//   o.coversSurface();   // an opaque quad over all of it: nothing before shows
//   o.drain([&](uint32_t tex, BlendFunc b, const Vertex* v, size_t nv,
//               const uint16_t* idx, size_t ni) { /* batch and draw */ });
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/renderer.h"

namespace ff {

// An axis-aligned box in a surface's design coordinates.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return !(x1 > x0 && y1 > y0); }
  bool contains(const Box& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
  bool overlaps(const Box& o) const { return o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1; }
  Box intersection(const Box& o) const;
  static Box of(const Vertex* v, size_t nv);
};

// A convex polygon: what is left of a quad clipped by half-planes.
struct ConvexPolygon {
  std::array<Vec2, 16> p;
  int n = 0;
  bool overflowed = false;  // had more corners than it holds: not to be used
  bool valid() const;       // three corners or more around some area
};

class Occlusion {
 public:
  enum class Culling {
    Hidden,  // drawing colour outside clips: later opaque quads hide earlier draws
    Bound,   // drawing colour inside a clip: only the clip's bounds cut
    None,    // marking a clip's stencil: every draw counts as it is
  };
  using Emit = std::function<void(uint32_t tex, BlendFunc blend, const Vertex* v, size_t nv,
                                  const uint16_t* idx, size_t ni)>;

  // The draws that follow go onto a surface showing `design`, only inside
  // `bound` when it is not the whole surface.
  void start(Size design, Culling culling, Box bound);
  bool empty() const { return draws_.empty(); }
  // Forgets the pending draws unseen (their context has gone).
  void clear();
  // Whether a pending draw samples this texture.
  bool uses(uint32_t tex) const;

  // Indices count from `v`. Quads come as 4 vertices in Quad order and the
  // indices {0, 1, 2, 2, 1, 3}.
  void add(uint32_t tex, BlendFunc blend, const Vertex* v, size_t nv, const uint16_t* idx,
           size_t ni, bool quad);

  // An opaque quad waiting here covers the whole surface.
  bool coversSurface() const { return coversSurface_; }

  // Hands every pending draw that shows to `emit`, in order, cut to what
  // shows, and forgets them.
  void drain(const Emit& emit);

 private:
  struct Draw {
    uint32_t tex = 0;
    BlendFunc blend;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    Box box;
    bool quad = false;
  };
  struct Occluder {
    size_t draw = 0;  // the index of the opaque quad in draws_
    Box box;          // extended past the surface's edges it reaches
  };
  void keepOccluder(size_t draw, const Box& quad);
  void emitPieces(const Draw& d, const std::vector<const Occluder*>& over, const Emit& emit);

  Size design_;
  Culling culling_ = Culling::Hidden;
  Box bound_;
  bool bounded_ = false;
  bool coversSurface_ = false;
  std::vector<Draw> draws_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
  std::vector<Occluder> occluders_;  // in drawing order
  // Reused between frames: the occluders after a draw, the pieces of a cut.
  std::vector<const Occluder*> over_;
  std::vector<ConvexPolygon> pieces_, rest_;
  std::vector<Vertex> pieceVertices_;
  std::vector<uint16_t> pieceIndices_;
};

}  // namespace ff
