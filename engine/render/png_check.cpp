/*
 * Validates a PNG's chunk structure and checksums without decoding its pixels, and rewrites a
 * palette to 256 entries. Both jobs run on walkChunks, which checks each chunk before handing it
 * to a visitor; the visitor answers false at IEND to end the walk. checkPng gathers the palette
 * size that way, while withSentinelPalette copies the chunks as they pass and swaps in its own
 * PLTE.
 */
#include "engine/render/png_check.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ff {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kChunkFrame = 12;  // length, type, CRC

// Built at compile time: the eight shift steps for each byte value worked out ahead, so
// pngChunkCrc takes a byte per step instead of a bit.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

uint32_t readU32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void writeU32(uint8_t* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (24 - 8 * k));
}

constexpr size_t kFullPalette = 256 * 3;

bool hasColour(std::span<const uint8_t> palette, uint8_t r, uint8_t g, uint8_t b) {
  for (size_t k = 0; k + 2 < palette.size(); k += 3) {
    if (palette[k] == r && palette[k + 1] == g && palette[k + 2] == b) return true;
  }
  return false;
}

struct Chunk {
  size_t at;  // of its length field
  uint32_t length;
  char type[5];
};

// PNG chunk types are four letters; a damaged one is not named raw in a log line.
std::string nameOf(const Chunk& c) {
  const bool letters = std::all_of(c.type, c.type + 4, [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
  });
  return letters ? c.type : "unnamed";
}

// Each chunk in turn, while they stay inside the file; false and `why` at
// the first one that does not, or whose CRC is wrong.
template <class Visit>
bool walkChunks(std::span<const uint8_t> file, std::string* why, Visit visit) {
  size_t at = sizeof kSignature;
  while (at < file.size()) {
    if (file.size() - at < kChunkFrame) {
      if (why) *why = "cut short inside a chunk";
      return false;
    }
    // The braces zero type, so the four bytes copied next end in a null and can be read as a C
    // string.
    Chunk c{at, readU32(&file[at]), {}};
    std::memcpy(c.type, &file[at + 4], 4);
    // The test above keeps this subtraction from wrapping below zero, and a huge length is
    // compared rather than added, so it cannot overflow.
    if (c.length > file.size() - at - kChunkFrame) {
      if (why) *why = "cut short in its " + nameOf(c) + " chunk";
      return false;
    }
    const uint32_t stored = readU32(&file[at + 8 + c.length]);
    if (pngChunkCrc(file.subspan(at + 4, 4 + c.length)) != stored) {
      if (why) *why = "damaged: its " + nameOf(c) + " chunk's checksum is wrong";
      return false;
    }
    // A visitor's false ends the walk as a success; bytes after that chunk are not looked at.
    if (!visit(c)) return true;
    at += kChunkFrame + c.length;
  }
  if (why) *why = "cut short: it has no IEND chunk";
  return false;
}

}  // namespace

bool hasPngSignature(std::span<const uint8_t> file) {
  return file.size() >= sizeof kSignature &&
         std::memcmp(file.data(), kSignature, sizeof kSignature) == 0;
}

uint32_t pngChunkCrc(std::span<const uint8_t> typeAndData) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : typeAndData) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::optional<PngLayout> checkPng(std::span<const uint8_t> file, std::string* why) {
  if (!hasPngSignature(file)) {
    if (why) *why = "not a PNG file";
    return std::nullopt;
  }
  bool paletted = false;
  int colours = 0;
  const bool whole = walkChunks(file, why, [&](const Chunk& c) {
    const std::string type = c.type;
    // Byte 9 of the IHDR data is the colour type, and 3 means indexed; the length test keeps the
    // read inside the chunk's data.
    if (type == "IHDR" && c.length >= 10) paletted = file[c.at + 8 + 9] == 3;
    if (type == "PLTE") colours = static_cast<int>(c.length / 3);
    return type != "IEND";
  });
  if (!whole) return std::nullopt;
  // Other pictures may carry a palette too, as a suggestion only.
  return PngLayout{paletted ? colours : 0};
}

// Needs a file of at least the 8 signature bytes. A damaged chunk ends the copy just before it
// with no error reported, and without a PLTE chunk the sentinel is not written.
std::vector<uint8_t> withSentinelPalette(std::span<const uint8_t> file, uint8_t sentinel[4]) {
  std::vector<uint8_t> out(file.begin(), file.begin() + sizeof kSignature);
  walkChunks(file, nullptr, [&](const Chunk& c) {
    const auto whole = file.subspan(c.at, kChunkFrame + c.length);
    if (std::string(c.type) != "PLTE") {
      out.insert(out.end(), whole.begin(), whole.end());
      return std::string(c.type) != "IEND";
    }
    const auto palette = file.subspan(c.at + 8, c.length / 3 * 3);
    uint8_t blue = 0;
    while (hasColour(palette, 0, 0, blue)) ++blue;
    sentinel[0] = 0, sentinel[1] = 0, sentinel[2] = blue, sentinel[3] = 255;
    std::vector<uint8_t> chunk(kChunkFrame + kFullPalette);
    writeU32(chunk.data(), kFullPalette);
    std::memcpy(&chunk[4], "PLTE", 4);
    std::copy(palette.begin(), palette.end(), &chunk[8]);
    // Original entries keep their indices: 16 colours fill bytes 0 to 47 and the other 240 entries
    // get the sentinel, so a pixel index beyond the original palette decodes to that colour.
    for (size_t i = palette.size(); i < kFullPalette; i += 3)
      std::memcpy(&chunk[8 + i], sentinel, 3);
    writeU32(&chunk[8 + kFullPalette], pngChunkCrc(std::span(chunk).subspan(4, 4 + kFullPalette)));
    out.insert(out.end(), chunk.begin(), chunk.end());
    return true;
  });
  return out;
}

}  // namespace ff
