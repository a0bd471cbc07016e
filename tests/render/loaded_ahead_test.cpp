// Pictures loaded ahead of the screen that shows them (a skeleton's sheets,
// loaded with the skeleton at launch) are checked when they load but hold no
// pixels until they are first drawn.
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "tests/render/gl_scene_test.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

constexpr int kSheetSide = 2048;         // far past half a page: a texture of its own
constexpr long kFewMegabytes = 8 << 10;  // in KB, as getrusage counts
const Color4B kSheetColour{40, 160, 90, 255};

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class LoadedAheadTest : public test::GlSceneTest {
 protected:
  static void SetUpTestSuite() { openWindow(256, 256); }
};

TEST_F(LoadedAheadTest, ASheetTooLargeForAPageIsDecodedOnlyWhenFirstDrawn) {
  const std::string first =
      picture("sheet_0.png", kSheetSide, kSheetSide, [](int, int) { return kSheetColour; });
  std::vector<std::string> sheets{first};
  for (int i = 1; i < 4; ++i) {
    sheets.push_back("sheet_" + std::to_string(i) + ".png");
    fs::copy_file(dir_ / first, dir_ / sheets.back());
  }
  const long before = peakKilobytes();
  std::vector<SpriteFrame> frames;
  for (const std::string& s : sheets)
    frames.push_back(TextureCache::shared().frame(s, Margins::Kept));
  // Decoded, the four would hold 64 MB.
  EXPECT_LT(peakKilobytes() - before, kFewMegabytes);
  for (const SpriteFrame& f : frames) {
    ASSERT_TRUE(f.valid());
    EXPECT_EQ(f.size(), Size(kSheetSide, kSheetSide));
  }

  Sprite* shown = layer_->addChild(Sprite::createWithFrame(frames[2]));
  shown->setScale(0.1f);
  shown->setPosition({512, 384});
  const Image drawn = frame();
  const uint8_t* middle =
      &drawn.pixels[(static_cast<size_t>(drawn.height / 2) * drawn.width + drawn.width / 2) * 4];
  EXPECT_EQ((Color4B{middle[0], middle[1], middle[2], middle[3]}), kSheetColour);
}

TEST_F(LoadedAheadTest, ADamagedSheetIsMissingWhenItLoadsNotWhenItIsDrawn) {
  const std::string name = picture("torn.png", kSheetSide, kSheetSide, [](int x, int) {
    return Color4B{static_cast<uint8_t>(x), 0, 0, 255};
  });
  {
    // One byte changed inside the picture's data: its chunk's checksum is wrong.
    std::fstream file(dir_ / name, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(fs::file_size(dir_ / name) / 2));
    file.put('\x5a');
  }
  testing::internal::CaptureStderr();
  const SpriteFrame f = TextureCache::shared().frame(name, Margins::Kept);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(f.valid());
  ASSERT_EQ(events.named("missing").size(), 1u);
  EXPECT_NE(log.find("torn.png"), std::string::npos) << log;
}

}  // namespace
}  // namespace ff
