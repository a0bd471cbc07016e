// Coverage: how many pixels of a surface a draw covers, for the frame
// statistics (`pixelsDrawn`): what a fill-bound GPU pays for a frame.
//
//   Coverage c(pixelW, pixelH, design);
//   c.addTriangles(vertices, indices, indexCount);   // every draw of a frame
//   c.pixels();                                      // summed, off-surface parts not counted
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/renderer.h"

namespace ff {

class Coverage {
 public:
  Coverage() = default;
  // A surface of w x h pixels showing `design` (the frame's exact fit).
  Coverage(int w, int h, Size design);

  // Triangles in design coordinates, indices counting from `v`.
  void addTriangles(const Vertex* v, const uint16_t* idx, size_t ni);
  void addQuad(const Quad& q);
  int64_t pixels() const { return static_cast<int64_t>(area_ + 0.5); }

 private:
  void addTriangle(Vec2 a, Vec2 b, Vec2 c);
  float w_ = 0, h_ = 0, sx_ = 0, sy_ = 0;
  double area_ = 0;
};

}  // namespace ff
