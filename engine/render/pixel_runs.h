// PixelRuns: a picture kept as runs of equal pixels, for pictures that must
// be kept but are seldom read again and are mostly flat colour (a canvas's
// paint, kept against a lost GL context).
//
//   PixelRuns kept = PixelRuns::of(canvasPixels);  // a few KB for flat paint
//   Image again = kept.image();                    // the same pixels
//
// A picture with too few equal neighbours for runs to pay is kept as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace ff {

class PixelRuns {
 public:
  static PixelRuns of(Image img);

  Image image() const;
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // What it holds, in bytes.
  size_t bytes() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> colours_;  // one RGBA pixel per run, as its bytes lie
  std::vector<uint32_t> lengths_;
  Image whole_;  // when runs would not be smaller
};

}  // namespace ff
