// Label layout on the null renderer: sizes come from the font alone.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/label.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

// Checks text measurement along two paths: the font's own layout call, and a label built from the
// same font file, size and wrap width. Expected values are computed from the font at run time, so
// the cases hold relations between sizes instead of fixed pixel numbers. The fixture loads the
// font after the base set-up and the tests share that pointer. The last two tests leave layout and
// cover a font that cannot be found and the decoding of UTF-8.
constexpr const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

class LabelTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    font_ = Font::load(kFont);
    // A fatal failure in SetUp makes gtest skip the test body, so a machine without the font stops
    // here and lineHeight never dereferences null.
    ASSERT_NE(font_, nullptr);
  }
  float lineHeight(float size) const {
    return font_->layout("x", size, 0, TextAlign::Left).lineHeight;
  }
  const Font* font_ = nullptr;
};

TEST_F(LabelTest, OneLineIsAsWideAsItsTextAndOneLineHigh) {
  RefPtr<Label> seven = Label::create("7", kFont, 40);
  RefPtr<Label> word = Label::create("Christmas", kFont, 40);
  RefPtr<Label> big = Label::create("Christmas", kFont, 80);

  EXPECT_EQ(word->lineCount(), 1);
  EXPECT_GT(lineHeight(40), 40) << "an em plus the line gap";
  EXPECT_LT(lineHeight(40), 80);
  EXPECT_EQ(word->contentSize().height, std::ceil(lineHeight(40)));
  EXPECT_GT(seven->contentSize().width, 10);
  EXPECT_GT(word->contentSize().width, 5 * seven->contentSize().width);
  EXPECT_NEAR(big->contentSize().width, 2 * word->contentSize().width, 2);
  // The height is rounded up at either size, so doubling is not exact: 50.2 becomes 51 and doubles
  // to 102, while 100.4 becomes 101.
  EXPECT_NEAR(big->contentSize().height, 2 * word->contentSize().height, 2);

  word->setString("Christmas tree");
  EXPECT_GT(word->contentSize().width, big->contentSize().width / 2 + 20) << "setString relays out";
}

TEST_F(LabelTest, WrapWidthBreaksBetweenWordsAndIsTheBoxWidth) {
  struct Case {
    const char* what;
    std::string text;
    float wrap;
    std::vector<std::u32string> lines;
  };
  // Measured at run time so that the wrap width of one more unit holds two words but not the
  // third.
  const float oneTwo = font_->layout("one two", 30, 0, TextAlign::Left).lines[0].width;
  const Case cases[] = {
      {"fits on one line", "one two", oneTwo + 1, {U"one two"}},
      {"third word wraps", "one two three", oneTwo + 1, {U"one two", U"three"}},
      {"every word alone", "one two three", 20, {U"one", U"two", U"three"}},
      {"newline breaks too", "one\ntwo", 0, {U"one", U"two"}},
      {"no wrap keeps one line",
       "one two three four five six seven",
       0,
       {U"one two three four five six seven"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextLayout t = font_->layout(c.text, 30, c.wrap, TextAlign::Left);
    std::vector<std::u32string> lines;
    for (const auto& l : t.lines) lines.push_back(l.text);
    EXPECT_EQ(lines, c.lines);

    RefPtr<Label> label = Label::create(c.text, kFont, 30, c.wrap);
    EXPECT_EQ(label->lineCount(), static_cast<int>(c.lines.size()));
    // Rounding comes once, after the multiplication: three lines of 37.5 give 113, not three times
    // 38.
    EXPECT_EQ(label->contentSize().height, std::ceil(t.lineHeight * c.lines.size()));
    if (c.wrap > 0) {
      EXPECT_EQ(label->contentSize().width, std::ceil(c.wrap));
    }
  }
}

TEST_F(LabelTest, CentredLinesSitInTheMiddleOfTheBox) {
  const TextLayout t = font_->layout("a\nwider line", 30, 400, TextAlign::Center);
  ASSERT_EQ(t.lines.size(), 2u);
  for (const auto& l : t.lines) EXPECT_NEAR(l.x + l.width / 2, 200, 0.01);
  const TextLayout left = font_->layout("a\nwider line", 30, 400, TextAlign::Left);
  EXPECT_EQ(left.lines[0].x, 0);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndOneReport) {
  RefPtr<Label> a = Label::create("7", "NoSuchFont.ttf", 40);
  RefPtr<Label> b = Label::create("6", "NoSuchFont.ttf", 40);
  const auto missing = events.named("missing");

  EXPECT_EQ(a->contentSize(), Size(0, 0));
  EXPECT_EQ(a->lineCount(), 0);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0]["asset"], "NoSuchFont.ttf");
  b->setString("5");
  nlohmann::json dump;
  b->describe(dump);
  EXPECT_EQ(dump["text"], "5");
}

TEST(Utf8Test, DecodesMultiByteTextAndReplacesBrokenBytes) {
  EXPECT_EQ(decodeUtf8("No\xC3\xABl \xE2\x98\x83"), U"No\u00EBl \u2603");
  // The literal is split because b is a hex digit and would be read as part of the escape. The
  // cut-off sequence at the end yields one replacement character for each of its two bytes.
  EXPECT_EQ(decodeUtf8("a\xFF"
                       "b\xE2\x98"),
            U"a\uFFFDb\uFFFD\uFFFD");
}

}  // namespace
}  // namespace ff
