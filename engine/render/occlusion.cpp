#include "engine/render/occlusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ff {

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();
// Opaque quads smaller than this share of the surface hide too little to be
// worth testing every draw against; at most this many of the largest count.
constexpr float kOccluderShare = 1.0f / 256;
constexpr size_t kMaxOccluders = 16;
// A cut quad falls into at most this many pieces, or it is drawn whole.
constexpr size_t kMaxPieces = 24;

using Polygon = ConvexPolygon;

float along(Vec2 p, int axis) {
  return axis == 0 ? p.x : p.y;
}

// The part of `in` on one side of the line where coordinate `axis` equals
// `value`. Points made on the line get exactly `value`, so pieces on either
// side and the opaque quad's own edge meet without a gap.
Polygon clipped(const Polygon& in, int axis, float value, bool keepAbove) {
  Polygon out;
  out.overflowed = in.overflowed;
  const auto inside = [&](Vec2 p) {
    return keepAbove ? along(p, axis) >= value : along(p, axis) <= value;
  };
  const auto push = [&](Vec2 p) {
    if (out.n > 0 && out.p[static_cast<size_t>(out.n - 1)] == p) return;
    if (out.n == static_cast<int>(out.p.size())) {
      out.overflowed = true;
      return;
    }
    out.p[static_cast<size_t>(out.n++)] = p;
  };
  for (int i = 0; i < in.n; ++i) {
    const Vec2 a = in.p[static_cast<size_t>(i)];
    const Vec2 b = in.p[static_cast<size_t>((i + 1) % in.n)];
    const bool ia = inside(a), ib = inside(b);
    if (ia) push(a);
    if (ia != ib) {
      const float t = (value - along(a, axis)) / (along(b, axis) - along(a, axis));
      Vec2 m{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      (axis == 0 ? m.x : m.y) = value;
      push(m);
    }
  }
  return out;
}

// Adds the parts of `piece` outside `hole` to `out`; false when they would
// be too many or had more corners than a polygon holds.
bool subtract(const Polygon& piece, const Box& hole, std::vector<Polygon>& out) {
  bool whole = true;
  const auto keep = [&](const Polygon& p) {
    whole = whole && !p.overflowed;
    if (p.valid()) out.push_back(p);
  };
  Box box{kFar, kFar, -kFar, -kFar};
  for (int i = 0; i < piece.n; ++i) {
    const Vec2 q = piece.p[static_cast<size_t>(i)];
    box = {std::min(box.x0, q.x), std::min(box.y0, q.y), std::max(box.x1, q.x),
           std::max(box.y1, q.y)};
  }
  if (!hole.overlaps(box)) {
    out.push_back(piece);
    return out.size() <= kMaxPieces;
  }
  Polygon rest = piece;
  if (hole.x0 > -kFar) {
    keep(clipped(rest, 0, hole.x0, false));
    rest = clipped(rest, 0, hole.x0, true);
  }
  if (hole.x1 < kFar) {
    keep(clipped(rest, 0, hole.x1, true));
    rest = clipped(rest, 0, hole.x1, false);
  }
  if (hole.y0 > -kFar) {
    keep(clipped(rest, 1, hole.y0, false));
    rest = clipped(rest, 1, hole.y0, true);
  }
  if (hole.y1 < kFar) keep(clipped(rest, 1, hole.y1, true));
  return whole && out.size() <= kMaxPieces;
}

float cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// The texture coordinates over a quad, where they are an affine map of
// the position and the colour is one colour: what a piece needs to look
// as the quad looked there.
struct QuadMap {
  Vertex bl;
  Vec2 e1, e2, uv1, uv2;
  float det = 0;

  static bool make(const Vertex* q, QuadMap* m) {
    const Vertex &bl = q[0], &br = q[1], &tl = q[2], &tr = q[3];
    if (!(bl.color == br.color && bl.color == tl.color && bl.color == tr.color)) return false;
    m->bl = bl;
    m->e1 = {br.pos.x - bl.pos.x, br.pos.y - bl.pos.y};
    m->e2 = {tl.pos.x - bl.pos.x, tl.pos.y - bl.pos.y};
    m->uv1 = {br.u - bl.u, br.v - bl.v};
    m->uv2 = {tl.u - bl.u, tl.v - bl.v};
    m->det = cross(m->e1, m->e2);
    const float size =
        std::abs(m->e1.x) + std::abs(m->e1.y) + std::abs(m->e2.x) + std::abs(m->e2.y);
    const bool parallelogram = std::abs(bl.pos.x + m->e1.x + m->e2.x - tr.pos.x) <= size * 1e-5f &&
                               std::abs(bl.pos.y + m->e1.y + m->e2.y - tr.pos.y) <= size * 1e-5f &&
                               std::abs(bl.u + m->uv1.x + m->uv2.x - tr.u) <= 1e-5f &&
                               std::abs(bl.v + m->uv1.y + m->uv2.y - tr.v) <= 1e-5f;
    return parallelogram && std::abs(m->det) > 1e-6f;
  }

  Vertex at(Vec2 p) const {
    const Vec2 d{p.x - bl.pos.x, p.y - bl.pos.y};
    const float s = cross(d, e2) / det, t = cross(e1, d) / det;
    return Vertex{p, bl.color, bl.u + s * uv1.x + t * uv2.x, bl.v + s * uv1.y + t * uv2.y};
  }
};

bool isOpaqueRectangle(const Vertex* q, BlendFunc blend, const Box& box) {
  if (blend != kBlendOpaque) return false;
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = q[i].pos;
    if (q[i].color.a != 255) return false;
    if ((p.x != box.x0 && p.x != box.x1) || (p.y != box.y0 && p.y != box.y1)) return false;
  }
  // Bottom-left faces top-right and bottom-right faces top-left: the two
  // triangles cover the rectangle.
  const auto opposite = [](Vec2 a, Vec2 b) { return a.x != b.x && a.y != b.y; };
  return opposite(q[0].pos, q[3].pos) && opposite(q[1].pos, q[2].pos);
}

// Nothing of a draw whose colour is zero reaches a surface whose pixels its
// blend function keeps.
bool addsNothing(BlendFunc blend, const Vertex* v, size_t nv) {
  if (blend.dst != blend::kOne && blend.dst != blend::kOneMinusSrcAlpha &&
      blend.dst != blend::kOneMinusSrcColor) {
    return false;
  }
  for (size_t i = 0; i < nv; ++i) {
    const Color4B c = v[i].color;
    if (c.r || c.g || c.b || c.a) return false;
  }
  return true;
}

}  // namespace

bool ConvexPolygon::valid() const {
  if (n < 3) return false;
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 a = p[static_cast<size_t>(i)], b = p[static_cast<size_t>((i + 1) % n)];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::abs(twice) > 1e-6;
}

Box Box::intersection(const Box& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Box Box::of(const Vertex* v, size_t nv) {
  Box b{kFar, kFar, -kFar, -kFar};
  for (size_t i = 0; i < nv; ++i) {
    b.x0 = std::min(b.x0, v[i].pos.x);
    b.y0 = std::min(b.y0, v[i].pos.y);
    b.x1 = std::max(b.x1, v[i].pos.x);
    b.y1 = std::max(b.y1, v[i].pos.y);
  }
  return b;
}

void Occlusion::start(Size design, Culling culling, Box bound) {
  design_ = design;
  culling_ = culling;
  const Box surface{0, 0, design.width, design.height};
  bound_ = bound.intersection(surface);
  bounded_ = culling == Culling::Bound && !bound_.contains(surface);
  clear();
}

void Occlusion::clear() {
  draws_.clear();
  vertices_.clear();
  indices_.clear();
  occluders_.clear();
  coversSurface_ = false;
}

bool Occlusion::uses(uint32_t tex) const {
  return std::any_of(draws_.begin(), draws_.end(), [tex](const Draw& d) { return d.tex == tex; });
}

void Occlusion::add(uint32_t tex, BlendFunc blend, const Vertex* v, size_t nv, const uint16_t* idx,
                    size_t ni, bool quad) {
  const Box box = Box::of(v, nv);
  if (culling_ != Culling::None && (!box.overlaps(bound_) || addsNothing(blend, v, nv))) return;
  const Draw d{tex,
               blend,
               static_cast<uint32_t>(vertices_.size()),
               static_cast<uint32_t>(nv),
               static_cast<uint32_t>(indices_.size()),
               static_cast<uint32_t>(ni),
               box,
               quad};
  vertices_.insert(vertices_.end(), v, v + nv);
  indices_.insert(indices_.end(), idx, idx + ni);
  draws_.push_back(d);
  if (culling_ == Culling::Hidden && quad && isOpaqueRectangle(v, blend, box)) {
    keepOccluder(draws_.size() - 1, box);
  }
}

void Occlusion::keepOccluder(size_t draw, const Box& quad) {
  const auto area = [](const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
  if (area(quad) < design_.width * design_.height * kOccluderShare) return;
  // What lies past the surface's edges is never drawn: an opaque quad that
  // reaches an edge hides everything beyond it too.
  Box far = quad;
  if (far.x0 <= 0) far.x0 = -kFar;
  if (far.y0 <= 0) far.y0 = -kFar;
  if (far.x1 >= design_.width) far.x1 = kFar;
  if (far.y1 >= design_.height) far.y1 = kFar;
  if (far.x0 == -kFar && far.y0 == -kFar && far.x1 == kFar && far.y1 == kFar) {
    coversSurface_ = true;
  }
  occluders_.push_back({draw, far});
  if (occluders_.size() > kMaxOccluders) {
    const auto smallest = std::min_element(
        occluders_.begin(), occluders_.end(), [&](const Occluder& a, const Occluder& b) {
          return area(draws_[a.draw].box) < area(draws_[b.draw].box);
        });
    occluders_.erase(smallest);
  }
}

void Occlusion::drain(const Emit& emit) {
  size_t next = 0;  // the first occluder drawn after the current draw
  for (size_t i = 0; i < draws_.size(); ++i) {
    const Draw& d = draws_[i];
    while (next < occluders_.size() && occluders_[next].draw <= i) ++next;
    over_.clear();
    bool hidden = false;
    for (size_t k = next; k < occluders_.size() && !hidden; ++k) {
      const Box& o = occluders_[k].box;
      hidden = o.contains(d.box);
      if (o.overlaps(d.box)) over_.push_back(&occluders_[k]);
    }
    if (hidden) continue;
    if (over_.empty() && (!bounded_ || bound_.contains(d.box))) {
      emit(d.tex, d.blend, &vertices_[d.firstVertex], d.vertexCount, &indices_[d.firstIndex],
           d.indexCount);
    } else {
      emitPieces(d, over_, emit);
    }
  }
  clear();
}

void Occlusion::emitPieces(const Draw& d, const std::vector<const Occluder*>& over,
                           const Emit& emit) {
  const Vertex* v = &vertices_[d.firstVertex];
  const auto whole = [&] {
    emit(d.tex, d.blend, v, d.vertexCount, &indices_[d.firstIndex], d.indexCount);
  };
  QuadMap map;
  if (!d.quad || !QuadMap::make(v, &map)) return whole();
  Polygon quad;
  quad.p = {v[0].pos, v[1].pos, v[3].pos, v[2].pos};
  quad.n = 4;
  if (bounded_) {
    quad = clipped(quad, 0, bound_.x0, true);
    quad = clipped(quad, 0, bound_.x1, false);
    quad = clipped(quad, 1, bound_.y0, true);
    quad = clipped(quad, 1, bound_.y1, false);
    if (quad.overflowed) return whole();
    if (!quad.valid()) return;
  }
  pieces_.assign(1, quad);
  for (const Occluder* o : over) {
    rest_.clear();
    for (const Polygon& p : pieces_) {
      if (!subtract(p, o->box, rest_)) return whole();
    }
    pieces_.swap(rest_);
  }
  pieceVertices_.clear();
  pieceIndices_.clear();
  for (const Polygon& p : pieces_) {
    const auto first = static_cast<uint16_t>(pieceVertices_.size());
    for (int k = 0; k < p.n; ++k) pieceVertices_.push_back(map.at(p.p[static_cast<size_t>(k)]));
    for (int k = 1; k + 1 < p.n; ++k) {
      pieceIndices_.insert(pieceIndices_.end(), {first, static_cast<uint16_t>(first + k),
                                                 static_cast<uint16_t>(first + k + 1)});
    }
  }
  if (pieceIndices_.empty()) return;
  emit(d.tex, d.blend, pieceVertices_.data(), pieceVertices_.size(), pieceIndices_.data(),
       pieceIndices_.size());
}

}  // namespace ff
