// The more-games panel's list of other apps, read from its data file:
//
//   {"entries": [{"title": "...", "description": "...", "link": "https://..."}, ...]}
//
//   std::vector<PromotionEntry> list = readPromotionList(text, "more_games.json", 6);
//
// Always `count` entries: entry n keeps slot n (and so its icon). A broken
// entry leaves its slot empty and a broken file all of them, each with one
// warning naming the file and the entry; nothing throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PromotionEntry {
  std::string title, description, link;
};

std::vector<PromotionEntry> readPromotionList(std::string_view text, const std::string& file,
                                              size_t count);
