/*
 * Holds the geometry that needs square roots, finiteness checks or min/max searches.
 */
#include "engine/base/geometry.h"

#include <algorithm>
#include <cmath>

namespace ff {

float Vec2::length() const {
  return std::sqrt(x * x + y * y);
}

Affine Affine::inverted() const {
  const float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) {
    // Singular: send every point far away so no content contains it.
    constexpr float kFar = 1e30f;
    return {0, 0, 0, 0, kFar, kFar};
  }
  const float k = 1.0f / det;
  // The translation is undone through the inverted matrix: scale 2 with tx 10 inverts to scale 0.5
  // with tx -5, taking 14 back to 2.
  return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

Rect Affine::apply(const Rect& r) const {
  // Rotation can make any corner the extreme one, so all four are transformed.
  const Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                     apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ff
