// Font check: whether a TrueType file is safe to hand to stb_truetype.
//
//   std::string why;
//   if (auto glyphs = checkTrueType(bytes, &why)) ...use it, glyph ids below *glyphs...
//   else warn("CarterOne.ttf: " + why);
//
// stb_truetype follows a font's own offsets without looking at the file's
// length, so a damaged file makes it read past the buffer, recurse through
// composite glyphs for ever or allocate without limit. The check walks every
// structure stb_truetype reads for laying out and drawing text (the table
// directory, cmap, head, hhea, hmtx, maxp, loca, every glyph's outline, the
// kern table or GPOS pair kerning) exactly the way stb_truetype walks it, and
// accepts the file only when each of those reads lands inside the file and
// the sizes it implies are sane. Callers must still clamp the glyph ids that
// cmap gives (stb_truetype returns them unchecked) to the count returned, and
// never look up U+FFFF, whose segment many real fonts leave pointing nowhere.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ff {

// Fonts above this size are refused (the game's are about 100 KB).
inline constexpr size_t kMaxFontBytes = 32u << 20;

// The number of glyphs of a usable font, or nothing with the reason in `why`.
std::optional<int> checkTrueType(std::span<const uint8_t> file, std::string* why);

}  // namespace ff
