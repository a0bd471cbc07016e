// The colouring's pixels on the real GL renderer (offscreen): where the paint
// sticks, what the two saved pictures hold, what the card shows after one
// visit and after the next, and what a save that cannot be written leaves.
//
// The picture to colour is replaced by bands of known alpha (255, 60, 50, 0
// and 255 again, left to right), so every pixel's fate is known: the clip
// lets paint through where the alpha is above 0.2 (51 of 255).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "engine/platform/files.h"
#include "engine/render/gl/gl_renderer.h"
#include "hosts/common/gl_window.h"
#include "engine/render/png_saver.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "tests/card_and_gift/card_fixture.h"
#include "tests/support/file_size_limit.h"

namespace card_test {
namespace {

namespace fs = std::filesystem;
using ff::Color4B;
using ff::Image;

// The band picture: 900 x 680 like the game's, bands in rows 100..579.
constexpr int kPictureW = 900, kPictureH = 680;
struct Band {
  int x0, x1;
  uint8_t alpha;
};
constexpr Band kBands[] = {
    {100, 250, 255}, {250, 400, 60}, {400, 550, 50}, {550, 700, 0}, {700, 900, 255}};
constexpr int kBandTop = 100, kBandBottom = 580;
constexpr int kRow = 340;  // the painted row, in picture pixels from the top

uint8_t bandAlpha(int x, int y) {
  if (y < kBandTop || y >= kBandBottom) return 0;
  for (const Band& b : kBands) {
    if (x >= b.x0 && x < b.x1) return b.alpha;
  }
  return 0;
}
bool nearABandEdge(int x) {
  for (const Band& b : kBands) {
    if (std::abs(x - b.x0) < 3 || std::abs(x - b.x1) < 3) return true;
  }
  return false;
}

// Where the colouring scene shows picture pixel (x, y from the top).
Vec2 shownAt(float x, float y) {
  return {kColouringCentre.x - kPictureW / 2.0f + x, kColouringCentre.y + kPictureH / 2.0f - y};
}

Color4B pixel(const Image& img, int x, int y) {  // from the top-left
  const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool nearColour(Color4B c, ff::Color3B brush, int tolerance) {
  return std::abs(c.r - brush.r) <= tolerance && std::abs(c.g - brush.g) <= tolerance &&
         std::abs(c.b - brush.b) <= tolerance;
}

::testing::AssertionResult looksLike(Color4B c, ff::Color3B brush, int tolerance = 8) {
  if (nearColour(c, brush, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a)
         << ") want about (" << int(brush.r) << "," << int(brush.g) << "," << int(brush.b) << ")";
}

std::vector<uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class CardColouringGl : public CardTest {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    window_ = ff::GlWindow::open({.width = 1024, .height = 768, .vsync = false, .offscreen = true},
                                 &error)
                  .release();
    ASSERT_NE(window_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    ff::Director::shared().reset();  // the GL renderer goes before its context
    delete window_;
    window_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    CardTest::SetUp();
    ff::Director::shared().setRenderer(std::make_unique<ff::GlRenderer>());
    ff::Director::shared().setFrameSize(window_->pixelSize());
    // The band picture stands in for the first picture to colour.
    pictures_ = fs::path(writableDir()) / "pictures";
    fs::create_directories(pictures_);
    Image bands{kPictureW, kPictureH,
                std::vector<uint8_t>(static_cast<size_t>(kPictureW) * kPictureH * 4)};
    for (int y = 0; y < kPictureH; ++y) {
      for (int x = 0; x < kPictureW; ++x) {
        uint8_t* p = &bands.pixels[(static_cast<size_t>(y) * kPictureW + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = bandAlpha(x, y);
      }
    }
    ASSERT_TRUE(ff::savePng((pictures_ / "Christmas_CV_1_5.png").string(), bands));
    std::vector<std::string> paths = ff::files().searchPaths();
    paths.insert(paths.begin(), pictures_.string());
    ff::files().setSearchPaths(paths);
  }

  // Paints the band row from left to right in two strokes.
  void paintTheRow() {
    paint(shownAt(20, kRow), shownAt(450, kRow), 60);
    paint(shownAt(450, kRow), shownAt(895, kRow), 60);
  }

  // The colouring scene as it stands, drawn into a canvas and read back.
  Image colouringNow() {
    ff::RefPtr<ff::RenderTexture> look = ff::RenderTexture::create(1024, 768);
    look->beginWithClear({0, 0, 0, 0});
    look->drawNode(*colouring);
    look->end();
    return look->newImage();
  }

  // The frame pixel at a design point.
  Color4B onFrame(Vec2 p) {
    ff::Director::shared().drawFrame();
    const Image img = window_->readFramePixels();
    return pixel(img, static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
  }

  // One visit: open, paint the row, close; returns the visit's brush colour.
  ff::Color3B visit() {
    EXPECT_NE(openColouring(), nullptr);
    if (!colouring) return {};
    const ff::Color3B brush = colouring->brushColour;
    paintTheRow();
    closeColouring();
    step(1.2);  // the card counts the visit and its picture's jelly ends
    return brush;
  }

  fs::path file(const std::string& name) const { return fs::path(writableDir()) / name; }

  static ff::GlWindow* window_;
  fs::path pictures_;
};

ff::GlWindow* CardColouringGl::window_ = nullptr;

TEST_F(CardColouringGl, PaintSticksOnlyWhereTheOutlineIsOpaqueEnoughOnScreenAndInTheFiles) {
  startCard();
  ASSERT_NE(openColouring(), nullptr);
  const ff::Color3B brush = colouring->brushColour;
  const Image before = colouringNow();
  paintTheRow();

  // The scene, read back from a canvas: the paint along the whole row.
  const Image after = colouringNow();
  for (int x = 30; x < kPictureW - 30; ++x) {  // well inside the stroke's ends
    if (nearABandEdge(x)) continue;
    const Vec2 at = shownAt(static_cast<float>(x) + 0.5f, kRow + 0.5f);
    const int px = static_cast<int>(at.x), py = 767 - static_cast<int>(at.y);
    const Color4B now = pixel(after, px, py), was = pixel(before, px, py);
    if (bandAlpha(x, kRow) > 51) {
      ASSERT_TRUE(looksLike(now, brush)) << "painted at picture x " << x;
    } else {
      ASSERT_EQ(now, was) << "untouched at picture x " << x;
    }
  }

  closeColouring();
  ff::finishPngSaves();
  const Image cut = ff::loadImageFile(file("ScreenSort1.png").string());
  const Image shot = ff::loadImageFile(file("ScreenShot2.png").string());
  ASSERT_EQ(cut.width, kPictureW);
  ASSERT_EQ(cut.height, kPictureH);
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 768);
  const int shotX = (1024 - kPictureW) / 2, shotY = (768 - kPictureH) / 2;
  struct Case {
    const char* what;
    int x;
    bool painted;
  };
  for (const Case& c :
       {Case{"opaque band", 175, true}, Case{"alpha 60", 325, true}, Case{"alpha 50", 475, false},
        Case{"clear band", 625, false}, Case{"opaque again", 800, true}}) {
    SCOPED_TRACE(c.what);
    for (auto [png, x, y] : {std::tuple{&cut, c.x, kRow}, {&shot, c.x + shotX, kRow + shotY}}) {
      const Color4B p = pixel(*png, x, y);
      EXPECT_NEAR(p.a, bandAlpha(c.x, kRow), 1) << "the picture's own alpha";
      if (c.painted) {
        EXPECT_TRUE(looksLike(p, brush, c.x == 325 ? 12 : 8)) << "the painted colour";
      } else if (p.a > 0) {
        EXPECT_FALSE(nearColour(p, brush, 30)) << "no paint";
      }
    }
  }
  EXPECT_EQ(pixel(cut, 175, 50).a, 0) << "outside the picture";
  EXPECT_EQ(pixel(shot, 5, 5).a, 0) << "around the cut-out";
}

TEST_F(CardColouringGl, ASecondVisitWithAnotherColourReplacesTheFirstOnTheCard) {
  startCard();
  const Vec2 spot = onCard(shownAt(175, kRow));
  const Color4B uncoloured = onFrame(spot);

  const ff::Color3B first = visit();
  EXPECT_TRUE(looksLike(onFrame(spot), first, 12));
  EXPECT_FALSE(nearColour(uncoloured, first, 30));

  const ff::Color3B second = visit();
  ASSERT_FALSE(nearColour(Color4B{first.r, first.g, first.b, 255}, second, 30))
      << "two visits, two colours";
  EXPECT_TRUE(looksLike(onFrame(spot), second, 12)) << "the card shows the latest visit";

  ff::finishPngSaves();
  const Image shot = ff::loadImageFile(file("ScreenShot2.png").string());
  EXPECT_TRUE(looksLike(pixel(shot, 175 + 62, kRow + 44), second)) << "and so does the file";
}

TEST_F(CardColouringGl, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheCardKeepsThePainting) {
  struct Case {
    const char* what;
    bool (*applies)();
    std::function<void(const fs::path&)> spoil, mend;
  };
  const fs::path dir = writableDir();
  const Case cases[] = {
      {"a full disk", [] { return true; }, {}, {}},
      {"a folder that refuses new files", [] { return geteuid() != 0; },
       [](const fs::path& d) { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec); },
       [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }},
  };
  startCard();
  const Vec2 spot = onCard(shownAt(175, kRow));
  visit();
  ff::finishPngSaves();
  stepFrames(1);  // its reports
  for (const Case& c : cases) {
    if (!c.applies()) continue;  // root writes into any folder
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> shot = bytesOf(dir / "ScreenShot2.png");
    const std::vector<uint8_t> cut = bytesOf(dir / "ScreenSort1.png");
    ASSERT_FALSE(shot.empty());
    events.clear();

    ASSERT_NE(openColouring(), nullptr);
    const ff::Color3B brush = colouring->brushColour;
    paintTheRow();
    if (c.spoil) {
      c.spoil(dir);
      closeColouring();
      ff::finishPngSaves();
      c.mend(dir);
    } else {
      ff::test::FileSizeLimit full(std::min(shot.size(), cut.size()) / 2);
      closeColouring();
      ff::finishPngSaves();
    }
    stepFrames(1);
    step(1.2);

    EXPECT_EQ(bytesOf(dir / "ScreenShot2.png"), shot) << "the old picture survives whole";
    EXPECT_EQ(bytesOf(dir / "ScreenSort1.png"), cut);
    EXPECT_FALSE(fs::exists(dir / "ScreenShot2.png.part"));
    EXPECT_FALSE(fs::exists(dir / "ScreenSort1.png.part"));
    const auto files = events.named("file");
    ASSERT_EQ(files.size(), 2u);
    for (const auto& f : files) EXPECT_EQ(f["saved"], false) << f.dump();
    EXPECT_TRUE(looksLike(onFrame(spot), brush, 12)) << "the card shows this visit from memory";
    EXPECT_EQ(running<Christmas_CardView>(), card);
  }
}

TEST_F(CardColouringGl, AWritableFolderThatIsNotThereCrashesNothing) {
  std::ofstream(file("not a folder")) << "x";
  ff::files().setWritablePath(file("not a folder").string());
  startCard();
  const ff::Color3B brush = visit();
  ff::finishPngSaves();
  stepFrames(1);
  EXPECT_TRUE(looksLike(onFrame(onCard(shownAt(175, kRow))), brush, 12));
  ASSERT_EQ(events.named("file").size(), 2u);
  EXPECT_EQ(events.named("file")[0]["saved"], false);
  EXPECT_TRUE(card->categoryDone[Christmas_CardView::kColouringTool]);
}

}  // namespace
}  // namespace card_test
