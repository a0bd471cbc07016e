// PNG check: what stb_image does not look at in a PNG file.
//
//   std::string why;
//   std::optional<PngLayout> png = checkPng(bytes, &why);   // nothing: damaged, `why` says how
//   if (png && png->paletteColours > 0 && png->paletteColours < 256)
//     decode withSentinelPalette(bytes, sentinel) and look for the sentinel
//
// stb_image skips every chunk's checksum and takes a palette index past the
// file's palette as whatever colour happens to be in its buffer. The check
// walks the chunks (each whole inside the file, its CRC right, IHDR first,
// IEND last) and says how large the palette is, so the decoder can tell
// indices past it (withSentinelPalette).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ff {

bool hasPngSignature(std::span<const uint8_t> file);

struct PngLayout {
  int paletteColours = 0;  // the PLTE chunk's colours; 0 when the picture has no palette
};

// The layout of a PNG file whose chunks are whole and right, or nothing with
// the reason in `why`.
std::optional<PngLayout> checkPng(std::span<const uint8_t> file, std::string* why);

// The CRC-32 of a chunk's type and data, as PNG stores it after them.
uint32_t pngChunkCrc(std::span<const uint8_t> typeAndData);

// A copy of a checked PNG with fewer than 256 palette colours whose palette
// is filled up to 256 with one colour that none of its own has, opaque
// (`sentinel`, RGBA): a decoded pixel of that colour is an index past the
// file's palette.
std::vector<uint8_t> withSentinelPalette(std::span<const uint8_t> file, uint8_t sentinel[4]);

}  // namespace ff
