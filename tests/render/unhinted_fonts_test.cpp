// The asset build copies the fonts without their hinting (assets/fonts): every
// letter a label can show lays out and draws exactly as with Debian's own file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/text/font.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

// Each shipped font is loaded beside the Debian file it is paired with, and both lay out and
// rasterise the same text at three sizes. Layout sizes and line widths are compared before the
// pixels, so a changed advance shows up apart from a changed outline. The text is built once per
// test from code point ranges, encoded as UTF-8 by hand.
std::unique_ptr<Font> fontFrom(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string why;
  std::unique_ptr<Font> font = Font::fromBytes(std::move(bytes), &why);
  EXPECT_TRUE(font) << path << ": " << why;
  return font;
}

// Encodes one code point below 0x10000 in one, two or three bytes, which covers the ranges used
// here. For example 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | c >> 6);
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | c >> 12);
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Latin with its accents, and punctuation and currency signs, 24 to a line.
std::string everyLetter() {
  std::string text;
  int onLine = 0;
  for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x21, 0x24F}, {0x2010, 0x20BF}}) {
    for (char32_t c = first; c <= last; ++c) {
      // Skips DEL, the control codes after it and the no-break space at 0xA0, none of which draws
      // a letter.
      if (c >= 0x7F && c < 0xA1) continue;
      appendUtf8(text, c);
      if (++onLine % 24 == 0) text += '\n';
    }
  }
  return text;
}

// The shipped name is relative to FF_ASSETS_OUT, while the Debian path is absolute.
struct Case {
  const char* shipped;
  const char* debian;
};

class UnhintedFonts : public testing::TestWithParam<Case> {};

TEST_P(UnhintedFonts, DrawEveryLetterAsTheDebianFontDoes) {
  const std::unique_ptr<Font> shipped = fontFrom(fs::path(FF_ASSETS_OUT) / GetParam().shipped);
  const std::unique_ptr<Font> debian = fontFrom(GetParam().debian);
  ASSERT_TRUE(shipped && debian);
  const std::string text = everyLetter();
  for (const float size : {13.f, 40.f, 96.f}) {
    SCOPED_TRACE(size);
    const TextLayout a = debian->layout(text, size, 0, TextAlign::Left);
    const TextLayout b = shipped->layout(text, size, 0, TextAlign::Left);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    for (size_t line = 0; line < a.lines.size(); ++line)
      EXPECT_EQ(a.lines[line].width, b.lines[line].width);
    const Image drawnA = debian->rasterise(a), drawnB = shipped->rasterise(b);
    EXPECT_TRUE(drawnA.pixels == drawnB.pixels) << "glyphs differ";
  }
  // The copy must be strictly smaller, so shipping the Debian file unchanged would fail here
  // although it draws the same.
  EXPECT_LT(fs::file_size(fs::path(FF_ASSETS_OUT) / GetParam().shipped),
            fs::file_size(GetParam().debian));
}

INSTANTIATE_TEST_SUITE_P(
    Game, UnhintedFonts,
    testing::Values(Case{"CarterOne.ttf", "/usr/share/fonts/truetype/eurofurence/eurof75.ttf"},
                    Case{"Arial_Rounded_MT_ExtraBold_1.ttf",
                         "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"}));

}  // namespace
}  // namespace ff
