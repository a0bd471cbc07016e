// Feeds arbitrary bytes to the engine's font loading (the check, then
// stb_truetype) and lays out and draws, as labels do, whatever loads: text
// of every kind of character, wrapped and unwrapped, small and large.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/font.h"

namespace {

constexpr const char* kTexts[] = {
    "Merry Christmas!\nSnowman, gifts & 123",
    "\xC3\xA9\xC3\xA0\xC3\xBC \xE2\x82\xAC \xEF\xBF\xBD \xEF\xBF\xBF \xF0\x9F\x8E\x84 \x01\x7f",
    "AVAWAYToTaLTWwfi ffl fj -- \xE2\x80\x94 ... !!!",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  std::unique_ptr<ff::Font> font =
      ff::Font::fromBytes(std::vector<uint8_t>(data, data + size), &why);
  if (!font) {
    if (why.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  for (const char* text : kTexts) {
    for (auto [size, wrap] : {std::pair{12.0f, 0.0f}, {30.0f, 300.0f}, {72.0f, 0.0f}}) {
      const ff::TextLayout t = font->layout(text, size, wrap, ff::TextAlign::Center);
      const ff::Image img = font->rasterise(t);
      if (!img.empty() && img.pixels.size() != static_cast<size_t>(img.width) * img.height * 4) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
