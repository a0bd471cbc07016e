// The reward scenes that follow the cleaning games, played by the real
// program: the script lines that dress the character or decorate the
// bedroom completely, and what the child must then see. The cleaning
// journeys play on into them, so the whole route from the title is one run.
//
//   JourneyScript s;                   // ...the room cleaned, the dress-up arrived at `t`
//   s.t += 4.0;
//   dressUpEveryCategory(s);
//   s.at(s.t + 1.0, "dump dressed.json");
//   ...
//   expectDressed(run.dumps["dressed.json"]);
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/flow/scripted_run.h"

namespace reward_journey {

using nlohmann::json;

inline constexpr float kSlotY[] = {541, 378, 215};

// One item in every category of a decoration-frame game (items[c - 1],
// 1..5): category, item, close; the down arrows before category 4 and
// before items 4 and 5.
inline void decorate(JourneyScript& s, const std::vector<int>& items) {
  for (int c = 1; c <= static_cast<int>(items.size()); ++c) {
    if (c == 4) {
      s.tap(0, 950, 99);
      s.t += 1.2;
    }
    s.tap(0, 952, kSlotY[(c - 1) % 3]);
    s.t += 1.1;
    const int k = items[c - 1];
    if (k > 3) {
      s.tap(0, 950, 99);
      s.t += 0.6;
    }
    s.tap(0, 952, kSlotY[(k - 1) % 3]);
    s.tap(0.5, 880, 667);
    s.t += 1.0;
  }
}

// The dress-up: a piece of its own in every category, once the panel is in
// (4 s after the scene arrived). Its panels undo the scene's narrowing.
inline const std::vector<int> kDressUpItems = {3, 4, 2, 3, 5, 2};
inline void dressUpEveryCategory(JourneyScript& s) {
  decorate(s, kDressUpItems);
}

// The bedroom decoration: every object a look of its own (its button, a
// thumbnail, the close button), from 1 s after the scene arrived.
inline constexpr int kBedroomLook[8] = {0, 4, 3, 5, 2, 3, 4, 2};
inline void decorateEveryObject(JourneyScript& s) {
  for (int n = 1; n <= 7; ++n) {
    s.tap(0, 60 + 150 * (n - 1), 60);
    s.tap(1.4, 160 * kBedroomLook[n], 63);
    if (n == 7) break;
    s.tap(0.5, 895, 136);
    s.t += 1.4;
  }
  s.tap(0.5, 895, 136);
}

inline bool shows(const json& dump, const std::string& picture) {
  const json* node = findByPicture(dump["root"], picture);
  return node && (*node)["visible"] == true;
}

inline void expectDressed(const json& dressed) {
  EXPECT_EQ(dressed["scene"], "Room_Decoration");
  for (const char* piece :
       {"chrm_RMDUseBag3.png", "chrm_RMDUseCap4.png", "chrm_RMDDress2.png", "chrm_RMDHand2.png",
        "chrm_RMDGoggle3.png", "chrm_RMDShoes5.png", "chrm_RMDTree2.png"}) {
    EXPECT_TRUE(shows(dressed, piece)) << piece;
  }
}

inline void expectBedroomDecorated(const json& room) {
  EXPECT_EQ(room["scene"], "Christmas_BedroomCleanDecoreView");
  for (int n = 1; n <= 7; ++n) {
    const std::string look =
        "Christmas_BDV_Use_" + std::to_string(n) + "_" + std::to_string(kBedroomLook[n]) + ".png";
    EXPECT_TRUE(shows(room, look)) << look;
  }
}

}  // namespace reward_journey
