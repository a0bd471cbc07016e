/*
 * Walks a font file's tables with each read tested against the length of its range, and gives back
 * the glyph count or the first problem met. The table directory is first sorted into named ranges;
 * then the header, metrics, glyph, character map and kerning checks run in that order, and the
 * first message ends the walk. The order matters because later checks use the units per em, glyph
 * location format and glyph count that the header check stores. Problems travel as string
 * literals, null meaning none, and become a std::string only at the end.
 */
#include "engine/text/font_check.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ff {

namespace {

// Every metric and glyph box must stay within this many em of the origin; the
// game's fonts stay within 2.
constexpr int kMaxEm = 4;
// The deepest composite glyph nesting and the most outline points one glyph
// may expand to (the game's fonts use 2 levels and a few hundred points).
constexpr int kMaxComponentDepth = 8;
// A simple glyph has at most 65536 points and 32767 contours, so its total of points plus two per
// contour stays under 262144. Only composites can reach this limit.
constexpr uint64_t kMaxGlyphPoints = 1u << 18;

// Glyph flags of a simple outline.
constexpr uint8_t kOnCurve = 1, kShortX = 2, kShortY = 4, kRepeat = 8, kSameX = 16, kSameY = 32;
// Component flags of a composite glyph.
constexpr uint16_t kWordArgs = 1, kArgsAreXY = 2, kScale = 8, kMoreComponents = 32, kXYScale = 64,
                   kTwoByTwo = 128;

// A table's place in the file.
struct Table {
  // Offsets count from the start of the file, for glyph ranges as well as tables. They are 64 bits
  // wide so that adding 32-bit values read from the file cannot wrap.
  uint64_t off = 0, len = 0;
  bool present = false;
};

// Holds the state of one check over bytes it does not own, so the file must outlive it. Use an
// object for one run only: table slots, component lists and point totals are filled in and never
// reset. It must not be copied either, since named_ points at the object's own slots.
class Checker {
 public:
  explicit Checker(std::span<const uint8_t> file) : d_(file) {}

  // The glyph count means something only once check() has returned null, so it is handed out on
  // that path alone. `why` may be null and is left untouched on success.
  std::optional<int> run(std::string* why) {
    const char* problem = check();
    if (problem) {
      if (why) *why = problem;
      return std::nullopt;
    }
    return numGlyphs_;
  }

 private:
  // Reads inside table t at `rel`; callers have checked the bytes with in().
  uint8_t u8(const Table& t, uint64_t rel) const { return d_[t.off + rel]; }
  // Font files are big-endian: the bytes 01 02 read as 258.
  uint16_t u16(const Table& t, uint64_t rel) const {
    return static_cast<uint16_t>(d_[t.off + rel] << 8 | d_[t.off + rel + 1]);
  }
  int16_t s16(const Table& t, uint64_t rel) const { return static_cast<int16_t>(u16(t, rel)); }
  uint32_t u32(const Table& t, uint64_t rel) const {
    return static_cast<uint32_t>(u16(t, rel)) << 16 | u16(t, rel + 2);
  }
  // Whether n bytes at rel fit in t. Comparing n with what is left, rather than rel + n with the
  // length, keeps huge values from wrapping: with len 10, rel 8 and n 3, 3 <= 2 fails. Zero bytes
  // at the very end pass.
  static bool in(const Table& t, uint64_t rel, uint64_t n) {
    return rel <= t.len && n <= t.len - rel;
  }
  // With 1000 units per em this allows -4000 to 4000. It needs unitsPerEm_, so checkHeader must
  // have run.
  bool withinEm(int v) const { return v >= -kMaxEm * unitsPerEm_ && v <= kMaxEm * unitsPerEm_; }

  const char* check() {
    // Treating the whole file as one table lets the same readers and in() serve the directory.
    const Table file{0, d_.size(), true};
    // The version and table count below are read without a further test, so these 12 bytes must
    // exist first.
    if (d_.size() < 12) return "too short for a font";
    if (d_.size() > kMaxFontBytes) return "larger than any font the game uses";
    const uint32_t version = u32(file, 0);
    // TrueType outlines only: stb_truetype's CFF reader assumes a 512 MB table.
    if (version != 0x00010000 && version != 0x74727565 /* true */ && version != 0x31000000) {
      return "not a TrueType font";
    }
    const uint16_t numTables = u16(file, 4);
    if (!in(file, 12, 16ull * numTables)) return "table directory past the end";
    for (uint16_t i = 0; i < numTables; ++i) {
      // Directory records are 16 bytes long, with the tag first, the offset at 8 and the length at
      // 12. Record 2 starts at 12 + 32 = 44.
      const uint64_t rec = 12 + 16ull * i;
      const Table t{u32(file, rec + 8), u32(file, rec + 12), true};
      if (!in(file, t.off, t.len)) return "a table lies past the end of the file";
      // stb_truetype takes the first table of each name.
      for (auto& [tag, slot] : named_) {
        if (!slot->present && std::equal(tag, tag + 4, d_.begin() + static_cast<ptrdiff_t>(rec))) {
          *slot = t;
        }
      }
    }
    for (auto& [tag, slot] : named_) {
      // Kerning may be absent. An offset of 0 counts as missing because stb_truetype uses 0 for a
      // table it did not find.
      const bool optional = slot == &kern_ || slot == &gpos_;
      if (!optional && (!slot->present || slot->off == 0)) return "a required table is missing";
    }
    if (const char* p = checkHeader()) return p;
    if (const char* p = checkMetrics()) return p;
    if (const char* p = checkGlyphs()) return p;
    if (const char* p = checkCmap()) return p;
    // Kerning comes from GPOS when there is one, otherwise from kern.
    if (gpos_.present && gpos_.off != 0) return checkGpos();
    if (kern_.present && kern_.off != 0) return checkKern();
    return nullptr;
  }

  // Stores the three values the later checks divide their work by. The minimum lengths cover every
  // fixed field read from these tables here and in checkMetrics, such as the metric count at byte
  // 34 of hhea.
  const char* checkHeader() {
    if (!in(head_, 0, 54) || !in(hhea_, 0, 36) || !in(maxp_, 0, 6)) return "a header is too short";
    unitsPerEm_ = u16(head_, 18);
    if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) return "units per em out of range";
    longLoca_ = u16(head_, 50);
    if (longLoca_ > 1) return "unknown glyph location format";
    numGlyphs_ = u16(maxp_, 4);
    if (numGlyphs_ < 1) return "no glyphs";
    return nullptr;
  }

  const char* checkMetrics() {
    const int ascent = s16(hhea_, 4), descent = s16(hhea_, 6), lineGap = s16(hhea_, 8);
    if (!withinEm(ascent) || !withinEm(descent) || !withinEm(lineGap) || ascent - descent <= 0 ||
        ascent - descent + lineGap > kMaxEm * unitsPerEm_) {
      return "line metrics out of range";
    }
    const int longMetrics = u16(hhea_, 34);
    if (longMetrics < 1) return "no horizontal metrics";
    // Glyphs past the long metrics have only a 2-byte side bearing and share the last advance.
    // With 5 glyphs and 3 long metrics the table needs 12 + 4 = 16 bytes. The max covers tables
    // with more metrics than glyphs.
    const uint64_t shortMetrics = std::max(0, numGlyphs_ - longMetrics);
    if (!in(hmtx_, 0, 4ull * longMetrics + 2 * shortMetrics)) return "horizontal metrics too short";
    for (int g = 0; g < std::min(numGlyphs_, longMetrics); ++g) {
      if (!withinEm(s16(hmtx_, 4ull * g))) return "advance width out of range";
    }
    return nullptr;
  }

  // Each glyph's range in glyf from loca, then its outline.
  const char* checkGlyphs() {
    const uint64_t entry = longLoca_ ? 4 : 2;
    // There is one location more than there are glyphs, because each glyph ends where the next
    // begins and the last needs an end too.
    if (!in(loca_, 0, entry * (numGlyphs_ + 1ull))) return "glyph locations too short";
    auto location = [&](int g) -> uint64_t {
      // Short locations are stored halved, so an entry of 50 means byte 100 of glyf.
      return longLoca_ ? u32(loca_, 4ull * g) : 2ull * u16(loca_, 2ull * g);
    };
    glyphs_.resize(static_cast<size_t>(numGlyphs_));
    for (int g = 0; g < numGlyphs_; ++g) {
      Table& range = glyphs_[static_cast<size_t>(g)].range;
      const uint64_t start = location(g), end = location(g + 1);
      // Order is tested before end - start is taken, which would wrap if start were larger. Equal
      // values are fine and mark an empty glyph.
      if (start > end || end > glyf_.len) return "glyph location out of order or past glyf";
      range = {glyf_.off + start, end - start, end > start};
    }
    // All outlines are read before any points are counted, since a composite may name a glyph with
    // a higher id whose own points and components must already be known.
    for (Glyph& glyph : glyphs_) {
      if (const char* p = checkOutline(glyph)) return p;
    }
    for (int g = 0; g < numGlyphs_; ++g) {
      if (const char* p = countPoints(g, 0)) return p;
    }
    return nullptr;
  }

  // What is known of one glyph. After checkOutline, points covers a simple glyph's own outline and
  // is 0 for a composite; countPoints then adds the components, and the totals are final once walk
  // is Done.
  struct Glyph {
    Table range;
    std::vector<int> components;  // glyph ids of a composite
    uint64_t points = 0;          // outline points it expands to
    int height = 0;               // levels of components below it
    enum class Walk { Fresh, Walking, Done } walk = Walk::Fresh;
  };

  // The sign of the contour count picks the kind of glyph: positive is a simple outline, negative
  // a composite, and zero has nothing more to check.
  const char* checkOutline(Glyph& glyph) {
    const Table& g = glyph.range;
    if (!g.present) return nullptr;  // an empty glyph (a space)
    if (!in(g, 0, 10)) return "glyph header too short";
    const int contours = s16(g, 0);
    const int xMin = s16(g, 2), yMin = s16(g, 4), xMax = s16(g, 6), yMax = s16(g, 8);
    if (xMin > xMax || yMin > yMax || !withinEm(xMin) || !withinEm(xMax) || !withinEm(yMin) ||
        !withinEm(yMax)) {
      return "glyph box out of range";
    }
    if (contours > 0) return checkSimple(glyph, contours);
    if (contours < 0) return checkComposite(glyph);
    return nullptr;
  }

  // End points, instructions, then flags, x and y arrays as stb_truetype reads them.
  const char* checkSimple(Glyph& glyph, int contours) {
    const Table& g = glyph.range;
    const uint64_t endPoints = 10;
    // The extra 2 bytes are the instruction length, which is read just after the end points
    // without another test.
    if (!in(g, endPoints, 2ull * contours + 2)) return "contour end points past the glyph";
    int previous = -1;
    for (int c = 0; c < contours; ++c) {
      const int end = u16(g, endPoints + 2ull * c);
      // Starting from -1, strictly rising ends give each contour at least one point and make the
      // last end the highest point index.
      if (end <= previous) return "contour end points out of order";
      previous = end;
    }
    const int points = previous + 1;
    uint64_t at = endPoints + 2ull * contours;
    at += 2 + u16(g, at);  // instructions
    if (at > g.len) return "glyph instructions past the glyph";

    flags_.assign(static_cast<size_t>(points), 0);
    uint8_t flags = 0;
    int repeat = 0;
    for (int i = 0; i < points; ++i) {
      // A flag with a repeat count of 3 covers four points: the one it was read for, then three
      // that only count down. A count reaching past the last point is cut off by the loop.
      if (repeat == 0) {
        if (!in(g, at, 1)) return "glyph flags past the glyph";
        flags = u8(g, at++);
        if (flags & kRepeat) {
          if (!in(g, at, 1)) return "glyph flags past the glyph";
          repeat = u8(g, at++);
        }
      } else {
        --repeat;
      }
      flags_[static_cast<size_t>(i)] = flags;
    }
    // All x coordinates come before all y. The short bit means one byte whatever the same bit
    // says; without it, the same bit means no bytes and its absence means two. For x, flags 18, 16
    // and 0 take 1, 0 and 2 bytes.
    for (const auto [shortBit, sameBit] : {std::array{kShortX, kSameX}, {kShortY, kSameY}}) {
      for (uint8_t f : flags_) {
        const uint64_t size = (f & shortBit) ? 1 : (f & sameBit) ? 0 : 2;
        if (!in(g, at, size)) return "glyph coordinates past the glyph";
        at += size;
      }
    }
    // A contour of one control point makes stb_truetype look at the point
    // after it, past its buffer for the last contour; it draws nothing anyway.
    int first = 0;
    for (int c = 0; c < contours; ++c) {
      const int end = u16(g, endPoints + 2ull * c);
      if (first == end && !(flags_[static_cast<size_t>(first)] & kOnCurve)) {
        return "a contour of one control point";
      }
      first = end + 1;
    }
    // Two extra per contour leave room for the points added when a contour is opened and closed:
    // 10 points in 2 contours count as 14.
    glyph.points = static_cast<uint64_t>(points) + 2ull * contours;
    return nullptr;
  }

  const char* checkComposite(Glyph& glyph) {
    const Table& g = glyph.range;
    uint64_t at = 10;
    // Set beforehand so that the first component is always read. The loop must end, because each
    // turn moves `at` forward by at least 6 bytes within the glyph.
    uint16_t flags = kMoreComponents;
    while (flags & kMoreComponents) {
      if (!in(g, at, 4)) return "glyph component past the glyph";
      flags = u16(g, at);
      const int id = u16(g, at + 2);
      at += 4;
      if (id >= numGlyphs_) return "glyph component names no glyph";
      // Components placed by matching points are not supported by stb_truetype.
      if (!(flags & kArgsAreXY)) return "glyph component placed by points";
      at += (flags & kWordArgs) ? 4 : 2;
      // The scale bits are tested in a fixed order and the first one set decides the size. A
      // component with word arguments and a single scale takes 4 + 4 + 2 = 10 bytes.
      at += (flags & kScale) ? 2 : (flags & kXYScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
      if (at > g.len) return "glyph component past the glyph";
      glyph.components.push_back(id);
    }
    return nullptr;
  }

  // Outline points of glyph g with its components expanded, refusing loops,
  // deep nesting and glyphs that would expand without limit.
  const char* countPoints(int g, int depth) {
    // Walks depth first and keeps each result, so a shared component is expanded once but its
    // points are added for every use. Meeting a glyph still marked Walking means it is on the
    // current path, hence a loop.
    Glyph& glyph = glyphs_[static_cast<size_t>(g)];
    if (glyph.walk == Glyph::Walk::Done) return nullptr;
    if (glyph.walk == Glyph::Walk::Walking) return "glyph components form a loop";
    if (depth > kMaxComponentDepth) return "glyph components nested too deeply";
    glyph.walk = Glyph::Walk::Walking;
    for (int c : glyph.components) {
      if (const char* p = countPoints(c, depth + 1)) return p;
      const Glyph& component = glyphs_[static_cast<size_t>(c)];
      glyph.points += component.points;
      glyph.height = std::max(glyph.height, component.height + 1);
      if (glyph.points > kMaxGlyphPoints) return "glyph expands to too many points";
      // The depth test alone misses chains whose lower part was already Done. A new glyph using a
      // finished one of height 8 goes only one level down, yet its own height becomes 9 and is
      // refused here.
      if (glyph.height > kMaxComponentDepth) return "glyph components nested too deeply";
    }
    glyph.walk = Glyph::Walk::Done;
    return nullptr;
  }

  // The character map stb_truetype picks: the last Unicode one.
  const char* checkCmap() {
    if (!in(cmap_, 0, 4)) return "character map too short";
    const uint16_t count = u16(cmap_, 2);
    if (!in(cmap_, 4, 8ull * count)) return "character map records past the table";
    std::optional<uint64_t> chosen;
    for (uint16_t i = 0; i < count; ++i) {
      const uint64_t rec = 4 + 8ull * i;
      const uint16_t platform = u16(cmap_, rec), encoding = u16(cmap_, rec + 2);
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
        // A later match replaces an earlier one: if records 0 and 2 both qualify, only the map of
        // record 2 is checked.
        chosen = u32(cmap_, rec + 4);
      }
    }
    if (!chosen) return "no Unicode character map";
    const uint64_t m = *chosen;
    if (!in(cmap_, m, 2)) return "character map past the table";
    switch (u16(cmap_, m)) {
      case 0: {
        if (!in(cmap_, m, 4)) return "character map past the table";
        const uint16_t bytes = u16(cmap_, m + 2);
        // The stored length includes the 6-byte header, so 262 means 256 glyph ids. Lengths up to
        // 6 leave no ids, and subtracting from them would wrap.
        if (bytes > 6 && !in(cmap_, m + 6, bytes - 6u)) return "character map past the table";
        return nullptr;
      }
      case 4:
        return checkSegmentMap(m);
      case 6:
        if (!in(cmap_, m, 10) || !in(cmap_, m + 10, 2ull * u16(cmap_, m + 8))) {
          return "character map past the table";
        }
        return nullptr;
      case 12:
      case 13:
        // The group count is read only after the 16-byte header is known to fit. The 64-bit factor
        // keeps even the largest 32-bit count from wrapping.
        if (!in(cmap_, m, 16) || !in(cmap_, m + 16, 12ull * u32(cmap_, m + 12))) {
          return "character map past the table";
        }
        return nullptr;
      default:
        return "unsupported character map format";
    }
  }

  // Format 4: stb_truetype's binary search trusts the search fields, so they
  // must be the ones the segment count implies.
  const char* checkSegmentMap(uint64_t m) {
    if (!in(cmap_, m, 14)) return "character map past the table";
    // The segment count is stored doubled, as are the first and third search fields below. For 20
    // segments, range is 16, selector 4 and the remainder 4, stored as 32, 4 and 8.
    const uint32_t segments = u16(cmap_, m + 6) >> 1;
    if (segments < 1) return "character map without segments";
    uint32_t range = 1, selector = 0;
    while (range * 2 <= segments) range *= 2, ++selector;
    if ((u16(cmap_, m + 8) >> 1) != range || u16(cmap_, m + 10) != selector ||
        (u16(cmap_, m + 12) >> 1) != segments - range) {
      return "character map search fields do not match its segments";
    }
    // Four arrays of 2-byte values follow one another, with 2 spare bytes after the first. For 3
    // segments the ends are at m + 14, starts at m + 22, deltas at m + 28 and range offsets at m +
    // 34.
    const uint64_t ends = m + 14, starts = ends + 2ull * segments + 2;
    const uint64_t rangeOffsets = starts + 4ull * segments;
    if (!in(cmap_, ends, 8ull * segments + 2)) return "character map segments past the table";
    for (uint32_t i = 0; i < segments; ++i) {
      const uint16_t end = u16(cmap_, ends + 2ull * i), start = u16(cmap_, starts + 2ull * i);
      const uint16_t offset = u16(cmap_, rangeOffsets + 2ull * i);
      // An offset of 0 means the segment uses its delta alone, and a reversed segment holds no
      // characters, so neither leads to the glyph array.
      if (offset == 0 || start > end) continue;
      // Fonts often end the table with a U+FFFF segment whose offset leads
      // nowhere; the font never looks U+FFFF up (see Font::glyphIndex).
      if (start == 0xFFFF) continue;
      // The offset counts from the place where it is itself stored. A segment from 65 to 90 needs
      // 26 ids, or 52 bytes, from there.
      if (!in(cmap_, rangeOffsets + 2ull * i + offset, 2ull * (end - start + 1u))) {
        return "character map glyph array past the table";
      }
    }
    return nullptr;
  }

  // The first kern subtable, when it is horizontal pairs.
  const char* checkKern() {
    if (!in(kern_, 0, 4)) return "kerning table too short";
    if (u16(kern_, 2) < 1) return nullptr;
    if (!in(kern_, 0, 10)) return "kerning table too short";
    if (u16(kern_, 8) != 1) return nullptr;
    // Pairs start at byte 18 and take 6 bytes each, so 100 pairs need 600 bytes.
    if (!in(kern_, 0, 12) || !in(kern_, 18, 6ull * u16(kern_, 10))) {
      return "kerning pairs past the table";
    }
    return nullptr;
  }

  // Pair kerning lookups (type 2), each subtable as stb_truetype reads it.
  const char* checkGpos() {
    const Table& t = gpos_;
    if (!in(t, 0, 4)) return "positioning table too short";
    if (u16(t, 0) != 1 || u16(t, 2) != 0) return nullptr;
    if (!in(t, 0, 10)) return "positioning table too short";
    const uint64_t list = u16(t, 8);
    if (!in(t, list, 2) || !in(t, list + 2, 2ull * u16(t, list))) {
      return "positioning lookups past the table";
    }
    for (uint16_t i = 0, n = u16(t, list); i < n; ++i) {
      // Offsets nest: a lookup's counts from the lookup list, and a subtable's from its lookup.
      // With the list at 10, entries of 6 and 8 lead to a lookup at 16 and a subtable at 24.
      const uint64_t lookup = list + u16(t, list + 2 + 2ull * i);
      if (!in(t, lookup, 6)) return "positioning lookup past the table";
      if (u16(t, lookup) != 2) continue;
      const uint16_t subtables = u16(t, lookup + 4);
      if (!in(t, lookup + 6, 2ull * subtables)) return "positioning lookup past the table";
      for (uint16_t s = 0; s < subtables; ++s) {
        if (const char* p = checkPairSubtable(lookup + u16(t, lookup + 6 + 2ull * s))) return p;
      }
    }
    return nullptr;
  }

  const char* checkPairSubtable(uint64_t sub) {
    const Table& t = gpos_;
    if (!in(t, sub, 4)) return "pair kerning past the table";
    std::optional<uint64_t> maxCoverage;
    // Coverage comes first because its highest index decides how many pair set offsets can be
    // read.
    if (const char* p = checkCoverage(sub + u16(t, sub + 2), &maxCoverage)) return p;
    if (!maxCoverage) return nullptr;  // never matches, nothing more is read
    const uint16_t format = u16(t, sub);
    if (format != 1 && format != 2) return nullptr;
    if (!in(t, sub, format == 1 ? 10 : 16)) return "pair kerning past the table";
    // With these value formats a pair carries a single 2-byte adjustment, which fixes the entry
    // sizes used below: 4 bytes for a pair in a set, 2 for a pair of classes.
    if (u16(t, sub + 4) != 4 || u16(t, sub + 6) != 0) return nullptr;  // not read
    if (format == 1) {
      // The pair set offset and its count are read before the index is checked.
      const uint16_t sets = u16(t, sub + 8);
      if (!in(t, sub + 10, 2 * (*maxCoverage + 1))) return "pair sets past the table";
      for (uint64_t c = 0; c <= *maxCoverage; ++c) {
        const uint64_t set = sub + u16(t, sub + 10 + 2 * c);
        if (!in(t, set, 2)) return "pair set past the table";
        // An index at or above the set count needs only the 2 count bytes tested above, not the
        // pairs after them.
        if (c < sets && !in(t, set + 2, 4ull * u16(t, set))) return "pair set past the table";
      }
      return nullptr;
    }
    if (const char* p = checkClassDef(sub + u16(t, sub + 8))) return p;
    if (const char* p = checkClassDef(sub + u16(t, sub + 10))) return p;
    // One value for each combination of classes: 10 by 12 classes take 240 bytes. The 64-bit
    // factor stands first so the whole product is worked out in 64 bits.
    if (!in(t, sub + 16, 2ull * u16(t, sub + 12) * u16(t, sub + 14))) {
      return "pair classes past the table";
    }
    return nullptr;
  }

  // The highest index a coverage table can give, or nothing if it gives none.
  const char* checkCoverage(uint64_t c, std::optional<uint64_t>* maxIndex) {
    const Table& t = gpos_;
    if (!in(t, c, 2)) return "coverage past the table";
    const uint16_t format = u16(t, c);
    if (format != 1 && format != 2) return nullptr;
    if (!in(t, c, 4)) return "coverage past the table";
    const uint16_t count = u16(t, c + 2);
    if (format == 1) {
      if (!in(t, c + 4, 2ull * count)) return "coverage past the table";
      if (count > 0) *maxIndex = count - 1u;
      return nullptr;
    }
    if (!in(t, c + 4, 6ull * count)) return "coverage past the table";
    for (uint16_t r = 0; r < count; ++r) {
      const uint64_t rec = c + 4 + 6ull * r;
      const uint16_t start = u16(t, rec), end = u16(t, rec + 2);
      if (start > end) continue;
      // A range of glyphs 40 to 44 whose first index is 10 reaches index 14.
      const uint64_t last = uint64_t{u16(t, rec + 4)} + (end - start);
      *maxIndex = std::max(maxIndex->value_or(0), last);
    }
    return nullptr;
  }

  // Format 1 holds one 2-byte class per glyph after 6 bytes, format 2 holds 6-byte ranges after 4.
  // Other formats pass with just their format field checked.
  const char* checkClassDef(uint64_t c) {
    const Table& t = gpos_;
    if (!in(t, c, 2)) return "class definition past the table";
    switch (u16(t, c)) {
      case 1:
        if (!in(t, c, 6) || !in(t, c + 6, 2ull * u16(t, c + 4))) {
          return "class definition past the table";
        }
        return nullptr;
      case 2:
        if (!in(t, c, 4) || !in(t, c + 4, 6ull * u16(t, c + 2))) {
          return "class definition past the table";
        }
        return nullptr;
      default:
        return nullptr;
    }
  }

  std::span<const uint8_t> d_;
  Table cmap_, head_, hhea_, hmtx_, maxp_, loca_, glyf_, kern_, gpos_;
  // Ties each tag to its slot for both the directory scan and the missing-table test. A table
  // added here is required unless check() also lists it as optional.
  const std::array<std::pair<const char*, Table*>, 9> named_{{{"cmap", &cmap_},
                                                              {"head", &head_},
                                                              {"hhea", &hhea_},
                                                              {"hmtx", &hmtx_},
                                                              {"maxp", &maxp_},
                                                              {"loca", &loca_},
                                                              {"glyf", &glyf_},
                                                              {"kern", &kern_},
                                                              {"GPOS", &gpos_}}};
  int unitsPerEm_ = 0, longLoca_ = 0, numGlyphs_ = 0;
  // Indexed by glyph id and sized once, before countPoints recurses, so the references it holds
  // stay valid.
  std::vector<Glyph> glyphs_;
  // Scratch for checkSimple, refilled for each glyph.
  std::vector<uint8_t> flags_;
};

}  // namespace

std::optional<int> checkTrueType(std::span<const uint8_t> file, std::string* why) {
  return Checker(file).run(why);
}

}  // namespace ff
