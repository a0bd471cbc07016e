/*
 * Follows pictures and text files from disk through the search paths and the texture cache to
 * sprites, and checks that seeded randomness repeats. The files a test needs are written to the
 * writable directory first and then loaded by full path, by atlas frame name or through search
 * paths. A picture that can't be used leaves a sprite of size zero and a "missing" event, so the
 * tests look at both.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/platform/random.h"
#include "engine/render/png_check.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

class AssetsTest : public test::EngineTest {
 protected:
  // A straight-alpha test picture: red ramp across, half-transparent bottom row.
  static Image picture(int w, int h) {
    Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &img.pixels[static_cast<size_t>((y * w + x) * 4)];
        // The ramp runs from 0 to 255 whatever the width: at width 8, x = 1 gives 36 and x = 7
        // gives 255. The width must be at least 2, as w - 1 is the divisor.
        p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
        p[1] = 40;
        p[2] = 200;
        // The half-transparent row gives premultiplying something to change; opaque pixels would
        // pass through it as they are.
        p[3] = y == h - 1 ? 128 : 255;
      }
    }
    return img;
  }
};

TEST_F(AssetsTest, MissingPictureGivesAnEmptySpriteAndOneReportPerName) {
  auto scene = Scene::create();
  Director::shared().runWithScene(scene);
  Sprite* a = scene->addChild(Sprite::create("no_such_picture.png"));
  Sprite* b = scene->addChild(Sprite::create("no_such_picture.png"));
  b->setTexture("other_missing.png");
  EXPECT_EQ(a->contentSize(), Size(0, 0));
  EXPECT_TRUE(a->boundingBox().isEmpty());
  EXPECT_EQ(a->pictureName(), "no_such_picture.png");
  // Drawing a frame with empty sprites in the scene must work and must not report the names again.
  Director::shared().drawFrame();
  step(0.5);
  const auto missing = events.named("missing");
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0]["asset"], "no_such_picture.png");
  EXPECT_EQ(missing[1]["asset"], "other_missing.png");
  // Asking the cache directly is one more request for a name already reported, so the count below
  // stays at 2.
  EXPECT_FALSE(TextureCache::shared().frame("no_such_picture.png").valid());
  EXPECT_EQ(events.named("missing").size(), 2u);
}

TEST_F(AssetsTest, UndecodablePictureIsReportedAsMissing) {
  const std::string path = writableDir() + "broken.png";
  // The unnamed stream is closed at the end of this statement, so the bytes are on disk before the
  // sprite reads them.
  std::ofstream(path) << "not a png";
  auto s = Sprite::create(path);
  EXPECT_EQ(s->contentSize(), Size(0, 0));
  ASSERT_EQ(events.named("missing").size(), 1u);
}

// A PNG of a few hundred bytes may claim 16000 x 16000 pixels (1 GB decoded):
// refused from its header, before anything is decoded.
TEST_F(AssetsTest, PictureLargerThanATextureIsRefusedBeforeDecoding) {
  struct Case {
    int width, height;
    bool loads;
  };
  // The limit of 8192 is itself allowed, and each side is tested on its own: a picture 2 wide and
  // 8193 high is refused for its height alone.
  for (const Case& c : {Case{8192, 2, true}, Case{8193, 2, false}, Case{2, 8193, false}}) {
    const std::string path =
        writableDir() + "wide" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
    ASSERT_TRUE(savePng(path, picture(c.width, c.height)));
    EXPECT_EQ(Sprite::create(path)->contentSize().width, c.loads ? c.width : 0) << path;
  }
  // The header of a small picture rewritten to 16000 x 16000, its checksum put right.
  const std::string small = writableDir() + "small.png";
  ASSERT_TRUE(savePng(small, picture(2, 2)));
  std::string bytes;
  {
    std::ifstream in(small, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // In a PNG the width is at byte 16 and the height at byte 20, after the 8-byte signature and the
  // chunk's length and type. Both are big-endian, and 0x3e80 is 16000. The length 4 is passed
  // because the text starts with a zero byte, where a plain C string would end.
  for (size_t at : {16u, 20u}) bytes.replace(at, 4, std::string("\x00\x00\x3e\x80", 4));
  // The checksum covers the chunk's type and its 13 data bytes, 17 from byte 12, and is stored
  // right after them at byte 29. Left as it was, it would no longer match the new size, and the
  // file could be refused for that instead.
  const uint32_t crc = pngChunkCrc(std::span(reinterpret_cast<const uint8_t*>(&bytes[12]), 17));
  for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
  const std::string huge = writableDir() + "huge.png";
  std::ofstream(huge, std::ios::binary) << bytes;
  events.clear();
  testing::internal::CaptureStderr();
  EXPECT_EQ(Sprite::create(huge)->contentSize(), Size(0, 0));
  const std::string log = testing::internal::GetCapturedStderr();
  // An empty sprite alone would not tell why the file was refused, so the logged reason is checked
  // too.
  EXPECT_NE(log.find("16000 x 16000 pixels, larger than the largest texture side 8192"),
            std::string::npos)
      << log;
  EXPECT_EQ(events.named("missing").size(), 1u);
}

TEST_F(AssetsTest, SavedPngLoadsBackAsASpriteFromTheWritableDirectory) {
  const Image img = picture(8, 4);
  const std::string path = writableDir() + "ScreenShot2.png";
  ASSERT_TRUE(savePng(path, img));
  EXPECT_EQ(files().fullPath(path), path);
  const Image back = loadImageFile(path);
  ASSERT_EQ(back.width, 8);
  ASSERT_EQ(back.height, 4);
  // The file holds straight alpha and PNG is lossless, so the bytes must match exactly.
  EXPECT_EQ(back.pixels, img.pixels);

  auto s = Sprite::create(path);
  EXPECT_EQ(s->contentSize(), Size(8, 4));
  // Premultiplied on the way into the texture, straight again on the way out.
  const Image pm = premultiply(img);
  // This is the red of the bottom right pixel, x = 7 and y = 3: 255 at alpha 128 becomes 255 * 128
  // / 255 = 128.
  EXPECT_EQ(pm.pixels[static_cast<size_t>((3 * 8 + 7) * 4)], 128);
  const Image st = unpremultiply(pm);
  for (size_t i = 0; i < st.pixels.size(); ++i) {
    // Rounding to whole bytes loses a little on the way: green 40 at alpha 128 becomes 20, which
    // comes back as about 39.8.
    ASSERT_NEAR(st.pixels[i], img.pixels[i], 1) << i;
  }
}

TEST_F(AssetsTest, AtlasFramesShareOnePageTexture) {
  ASSERT_TRUE(savePng(writableDir() + "page.png", picture(64, 32)));
  // The bell takes 8 x 16 on the page and is marked as rotated, so its sprite is 16 x 8. No
  // star.png or bell.png exists as a file here; the names are known only through the atlas.
  std::ofstream(writableDir() + "page.json")
      << R"({"page": "page.png", "frames": {"star.png": [0, 0, 16, 16],
          "bell.png": [16, 0, 8, 16, true]}})";
  ASSERT_TRUE(TextureCache::shared().addAtlas(writableDir() + "page.json"));
  auto star = Sprite::create("star.png");
  auto bell = Sprite::create("bell.png");
  EXPECT_EQ(star->texture(), bell->texture());
  EXPECT_EQ(star->contentSize(), Size(16, 16));
  EXPECT_EQ(bell->contentSize(), Size(16, 8)) << "rotated frames report their upright size";
  EXPECT_TRUE(events.named("missing").empty());
  // The page must be a name, so an index with a number there is turned down by the return value.
  std::ofstream(writableDir() + "bad.json") << R"({"page": 3})";
  EXPECT_FALSE(TextureCache::shared().addAtlas(writableDir() + "bad.json"));
}

TEST_F(AssetsTest, FilesSearchInOrderAndPassAbsolutePathsThrough) {
  const std::string dirA = writableDir() + "a", dirB = writableDir() + "b";
  std::filesystem::create_directories(dirA);
  std::filesystem::create_directories(dirB);
  std::ofstream(dirB + "/x.txt") << "from b";
  std::ofstream(dirA + "/y.txt") << "from a";
  std::ofstream(dirB + "/y.txt") << "shadowed";
  // Only b has x.txt, so the search goes on past a; both have y.txt, and the earlier directory
  // wins.
  files().setSearchPaths({dirA, dirB});
  EXPECT_EQ(files().readText("x.txt", 64, nullptr).value_or(""), "from b");
  EXPECT_EQ(files().readText("y.txt", 64, nullptr).value_or(""), "from a");
  EXPECT_EQ(files().fullPath("nothing.txt"), "");
  EXPECT_FALSE(files().readBytes("nothing.txt", 64, nullptr).has_value());
  EXPECT_TRUE(files().exists(dirB + "/x.txt"));
  EXPECT_EQ(files().fullPath(dirB + "/x.txt"), dirB + "/x.txt");
  // Paths are made by adding a name straight to the directory, which needs the closing slash.
  EXPECT_EQ(files().writablePath().back(), '/');
}

TEST_F(AssetsTest, SeededRandomnessReplaysAndStaysInRange) {
  // Draws from each generator in turn, then a shuffle and the time, so that a source which seedAll
  // left alone would show up as a difference. The time comes from the Director's clock, which is
  // not stepped between the two draws.
  auto draw = [] {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(randomInt(1, 7));
      out.push_back(randomReal12());
      out.push_back(sysArc4random() % 1000);
      out.push_back(sysRand() % 1000);
    }
    std::vector<int> deck = {1, 2, 3, 4, 5, 6, 7, 8};
    sysShuffle(deck.begin(), deck.end());
    out.insert(out.end(), deck.begin(), deck.end());
    out.push_back(static_cast<double>(sysTime(Director::shared().clock())));
    return out;
  };
  seedAll(7);
  const auto first = draw();
  seedAll(7);
  EXPECT_EQ(draw(), first);

  std::set<int> seen;
  // With 2000 draws over four values, missing one by chance is practically impossible. The real
  // number may be 1.0 but never 2.0, while the integer range includes both its ends.
  for (int i = 0; i < 2000; ++i) {
    const int v = randomInt(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 4);
    seen.insert(v);
    const double r = randomReal12();
    ASSERT_GE(r, 1.0);
    ASSERT_LT(r, 2.0);
  }
  EXPECT_EQ(seen.size(), 4u) << "both ends of the closed range occur";
}

}  // namespace
}  // namespace ff
