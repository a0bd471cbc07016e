// A screen's pictures and texts are packed into its own atlas pages as they
// load, so its sprites draw from one texture; the pages of a screen left
// behind are freed once nothing uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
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

// Builds small screens from pictures written for the test, runs them through the director and asks
// the shared texture cache where the pictures landed. Pages belong to the group named by the
// PageGroup object in scope while pictures load, or to the running screen when there is none.
// Results are read as page groups, texture identity, draw calls and resident bytes. The last two
// describe the last frame drawn, so a frame has to be drawn before they are read.
constexpr const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// Keeps what is uploaded into each texture, as the GL holds it. Room nothing
// was written to reads as stray bytes, as a fresh GL texture may, so a
// picture that relied on free room being clear would show it.
class KeptPixels : public NullRenderer {
 public:
  static constexpr uint8_t kStray = 0xa5;

  TextureId createTexture(int w, int h, const uint8_t* rgba, TextureFilter filter) override {
    const TextureId id = NullRenderer::createTexture(w, h, rgba, filter);
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    kept_[id] = {
        w, h,
        rgba ? std::vector<uint8_t>(rgba, rgba + bytes) : std::vector<uint8_t>(bytes, kStray)};
    return id;
  }
  void updateTextureRegion(TextureId id, int x, int y, int w, int h, const uint8_t* rgba) override {
    Image& img = kept_.at(id);
    ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= img.width && y + h <= img.height);
    for (int row = 0; row < h; ++row) {
      std::memcpy(&img.pixels[(static_cast<size_t>(y + row) * img.width + x) * 4],
                  rgba + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4);
    }
  }
  // The new texture holds what the old one did, as the GL's copy leaves it.
  TextureId growTexture(TextureId id, int w, int h) override {
    const Image old = kept_.at(id);
    kept_.erase(id);
    const TextureId grown = NullRenderer::growTexture(id, w, h);
    Image& img = kept_.at(grown);
    for (int row = 0; row < std::min(old.height, h); ++row) {
      std::memcpy(&img.pixels[static_cast<size_t>(row) * w * 4],
                  &old.pixels[static_cast<size_t>(row) * old.width * 4],
                  static_cast<size_t>(std::min(old.width, w)) * 4);
    }
    return grown;
  }
  const Image& pixels(TextureId id) const { return kept_.at(id); }

 private:
  std::unordered_map<TextureId, Image> kept_;
};

// An opaque picture whose every pixel tells which picture and where it is.
Image numbered(int index, Size size) {
  const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* px = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
      px[0] = static_cast<uint8_t>(index), px[1] = static_cast<uint8_t>(x);
      px[2] = static_cast<uint8_t>(y), px[3] = 255;
    }
  }
  return img;
}

// Sizes of many small pictures of every shape, as a screen's toys and buttons.
std::vector<Size> assorted(int from, int to) {
  std::vector<Size> sizes;
  for (int i = from; i < to; ++i) {
    sizes.emplace_back(20 + (i * 37) % 180, 16 + (i * 53) % 150);
  }
  return sizes;
}

std::vector<Size> joined(std::initializer_list<std::vector<Size>> parts) {
  std::vector<Size> all;
  for (const std::vector<Size>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class PicturePageTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The suffix is added to the text of the parent path, which puts the folder outside the
    // writable one. Pictures in the writable folder count as the game's own files and stay off the
    // pages.
    assets_ = fs::path(writableDir()).parent_path().string() + "-assets";
    fs::create_directories(assets_);
    files().setSearchPaths({assets_.string()});
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot escape from
    // TearDown.
    fs::remove_all(assets_, ec);
  }

  // Without `dir` the picture goes to the search folder and the short name is returned; with it,
  // the full path is returned, since the search path does not cover that folder. The content is
  // one flat value because the tests look at sizes and places.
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
    // This has to be a named local declared before the sprites: a temporary would end with its own
    // statement, and the pictures would load outside the group.
    TextureCache::PageGroup pages(name);
    for (const std::string& p : pictures) scene->addChild(Sprite::create(p));
    return scene;
  }

  // Gives one entry per page, not per group, so a group that needed two pages appears twice.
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
  // The card stands before the last bell to break the run of pictures from the shared page.
  // Drawing by texture would save a call but put that bell beneath the card.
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
  // The background alone takes 3,932,160 bytes, so a strictly greater figure means the page of
  // small pictures is counted too.
  EXPECT_GT(mapBytes, 1280 * 768 * 4);

  d.replaceScene(screen("Christmas_Level_Screen", {"house_door.png", "overlay_gear.png"}));
  step(test::kFrame);
  EXPECT_EQ(pageGroups(), std::vector<std::string>{"Christmas_Level_Screen"});
  EXPECT_LT(drawnFrame().textureBytes, mapBytes) << "the map's background and page are gone";

  // The gear stays where the house put it while the next screen shows it too.
  RefPtr<Texture> housePage = TextureCache::shared().frame("overlay_gear.png").texture;
  d.replaceScene(screen("HiddenLevelScreen", {"overlay_gear.png"}));
  step(test::kFrame);
  // The gear was already in the cache, so loading it for the new screen opened no page under that
  // screen's name.
  EXPECT_EQ(pageGroups(), std::vector<std::string>{"Christmas_Level_Screen"});
  EXPECT_EQ(TextureCache::shared().frame("overlay_gear.png").texture, housePage);
  // The test's own reference has to go first, or it would keep the page in use and the group list
  // below could not become empty.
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
    // Reopening the group under the screen's name lets the label join the page that already holds
    // the bin. The block closes it again before the scene runs.
    TextureCache::PageGroup pages("Christmas_Bedroom_Clean");
    // The scene holds the label from here on, so the plain pointer is valid for as long as the
    // scene lives.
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
  // Drawing between the changes means the place is reused on a page the renderer already has, not
  // just on one still being filled.
  for (int left = 9; left >= 0; --left) {
    counter->setString(std::to_string(left));
    drawnFrame();
  }
  EXPECT_EQ(placed(), 2) << "narrower texts took the counter's place";
  counter->setString("Well done, every piece is in the bin!");
  // The old place stays counted: the bin, the counter's first place and the new one make three.
  EXPECT_EQ(placed(), 3) << "a wider text needs a place of its own";
  // Compared with a fresh label, because the size has to follow the text and not the place the
  // counter held before.
  EXPECT_EQ(counter->contentSize().width,
            Label::create("Well done, every piece is in the bin!", kFont, 40)->contentSize().width);
}

// Pictures of every shape, arriving one by one as a screen loads them (the
// first half drawn before the rest arrives, so the page grows on the
// renderer), fill their page with little room to spare; none overlaps
// another's border, and every border texel is the copy of the picture's
// nearest edge pixel that a texture of its own would give at that place.
TEST(PicturePackingTest, PagesHoldTheirPicturesCloselyWithEveryBorderACopyOfItsEdge) {
  struct Case {
    const char* what;
    std::vector<Size> pictures;
    double roomShare;  // the page's area over the pictures' own with their borders
  };
  const std::vector<Size> equal(40, Size(30, 30)), small(150, Size(50, 50));
  std::vector<Size> tallAndWide;
  for (int i = 0; i < 16; ++i) tallAndWide.push_back(i % 2 ? Size(400, 40) : Size(40, 400));
  for (const Case& c : {
           Case{"equal squares", equal, 1.1},
           Case{"tall and wide in turn", tallAndWide, 1.2},
           Case{"two large among small ones", joined({{{600, 420}, {300, 500}}, assorted(0, 60)}),
                1.2},
           Case{"small ones round a large one", joined({{{900, 700}}, small}), 1.1},
           Case{"a large one late", joined({assorted(0, 30), {{700, 500}}, assorted(30, 60)}), 1.2},
       }) {
    SCOPED_TRACE(c.what);
    KeptPixels renderer;
    const RefPtr<PicturePage> page = PicturePage::create(2048, "RoomClean");
    std::vector<Rect> bordered;
    int64_t ownBytes = 0, borderedBytes = 0;
    TextureId id = 0;
    for (size_t i = 0; i < c.pictures.size(); ++i) {
      const std::optional<Rect> at = page->place(numbered(static_cast<int>(i), c.pictures[i]), {});
      ASSERT_TRUE(at) << "picture " << i;
      EXPECT_EQ(at->size, c.pictures[i]);
      const Rect r{at->minX() - PicturePage::kBorder, at->minY() - PicturePage::kBorder,
                   at->size.width + 2 * PicturePage::kBorder,
                   at->size.height + 2 * PicturePage::kBorder};
      for (const Rect& o : bordered) {
        ASSERT_FALSE(r.minX() < o.maxX() && o.minX() < r.maxX() && r.minY() < o.maxY() &&
                     o.minY() < r.maxY())
            << "picture " << i << " overlaps an earlier one or its border";
      }
      bordered.push_back(r);
      ownBytes += pixelBytes(static_cast<int>(at->size.width), static_cast<int>(at->size.height));
      borderedBytes += pixelBytes(static_cast<int>(r.size.width), static_cast<int>(r.size.height));
      if (i == c.pictures.size() / 2) id = page->bind(renderer);
    }
    id = page->bind(renderer);
    EXPECT_EQ(page->pictureBytes(), ownBytes);

    // No larger than what it holds, and close to it.
    float right = 0, bottom = 0;
    for (const Rect& r : bordered) {
      EXPECT_GE(r.minX(), 0);
      EXPECT_GE(r.minY(), 0);
      right = std::max(right, r.maxX()), bottom = std::max(bottom, r.maxY());
    }
    EXPECT_EQ(page->width(), right);
    EXPECT_EQ(page->height(), bottom);
    EXPECT_LE(static_cast<double>(pixelBytes(page->width(), page->height())),
              c.roomShare * static_cast<double>(borderedBytes));

    const Image& held = renderer.pixels(id);
    ASSERT_EQ(held.width, page->width());
    ASSERT_EQ(held.height, page->height());
    for (size_t i = 0; i < bordered.size(); ++i) {
      const Rect& r = bordered[i];
      const Image own = numbered(static_cast<int>(i), c.pictures[i]);
      int wrong = 0;
      for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y) {
        for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
          const int ox =
              std::clamp(x - static_cast<int>(r.minX()) - PicturePage::kBorder, 0, own.width - 1);
          const int oy =
              std::clamp(y - static_cast<int>(r.minY()) - PicturePage::kBorder, 0, own.height - 1);
          wrong += std::memcmp(&held.pixels[(static_cast<size_t>(y) * held.width + x) * 4],
                               &own.pixels[(static_cast<size_t>(oy) * own.width + ox) * 4], 4) != 0;
        }
      }
      EXPECT_EQ(wrong, 0) << "texels of picture " << i << " or its border";
    }
  }
}

// A page fills to its largest side, and what no longer fits is refused
// rather than overlapping what is there.
TEST(PicturePackingTest, APageFillsToItsLargestSideAndRefusesWhatNoLongerFits) {
  const RefPtr<PicturePage> page = PicturePage::create(64, "HiddenObject");
  const Size quarter(32 - 2 * PicturePage::kBorder, 32 - 2 * PicturePage::kBorder);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(page->place(numbered(i, quarter), {})) << i;
  EXPECT_EQ(page->width(), 64);
  EXPECT_EQ(page->height(), 64);
  EXPECT_FALSE(page->place(numbered(4, Size(1, 1)), {}));
  EXPECT_FALSE(PicturePage::create(64, "HiddenObject")->place(numbered(0, Size(63, 10)), {}))
      << "wider than the page with its border";
  EXPECT_EQ(page->pictureCount(), 4);
}

}  // namespace
}  // namespace ff
