/*
 * Reduces the picture to a grid of cells that stay set only while all their pixels have alpha 255,
 * then searches that grid for its largest rectangle and scales the result back to pixels.
 */
#include "engine/render/opaque_core.h"

#include <algorithm>
#include <vector>

namespace ff {

namespace {

constexpr int kBlock = 8;
constexpr int kMinSide = 64;

// A rectangle of grid cells: columns [x0, x1), rows [y0, y1).
struct Cells {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  long area() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
};

// The largest rectangle of set cells (row by row, the heights of set
// columns ending there, and the largest rectangle under those heights).
Cells largestRectangle(const std::vector<uint8_t>& set, int w, int h) {
  // The extra column keeps height 0, so the pass at x == w pops every column still waiting and a
  // rectangle touching the right edge is measured too.
  std::vector<int> height(static_cast<size_t>(w) + 1, 0), stack;
  Cells best;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      height[static_cast<size_t>(x)] =
          set[static_cast<size_t>(y) * w + x] ? height[static_cast<size_t>(x)] + 1 : 0;
    }
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      // An equal height pops too: for heights 2, 2 the first column gives area 2, the second
      // reaches back to column 0 and gives 4.
      while (!stack.empty() &&
             height[static_cast<size_t>(stack.back())] >= height[static_cast<size_t>(x)]) {
        const int top = height[static_cast<size_t>(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const Cells c{left, y + 1 - top, x, y + 1};
        if (top > 0 && c.area() > best.area()) best = c;
      }
      stack.push_back(x);
    }
  }
  return best;
}

}  // namespace

Rect opaqueCore(const Image& straight) {
  const int w = straight.width, h = straight.height;
  if (w < kMinSide + 2 || h < kMinSide + 2) return {};
  const int gw = (w + kBlock - 1) / kBlock, gh = (h + kBlock - 1) / kBlock;
  std::vector<uint8_t> opaque(static_cast<size_t>(gw) * gh, 1);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = straight.pixels.data() + static_cast<size_t>(y) * w * 4;
    uint8_t* cells = opaque.data() + static_cast<size_t>(y / kBlock) * gw;
    for (int x = 0; x < w; ++x) {
      if (row[x * 4 + 3] != 255) cells[x / kBlock] = 0;
    }
  }
  const Cells c = largestRectangle(opaque, gw, gh);
  const int x0 = c.x0 * kBlock + 1, y0 = c.y0 * kBlock + 1;
  // The last block may be partial, hence the min: an opaque picture 100 wide has 13 columns and
  // keeps 1 to 99. With no cell set x1 is -1, and the check below returns empty.
  const int x1 = std::min(c.x1 * kBlock, w) - 1, y1 = std::min(c.y1 * kBlock, h) - 1;
  if (x1 - x0 < kMinSide || y1 - y0 < kMinSide) return {};
  return Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
              static_cast<float>(y1 - y0)};
}

}  // namespace ff
