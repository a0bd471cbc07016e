/*
 * Turns JSON text into a fixed number of entries. The result is sized first and filled by index,
 * so an early return or a skipped entry leaves empty strings in its slots and later entries do not
 * move up. The top level may be an object with an "entries" array or the array itself.
 */
#include "screens/promotion_list.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"

std::vector<PromotionEntry> readPromotionList(std::string_view text, const std::string& file,
                                              size_t count) {
  std::vector<PromotionEntry> entries(count);
  // The last argument turns parse exceptions off; bad text comes back as a discarded value
  // instead.
  const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded()) {
    ff::warn(file + " is not valid JSON (cut short?); no entries shown");
    return entries;
  }
  const nlohmann::json* list = &data;
  if (data.is_object() && data.contains("entries")) list = &data["entries"];
  if (!list->is_array()) {
    ff::warn(file + " has no list of entries; no entries shown");
    return entries;
  }
  if (list->size() > count) {
    ff::warn(file + " has " + std::to_string(list->size()) +
             " entries; the panel shows the first " + std::to_string(count));
  }
  for (size_t i = 0; i < list->size() && i < count; ++i) {
    const nlohmann::json& e = (*list)[i];
    const std::string entryName = file + " entry " + std::to_string(i + 1);
    if (!e.is_object()) {
      ff::warn(entryName + " is not an object; skipped");
      continue;
    }
    // Filled aside and moved in when every field present is text: {"title": "A", "link": 5} leaves
    // the slot wholly empty, not half filled. A missing key is no error and stays an empty string.
    PromotionEntry entry;
    bool ok = true;
    for (auto [key, field] : {std::pair{"title", &entry.title},
                              {"description", &entry.description},
                              {"link", &entry.link}}) {
      if (!e.contains(key)) continue;
      if (!e[key].is_string()) {
        ff::warn(entryName + ": \"" + key + "\" is not text; skipped");
        ok = false;
        break;
      }
      *field = e[key].get<std::string>();
    }
    if (ok) entries[i] = std::move(entry);
  }
  return entries;
}
