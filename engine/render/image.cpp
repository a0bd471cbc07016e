/*
 * Reads PNG and JPEG bytes into RGBA images with straight alpha, and writes such images as PNG.
 * Both reading paths pass through inspect(), which judges a picture before memory is spent on its
 * pixels: pictureFileExtent() stops there, decodePicture() goes on to decode. Failure comes back
 * as an empty result or false, and the reading functions give a reason in `problem` when the
 * caller passed one. Neither loading nor saving changes the alpha form; premultiply() and
 * unpremultiply() are separate steps for the caller.
 */
#include <cstring>
#include <optional>
#include <span>

#include "engine/platform/files.h"
#include "engine/render/png_check.h"
#include "engine/render/texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ff {

namespace {

// Steps by whole pixels, so a match can't straddle two neighbours.
bool hasPixel(const Image& img, const uint8_t rgba[4]) {
  for (size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
    if (std::memcmp(&img.pixels[i], rgba, 4) == 0) return true;
  }
  return false;
}

struct Inspected {
  PictureExtent extent;
  std::optional<PngLayout> png;
};

// What can be told of a picture file before a pixel is decoded: its chunks
// whole and right (PNG), a kind stb_image reads, no side past `maxSide`.
std::optional<Inspected> inspect(std::span<const uint8_t> file, int maxSide, std::string* problem) {
  Inspected out;
  // The assignment in the condition keeps the layout for decodePicture(). A file without the PNG
  // signature skips the check and leaves `png` empty.
  if (hasPngSignature(file) && !(out.png = checkPng(file, problem))) return std::nullopt;
  int w = 0, h = 0, n = 0;
  // stb_image takes the length as an int, so the size is tested before the cast.
  if (file.empty() || file.size() > static_cast<size_t>(INT32_MAX) ||
      !stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n)) {
    if (problem) *problem = "not a picture";
    return std::nullopt;
  }
  // A side equal to the limit passes: with 4096, 4096 x 4096 is accepted and 4097 x 1 refused.
  if (w > maxSide || h > maxSide) {
    if (problem) {
      *problem = std::to_string(w) + " x " + std::to_string(h) +
                 " pixels, larger than the largest texture side " + std::to_string(maxSide);
    }
    return std::nullopt;
  }
  out.extent = {w, h};
  return out;
}

}  // namespace

std::optional<PictureExtent> pictureFileExtent(const std::string& path, int maxSide,
                                               std::string* problem) {
  const auto bytes = files().readBytes(path, kMaxPictureBytes, problem);
  if (!bytes) return std::nullopt;
  const auto inspected = inspect(*bytes, maxSide, problem);
  if (!inspected) return std::nullopt;
  return inspected->extent;
}

Image decodePicture(const uint8_t* data, size_t size, int maxSide, std::string* problem) {
  const std::span<const uint8_t> file(data, size);
  const auto inspected = inspect(file, maxSide, problem);
  if (!inspected) return {};
  const std::optional<PngLayout>& png = inspected->png;
  int w = 0, h = 0, n = 0;
  // stb_image colours an index past the palette with whatever its buffer
  // holds: a colour no real index has shows where that happens.
  const bool shortPalette = png && png->paletteColours > 0 && png->paletteColours < 256;
  // Must outlive `decoded`, which may be a view into it.
  std::vector<uint8_t> padded;
  uint8_t sentinel[4] = {};
  if (shortPalette) padded = withSentinelPalette(file, sentinel);
  const std::span<const uint8_t> decoded = shortPalette ? std::span(padded) : file;
  // The last argument asks for four channels whatever the file holds, so the copy below counts 4
  // bytes a pixel and not `n`.
  stbi_uc* pixels =
      stbi_load_from_memory(decoded.data(), static_cast<int>(decoded.size()), &w, &h, &n, 4);
  if (!pixels) {
    if (problem) *problem = "not a picture";
    return {};
  }
  Image img;
  img.width = w;
  img.height = h;
  img.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  // One pixel of the sentinel colour refuses the whole picture. A palette of 256 has no index past
  // its end and skips this scan.
  if (shortPalette && hasPixel(img, sentinel)) {
    if (problem) {
      *problem = "damaged: its pixels use colours past its palette's " +
                 std::to_string(png->paletteColours);
    }
    return {};
  }
  return img;
}

Image loadImageFile(const std::string& path, int maxSide, std::string* problem) {
  const auto bytes = files().readBytes(path, kMaxPictureBytes, problem);
  if (!bytes) return {};
  return decodePicture(bytes->data(), bytes->size(), maxSide, problem);
}

bool savePng(const std::string& path, const Image& straight) {
  // Spare bytes are accepted, too few are not: the writer reads height rows of width * 4 bytes.
  if (straight.empty() ||
      straight.pixels.size() < static_cast<size_t>(straight.width) * straight.height * 4) {
    return false;
  }
  return stbi_write_png(path.c_str(), straight.width, straight.height, 4, straight.pixels.data(),
                        straight.width * 4) != 0;
}

Image premultiply(Image straight) {
  Image out = std::move(straight);
  for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
    const unsigned a = out.pixels[i + 3];
    // Adding 127 rounds to nearest: 100 at alpha 127 gives 12827 / 255 = 50, where plain division
    // would give 49. Alpha itself stays as it is.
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
      // Half of alpha is added to round, so 50 at alpha 127 gives 12813 / 127 = 100 again. Alpha 0
      // has no colour to recover and gives black. A colour above its alpha would pass 255, so it
      // is capped below.
      const unsigned v = a ? (out.pixels[i + k] * 255u + a / 2) / a : 0;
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
  // Captures nothing, so it converts to the plain function pointer the writer takes; the vector
  // arrives through `out`.
  auto append = [](void* out, void* bytes, int size) {
    auto* to = static_cast<std::vector<uint8_t>*>(out);
    const auto* from = static_cast<const uint8_t*>(bytes);
    to->insert(to->end(), from, from + size);
  };
  if (!stbi_write_png_to_func(append, &png, straight.width, straight.height, 4,
                              straight.pixels.data(), straight.width * 4)) {
    // Drops partial output, so that an empty vector is the one sign of failure.
    png.clear();
  }
  return png;
}

}  // namespace ff
