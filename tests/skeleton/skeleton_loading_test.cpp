// Loading skeletons and atlases: both atlas layouts, and bad files that must
// give no data, one log line and no crash, so that a later load can retry.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/skeleton/skeleton_cache.h"
#include "tests/skeleton/skeleton_fixture.h"

namespace ff::test {
namespace {

// Checks that atlas and skeleton files load into the right data, or into nothing at all when they
// are damaged. The atlas tests hand text straight to Atlas::parse, while the others write files
// into the fixture's scratch folder and load them by name. Failures are judged by the captured log
// and the recorded events as well as by the null result. Reports of a bad or missing file are
// remembered between loads, so the tests that count them depend on when that memory is reset.
int lineCount(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(AtlasText, OldAndNewLayoutsDescribeTheSameRegions) {
  // Says the same as kVillageAtlas in the newer fields: bounds is x, y, width, height; offsets is
  // the offset followed by the original size; rotate is in degrees, so 90 stands for the older
  // true. The house has no offsets, so its original size must fall back to its bounds. This text
  // starts with the page name, while the older one starts with an empty line that the parser has
  // to skip.
  const char* newer = R"(village.png
	size: 64, 32
	filter: Nearest, Nearest
	pma: true
house
	bounds: 0, 0, 40, 20
lamp
	bounds: 40, 0, 10, 8
	offsets: 0, 1, 10, 10
	rotate: 90
)";
  for (const char* text : {kVillageAtlas, newer}) {
    SCOPED_TRACE(text);
    std::string why;
    RefPtr<Atlas> atlas = Atlas::parse(text, &why);
    ASSERT_TRUE(atlas) << why;
    ASSERT_EQ(atlas->pages().size(), 1u);
    const AtlasPage& page = atlas->pages()[0];
    EXPECT_EQ(page.name, "village.png");
    EXPECT_EQ(page.width, 64);
    EXPECT_EQ(page.height, 32);
    EXPECT_EQ(page.magFilter, TextureFilter::Nearest);
    const AtlasRegion* house = atlas->findRegion("house");
    ASSERT_TRUE(house);
    EXPECT_EQ(house->quarterTurns, 0);
    EXPECT_EQ(house->originalWidth, 40);  // nothing stripped
    const AtlasRegion* lamp = atlas->findRegion("lamp");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->x, 40);
    EXPECT_EQ(lamp->width, 10);
    EXPECT_EQ(lamp->height, 8);
    // Width and height describe the upright picture, 10 x 8; the quarter turn swaps them on the
    // page, where it takes up 8 x 10.
    EXPECT_EQ(lamp->packedWidth(), 8);
    EXPECT_EQ(lamp->quarterTurns, 1);
    EXPECT_EQ(lamp->offsetY, 1);
    EXPECT_EQ(lamp->originalHeight, 10);
  }
}

TEST(AtlasText, SeveralPagesKeepTheirRegions) {
  // The mark is a literal of its own because a hex escape takes in every hex digit that follows:
  // joined to "a.png", the last one would read as \xBFa. The empty line ends the first page, so
  // the next name opens a page and not a region.
  RefPtr<Atlas> atlas = Atlas::parse(
      "\xEF\xBB\xBF"  // a byte-order mark, as some editors write
      "a.png\nsize: 8, 8\nsnow\n xy: 0, 0\n size: 4, 4\n\n"
      "b.png\nsize: 8, 8\nstar\n xy: 4, 4\n size: 4, 4\n");
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->pages().size(), 2u);
  EXPECT_EQ(atlas->pages()[0].name, "a.png");
  EXPECT_EQ(atlas->findRegion("snow")->page, 0);
  EXPECT_EQ(atlas->findRegion("star")->page, 1);
}

// Each case sets just one of the two texts and leaves the other null, so the failure can be pinned
// on one file.
struct BadFile {
  const char* story;
  const char* json;   // null: the village skeleton
  const char* atlas;  // null: the village atlas
};

// Some neighbours look alike but fail at different points. 1e400 is too large even for a double,
// while 1e300 fits a double but not a float. 99999999999 doesn't fit a 32-bit int; 2147483647
// does, but adding the width of 4 would overflow, so the page check can't rely on a plain int sum.
// The atlas cut to its header has a well-formed page and is refused for having no regions.
const BadFile kBadFiles[] = {
    {"empty skeleton", "", nullptr},
    {"truncated skeleton", R"({"bones": [{"name": "root"}], "slots": [{"na)", nullptr},
    {"top level is a list", "[1, 2]", nullptr},
    {"bones as an object", R"({"bones": {"name": "root"}})", nullptr},
    {"bone x as text", R"({"bones": [{"name": "root", "x": "10"}]})", nullptr},
    {"bone without a name", R"({"bones": [{"x": 1}]})", nullptr},
    {"parent after child", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", nullptr},
    {"slot on a missing bone",
     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "x"}]})", nullptr},
    {"colour as a number",
     R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": 12}]})", nullptr},
    {"colour not hex",
     R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": "ffzz00ff"}]})",
     nullptr},
    {"negative attachment size",
     R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],
         "skins": [{"name": "default", "attachments": {"s": {"a": {"width": -5, "height": 4}}}}]})",
     nullptr},
    {"huge number", R"({"bones": [{"name": "root", "x": 1e400}]})", nullptr},
    {"huge float", R"({"bones": [{"name": "root", "x": 1e300}]})", nullptr},
    {"negative key time",
     R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate": [{"time": -1}]}}}}})",
     nullptr},
    {"keys out of order",
     R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate": [{"time": 2}, {"time": 1}]}}}}})",
     nullptr},
    {"curve of the wrong kind",
     R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate": [{"curve": {}}]}}}}})",
     nullptr},
    {"animation of a missing bone",
     R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"q": {}}}}})", nullptr},
    {"empty atlas", nullptr, ""},
    {"truncated atlas", nullptr, "village.png\nsize: 64,"},
    {"negative region size", nullptr,
     "village.png\nsize: 64, 32\nhouse\n xy: 0, 0\n size: -40, 20\n"},
    {"huge region position", nullptr,
     "village.png\nsize: 64, 32\nhouse\n xy: 99999999999, 0\n size: 4, 4\n"},
    {"region outside its page", nullptr,
     "village.png\nsize: 64, 32\nhouse\n xy: 2147483647, 0\n size: 4, 4\n"},
    {"rotation not a quarter turn", nullptr, "village.png\nhouse\n rotate: 45\n"},
    {"field before any page", nullptr, "size: 4, 4\n"},
    {"atlas cut to its header", nullptr,
     "village.png\nsize: 64, 32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"},
};

TEST_F(SkeletonTest, BadFilesLoadAsNothingWithOneLogLine) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.story);
    // The pointer is tested, not the text: an empty string is written out as an empty file, and
    // only null brings in the good village file.
    write("bad.json", bad.json ? bad.json : kVillageJson);
    write("bad.atlas", bad.atlas ? bad.atlas : kVillageAtlas);
    // The cases share the same two file names, so without the reset a later case would stay silent
    // and miss its one line.
    resetMissingReports();  // each case is a new damaged file
    testing::internal::CaptureStderr();
    RefPtr<SkeletonRenderer> r = SkeletonRenderer::createWithFile("bad.json", "bad.atlas");
    // The scene still gets a node; it draws nothing and ignores its tracks.
    RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithFile("bad.json", "bad.atlas");
    // Runs inside the capture, so refusing the track must not add a log line of its own.
    EXPECT_FALSE(node->setAnimation(0, 0, true));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(r);
    EXPECT_EQ(node->skeletonData(), nullptr);
    EXPECT_EQ(lineCount(log), 1) << log;  // one line, though loaded twice
    EXPECT_NE(log.find(bad.json ? "\"bad.json\"" : "\"bad.atlas\""), std::string::npos) << log;
  }
}

TEST_F(SkeletonTest, MissingSkeletonLeavesTheCacheEntryEmptyUntilALaterLoad) {
  SkeletonCache cache;
  auto launch = [&] {
    // find gives null both for no entry and for an entry holding null, so a failed load is tried
    // again at the next launch. contains tells the two apart.
    if (!cache.find("MapLevel")) {
      RefPtr<SkeletonRenderer> r = SkeletonRenderer::createWithFile("map.json", "village.atlas");
      cache.erase("MapLevel");
      cache.insert("MapLevel", r);
    }
  };
  testing::internal::CaptureStderr();
  launch();
  launch();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(cache.contains("MapLevel"));
  EXPECT_EQ(cache.find("MapLevel"), nullptr);
  std::vector<nlohmann::json> missing = events.named("missing");
  ASSERT_EQ(missing.size(), 1u);  // reported once, though tried twice
  EXPECT_EQ(missing[0]["asset"], "map.json");

  // The file turns up without a reset of the reports: having been reported missing must not keep
  // it from loading.
  write("map.json", kVillageJson);
  launch();
  ASSERT_TRUE(cache.find("MapLevel"));
  // Numbers follow the file's order from 0: "wave" is 0 and "intro" is 1.
  EXPECT_EQ(cache.find("MapLevel")->skeletonData()->findAnimation("intro"), 1);
}

TEST_F(SkeletonTest, OlderSkinLayoutAndUnknownAttachmentKindsStillLoad) {
  // Here skins is an object keyed by skin name with the slots directly below it, where the village
  // file has a list with an "attachments" level.
  write(
      "old.json",
      R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "house"}],
      "skins": {"default": {"s": {"house": {"width": 40, "height": 20},
                                  "outline": {"type": "boundingbox", "vertexCount": 3}}}}})");
  RefPtr<SkeletonRenderer> r = SkeletonRenderer::createWithFile("old.json", "village.atlas");
  ASSERT_TRUE(r);
  const SkinData* skin = r->skeletonData()->defaultSkin();
  ASSERT_TRUE(skin);
  // The 0 is the slot's index; "s" is the only slot.
  ASSERT_TRUE(skin->find(0, "house"));
  EXPECT_TRUE(skin->find(0, "house")->region);
  // The kind that can't be drawn is dropped by itself, without costing the skin its house.
  EXPECT_FALSE(skin->find(0, "outline"));
}

}  // namespace
}  // namespace ff::test
