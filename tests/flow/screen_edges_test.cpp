// What a child sees at the screen's edges, on the real program at three
// window sizes: every button and every picture meant to be seen whole lies
// inside the screen wherever it shows, round pictures look round also on the
// screens narrowed to 0.8, and the exit popup stands in the middle of the
// screen with its backdrop over all of it, on every game.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/flow/scripted_run.h"

namespace {

using nlohmann::json;

constexpr float kScreenW = 1024, kScreenH = 768;
constexpr float kSlack = 0.05f;  // rounding of the world boxes

// A node of a dump as the player sees it: its box in screen points.
struct Shown {
  float x, y, w, h;
  float right() const { return x + w; }
  float top() const { return y + h; }
  float midX() const { return x + w / 2; }
  float midY() const { return y + h / 2; }
  bool reachesIntoScreen() const {
    return right() > 0 && x < kScreenW && top() > 0 && y < kScreenH;
  }
  bool insideScreen() const {
    return x > -kSlack && y > -kSlack && right() < kScreenW + kSlack && top() < kScreenH + kSlack;
  }
};

// Every node showing `picture` that can be seen: visible all the way up,
// not transparent and not shrunk to nothing.
void collect(const json& node, const std::string& picture, std::vector<Shown>& out) {
  if (!node.value("visible", true) || node.value("opacity", 255) == 0) return;
  const json& box = node["box"];
  const Shown shown{box[0], box[1], box[2], box[3]};
  if (node.value("picture", "") == picture && shown.w > 0.5f && shown.h > 0.5f) {
    out.push_back(shown);
  }
  for (const json& child : node["children"]) collect(child, picture, out);
}

std::vector<Shown> shownOf(const json& dump, const std::string& picture) {
  std::vector<Shown> out;
  collect(dump["root"], picture, out);
  return out;
}

// The picture's own width over its height, from the generated file.
float pictureRatio(const std::string& picture) {
  const char* assets = std::getenv("FF_ASSETS");
  std::ifstream png(std::filesystem::path(assets ? assets : "assets") / picture, std::ios::binary);
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  auto big = [&](int at) {
    return static_cast<float>(uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
                              uint32_t{header[at + 2]} << 8 | header[at + 3]);
  };
  return big(16) / big(20);
}

std::vector<std::string> series(const std::string& before, int from, int to,
                                const std::string& after = ".png") {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(before + std::to_string(n) + after);
  return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One moment of a visit: a dump, the pictures that must show whole where
// they show (at least one of each on the screen), and the round ones.
struct Moment {
  const char* dump;
  std::vector<std::string> whole;
  std::vector<std::string> round;
};

// One screen: how it is played (script lines after --scene) and its
// moments; a game asks for its exit popup at the end (a dump "popup.json").
struct Visit {
  const char* scene;
  const char* script;
  std::vector<Moment> moments;
};

const std::string kColumn = "Btn_setting.png";

const Visit kVisits[] = {
    {"Christmas_GiftView",
     "4.0 dump pile.json\n4.1 key back\n4.9 dump popup.json\n",
     {{"pile.json", series("Christmas_GV_Gift_", 1, 5, "_1.png") + std::vector{kColumn}, {}}}},
    {"Christmas_CardView",
     "1.2 dump tools.json\n1.5 tap 85 80\n3.5 dump items.json\n3.6 tap 972 200\n"
     "4.8 dump page2.json\n4.9 key back\n5.7 dump popup.json\n",
     {{"tools.json",
       series("Christmas_CV_Panel_Tool_", 1, 6) + series("Christmas_CV_1_", 1, 4) +
           std::vector<std::string>{"Christmas_BDC_Button.png", kColumn},
       {}},
      {"items.json",
       series("Christmas_CV_", 1, 5, "_1.png") +
           std::vector<std::string>{"Christmas_SDV_BtnDwon.png", "Christmas_CV_Down_btn.png"},
       {}},
      {"page2.json",
       series("Christmas_CV_", 6, 10, "_1.png") +
           std::vector<std::string>{"Christmas_SDV_BtnDwon.png", "Christmas_CV_Down_btn.png"},
       {}}}},
    {"Christmas_BedroomCleanDecoreView",
     "1.5 dump objects.json\n1.6 tap 60 60\n3.5 dump looks.json\n3.6 key back\n"
     "4.4 dump popup.json\n",
     {{"objects.json",
       series("Christmas_BDV_MPI_", 1, 7) + std::vector<std::string>{"Christmas_SDV_Button.png",
                                                                     "Christmas_BDV_MainPanel.png",
                                                                     kColumn},
       {}},
      {"looks.json",
       series("Christmas_BDV_Thumb_1_", 1, 5) +
           std::vector<std::string>{"Christmas_SDV_Close.png", "Christmas_BDV_MainPanel.png"},
       {}}}},
    {"Room_Decoration",
     "4.0 dump categories.json\n4.1 tap 952 541\n5.5 dump items.json\n5.6 key back\n"
     "6.4 dump popup.json\n",
     {{"categories.json",
       series("chrm_RMD_Mitem", 1, 3) +
           std::vector<std::string>{"Christmas_SDV_BtnDwon.png", "Christmas_SDV_BtnUp.png",
                                    "Christmas_SDV_Panel.png", kColumn},
       series("chrm_RMD_Mitem", 1, 3) + std::vector<std::string>{"Christmas_SDV_BtnDwon.png",
                                                                 "Christmas_SDV_BtnUp.png",
                                                                 kColumn}},
      {"items.json",
       series("chrmRMDItem1_", 1, 3) +
           std::vector<std::string>{"Christmas_SDV_Button.png", "Christmas_SDV_Close.png",
                                    "Christmas_SDV_BtnDwon.png", "Christmas_SDV_Panel.png"},
       series("chrmRMDItem1_", 1, 3) +
           std::vector<std::string>{"Christmas_SDV_Button.png", "Christmas_SDV_Close.png"}}}},
    {"HiddenObject",
     "5.0 dump room.json\n5.1 key back\n5.9 dump popup.json\n",
     {{"room.json",
       series("chrm_HOPnl1_ItemUse", 1, 24) +
           std::vector<std::string>{"chrm_DownPanel.png", "Round_indication.png", kColumn},
       {"Round_indication.png", kColumn}}}},
    {"RoomClean",
     "3.5 dump room.json\n3.6 key back\n4.4 dump popup.json\n",
     {{"room.json",
       series("Christmas_BDC_Trash", 1, 7) + series("chrmRMCToyObj", 1, 7) +
           std::vector<std::string>{"chrmBasketback.png", kColumn},
       {kColumn}}}},
    {"Main_Screen",
     "3.0 tap 528 170\n3.5 dump more.json\n",  // the button has flown in
     {{"more.json",
       series("NT_MA_Icon_", 1, 3) + std::vector<std::string>{"NT_MA_close.png", "NT_MA_play.png"},
       series("NT_MA_Icon_", 1, 3) + std::vector<std::string>{"NT_MA_close.png"}}}},
};

const char* const kSizes[] = {"1024x768", "1136x640", "2048x1536"};

using Case = std::tuple<const Visit*, const char*>;

ScriptedRun play(const Case& c) {
  const auto [visit, size] = c;
  return runScript(visit->script, 8.0, 7,
                   std::string("--scene ") + visit->scene + " --size " + size);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string size = std::get<1>(info.param);
  size[size.find('x')] = '_';
  return std::string(std::get<0>(info.param)->scene) + "_" + size;
}

// The visits whose scene is a game (all but the last, the title).
std::vector<const Visit*> visits(bool gamesOnly) {
  std::vector<const Visit*> out;
  for (const Visit& v : kVisits) out.push_back(&v);
  if (gamesOnly) out.pop_back();
  return out;
}

class ScreenEdges : public ::testing::TestWithParam<Case> {};
class ExitPopup : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenEdges, ButtonsAndWholePicturesStayOnTheScreenAndRoundOnesRound) {
  ScriptedRun run = play(GetParam());
  ASSERT_EQ(run.exitCode, 0);
  for (const Moment& moment : std::get<0>(GetParam())->moments) {
    ASSERT_TRUE(run.dumps.count(moment.dump)) << moment.dump;
    const json& dump = run.dumps[moment.dump];
    for (const std::string& picture : moment.whole) {
      int onScreen = 0;
      for (const Shown& s : shownOf(dump, picture)) {
        if (!s.reachesIntoScreen()) continue;  // parked, or its panel away
        ++onScreen;
        EXPECT_TRUE(s.insideScreen())
            << moment.dump << ": " << picture << " cut by the screen at (" << s.x << ", " << s.y
            << ") to (" << s.right() << ", " << s.top() << ")";
      }
      EXPECT_GT(onScreen, 0) << moment.dump << ": " << picture << " not on the screen";
    }
    for (const std::string& picture : moment.round) {
      const float ratio = pictureRatio(picture);
      for (const Shown& s : shownOf(dump, picture)) {
        if (!s.reachesIntoScreen()) continue;
        EXPECT_NEAR(s.w / s.h, ratio, 0.02f * ratio)
            << moment.dump << ": " << picture << " drawn out of shape";
      }
    }
  }
}

// The question is asked in the middle of the screen, the backdrop dims all
// of it (its rounded corners just beyond the screen's), and yes and no stand
// where they stand in every game.
TEST_P(ExitPopup, StandsInTheMiddleOverTheWholeScreen) {
  ScriptedRun run = play(GetParam());
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_TRUE(run.dumps.count("popup.json"));
  const json& dump = run.dumps["popup.json"];
  const std::vector<Shown> backdrops = shownOf(dump, "Tv_PopupBG.png");
  ASSERT_EQ(backdrops.size(), 1u);
  const Shown& backdrop = backdrops[0];
  EXPECT_LE(backdrop.x, 0);
  EXPECT_LE(backdrop.y, 0);
  EXPECT_GE(backdrop.right(), kScreenW);
  EXPECT_GE(backdrop.top(), kScreenH);
  EXPECT_NEAR(backdrop.midX(), kScreenW / 2, 0.5f);
  EXPECT_NEAR(backdrop.midY(), kScreenH / 2, 0.5f);
  EXPECT_NEAR(backdrop.w / backdrop.h, pictureRatio("Tv_PopupBG.png"), 0.01f);

  struct Place {
    const char* picture;
    float x, y;
  };
  for (const Place& p : {Place{"UP_ExitYes.png", 812, 544}, Place{"UP_ExitNo.png", 812, 384},
                         Place{"Up_TextExitPopup.png", 512, 100}}) {
    const std::vector<Shown> shown = shownOf(dump, p.picture);
    ASSERT_EQ(shown.size(), 1u) << p.picture;
    EXPECT_TRUE(shown[0].insideScreen()) << p.picture;
    EXPECT_NEAR(shown[0].midX(), p.x, 0.5f) << p.picture;
    EXPECT_NEAR(shown[0].midY(), p.y, 0.5f) << p.picture;
    EXPECT_NEAR(shown[0].w / shown[0].h, pictureRatio(p.picture), 0.02f * pictureRatio(p.picture))
        << p.picture;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreenAtThreeSizes, ScreenEdges,
                         ::testing::Combine(::testing::ValuesIn(visits(false)),
                                            ::testing::ValuesIn(kSizes)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(EveryGameAtThreeSizes, ExitPopup,
                         ::testing::Combine(::testing::ValuesIn(visits(true)),
                                            ::testing::ValuesIn(kSizes)),
                         caseName);

}  // namespace
