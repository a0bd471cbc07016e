// Damaged fonts: every way a font file can be cut, scrambled or point
// outside itself is refused before stb_truetype reads it, reported once as
// missing, and its labels draw nothing; fonts that pass draw without a fault
// (the sanitizer build checks every read).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/font_check.h"
#include "engine/text/label.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The two fonts are not interchangeable below: the damages need GPOS and composite glyphs from
// this one and a kern table from the other. A table that is absent makes record() fail the test.
constexpr const char* kQuicksand = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr const char* kEurofurence = "/usr/share/fonts/truetype/eurofurence/eurof75.ttf";
// Letters, accents, a euro sign and U+FFFF, the character no font may be asked for.
constexpr const char* kText =
    "Merry Christmas!\nSnowman, gifts & 123 \xC3\xA9\xC3\xA0 \xE2\x82\xAC \xEF\xBF\xBF";

Bytes readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Font files store numbers high byte first: 0x01 0x02 reads as 258. The checked at() throws on a
// wrong offset, so a mistake in a test's own arithmetic does not read outside the buffer.
uint16_t u16(const Bytes& b, size_t at) {
  return static_cast<uint16_t>(b.at(at) << 8 | b.at(at + 1));
}
uint32_t u32(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(u16(b, at)) << 16 | u16(b, at + 2);
}
void put16(Bytes& b, size_t at, uint16_t v) {
  b.at(at) = static_cast<uint8_t>(v >> 8);
  b.at(at + 1) = static_cast<uint8_t>(v);
}
void put32(Bytes& b, size_t at, uint32_t v) {
  put16(b, at, static_cast<uint16_t>(v >> 16));
  put16(b, at + 2, static_cast<uint16_t>(v));
}

// The directory record of a table (offset at +8, length at +12).
size_t record(const Bytes& b, const char* tag) {
  // The table count stands at byte 4, and 16-byte records follow the 12-byte header, so the third
  // record starts at 44. What is returned is the place of the record, not of the table, so that
  // tests can change the offset or length in it.
  for (size_t i = 0; i < u16(b, 4); ++i) {
    const size_t rec = 12 + 16 * i;
    if (std::equal(tag, tag + 4, b.begin() + static_cast<ptrdiff_t>(rec))) return rec;
  }
  ADD_FAILURE() << "no table " << tag;
  return 0;
}
size_t table(const Bytes& b, const char* tag) {
  return u32(b, record(b, tag) + 8);
}

// Where glyph g starts in the file, through head's location format and loca.
size_t glyphStart(const Bytes& b, int g) {
  const size_t loca = table(b, "loca");
  // The format field at head + 50 says how loca is stored: 1 means 32-bit byte offsets, otherwise
  // 16-bit values that count pairs of bytes. A short entry of 100 therefore means byte 200 of
  // glyf.
  const bool longLoca = u16(b, table(b, "head") + 50) == 1;
  const size_t rel = longLoca ? u32(b, loca + 4 * g) : 2u * u16(b, loca + 2 * g);
  return table(b, "glyf") + rel;
}
// The first glyph with this many contours (-1 for a composite).
int firstGlyph(const Bytes& b, bool composite) {
  const int glyphs = u16(b, table(b, "maxp") + 4);
  for (int g = 0; g < glyphs; ++g) {
    // Two equal neighbours in loca mean a glyph without data, such as a space, which has no
    // contour count to read. Looking at g + 1 is fine for the last glyph too, because loca has one
    // entry more than there are glyphs.
    if (glyphStart(b, g) == glyphStart(b, g + 1)) continue;
    // The count is signed, and a negative one marks a composite. Without the cast it would read as
    // a large positive number and pass for a simple glyph.
    const auto contours = static_cast<int16_t>(u16(b, glyphStart(b, g)));
    if (composite ? contours < 0 : contours > 0) return g;
  }
  ADD_FAILURE() << "no such glyph";
  return 0;
}

class FontCheckTest : public test::EngineTest {
 protected:
  // Writes the bytes under a fresh name (fonts are cached by name) and loads them.
  std::string write(const Bytes& bytes) {
    const std::string path = writableDir() + "font" + std::to_string(files_++) + ".ttf";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // What a game screen does with a font: a wrapped label and a one-line one.
  void drawLabels(const std::string& path) {
    // Nothing is expected of these labels here; the point is to run layout and drawing over the
    // font. The two sizes and the wrapped width take different paths, and setString() lays the
    // same label out again.
    RefPtr<Label> wrapped = Label::create(kText, path, 30, 300);
    RefPtr<Label> line = Label::create(kText, path, 72);
    wrapped->setString("one more line");
  }
  // Counts up and is never set back within a test, even when a file is deleted, because a reused
  // name would bring back the cached font.
  int files_ = 0;
};

TEST_F(FontCheckTest, TheGameFontsPassAndDrawTheirLetters) {
  // The counterpart of the damage tests: a check that refused everything would pass those, but not
  // this one.
  for (const char* path : {kQuicksand, kEurofurence}) {
    std::string why;
    EXPECT_TRUE(checkTrueType(readFile(path), &why)) << path << ": " << why;
    RefPtr<Label> label = Label::create("Merry Christmas", path, 40);
    EXPECT_GT(label->contentSize().width, 100) << path;
  }
  EXPECT_TRUE(events.named("missing").empty());
}

// One way to break a font. apply changes a fresh copy of the named font in place, so damages do
// not add up.
struct Damage {
  const char* what;
  const char* font;
  std::function<void(Bytes&)> apply;
};

// Cuts, scrambles and pointers that lead outside a structure.
std::vector<Damage> damages() {
  std::vector<Damage> out;
  out.push_back({"zero length", kQuicksand, [](Bytes& b) { b.clear(); }});
  for (const char* font : {kQuicksand, kEurofurence}) {
    // The cuts fall in different structures. A font of 60,000 bytes kept at 0.0001 is 6 bytes
    // long, less than its own header, while 0.999 loses just the tail of the last data.
    for (double keep : {0.0001, 0.001, 0.01, 0.25, 0.5, 0.9, 0.999}) {
      out.push_back({"truncated", font, [keep](Bytes& b) {
                       b.resize(static_cast<size_t>(static_cast<double>(b.size()) * keep));
                     }});
    }
    out.push_back({"its last table one byte short", font, [](Bytes& b) {
                     size_t end = 0;
                     for (size_t i = 0; i < u16(b, 4); ++i) {
                       // The directory need not list tables in file order, and padding may follow
                       // the last one. The furthest offset plus length finds the true end, so
                       // cutting at end - 1 takes exactly one byte of real data.
                       end = std::max<size_t>(end,
                                              u32(b, 12 + 16 * i + 8) + u32(b, 12 + 16 * i + 12));
                     }
                     b.resize(end - 1);
                   }});
  }
  // Fixed seeds give the same bytes on every run, so a failure can be repeated.
  for (unsigned seed : {1u, 2u, 3u}) {
    out.push_back({"random bytes", kQuicksand, [seed](Bytes& b) {
                     std::mt19937 rng(seed);
                     for (uint8_t& x : b) x = static_cast<uint8_t>(rng());
                   }});
    out.push_back({"random bytes behind a real directory", kEurofurence, [seed](Bytes& b) {
                     std::mt19937 rng(seed);
                     // The header and all directory records are kept, so the tables are still
                     // found and it is their contents that must be refused. With 15 tables that is
                     // 12 + 240 = 252 bytes.
                     const size_t keep = 12 + 16u * u16(b, 4);
                     for (size_t i = keep; i < b.size(); ++i) b[i] = static_cast<uint8_t>(rng());
                   }});
  }
  out.push_back({"a table past the end", kQuicksand, [](Bytes& b) {
                   // The length becomes that of the whole file. As the table does not start at
                   // byte 0, its end then lies past the file's end.
                   put32(b, record(b, "glyf") + 12, static_cast<uint32_t>(b.size()));
                 }});
  // 65535 records of 16 bytes would need more than a million bytes.
  out.push_back({"a table directory longer than the file", kQuicksand,
                 [](Bytes& b) { put16(b, 4, 0xFFFF); }});
  out.push_back(
      {"head too short", kQuicksand, [](Bytes& b) { put32(b, record(b, "head") + 12, 20); }});
  out.push_back(
      {"units per em of zero", kQuicksand, [](Bytes& b) { put16(b, table(b, "head") + 18, 0); }});
  out.push_back({"no horizontal metrics", kEurofurence,
                 [](Bytes& b) { put16(b, table(b, "hhea") + 34, 0); }});
  out.push_back({"more glyphs than metrics and locations", kEurofurence,
                 [](Bytes& b) { put16(b, table(b, "maxp") + 4, 0xFFFF); }});
  out.push_back({"a glyph location past glyf", kEurofurence, [](Bytes& b) {
                   // The entry with index glyphs is the last in loca and marks where the final
                   // glyph ends. The damage must follow the location format: a short 0xFFFF stands
                   // for byte 131070.
                   const int glyphs = u16(b, table(b, "maxp") + 4);
                   const size_t loca = table(b, "loca");
                   if (u16(b, table(b, "head") + 50) == 1) {
                     put32(b, loca + 4 * glyphs, 0x7FFFFFF0);
                   } else {
                     put16(b, loca + 2 * glyphs, 0xFFFF);
                   }
                 }});
  out.push_back({"a glyph with more points than bytes", kQuicksand, [](Bytes& b) {
                   const size_t g = glyphStart(b, firstGlyph(b, false));
                   const int contours = u16(b, g);
                   // After a 10-byte glyph header comes the last point index of each contour. With
                   // two contours the final one is at g + 12, and 0xFFFE there claims 65535
                   // points.
                   put16(b, g + 10 + 2 * (contours - 1), 0xFFFE);
                 }});
  out.push_back({"a glyph with endless instructions", kQuicksand, [](Bytes& b) {
                   const size_t g = glyphStart(b, firstGlyph(b, false));
                   // The instruction length follows directly after the contour ends, so its place
                   // depends on the contour count: g + 14 for two contours.
                   put16(b, g + 10 + 2 * u16(b, g), 0xFFFF);
                 }});
  out.push_back({"a glyph box ten em wide", kQuicksand, [](Bytes& b) {
                   const size_t g = glyphStart(b, firstGlyph(b, false));
                   // xMin is at +2 and xMax at +6. Each value fits a signed 16-bit field, but the
                   // width between them, 64000, does not.
                   put16(b, g + 2, static_cast<uint16_t>(-32000));
                   put16(b, g + 6, 32000);
                 }});
  out.push_back({"a composite glyph made of itself", kQuicksand, [](Bytes& b) {
                   const int g = firstGlyph(b, true);
                   // In a composite the first component's flags are at +10 and its glyph number at
                   // +12. Pointing that at g itself would send a reader that follows components
                   // round without end.
                   put16(b, glyphStart(b, g) + 12, static_cast<uint16_t>(g));
                 }});
  out.push_back({"a composite glyph naming no glyph", kQuicksand,
                 [](Bytes& b) { put16(b, glyphStart(b, firstGlyph(b, true)) + 12, 0xFFF0); }});
  out.push_back({"a composite glyph placed by points", kQuicksand, [](Bytes& b) {
                   const size_t flags = glyphStart(b, firstGlyph(b, true)) + 10;
                   // Bit 2 says that the component's two arguments are x and y offsets. Cleared,
                   // they are numbers of points to be matched up instead.
                   put16(b, flags, u16(b, flags) & ~2u);
                 }});
  out.push_back({"a character map past its table", kQuicksand, [](Bytes& b) {
                   const size_t cmap = table(b, "cmap");
                   // The encoding records start at cmap + 4, 8 bytes each, with the offset in
                   // their second half. All are changed, so it does not matter which one the
                   // reader picks.
                   for (size_t i = 0; i < u16(b, cmap + 2); ++i)
                     put32(b, cmap + 8 + 8 * i, 0xFFFFFF00);
                 }});
  out.push_back({"a character map searching past its segments", kEurofurence, [](Bytes& b) {
                   const size_t cmap = table(b, "cmap");
                   for (size_t i = 0; i < u16(b, cmap + 2); ++i) {
                     const size_t sub = cmap + u32(b, cmap + 8 + 8 * i);
                     // Offsets in the records count from the start of cmap. In a format 4 subtable
                     // the field at +12 is the range shift, which a binary search adds to its
                     // starting place, so a huge value leads it out of the segments. Other formats
                     // are left alone.
                     if (u16(b, sub) == 4) put16(b, sub + 12, 0xFFFE);
                   }
                 }});
  out.push_back({"kerning pairs past the table", kEurofurence,
                 [](Bytes& b) { put16(b, table(b, "kern") + 10, 0xFFFF); }});
  out.push_back({"positioning lookups past the table", kQuicksand, [](Bytes& b) {
                   const size_t gpos = table(b, "GPOS");
                   // The offset of the lookup list is at GPOS + 8 and the list begins with its
                   // count, so this claims 65535 lookups.
                   put16(b, gpos + u16(b, gpos + 8), 0xFFFF);
                 }});
  return out;
}

TEST_F(FontCheckTest, DamagedFontsAreMissingAndTheirLabelsDrawNothing) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(std::string(d.what) + " " + d.font);
    Bytes bytes = readFile(d.font);
    d.apply(bytes);
    const std::string path = write(bytes);
    // The count at the end must belong to this damage alone.
    events.clear();
    EXPECT_EQ(Font::load(path), nullptr);
    RefPtr<Label> label = Label::create(kText, path, 30, 300);
    EXPECT_EQ(label->contentSize().width, 0);
    EXPECT_EQ(label->lineCount(), 0);
    // The same broken font has now been asked for four times, once directly and by three labels,
    // and may still be reported just once.
    drawLabels(path);
    EXPECT_EQ(events.named("missing").size(), 1u) << "reported once";
  }
}

// Each byte of the directory and the small tables cleared or set in turn: a font that still passes
// must draw without a fault.
TEST_F(FontCheckTest, EveryHeaderByteDamagedEitherRefusesOrDrawsSafely) {
  for (const char* font : {kQuicksand, kEurofurence}) {
    const Bytes original = readFile(font);
    std::vector<size_t> positions;
    // Directory bytes come first: a changed byte there can rename a table, move it or alter its
    // length.
    for (size_t i = 0; i < 12 + 16u * u16(original, 4); ++i) positions.push_back(i);
    for (const char* tag : {"head", "hhea", "maxp", "cmap"}) {
      // The first 36 bytes of the table, or all of a shorter one (maxp may end the file).
      const size_t at = table(original, tag);
      // The length comes from the font's own record, so positions stay inside the table: a 32-byte
      // maxp gives 32 of them, not 36.
      const size_t length = u32(original, record(original, tag) + 12);
      for (size_t i = 0; i < std::min<size_t>(36, length); ++i) positions.push_back(at + i);
    }
    int refused = 0;
    for (size_t at : positions) {
      // The lowest and highest value of a byte. Where the original already has that value the font
      // is unchanged and passes, which is why a refusal is not demanded for every position.
      for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}}) {
        Bytes bytes = original;
        bytes[at] = value;
        const std::string path = write(bytes);
        if (!Font::load(path)) ++refused;
        drawLabels(path);
        // Two files for each position make hundreds per font, so each is deleted once its labels
        // are done.
        fs::remove(path);
      }
    }
    // Guards against a sweep that proves nothing because the check lets every font through.
    EXPECT_GT(refused, 0) << font;
  }
}

}  // namespace
}  // namespace ff
