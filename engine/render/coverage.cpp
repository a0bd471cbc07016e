/*
 * Triangles are scaled from design to pixel coordinates, cut against the surface's four edges and
 * measured, and their areas summed in area_. Overlapping triangles count each time, so the total
 * can exceed the surface's own area.
 */
#include "engine/render/coverage.h"

#include <array>
#include <cmath>

namespace ff {

namespace {

// A triangle clipped by a rectangle has at most 7 corners.
struct Polygon {
  // Each of the four cuts adds at most one corner to a convex shape: 3 + 4 = 7.
  std::array<Vec2, 8> p;
  int n = 0;
};

Vec2 between(Vec2 a, Vec2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Keeps the part of `in` where side(point) >= 0.
template <typename Side>
Polygon clip(const Polygon& in, Side side) {
  Polygon out;
  for (int i = 0; i < in.n; ++i) {
    const Vec2 a = in.p[static_cast<size_t>(i)];
    const Vec2 b = in.p[static_cast<size_t>((i + 1) % in.n)];
    const float sa = side(a), sb = side(b);
    if (sa >= 0) out.p[static_cast<size_t>(out.n++)] = a;
    // The ends lie on different sides, so sa - sb cannot be zero. With sa = 3 and sb = -1, the new
    // corner sits at t = 0.75.
    if ((sa >= 0) != (sb >= 0)) out.p[static_cast<size_t>(out.n++)] = between(a, b, sa / (sa - sb));
  }
  return out;
}

}  // namespace

// A design side of zero or less gives scale 0, which flattens triangles to no area instead of
// dividing by zero.
Coverage::Coverage(int w, int h, Size design)
    : w_(static_cast<float>(w)),
      h_(static_cast<float>(h)),
      sx_(design.width > 0 ? static_cast<float>(w) / design.width : 0),
      sy_(design.height > 0 ? static_cast<float>(h) / design.height : 0) {}

void Coverage::addTriangle(Vec2 a, Vec2 b, Vec2 c) {
  a = {a.x * sx_, a.y * sy_};
  b = {b.x * sx_, b.y * sy_};
  c = {c.x * sx_, c.y * sy_};
  const auto inside = [](float v, float limit) { return v >= 0 && v <= limit; };
  const bool allInside = inside(a.x, w_) && inside(b.x, w_) && inside(c.x, w_) && inside(a.y, h_) &&
                         inside(b.y, h_) && inside(c.y, h_);
  Polygon poly;
  poly.p[0] = a, poly.p[1] = b, poly.p[2] = c;
  poly.n = 3;
  if (!allInside) {
    poly = clip(poly, [](Vec2 p) { return p.x; });
    poly = clip(poly, [this](Vec2 p) { return w_ - p.x; });
    poly = clip(poly, [](Vec2 p) { return p.y; });
    poly = clip(poly, [this](Vec2 p) { return h_ - p.y; });
  }
  double twice = 0;
  for (int i = 0; i < poly.n; ++i) {
    const Vec2 p = poly.p[static_cast<size_t>(i)];
    const Vec2 q = poly.p[static_cast<size_t>((i + 1) % poly.n)];
    twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  // The shoelace sum is twice the area, signed by winding; abs makes both windings count. Corners
  // (0,0), (4,0), (0,2) sum to 8, so 4 pixels.
  area_ += std::abs(twice) / 2;
}

void Coverage::addTriangles(const Vertex* v, const uint16_t* idx, size_t ni) {
  // One or two indices left over after the last full triple are ignored.
  for (size_t i = 0; i + 2 < ni; i += 3) {
    addTriangle(v[idx[i]].pos, v[idx[i + 1]].pos, v[idx[i + 2]].pos);
  }
}

void Coverage::addQuad(const Quad& q) {
  addTriangle(q.bl.pos, q.br.pos, q.tl.pos);
  addTriangle(q.tl.pos, q.br.pos, q.tr.pos);
}

}  // namespace ff
