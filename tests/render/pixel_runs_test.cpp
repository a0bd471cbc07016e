// A canvas's kept pixels: runs of equal pixels where the paint is flat, the
// picture itself where it is not, the same pixels back either way.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/pixel_runs.h"

namespace ff {
namespace {

// Pictures are built pixel by pixel from a lambda, packed with PixelRuns::of and unpacked with
// image(), and the result must match the source in width, height and bytes. Each case also carries
// a ceiling on bytes(), so a packing that is correct but wasteful fails too. The empty image is
// checked apart from the table.
Image pictureOf(int w, int h, const std::function<uint32_t(int x, int y)>& pixel) {
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixel(x, y);
      uint8_t* at = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
      // The lowest byte of the value goes first, so 0xff0000ffu is stored as ff 00 00 ff.
      for (int k = 0; k < 4; ++k) at[k] = static_cast<uint8_t>(p >> (8 * k));
    }
  }
  return img;
}

struct Kept {
  std::string story;
  Image picture;
  size_t mostBytes;
};

TEST(PixelRuns, GiveBackTheSamePixelsInFewBytesWherePaintIsFlat) {
  const int w = 1024, h = 768;
  const size_t raw = static_cast<size_t>(w) * h * 4;
  const Kept cases[] = {
      {"an untouched canvas", pictureOf(w, h, [](int, int) { return 0u; }), 64},
      {"three bands of paint and a soft edge",
       pictureOf(w, h,
                 [](int x, int y) {
                   // No two neighbours in this row are equal: its 1024 pixels, 4096 bytes raw,
                   // must fit together with the flat bands under 3145728 / 100 = 31457 bytes.
                   if (y == 300) return 0x80402010u + static_cast<uint32_t>(x);
                   return y < 300 ? 0xff2040c0u : (x < 500 ? 0xff10a040u : 0u);
                 }),
       raw / 100},
      {"noise, where runs would not pay",
       pictureOf(w, h,
                 [](int x, int y) { return static_cast<uint32_t>(x * 2654435761u ^ y * 40503u); }),
       raw},
      {"one pixel", pictureOf(1, 1, [](int, int) { return 0xff0000ffu; }), 16},
  };
  for (const Kept& c : cases) {
    SCOPED_TRACE(c.story);
    const PixelRuns kept = PixelRuns::of(c.picture);
    EXPECT_LE(kept.bytes(), c.mostBytes);
    const Image again = kept.image();
    EXPECT_EQ(again.width, c.picture.width);
    EXPECT_EQ(again.height, c.picture.height);
    EXPECT_TRUE(again.pixels == c.picture.pixels);
  }
  EXPECT_TRUE(PixelRuns::of(Image{}).empty());
  EXPECT_TRUE(PixelRuns::of(Image{}).image().empty());
}

}  // namespace
}  // namespace ff
