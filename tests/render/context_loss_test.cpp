// The GL context goes away mid-scene, for real: the offscreen window's
// context is deleted and a new one made, as a phone does when a call comes
// in during the colouring game, or as a browser drops a WebGL context. The
// frame drawn after the new context arrives, without the clock moving, must
// be the frame drawn before it, pixel for pixel: pictures, a label, running
// snow, a skeleton and a canvas with the child's paint on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/files.h"
#include "engine/render/gl/gl_renderer.h"
#include "hosts/common/gl_window.h"
#include "engine/render/png_saver.h"
#include "engine/render/texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/text/label.h"
#include "tests/particle/plist_fixtures.h"
#include "tests/render/gl_scene_test.h"
#include "tests/skeleton/skeleton_fixture.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// How the context goes.
enum class Loss { Announced, WithoutWarning, NewRenderer };

// Each test builds the scene, paints on the canvas, keeps a frame, takes the context away, brings
// it back and compares. The helpers share canvas_ and brush_, so buildScene() must run before
// stroke().
class ContextLossTest : public test::GlSceneTest {
 protected:
  // The window has the size of the design, so one design unit is one pixel. at() relies on this
  // and does no scaling.
  static void SetUpTestSuite() { openWindow(1024, 768); }
  void TearDown() override {
    // The brush hangs in no scene, so this reference is what holds it. It is let go before the
    // base class takes its own things down.
    brush_ = nullptr;
    GlSceneTest::TearDown();
  }

  // The colouring game's screen in small: a sky, two more pictures, a label,
  // falling snow with its texture inside the description, the village
  // skeleton, and the card's canvas clipped to its outline.
  void buildScene() {
    // A 64 x 48 picture scaled by 16 covers the whole 1024 x 768 design. The colour ramps stay
    // within a byte: x * 4 ends at 252 and 100 + y * 3 at 241.
    Sprite* sky = layer_->addChild(Sprite::create(picture("sky.png", 64, 48, [](int x, int y) {
      return Color4B{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(100 + y * 3), 230, 255};
    })));
    sky->setPosition(512, 384);
    sky->setScale(16);
    Sprite* tree = layer_->addChild(Sprite::create(picture("tree.png", 30, 40, [](int x, int y) {
      // A triangle with its tip at the top: row 0 has no inside pixel, while in row 39 the limit
      // is 585 / 40, so x may lie up to 14 pixels from the middle.
      const bool inside = std::abs(x - 15) * 40 < y * 15;
      return inside ? Color4B{20, static_cast<uint8_t>(120 + y * 2), 40, 255} : Color4B{0, 0, 0, 0};
    })));
    tree->setPosition(150, 200);
    tree->setScale(5);
    tree->setRotation(8);
    Sprite* gift = layer_->addChild(Sprite::create(picture("gift.png", 16, 16, [](int x, int y) {
      return (x / 4 + y / 4) % 2 ? Color4B{220, 30, 40, 255} : Color4B{250, 220, 60, 200};
    })));
    gift->setPosition(880, 150);
    gift->setScale(6);

    Label* title = layer_->addChild(Label::create("Merry Christmas", kFont, 56));
    title->setTextColor({180, 20, 30, 255});
    title->setPosition(512, 700);

    std::vector<test::PlistEntry> snow = {test::real("maxParticles", 60),
                                          test::real("particleLifespan", 3),
                                          test::real("speed", 60),
                                          test::real("angle", 270),
                                          test::real("angleVariance", 30),
                                          test::real("startParticleSize", 14),
                                          test::real("finishParticleSize", 6)};
    snow.push_back(
        test::str("textureImageData", test::embeddedTexture(pixels(8, 8, [](int x, int y) {
                    // Squared distance from (4, 4), so the flake is a hard-edged disc of radius 4
                    // without a square root.
                    const int d = (x - 4) * (x - 4) + (y - 4) * (y - 4);
                    return Color4B{255, 255, 255, static_cast<uint8_t>(d < 16 ? 255 : 0)};
                  }))));
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the emitter is created from it on the next line. The atlas and skeleton files below
    // are written the same way.
    std::ofstream(dir_ / "snow.plist", std::ios::binary) << test::plistXml(snow);
    ParticleEmitter* flakes = layer_->addChild(ParticleEmitter::create("snow.plist"));
    flakes->setPosition(512, 760);

    std::ofstream(dir_ / "village.atlas") << test::kVillageAtlas;
    std::ofstream(dir_ / "village.json") << test::kVillageJson;
    picture("village.png", 64, 32, [](int x, int y) {
      return x < 40 ? Color4B{200, 60, 40, 255}
                    : Color4B{255, 230, static_cast<uint8_t>(y * 8), 255};
    });
    SkeletonAnimation* village =
        layer_->addChild(SkeletonAnimation::createWithFile("village.json", "village.atlas"));
    ASSERT_NE(village, nullptr);
    village->setPosition(650, 250);
    village->setScale(2);
    village->setAnimation(0, "wave", true);

    RefPtr<Sprite> outline = Sprite::create(picture("outline.png", 64, 48, [](int x, int y) {
      // A disc of radius 20 in the picture, which the scale of 10 turns into radius 200 around
      // (512, 384). The strokes of the tests end at most about 157 units from that centre, so the
      // clip does not hide their middle line.
      const int d = (x - 32) * (x - 32) + (y - 24) * (y - 24);
      return Color4B{255, 255, 255, static_cast<uint8_t>(d < 400 ? 255 : 0)};
    }));
    outline->setPosition(512, 384);
    outline->setScale(10);
    ClippingNode* card = layer_->addChild(ClippingNode::create(outline));
    // The outline's alpha is either 255 or 0, so a threshold of one half separates the two with
    // plenty of room on both sides.
    card->setAlphaThreshold(0.5f);
    // The canvas is as large as the design and centred on it, so a point painted at (x, y) on the
    // canvas appears at design point (x, y). The strokes and the checked pixels can use the same
    // numbers.
    canvas_ = card->addChild(RenderTexture::create(1024, 768));
    canvas_->setPosition(512, 384);

    brush_ = Sprite::create(picture("brush.png", 16, 16, [](int x, int y) {
      // A soft dot: alpha falls in a straight line from the centre, which lies between the four
      // middle pixels. At pixel (7, 7) d is about 0.088, giving alpha 232; at a corner d is about
      // 1.33, giving 0.
      const float d = std::hypot(x - 7.5f, y - 7.5f) / 8;
      return Color4B{255, 255, 255, static_cast<uint8_t>(d < 1 ? 255 * (1 - d) : 0)};
    }));
    brush_->setScale(3);
    // The clock has to run before the first frame is kept, or there would be no falling snow and
    // no bent skeleton to compare.
    step(0.75);  // the snow falls, the village waves
  }

  // A finger stroke of the colouring game: one brush dot per move.
  void stroke(Vec2 from, Vec2 to, Color3B colour, int moves = 40) {
    brush_->setColor(colour);
    // Both ends are painted, so 40 moves make 41 dots. From (380, 300) to (640, 460) they lie
    // about 7.6 units apart, and a dot is 48 units wide, so they merge into a line. The number of
    // moves must be above zero because f divides by it.
    for (int i = 0; i <= moves; ++i) {
      const float f = static_cast<float>(i) / moves;
      brush_->setPosition(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
      // Every dot has its own begin and end, as a finger move has in the game, so one stroke puts
      // many separate passes on the canvas.
      canvas_->begin();
      canvas_->drawNode(*brush_);
      canvas_->end();
    }
  }

  void loseContext(Loss how) {
    Director& d = Director::shared();
    if (how == Loss::NewRenderer) {
      // Here the window's context stays alive and the renderer alone is replaced, so whatever the
      // old one had uploaded must be made again by the new one.
      d.setRenderer(std::make_unique<GlRenderer>());
      return;
    }
    // The announcement has to come while the context still exists, because the canvases are read
    // back from it. After window_->loseContext() there would be nothing left to read.
    if (how == Loss::Announced) d.preserveContext();
    window_->loseContext();
    d.contextLost();
  }
  void restoreContext(Loss how) {
    // The context never left in this case, so there is nothing to bring back.
    if (how == Loss::NewRenderer) return;
    std::string error;
    // The window needs its new context before the director is told, since rebuilding textures and
    // canvases takes GL calls.
    ASSERT_TRUE(window_->restoreContext(&error)) << error;
    Director::shared().contextRestored();
  }

  // The frame pixel showing design point p (the window is 1024 x 768).
  static Color4B at(const Image& img, Vec2 p) {
    // Design y counts up and image rows count down, so y is mirrored: (512, 380) is column 512 of
    // row 767 - 380 = 387.
    const int x = static_cast<int>(p.x), y = img.height - 1 - static_cast<int>(p.y);
    const uint8_t* px = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
    return {px[0], px[1], px[2], px[3]};
  }

  static ::testing::AssertionResult samePixels(const Image& before, const Image& after) {
    // The sizes are compared first because the loop below indexes both images with the same
    // offset.
    if (before.width != after.width || before.height != after.height) {
      return ::testing::AssertionFailure() << "the frame changed size";
    }
    int differ = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < before.pixels.size(); i += 4) {
      // All four bytes must be equal, with no tolerance: a picture restored one shade off already
      // counts as a difference.
      if (std::equal(&before.pixels[i], &before.pixels[i] + 4, &after.pixels[i])) continue;
      if (differ++ == 0) {
        // i / 4 is the number of the pixel, counted row by row. In a frame 1024 wide, pixel 1030
        // is column 6 of row 1.
        firstX = static_cast<int>(i / 4 % before.width);
        firstY = static_cast<int>(i / 4 / before.width);
      }
    }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, the first at (" << firstX
                                         << ", " << firstY << ") from the top-left";
  }

  // Not owned here: the clipping node holds the canvas as its child, so the pointer is good while
  // the scene lives.
  RenderTexture* canvas_ = nullptr;
  RefPtr<Sprite> brush_;
};

// The text in what becomes the test's name and part of a screenshot's file name, so it keeps to
// letters, digits and underscores, as GoogleTest demands of parameter names.
struct LossCase {
  const char* what;
  Loss how;
  bool logged;  // the canvas still holds its paint as a log when the context goes
};

class EveryLoss : public ContextLossTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(EveryLoss, TheNextFrameIsTheFrameBefore) {
  buildScene();
  stroke({380, 300}, {640, 460}, {230, 40, 40});
  stroke({400, 480}, {620, 290}, {40, 90, 230});
  const Image before = frame();
  // A precondition: if the paint had already been read back, the cases that expect a log would not
  // test drawing it again.
  ASSERT_GT(canvas_->loggedDraws(), 0u) << "painted since the canvas began";
  // At x = 512 the red line passes y = 381 and the blue one y = 383, so both cover this point.
  // Blue was painted second and must win, which also shows that order is kept.
  const Color4B crossing = at(before, {512, 380});
  EXPECT_TRUE(crossing.b > 200 && crossing.r < 100) << "the blue stroke crosses the middle";
  // Two frames in a row must match before anything is lost, or a later difference could not be put
  // down to the loss.
  EXPECT_TRUE(samePixels(before, frame())) << "the scene stands still without the clock";

  loseContext(GetParam().how);
  // This tells the two ways of recovery apart: an announced loss has turned the log into kept
  // pixels, the other two leave it to be replayed.
  EXPECT_EQ(canvas_->loggedDraws() > 0, GetParam().logged);
  restoreContext(GetParam().how);
  EXPECT_TRUE(samePixels(before, frame()));
  if (const char* build = std::getenv("FF_BUILD")) {  // for a look by eye
    fs::create_directories(fs::path(build) / "screenshots");
    window_->savePngScreenshot(std::string(build) + "/screenshots/context_loss_" + GetParam().what +
                               ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(
    , EveryLoss,
    ::testing::Values(LossCase{"AnnouncedAsAndroidPauses_CanvasesReadBack", Loss::Announced, false},
                      LossCase{"WithoutWarningAsWebGl_CanvasesDrawTheirLogAgain",
                               Loss::WithoutWarning, true},
                      LossCase{"AnotherRendererOnTheSameContext", Loss::NewRenderer, true}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.what); });

TEST_F(ContextLossTest, PaintFromBeforeAQuietMomentAndAfterItBothComeBack) {
  buildScene();
  stroke({380, 300}, {640, 460}, {230, 40, 40});
  // After this pause the first stroke lives in read-back pixels and the second one goes into a new
  // log. Recovery has to put the pixels down first and the log over them, or blue would not lie on
  // top of red.
  step(1.5);  // the child stops a moment; the canvas is shown meanwhile
  frame();
  EXPECT_EQ(canvas_->loggedDraws(), 0u) << "read back at the quiet moment";
  stroke({400, 480}, {620, 290}, {40, 90, 230});
  ASSERT_GT(canvas_->loggedDraws(), 0u);
  const Image before = frame();

  loseContext(Loss::WithoutWarning);
  restoreContext(Loss::WithoutWarning);
  EXPECT_TRUE(samePixels(before, frame()));
}

// The canvas keeps its paint as draws from the brush's page; pictures that
// join that page later grow it, and the paint still comes back as it was.
TEST_F(ContextLossTest, PaintFromAPageThatGrewSinceComesBack) {
  buildScene();
  stroke({380, 300}, {640, 460}, {230, 40, 40});
  ASSERT_GT(canvas_->loggedDraws(), 0u);
  const RefPtr<Texture> page = brush_->texture();
  const int area = page->width() * page->height();
  for (int i = 0; i < 40; ++i) {
    const std::string name = "late" + std::to_string(i) + ".png";
    layer_
        ->addChild(Sprite::create(picture(name, 60, 60,
                                          [](int, int) {
                                            return Color4B{20, 200, 90, 255};
                                          })))
        ->setPosition(30.f + 20 * i, 700);
  }
  ASSERT_GT(page->width() * page->height(), area) << "the brush's page has grown";
  const Image before = frame();

  loseContext(Loss::WithoutWarning);
  restoreContext(Loss::WithoutWarning);
  EXPECT_TRUE(samePixels(before, frame()));
}

TEST_F(ContextLossTest, ADotPaintedWhileTheContextIsGoneShowsWhenItIsBack) {
  buildScene();
  stroke({380, 300}, {640, 460}, {230, 40, 40});
  const Image before = frame();
  // The point lies about 43 units from the red line and a dot reaches 24, so the sky's blue of 230
  // still shows.
  EXPECT_GT(at(before, {512, 330}).b, 200) << "the sky, not painted yet";

  loseContext(Loss::WithoutWarning);
  frame();  // nothing is drawn while the context is gone
  brush_->setColor({250, 240, 20});
  brush_->setPosition(512, 330);
  // Painting without a context must still be remembered, since the dot can reach the screen in no
  // other way than by being drawn after the restore.
  canvas_->begin();
  canvas_->drawNode(*brush_);
  canvas_->end();
  restoreContext(Loss::WithoutWarning);

  const Image after = frame();
  const Color4B dot = at(after, {512, 330});
  // At its centre the dot is about 0.91 opaque, so blue falls from the sky's 230 to roughly 39,
  // well under the limit.
  EXPECT_TRUE(dot.r > 200 && dot.b < 100) << "yellow: " << int(dot.r) << "," << int(dot.b);
  EXPECT_EQ(at(after, {600, 430}), at(before, {600, 430})) << "the red stroke is still there";
}

TEST_F(ContextLossTest, ACardSaveAskedForJustBeforeTheLossIsWrittenWithThePaint) {
  buildScene();
  stroke({380, 300}, {640, 460}, {230, 40, 40});
  frame();
  canvas_->saveToFile("ScreenShot2.png");
  loseContext(Loss::WithoutWarning);
  frame();
  EXPECT_FALSE(fs::exists(fs::path(writableDir()) / "ScreenShot2.png"))
      << "written only once there is a context";
  restoreContext(Loss::WithoutWarning);
  frame();
  finishPngSaves();
  Director::shared().tick(1.0 / 60);  // the saver reports at a tick
  ASSERT_EQ(events.named("file").size(), 1u);
  const Image saved = loadImageFile((fs::path(writableDir()) / "ScreenShot2.png").string());
  ASSERT_EQ(saved.width, 1024);
  const auto pixel = [&](int x, int y) {  // design point; the file is top row first
    const uint8_t* p = &saved.pixels[(static_cast<size_t>(767 - y) * 1024 + x) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(pixel(600, 430).r > 200 && pixel(600, 430).a > 200) << "on the red stroke";
  EXPECT_EQ(pixel(200, 100).a, 0) << "unpainted";
}

}  // namespace
}  // namespace ff
