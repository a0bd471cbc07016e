// Feeds arbitrary bytes, as a picture file, to the picture cache (the way
// every sprite gets its picture): what decodes must have its pixels inside
// its texture (a page shared with other pictures, or its own), and no
// picture beyond the largest texture side is ever decoded. Each input goes
// in twice: as it is, and with its PNG chunks' checksums put right, so the
// decoder behind the checksum check is fuzzed too.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/render/png_check.h"
#include "engine/render/texture.h"

namespace {

void withRightChecksums(std::vector<uint8_t>& png) {
  size_t at = 8;
  while (png.size() >= 12 && at <= png.size() - 12) {
    const size_t length =
        size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | png[at + 3];
    if (length > png.size() - at - 12) return;
    const uint32_t crc = ff::pngChunkCrc(std::span(png).subspan(at + 4, 4 + length));
    for (int k = 0; k < 4; ++k)
      png[at + 8 + length + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    at += 12 + length;
  }
}

void load(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  ff::TextureCache& cache = ff::TextureCache::shared();
  const ff::SpriteFrame frame = cache.frame(path);
  if (frame.valid()) {
    const ff::Rect& r = frame.rect;
    const float w = static_cast<float>(frame.texture->width());
    const float h = static_cast<float>(frame.texture->height());
    if (frame.texture->width() > ff::kMaxPictureSide ||
        frame.texture->height() > ff::kMaxPictureSide || r.origin.x < 0 || r.origin.y < 0 ||
        r.size.width <= 0 || r.size.height <= 0 || r.origin.x + r.size.width > w ||
        r.origin.y + r.size.height > h) {
      __builtin_trap();
    }
  }
  cache.remove(path);  // the next input is read afresh,
  cache.purge();       // on a page of its own
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/ff_picture_fuzz_" + std::to_string(getpid()) + ".png";
  std::vector<uint8_t> bytes(data, data + size);
  load(path, bytes);
  if (ff::hasPngSignature(bytes)) {
    withRightChecksums(bytes);
    load(path, bytes);
  }
  return 0;
}
