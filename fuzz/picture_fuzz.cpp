// Feeds arbitrary bytes, as a picture file, to the picture cache (the way
// every sprite gets its picture): what decodes must have its pixels, and no
// picture beyond the largest texture side is ever decoded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/render/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/ff_picture_fuzz_" + std::to_string(getpid()) + ".png";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  ff::TextureCache& cache = ff::TextureCache::shared();
  const ff::SpriteFrame frame = cache.frame(path);
  if (frame.valid() && (frame.texture->width() > ff::kMaxPictureSide ||
                        frame.texture->height() > ff::kMaxPictureSide ||
                        frame.rect.size.width != static_cast<float>(frame.texture->width()))) {
    __builtin_trap();
  }
  cache.remove(path);  // the next input is read afresh
  return 0;
}
