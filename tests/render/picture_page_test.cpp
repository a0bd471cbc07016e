// A screen's pictures and texts are packed into its own atlas pages as they
// load, so its sprites draw from one texture; the pages of a screen left
// behind are freed once nothing uses them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/null_renderer.h"
#include "engine/render/picture_page.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

class PicturePageTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets_ = fs::path(writableDir()).parent_path().string() + "-assets";
    fs::create_directories(assets_);
    files().setSearchPaths({assets_.string()});
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::error_code ec;
    fs::remove_all(assets_, ec);
  }

  std::string picture(const std::string& name, int w, int h, const std::string& dir = {}) {
    Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 200)};
    const fs::path path = (dir.empty() ? assets_ : fs::path(dir)) / name;
    EXPECT_TRUE(savePng(path.string(), img));
    return dir.empty() ? name : path.string();
  }

  // A scene named `name` whose sprites show `pictures` in this order, built
  // as the game builds a screen.
  static RefPtr<Scene> screen(const std::string& name, const std::vector<std::string>& pictures) {
    RefPtr<Scene> scene = Scene::create();
    scene->setName(name);
    TextureCache::PageGroup pages(name);
    for (const std::string& p : pictures) scene->addChild(Sprite::create(p));
    return scene;
  }

  static std::vector<std::string> pageGroups() {
    std::vector<std::string> groups;
    for (const PicturePage* p : TextureCache::shared().pages()) groups.push_back(p->group());
    return groups;
  }

  static FrameStats drawnFrame() {
    Director::shared().drawFrame();
    return Director::shared().renderer().lastFrameStats();
  }

  fs::path assets_;
};

TEST_F(PicturePageTest, AScreensPicturesShareItsPageAndDrawInOrderInFewCalls) {
  for (const char* name : {"bell.png", "star.png", "sock.png"}) picture(name, 120, 90);
  picture("SP_BG.png", 1280, 768);
  const std::string card = picture("ScreenShot2.png", 300, 200, writableDir());
  Director::shared().runWithScene(
      screen("Main_Screen", {"SP_BG.png", "bell.png", "star.png", "sock.png", "bell.png",
                             "star.png", "sock.png", card, "bell.png"}));
  step(test::kFrame);

  TextureCache& cache = TextureCache::shared();
  const SpriteFrame bell = cache.frame("bell.png"), star = cache.frame("star.png");
  const SpriteFrame sock = cache.frame("sock.png");
  ASSERT_TRUE(bell.texture->isPicturePage());
  EXPECT_EQ(bell.texture, star.texture);
  EXPECT_EQ(bell.texture, sock.texture);
  EXPECT_EQ(bell.rect.size, Size(120, 90)) << "the picture's own size, wherever it lies";
  EXPECT_FALSE(bell.rect.intersectsRect(star.rect));
  EXPECT_FALSE(star.rect.intersectsRect(sock.rect));
  EXPECT_EQ(pageGroups(), std::vector<std::string>{"Main_Screen"});

  // The background is larger than half a page and the saved card is the
  // game's own file: each a texture of its own.
  const SpriteFrame bg = cache.frame("SP_BG.png"), saved = cache.frame(card);
  EXPECT_FALSE(bg.texture->isPicturePage());
  EXPECT_EQ(bg.rect, Rect(0, 0, 1280, 768));
  EXPECT_FALSE(saved.texture->isPicturePage());

  // Background, six small pictures, the card, the last small one.
  EXPECT_EQ(drawnFrame().drawCalls, 4);
}

TEST_F(PicturePageTest, APageIsAsLargeAsWhatItHoldsAndGrowsForPicturesPickedDuringPlay) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i)
    names.push_back(picture("toy" + std::to_string(i) + ".png", 200, 150));
  Director::shared().runWithScene(screen("RoomClean", names));
  step(test::kFrame);
  TextureCache& cache = TextureCache::shared();
  const RefPtr<Texture> page = cache.frame("toy0.png").texture;
  std::vector<Rect> rects;
  for (const std::string& n : names) {
    const SpriteFrame f = cache.frame(n);
    EXPECT_EQ(f.texture, page) << n;
    EXPECT_GE(f.rect.minX(), PicturePage::kBorder);
    EXPECT_LE(f.rect.maxX(), page->width() - PicturePage::kBorder);
    EXPECT_LE(f.rect.maxY(), page->height() - PicturePage::kBorder);
    for (const Rect& r : rects) EXPECT_FALSE(r.intersectsRect(f.rect)) << n;
    rects.push_back(f.rect);
  }
  // Twelve toys with their borders, and little room besides.
  const int64_t toyBytes =
      pixelBytes(200 + 2 * PicturePage::kBorder, 150 + 2 * PicturePage::kBorder);
  EXPECT_LE(pixelBytes(page->width(), page->height()), 12 * toyBytes * 5 / 4);
  EXPECT_EQ(drawnFrame().textureBytes, pixelBytes(page->width(), page->height()));

  // Pictures picked during play join the running screen's page, which grows
  // on the renderer with the toys where they were.
  const int height = page->height();
  for (int i = 0; i < 40; ++i) {
    Director::shared().runningScene()->addChild(
        Sprite::create(picture("late" + std::to_string(i) + ".png", 200, 150)));
  }
  EXPECT_GT(page->height(), height);
  EXPECT_EQ(cache.frame("late39.png").texture, page);
  EXPECT_EQ(cache.frame("toy0.png").rect, rects[0]);
  EXPECT_EQ(pageGroups(), std::vector<std::string>{"RoomClean"});
  const FrameStats grown = drawnFrame();
  EXPECT_EQ(grown.drawCalls, 1);
  EXPECT_EQ(grown.textureBytes, pixelBytes(page->width(), page->height()))
      << "the smaller texture it had is gone";
  EXPECT_LE(grown.textureBytes, 52 * toyBytes * 5 / 4);
}

TEST_F(PicturePageTest, AScreenLeftBehindFreesItsPagesOnceNothingUsesThem) {
  for (const char* name : {"map_home.png", "map_cloud.png", "house_door.png", "overlay_gear.png"}) {
    picture(name, 100, 100);
  }
  picture("map_BG.png", 1280, 768);
  Director& d = Director::shared();
  d.runWithScene(screen("Level_Screen", {"map_BG.png", "map_home.png", "map_cloud.png"}));
  step(test::kFrame);
  const int64_t mapBytes = drawnFrame().textureBytes;
  EXPECT_GT(mapBytes, 1280 * 768 * 4);

  d.replaceScene(screen("Christmas_Level_Screen", {"house_door.png", "overlay_gear.png"}));
  step(test::kFrame);
  EXPECT_EQ(pageGroups(), std::vector<std::string>{"Christmas_Level_Screen"});
  EXPECT_LT(drawnFrame().textureBytes, mapBytes) << "the map's background and page are gone";

  // The gear stays where the house put it while the next screen shows it too.
  RefPtr<Texture> housePage = TextureCache::shared().frame("overlay_gear.png").texture;
  d.replaceScene(screen("HiddenLevelScreen", {"overlay_gear.png"}));
  step(test::kFrame);
  EXPECT_EQ(pageGroups(), std::vector<std::string>{"Christmas_Level_Screen"});
  EXPECT_EQ(TextureCache::shared().frame("overlay_gear.png").texture, housePage);
  housePage = nullptr;

  d.replaceScene(screen("Main_Screen", {}));
  step(test::kFrame);
  EXPECT_TRUE(pageGroups().empty());
  EXPECT_EQ(drawnFrame().textureBytes, 0) << "nothing is shown, nothing is resident";
}

TEST_F(PicturePageTest, ACounterLabelWritesEachNewTextInThePlaceOfTheOldOne) {
  picture("dustbin.png", 100, 120);
  RefPtr<Scene> scene = screen("Christmas_Bedroom_Clean", {"dustbin.png"});
  Label* counter = nullptr;
  {
    TextureCache::PageGroup pages("Christmas_Bedroom_Clean");
    counter = scene->addChild(Label::create("10", kFont, 40));
  }
  Director::shared().runWithScene(scene);
  step(test::kFrame);
  EXPECT_EQ(drawnFrame().drawCalls, 1) << "the bin and its counter share the page";
  auto placed = [] {
    int pictures = 0;
    for (const PicturePage* p : TextureCache::shared().pages()) pictures += p->pictureCount();
    return pictures;
  };
  ASSERT_EQ(placed(), 2);
  for (int left = 9; left >= 0; --left) {
    counter->setString(std::to_string(left));
    drawnFrame();
  }
  EXPECT_EQ(placed(), 2) << "narrower texts took the counter's place";
  counter->setString("Well done, every piece is in the bin!");
  EXPECT_EQ(placed(), 3) << "a wider text needs a place of its own";
  EXPECT_EQ(counter->contentSize().width,
            Label::create("Well done, every piece is in the bin!", kFont, 40)->contentSize().width);
}

}  // namespace
}  // namespace ff
