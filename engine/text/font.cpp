/*
 * Turns UTF-8 text into positioned lines and then into pixels. load caches fonts built by
 * fromBytes, which checks the bytes before stb_truetype sees them. layout decodes, wraps and
 * measures the text; rasterise walks the same lines with the same scale and kerning, so the drawn
 * pen positions agree with the measured widths. A layout therefore has to be rasterised by the
 * font that made it.
 */
#include "engine/text/font.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/text/font_check.h"

// Our own copy of stb_truetype's functions, private to this file.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace ff {

// info keeps a pointer into bytes rather than a copy, so both live together on the heap and bytes
// must not change once the font is initialised.
struct Font::Data {
  std::vector<uint8_t> bytes;
  stbtt_fontinfo info{};
  int numGlyphs = 0;
  int ascent = 0, descent = 0, lineGap = 0;
};

std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80           ? 0
                      : (c >> 5) == 0x6  ? 1
                      : (c >> 4) == 0xE  ? 2
                      : (c >> 3) == 0x1E ? 3
                                         : -1;
    // Keeps the reads of s[i + k] inside the string: a lone 0xC3 as the last byte is replaced, not
    // followed.
    const bool truncated = extra > 0 && i + static_cast<size_t>(extra) >= s.size();
    if (extra < 0 || truncated) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask strips the length bits of the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6)
    // | 0x29 gives U+00E9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    // After a bad sequence only the lead byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

const Font* Font::load(const std::string& fontFile) {
  // A missing font is remembered as null, with what is wrong with it.
  struct Loaded {
    std::unique_ptr<Font> font;
    std::string why;
  };
  // Entries are never removed and each Font has its own allocation, so returned pointers stay
  // valid as the map grows. Failures are kept too, which avoids reading a bad file again.
  static std::unordered_map<std::string, Loaded> cache;
  auto it = cache.find(fontFile);
  if (it == cache.end()) {
    Loaded loaded;
    if (auto bytes = files().readBytes(fontFile, kMaxFontBytes, &loaded.why)) {
      loaded.font = fromBytes(std::move(*bytes), &loaded.why);
      if (!loaded.font) loaded.why = "damaged: " + loaded.why;
    }
    it = cache.emplace(fontFile, std::move(loaded)).first;
  }
  if (!it->second.font) reportMissing(fontFile, it->second.why);
  return it->second.font.get();
}

std::unique_ptr<Font> Font::fromBytes(std::vector<uint8_t> bytes, std::string* why) {
  auto d = std::make_unique<Data>();
  d->bytes = std::move(bytes);
  // stb_truetype trusts the file's offsets: only a font whose every
  // structure lies inside the file reaches it.
  const std::optional<int> glyphs = checkTrueType(d->bytes, why);
  if (!glyphs) return nullptr;
  if (!stbtt_InitFont(&d->info, d->bytes.data(), 0)) {
    if (why) *why = "not a font stb_truetype reads";
    return nullptr;
  }
  d->numGlyphs = *glyphs;
  stbtt_GetFontVMetrics(&d->info, &d->ascent, &d->descent, &d->lineGap);
  return std::unique_ptr<Font>(new Font(std::move(d)));
}

Font::Font(std::unique_ptr<Data> data) : d_(std::move(data)) {}
Font::~Font() = default;

// cmap may name glyphs the font does not have; those draw as the missing
// glyph. U+FFFF is no character, and its segment is not checked.
int Font::glyphIndex(char32_t c) const {
  if (c == 0xFFFF) return 0;
  const int g = stbtt_FindGlyphIndex(&d_->info, static_cast<int>(c));
  // Glyph 0 is the missing glyph, so every result is a valid index below numGlyphs.
  return g > 0 && g < d_->numGlyphs ? g : 0;
}

float Font::advance(const std::u32string& s, float scale) const {
  float x = 0;
  int prev = 0;
  for (char32_t c : s) {
    const int g = glyphIndex(c);
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&d_->info, g, &adv, &lsb);
    // No kerning applies at the start of a line or after a missing glyph, as prev is 0 in both
    // cases.
    if (prev) x += stbtt_GetGlyphKernAdvance(&d_->info, prev, g) * scale;
    x += adv * scale;
    prev = g;
  }
  return x;
}

TextLayout Font::layout(const std::string& text, float size, float wrapWidth,
                        TextAlign align) const {
  TextLayout t;
  t.size = size;
  const float scale = stbtt_ScaleForMappingEmToPixels(&d_->info, size);
  t.ascent = d_->ascent * scale;
  // Descent is negative below the baseline, so subtracting it adds height: 800 - (-200) + 0 gives
  // 1000 font units.
  t.lineHeight = (d_->ascent - d_->descent + d_->lineGap) * scale;

  if (!text.empty()) {
    const std::u32string all = decodeUtf8(text);
    size_t start = 0;
    // The bound is inclusive so that a trailing newline yields a last empty line: "a\n" gives two
    // lines.
    while (start <= all.size()) {
      size_t end = all.find(U'\n', start);
      if (end == std::u32string::npos) end = all.size();
      const std::u32string paragraph = all.substr(start, end - start);
      if (wrapWidth <= 0) {
        t.lines.push_back({paragraph, 0, advance(paragraph, scale)});
      } else {
        // Greedy word wrap: a word goes on the line if the line still fits.
        std::u32string line;
        bool lineStarted = false;
        size_t w = 0;
        while (w <= paragraph.size()) {
          size_t we = paragraph.find(U' ', w);
          if (we == std::u32string::npos) we = paragraph.size();
          const std::u32string word = paragraph.substr(w, we - w);
          const std::u32string candidate = lineStarted ? line + U' ' + word : word;
          // The first word is taken whatever its width, so a word wider than the box stands alone
          // on its line and is not split. Consecutive spaces produce empty words, which keeps the
          // spaces in the line.
          if (!lineStarted || advance(candidate, scale) <= wrapWidth) {
            line = candidate;
          } else {
            t.lines.push_back({line, 0, advance(line, scale)});
            line = word;
          }
          lineStarted = true;
          w = we + 1;
        }
        t.lines.push_back({line, 0, advance(line, scale)});
      }
      start = end + 1;
    }
  }

  float widest = 0;
  for (const auto& l : t.lines) widest = std::max(widest, l.width);
  t.width = static_cast<int>(std::ceil(wrapWidth > 0 ? wrapWidth : widest));
  t.height = static_cast<int>(std::ceil(t.lineHeight * static_cast<float>(t.lines.size())));
  // In a box 300 wide, a line of 200 starts at 50. An overlong line of 340 starts at -20 and is
  // clipped on both sides by rasterise.
  for (auto& l : t.lines) l.x = align == TextAlign::Center ? (t.width - l.width) / 2 : 0;
  return t;
}

Image Font::rasterise(const TextLayout& t) const {
  Image img;
  if (t.width <= 0 || t.height <= 0) return img;
  // Checked before the buffers are allocated, since their size grows with width times height.
  if (t.width > kMaxPictureSide || t.height > kMaxPictureSide) {
    warn("text of " + std::to_string(t.width) + " x " + std::to_string(t.height) +
         " pixels is too large to draw");
    return img;
  }
  img.width = t.width;
  img.height = t.height;
  std::vector<uint8_t> coverage(static_cast<size_t>(t.width) * t.height, 0);
  const float scale = stbtt_ScaleForMappingEmToPixels(&d_->info, t.size);
  std::vector<uint8_t> glyph;

  for (size_t i = 0; i < t.lines.size(); ++i) {
    const int baseline = static_cast<int>(std::lround(t.ascent + t.lineHeight * i));
    float pen = t.lines[i].x;
    int prev = 0;
    for (char32_t c : t.lines[i].text) {
      const int g = glyphIndex(c);
      if (prev) pen += stbtt_GetGlyphKernAdvance(&d_->info, prev, g) * scale;
      // Glyphs are rendered at the fractional pen position and then placed on whole pixels. floor
      // also suits a negative pen: -20.25 splits into -21 and 0.75.
      const float shift = pen - std::floor(pen);
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBoxSubpixel(&d_->info, g, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
      const int gw = x1 - x0, gh = y1 - y0;
      if (gw > 0 && gh > 0) {
        glyph.assign(static_cast<size_t>(gw) * gh, 0);
        stbtt_MakeGlyphBitmapSubpixel(&d_->info, glyph.data(), gw, gh, gw, scale, scale, shift, 0,
                                      g);
        // y0 is measured downwards from the baseline, so it is negative for the parts above it.
        const int ox = static_cast<int>(std::floor(pen)) + x0, oy = baseline + y0;
        for (int y = 0; y < gh; ++y) {
          const int py = oy + y;
          if (py < 0 || py >= t.height) continue;
          for (int x = 0; x < gw; ++x) {
            const int px = ox + x;
            if (px < 0 || px >= t.width) continue;
            uint8_t& dst = coverage[static_cast<size_t>(py) * t.width + px];
            // Neighbouring glyph boxes can overlap, so coverage adds up and stops at 255 instead
            // of wrapping: 200 + 100 gives 255.
            dst = static_cast<uint8_t>(std::min(255, dst + glyph[static_cast<size_t>(y) * gw + x]));
          }
        }
      }
      int adv = 0, lsb = 0;
      stbtt_GetGlyphHMetrics(&d_->info, g, &adv, &lsb);
      pen += adv * scale;
      prev = g;
    }
  }

  img.pixels.resize(coverage.size() * 4);
  for (size_t i = 0; i < coverage.size(); ++i) {
    // White premultiplied by its alpha has all four channels equal to the coverage.
    std::fill_n(img.pixels.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, coverage[i]);
  }
  return img;
}

}  // namespace ff
