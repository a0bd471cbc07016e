/*
 * Decodes PNG and JPEG bytes into RGBA images, encodes images as PNG to a file or to memory, and
 * converts between straight and premultiplied alpha. Loading a file reads its bytes and passes
 * them through decodePicture(), which reports failure as an empty image plus a reason. Both PNG
 * writers expect straight alpha and convert nothing themselves.
 */
#include <cstring>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ff {

Image decodePicture(const uint8_t* data, size_t size, int maxSide, std::string* problem) {
  Image img;
  int w = 0, h = 0, n = 0;
  // stb_image takes the length as an int, so larger inputs are refused before the cast. This call
  // parses only the header, which lets an oversized picture be rejected before its pixels are
  // decoded.
  if (size == 0 || size > static_cast<size_t>(INT32_MAX) ||
      !stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n)) {
    if (problem) *problem = "not a picture";
    return img;
  }
  if (w > maxSide || h > maxSide) {
    if (problem) {
      *problem = std::to_string(w) + " x " + std::to_string(h) +
                 " pixels, larger than the largest texture side " + std::to_string(maxSide);
    }
    return img;
  }
  // The final 4 forces RGBA output whatever the file holds; n still receives the file's own
  // channel count.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  if (!pixels) {
    if (problem) *problem = "not a picture";
    return img;
  }
  img.width = w;
  img.height = h;
  img.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return img;
}

Image loadImageFile(const std::string& path, int maxSide) {
  const auto bytes = files().readBytes(path);
  // An unreadable file gives an empty image without the warning below, which is for bytes that
  // were read but not accepted.
  if (!bytes) return {};
  std::string problem;
  Image img = decodePicture(bytes->data(), bytes->size(), maxSide, &problem);
  if (img.empty()) {
    warn("picture \"" + path + "\" is " + problem + "; not loaded");
  }
  return img;
}

bool savePng(const std::string& path, const Image& straight) {
  // The writer reads width * height * 4 bytes from the raw pointer, so a shorter buffer would be
  // read past its end.
  if (straight.empty() ||
      straight.pixels.size() < static_cast<size_t>(straight.width) * straight.height * 4) {
    return false;
  }
  return stbi_write_png(path.c_str(), straight.width, straight.height, 4, straight.pixels.data(),
                        straight.width * 4) != 0;
}

// Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha 255 leaves
// colours unchanged.
Image premultiply(const Image& straight) {
  Image out = straight;
  for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
    const unsigned a = out.pixels[i + 3];
    for (size_t k = 0; k < 3; ++k)
      out.pixels[i + k] = static_cast<uint8_t>((out.pixels[i + k] * a + 127) / 255);
  }
  return out;
}

Image unpremultiply(const Image& premultiplied) {
  Image out = premultiplied;
  for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
    const unsigned a = out.pixels[i + 3];
    for (size_t k = 0; k < 3; ++k) {
      // Half the alpha is added for rounding, and alpha 0 yields black instead of dividing by
      // zero. The round trip is lossy: 100 at alpha 128 gives 25564 / 128 = 199, not the original
      // 200.
      const unsigned v = a ? (out.pixels[i + k] * 255u + a / 2) / a : 0;
      // A colour above its alpha would overflow a byte: 200 at alpha 100 gives 510, clamped to
      // 255.
      out.pixels[i + k] = static_cast<uint8_t>(v > 255 ? 255 : v);
    }
  }
  return out;
}

std::vector<uint8_t> encodePng(const Image& straight) {
  std::vector<uint8_t> png;
  if (straight.empty() ||
      straight.pixels.size() < static_cast<size_t>(straight.width) * straight.height * 4) {
    return png;
  }
  auto append = [](void* out, void* bytes, int size) {
    auto* to = static_cast<std::vector<uint8_t>*>(out);
    const auto* from = static_cast<const uint8_t*>(bytes);
    to->insert(to->end(), from, from + size);
  };
  if (!stbi_write_png_to_func(append, &png, straight.width, straight.height, 4,
                              straight.pixels.data(), straight.width * 4)) {
    // Drops partial output, so an empty vector is the one sign of failure.
    png.clear();
  }
  return png;
}

}  // namespace ff
