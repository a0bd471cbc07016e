// The real program on scripts: a card made from the title screen to the
// finished card, and a program killed while it saves the coloured picture.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "tests/flow/scripted_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The way in: title at 10.2 s, world map, Christmas house (squeezed to 0.8).

// One tool of the card and one of its page-1 thumbnails, then back to the
// tools; the next tool is free 2.9 s after this one.
void useTool(JourneyScript& s, int tool, int item) {
  s.tap(0, 85 + 170.0f * (tool - 1), 80);
  s.tap(1.35, (tool == 6 ? 100 : 130) + (tool == 6 ? 160.0f : 190.0f) * (item - 1), 70);
  s.tap(0.1, 127, 169);
  s.t += 1.45;
}

// Strokes across the colouring scene's Christmas tree.
void paintTree(JourneyScript& s, int strokes) {
  for (int i = 0; i < strokes; ++i) {
    const float y = 180 + 70.0f * i;
    s.drag(0.1, 330, y, 740, y + 20, 0.5);
    s.t += 0.5;  // the finger is busy until the drag ends
  }
}

const json* findPictureEndingWith(const json& node, const std::string& end) {
  const std::string picture = node.value("picture", "");
  if (picture.size() >= end.size() &&
      picture.compare(picture.size() - end.size(), end.size(), end) == 0) {
    return &node;
  }
  if (node.contains("children")) {
    for (const auto& child : node["children"]) {
      if (const json* hit = findPictureEndingWith(child, end)) return hit;
    }
  }
  return nullptr;
}

std::vector<uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CardFlow, ACardMadeFromTheTitleScreenShowsItsColouredPicture) {
  JourneyScript s;
  s.intoChristmasHouseSpot(514, 419);  // the card
  const double card = s.t + 0.4;
  s.t = card + 1.1;
  useTool(s, 1, 3);
  useTool(s, 2, 4);
  useTool(s, 3, 5);
  useTool(s, 4, 2);
  useTool(s, 5, 2);  // the Christmas tree to colour
  s.tap(0.7, 586, 493);
  const double colouring = s.t + 0.5;
  s.t = colouring + 0.2;
  paintTree(s, 3);
  s.at(s.t + 0.2, "screenshot colouring_half.png");
  paintTree(s, 4);
  s.tap(0.3, 922, 701);  // close
  const double back = s.t;
  s.t += 1.5;
  s.tap(0, 935, 80);  // the stickers, last
  s.tap(1.35, 100, 70);
  const double finished = s.t;
  s.at(s.t + 2.0, "screenshot card_finished.png");
  s.at(s.t, "dump card.json");

  ScriptedRun run = runScript(s.text, s.t + 0.5);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NEAR(run.firstTime("scene", "name", "Christmas_CardView").value_or(0), card, 0.05);
  EXPECT_NEAR(run.firstTime("scene", "via", "push").value_or(0), colouring, 0.05);
  EXPECT_NEAR(run.firstTime("scene", "via", "pop").value_or(0), back, 0.05);
  EXPECT_EQ(run.sceneAt(colouring + 0.1), "Christmas_Card_Tintora");
  EXPECT_EQ(countOf(run, "ending particle.mp3"), 1);
  EXPECT_NEAR(run.firstTime("sound", "file", "ending particle.mp3").value_or(0), finished, 0.05);

  const json& dump = run.dumps["card.json"];
  EXPECT_EQ(dump["scene"], "Christmas_CardView");
  const json* picture = findPictureEndingWith(dump["root"], "/ScreenShot2.png");
  ASSERT_NE(picture, nullptr) << "the coloured picture is on the card";
  EXPECT_EQ((*picture)["visible"], true);
  for (const char* layer : {"Christmas_CV_3_1.png", "Christmas_CV_4_2.png", "Christmas_CV_5_3.png",
                            "Christmas_CV_2_4.png", "Christmas_CV_1_6.png"}) {
    EXPECT_NE(findByPicture(dump["root"], layer), nullptr) << layer;
  }

  const fs::path writable = fs::path(run.folder) / "writable";
  const ff::Image shot = ff::loadImageFile((writable / "ScreenShot2.png").string());
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 768);
  EXPECT_EQ(shot.pixels[3], 0) << "clear around the cut-out";
  const ff::Image cut = ff::loadImageFile((writable / "ScreenSort1.png").string());
  EXPECT_EQ(cut.width, 900);
  EXPECT_EQ(cut.height, 680);
}

// One visit from the card: the picture tapped, painted, closed.
std::string colouringVisit() {
  JourneyScript s;
  s.tap(1.0, 586, 493);
  s.t += 0.7;
  paintTree(s, 5);
  s.tap(0.2, 922, 701);
  return s.text;
}

// Runs the program as runScript does, but with a file-size limit: a write
// past it stops the program at once, as a crash or the system would.
int runKilledWhileSaving(const fs::path& folder, const fs::path& writable, rlim_t limit) {
  std::ofstream(folder / "script.txt") << colouringVisit();
  const std::string program = std::string(std::getenv("FF_BUILD")) + "/bin/frostfable";
  const std::string assets = std::getenv("FF_ASSETS");
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);  // no other file may grow
    signal(SIGXFSZ, SIG_DFL);
    rlimit cap{limit, limit};
    setrlimit(RLIMIT_FSIZE, &cap);
    const std::string script = (folder / "script.txt").string();
    const std::string dir = writable.string();
    execl(program.c_str(), program.c_str(), "--headless", "--scene", "Christmas_CardView",
          "--script", script.c_str(), "--until", "10", "--seed", "8", "--events", "-", "--writable",
          dir.c_str(), "--assets", assets.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(CardFlow, AProgramKilledWhileSavingLeavesTheLastWholePictures) {
  ScriptedRun first = runScript(colouringVisit(), 10, 7, "--scene Christmas_CardView");
  ASSERT_EQ(first.exitCode, 0);
  const fs::path writable = fs::path(first.folder) / "writable";
  const std::vector<uint8_t> shot = bytesOf(writable / "ScreenShot2.png");
  const std::vector<uint8_t> cut = bytesOf(writable / "ScreenSort1.png");
  ASSERT_FALSE(shot.empty());
  ASSERT_FALSE(cut.empty());
  // The killed program's seed paints other colours: the sizes of its pair.
  ScriptedRun other = runScript(colouringVisit(), 10, 8, "--scene Christmas_CardView");
  ASSERT_EQ(other.exitCode, 0);
  const fs::path otherFiles = fs::path(other.folder) / "writable";
  const uintmax_t newCut = fs::file_size(otherFiles / "ScreenSort1.png");
  const uintmax_t newShot = fs::file_size(otherFiles / "ScreenShot2.png");
  ASSERT_NE(bytesOf(otherFiles / "ScreenShot2.png"), shot);

  // The cut-out is written first, then the card: a kill inside either.
  struct Kill {
    const char* story;
    rlim_t limit;
    const char* cutShort;
  };
  std::vector<Kill> kills = {
      {"inside the cut-out", static_cast<rlim_t>(newCut / 2), "ScreenSort1.png.part"}};
  if (newCut < newShot) {
    kills.push_back({"inside the card, the cut-out written whole",
                     static_cast<rlim_t>((newCut + newShot) / 2), "ScreenShot2.png.part"});
  }
  for (const Kill& kill : kills) {
    SCOPED_TRACE(kill.story);
    const int status = runKilledWhileSaving(first.folder, writable, kill.limit);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the program was stopped";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(fs::file_size(writable / kill.cutShort), kill.limit) << "midway through a save";

    // Both old, never a new cut-out beside the old card.
    EXPECT_EQ(bytesOf(writable / "ScreenShot2.png"), shot)
        << "the card's picture is the last whole one";
    EXPECT_EQ(bytesOf(writable / "ScreenSort1.png"), cut);
    EXPECT_EQ(ff::loadImageFile((writable / "ScreenShot2.png").string()).width, 1024);

    // The next start clears what the kill left, and the pair stays.
    ff::files().setWritablePath(writable.string());
    for (const fs::directory_entry& e : fs::directory_iterator(writable)) {
      EXPECT_NE(e.path().extension(), ".part") << e.path();
    }
    EXPECT_EQ(bytesOf(writable / "ScreenShot2.png"), shot);
    EXPECT_EQ(bytesOf(writable / "ScreenSort1.png"), cut);
  }
}

}  // namespace
