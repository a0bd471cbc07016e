/*
 * Holds a picture either as parallel lists of run colours and lengths or, once the runs would
 * outgrow the pixels, as the whole picture; image() rebuilds the pixels from whichever form was
 * kept.
 */
#include "engine/render/pixel_runs.h"

#include <cstring>
#include <utility>

namespace ff {

namespace {

uint32_t pixelAt(const Image& img, size_t i) {
  uint32_t p;
  std::memcpy(&p, img.pixels.data() + i * 4, 4);
  return p;
}

}  // namespace

PixelRuns PixelRuns::of(Image img) {
  PixelRuns out;
  if (img.empty()) return out;
  out.width_ = img.width;
  out.height_ = img.height;
  const size_t count = static_cast<size_t>(img.width) * img.height;
  // Runs cost 8 bytes where a pixel costs 4: past half as many runs as
  // pixels, the picture itself is smaller.
  const size_t most = count / 2;
  // Row ends do not break a run, so flat paint can be one run across many rows.
  for (size_t i = 0; i < count;) {
    const uint32_t colour = pixelAt(img, i);
    size_t end = i + 1;
    while (end < count && pixelAt(img, end) == colour) ++end;
    // Tested before the run is added: 10 pixels may have 5 runs, 40 bytes like the picture itself,
    // and a sixth discards the lists.
    if (out.colours_.size() == most) {
      out.colours_ = {};
      out.lengths_ = {};
      out.whole_ = std::move(img);
      return out;
    }
    out.colours_.push_back(colour);
    out.lengths_.push_back(static_cast<uint32_t>(end - i));
    i = end;
  }
  out.colours_.shrink_to_fit();
  out.lengths_.shrink_to_fit();
  return out;
}

Image PixelRuns::image() const {
  // Both forms set the size that empty() looks at, so whole_ alone tells which one is held.
  if (!whole_.empty()) return whole_;
  Image img;
  if (empty()) return img;
  img.width = width_;
  img.height = height_;
  img.pixels.resize(static_cast<size_t>(width_) * height_ * 4);
  uint8_t* at = img.pixels.data();
  for (size_t r = 0; r < colours_.size(); ++r) {
    for (uint32_t k = 0; k < lengths_[r]; ++k, at += 4) std::memcpy(at, &colours_[r], 4);
  }
  return img;
}

size_t PixelRuns::bytes() const {
  return whole_.pixels.size() + (colours_.size() + lengths_.size()) * sizeof(uint32_t);
}

}  // namespace ff
