// A posed skeleton drawn by the real GL renderer (offscreen): the house and
// the lamp on the turned hand show where the bones put them, the lamp's
// quarter-turned picture upright on the hand. The frame is kept as
// screenshots/skeleton_pose.png in the build folder for a look by eye.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/gl/gl_renderer.h"
#include "hosts/common/gl_window.h"
#include "tests/skeleton/skeleton_fixture.h"

namespace ff::test {
namespace {

// The village's house and lamp without tint: the hand at (140, 50) is turned
// 90 degrees and stretched x2 along its own x.
constexpr const char* kPosedJson = R"({
  "bones": [{"name": "root"},
            {"name": "hand", "parent": "root", "x": 140, "y": 50, "rotation": 90, "scaleX": 2}],
  "slots": [{"name": "body", "bone": "root", "attachment": "house"},
            {"name": "light", "bone": "hand", "attachment": "lamp"}],
  "skins": [{"name": "default", "attachments": {
    "body": {"house": {"y": 20, "width": 40, "height": 20}},
    "light": {"lamp": {"width": 10, "height": 10}}}}]
})";

class SkeletonGlTest : public SkeletonTest {
 protected:
  void SetUp() override {
    SkeletonTest::SetUp();
    std::string error;
    window_ =
        GlWindow::open({.width = 1024, .height = 768, .vsync = false, .offscreen = true}, &error);
    if (!window_) GTEST_SKIP() << "no GL context: " << error;
    Director::shared().setRenderer(std::make_unique<GlRenderer>());
    Director::shared().setFrameSize(window_->pixelSize());
    // The page: the house red; the lamp packed turned, so the picture's top
    // half (blue) is the packed area's left half and its bottom (green) the right.
    Image page{64, 32, std::vector<uint8_t>(64 * 32 * 4, 0)};
    auto paint = [&](int x0, int y0, int x1, int y1, Color4B c) {
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          uint8_t* p = &page.pixels[(y * 64 + x) * 4];
          p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
      }
    };
    paint(0, 0, 40, 20, {255, 0, 0, 255});
    paint(40, 0, 44, 10, {0, 0, 255, 255});
    paint(44, 0, 48, 10, {0, 255, 0, 255});
    ASSERT_TRUE(savePng((dir_ / "village.png").string(), page));
    write("posed.json", kPosedJson);
  }
  void TearDown() override {
    SkeletonTest::TearDown();  // drops the GL renderer before its context
    window_.reset();
  }

  // Pixel at a design point of the frame.
  Color4B pixel(const Image& frame, Vec2 at) const {
    Size px = window_->pixelSize();
    int x = static_cast<int>(at.x * px.width / 1024), y = static_cast<int>(at.y * px.height / 768);
    const uint8_t* p =
        &frame.pixels[(static_cast<size_t>(frame.height - 1 - y) * frame.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  std::unique_ptr<GlWindow> window_;
};

TEST_F(SkeletonGlTest, PosedSkeletonShowsEachPictureWhereItsBoneIs) {
  auto skel = SkeletonAnimation::createWithFile("posed.json", "village.atlas");
  ASSERT_TRUE(skel->skeletonData());
  skel->setPosition(300, 200);
  skel->setScale(4);
  scene_->addChild(skel);
  step(kFrame);
  Director::shared().drawFrame();
  // Both pictures share one page and one blend: one draw call.
  EXPECT_EQ(Director::shared().renderer().lastFrameStats().drawCalls, 1);
  Image frame = window_->readFramePixels();
  ASSERT_FALSE(frame.empty());
  if (const char* build = std::getenv("FF_BUILD")) {
    std::filesystem::create_directories(std::string(build) + "/screenshots");
    window_->savePngScreenshot(std::string(build) + "/screenshots/skeleton_pose.png");
  }
  // House: x 220..380, y 240..320. Lamp around (860, 400): the hand's y axis
  // points left, so the picture's top (blue) is left of its bottom (green).
  EXPECT_EQ(pixel(frame, {300, 280}), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(pixel(frame, {852, 400}), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(pixel(frame, {868, 400}), (Color4B{0, 255, 0, 255}));
  for (Vec2 empty : {Vec2{600, 600}, Vec2{300, 200}, Vec2{840, 400}}) {  // around them: black
    Color4B c = pixel(frame, empty);
    EXPECT_EQ(c.r + c.g + c.b, 0) << empty.x << ", " << empty.y;
  }
  window_->swap();
}

}  // namespace
}  // namespace ff::test
