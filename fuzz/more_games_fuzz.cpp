// Feeds arbitrary bytes to the more-games panel's list reader: it never
// throws and always gives one entry per row.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screens/promotion_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (readPromotionList(text, "more_games.json", 6).size() != 6) __builtin_trap();
  return 0;
}
