// Font: a TTF file parsed by stb_truetype, laid out and rasterised on the CPU.
//
//   const Font* f = Font::load("CarterOne.ttf");   // null (reported once) if missing
//   TextLayout t = f->layout("Merry Christmas", 40, 300, TextAlign::Center);
//   Image glyphs = f->rasterise(t);                 // premultiplied white coverage
//
// Fonts are read once per process and kept (a game uses a handful). Labels
// are the only users; the layout is separate so it can be tested and sized
// without pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace ff {

enum class TextAlign { Left, Center };

struct TextLayout {
  struct Line {
    std::u32string text;
    float x = 0;      // left edge within the box
    float width = 0;  // advance width of the line
  };
  std::vector<Line> lines;
  float size = 0;        // em height in pixels
  float lineHeight = 0;  // baseline to baseline
  float ascent = 0;      // top of a line to its baseline
  int width = 0, height = 0;
};

class Font {
 public:
  // The font with this file name on the asset search path (or a path); null
  // when it is missing, not a TrueType font or damaged, reported once per name.
  static const Font* load(const std::string& fontFile);
  // A font from the bytes of a file (what load uses, uncached); null with
  // the reason in `why` when they are not a sound TrueType font.
  static std::unique_ptr<Font> fromBytes(std::vector<uint8_t> bytes, std::string* why);
  ~Font();

  // Lines of `text` ('\n' breaks a line). A wrap width above 0 breaks between
  // words and is the box width; otherwise the box is as wide as the widest line.
  TextLayout layout(const std::string& text, float size, float wrapWidth, TextAlign align) const;
  // The laid-out text as premultiplied white coverage, layout.width x layout.height.
  Image rasterise(const TextLayout& layout) const;

 private:
  struct Data;
  explicit Font(std::unique_ptr<Data> data);
  int glyphIndex(char32_t c) const;
  float advance(const std::u32string& s, float scale) const;
  std::unique_ptr<Data> d_;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& s);

}  // namespace ff
