// Pictures saved in the background: what lands on disk, what a failure
// leaves behind, and that a kill in the middle of a write never leaves half
// a picture under its name.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine/render/png_saver.h"
#include "engine/render/texture.h"
#include "tests/support/engine_test.h"
#include "tests/support/file_size_limit.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

// Saves are queued, drained with finishPngSaves and reported at the next frame step; the tests
// then look at the file on disk, the callback and the recorded "file" events. The failure tests
// compare raw bytes before and after, because a failed write must leave the old file exactly as it
// was. New content goes under a .part name first, so a leftover .part marks an unfinished write.
// The last test lays out interrupted pair replacements by hand and lets setWritablePath complete
// or drop them.
std::vector<uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A premultiplied picture: `w` x `h` of one colour, with a noisy band so the
// PNG does not shrink to nothing.
Image picture(int w, int h, Color4B premultiplied) {
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int i = 0; i < w * h; ++i) {
    uint8_t* p = &img.pixels[static_cast<size_t>(i) * 4];
    p[0] = premultiplied.r, p[1] = premultiplied.g, p[2] = premultiplied.b, p[3] = premultiplied.a;
    // Rows 0 to 7 lose the flat colour, so tests that look at a single pixel pick a y of 8 or
    // more, such as (8, 12). Red and alpha get the same value, which keeps red within the
    // premultiplied range.
    if (i / w < 8) p[0] = p[3] = static_cast<uint8_t>((i * 7919) % 251);
  }
  return img;
}

Color4B pixel(const Image& img, int x, int y) {
  const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

class PngSaver : public test::EngineTest {
 protected:
  fs::path file(const std::string& name) const { return fs::path(writableDir()) / name; }

  // Saves and waits; the report comes at the next tick.
  bool save(const fs::path& path, Image img) {
    // The callback writes to this local by reference, so it must run before save returns:
    // finishPngSaves waits for the write, then one frame delivers the report. A report that never
    // comes also reads as false, which is why tests check the reports count as well.
    bool saved = false;
    reports = 0;
    savePngInBackground(path.string(), std::move(img), [&](bool ok) {
      saved = ok;
      ++reports;
    });
    finishPngSaves();
    stepFrames(1);
    return saved;
  }

  int reports = 0;
};

TEST_F(PngSaver, ASavedPictureDecodesWithItsAlphaAndColour) {
  EXPECT_TRUE(save(file("card.png"), picture(40, 30, {100, 0, 50, 128})));
  EXPECT_EQ(reports, 1);
  const Image png = loadImageFile(file("card.png").string());
  ASSERT_EQ(png.width, 40);
  ASSERT_EQ(png.height, 30);
  const Color4B c = pixel(png, 20, 20);
  EXPECT_EQ(c.a, 128) << "alpha is kept";
  // Undoing the premultiplication gives 100 * 255 / 128 = 199.2 for red and 50 * 255 / 128 = 99.6
  // for blue, so the tolerance of 1 covers rounding either way.
  EXPECT_NEAR(c.r, 199, 1) << "stored straight, not premultiplied";
  EXPECT_EQ(c.g, 0);
  EXPECT_NEAR(c.b, 100, 1);
  EXPECT_FALSE(fs::exists(file("card.png.part")));

  const auto reported = events.named("file");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["path"], "card.png");
  EXPECT_EQ(reported[0]["saved"], true);
}

TEST_F(PngSaver, SavesAreWrittenInTheOrderAskedAndTheLastOneStays) {
  // Three different shades for one path show which write came last: 240 must be what is left.
  const uint8_t shades[] = {10, 120, 240};
  for (uint8_t shade : shades) {
    savePngInBackground(file("card.png").string(), picture(16, 16, {shade, shade, shade, 255}));
  }
  EXPECT_TRUE(events.named("file").empty()) << "nothing is reported inside the frame that asked";
  finishPngSaves();
  stepFrames(1);
  EXPECT_EQ(events.named("file").size(), 3u);
  EXPECT_EQ(pixel(loadImageFile(file("card.png").string()), 8, 12).r, 240);
}

TEST_F(PngSaver, AFailedSaveKeepsThePreviousFileAndSaysWhy) {
  struct Case {
    const char* what;
    bool (*applies)();
    std::function<void(const fs::path& dir)> spoil;
  };
  const Case cases[] = {
      {"a full disk", [] { return true; }, {}},
      {"a folder that refuses new files", [] { return geteuid() != 0; },
       [](const fs::path& dir) {
         // Without write permission on the directory no .part can be created in it, though the old
         // picture can still be read.
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
       }},
  };
  for (const Case& c : cases) {
    if (!c.applies()) continue;  // root may write anywhere
    SCOPED_TRACE(c.what);
    // The index in the array names the folder, d0 then d1, so no case sees the files of another.
    const fs::path dir = file(std::string("d") + std::to_string(&c - cases));
    fs::create_directories(dir);
    ASSERT_TRUE(save(dir / "ScreenShot2.png", picture(64, 48, {0, 0, 255, 255})));
    const std::vector<uint8_t> before = bytesOf(dir / "ScreenShot2.png");
    // Drops the event of the successful first save, so the single event expected below belongs to
    // the failing one.
    events.clear();

    bool saved = true;
    if (c.spoil) {
      c.spoil(dir);
      saved = save(dir / "ScreenShot2.png", picture(64, 48, {255, 0, 0, 255}));
      // Write permission comes back so that the folder's contents can be removed later.
      fs::permissions(dir, fs::perms::owner_all);
    } else {
      // The cap is half the size of the old file, so writing a new picture of the same dimensions
      // runs into it partway.
      test::FileSizeLimit full(before.size() / 2);
      saved = save(dir / "ScreenShot2.png", picture(64, 48, {255, 0, 0, 255}));
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(bytesOf(dir / "ScreenShot2.png"), before) << "the previous picture is untouched";
    EXPECT_FALSE(fs::exists(dir / "ScreenShot2.png.part")) << "nothing is left lying around";
    const auto reported = events.named("file");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["saved"], false);
    EXPECT_FALSE(reported[0].value("error", "").empty());
  }
}

TEST_F(PngSaver, AFolderThatIsNotThereFailsWithoutHarm) {
  // A plain file stands where the folder should be, so the path fails even for root, which the
  // permission case above has to skip.
  std::ofstream(file("not a folder")) << "x";
  EXPECT_FALSE(save(file("not a folder") / "ScreenShot2.png", picture(8, 8, {1, 2, 3, 255})));
  EXPECT_EQ(reports, 1);
}

// A real kill: the child process is stopped by the file-size signal while it
// is half-way through writing, as a crash or the system would stop the app.
TEST_F(PngSaver, AWriteKilledMidwayNeverLeavesHalfAFileUnderItsName) {
  const fs::path shot = file("ScreenShot2.png");
  ASSERT_TRUE(save(shot, picture(64, 48, {0, 255, 0, 255})));
  const std::vector<uint8_t> before = bytesOf(shot);
  // Raw bytes are enough here, as writeFileAtomically is called directly; 200000 of them are far
  // more than the 4096 the child may write.
  const std::vector<uint8_t> big(200000, 0x5a);
  constexpr rlim_t kCut = 4096;

  // The limit and the signal handling are changed in a child process, so the test process keeps
  // its own and can inspect what is left.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The default action of SIGXFSZ ends the process. Were the signal ignored, the write would
    // fail with an error instead, and the child would reach _exit(0) and not count as killed.
    signal(SIGXFSZ, SIG_DFL);
    rlimit limit{kCut, kCut};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    writeFileAtomically(shot.string(), big.data(), big.size(), &error);
    // _exit skips the exit handlers and stream flushing inherited from the parent, which must not
    // run a second time in the child.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was stopped";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(fs::file_size(file("ScreenShot2.png.part")), kCut) << "it was stopped midway";
  EXPECT_EQ(bytesOf(shot), before) << "the real name still holds the whole old picture";

  // The next save writes over the stale part and replaces the picture.
  ASSERT_TRUE(save(shot, picture(64, 48, {255, 255, 0, 255})));
  EXPECT_FALSE(fs::exists(file("ScreenShot2.png.part")));
  EXPECT_EQ(pixel(loadImageFile(shot.string()), 30, 30).g, 255);
  EXPECT_EQ(pixel(loadImageFile(shot.string()), 30, 30).b, 0);
}

TEST_F(PngSaver, APairIsSavedTogetherWithAReportForEachFile) {
  std::vector<PngFile> pair;
  pair.push_back({file("ScreenSort1.png").string(), picture(16, 12, {255, 0, 0, 255})});
  pair.push_back({file("ScreenShot2.png").string(), picture(32, 24, {0, 0, 255, 255})});
  int done = 0;
  // One successful call gives 1; a second call or a failure gives another total, so one number
  // checks both the count and the result.
  savePngsInBackground(std::move(pair), [&](bool saved) { done += saved ? 1 : 100; });
  finishPngSaves();
  stepFrames(1);
  EXPECT_EQ(done, 1);
  const auto reported = events.named("file");
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0]["path"], "ScreenSort1.png");
  EXPECT_EQ(reported[1]["path"], "ScreenShot2.png");
  EXPECT_EQ(loadImageFile(file("ScreenSort1.png").string()).width, 16);
  EXPECT_EQ(pixel(loadImageFile(file("ScreenShot2.png").string()), 5, 20).b, 255);
  for (const fs::directory_entry& e : fs::directory_iterator(writableDir())) {
    EXPECT_NE(e.path().extension(), ".part") << e.path();
    EXPECT_NE(e.path().filename(), kReplacingList);
  }
}

// Every state a kill can leave a pair's replacement in (first the two parts,
// then the list, then the renames, then the list goes): opening the
// directory again gives both old files or both new ones, and nothing else.
TEST_F(PngSaver, APairCutShortByAKillIsAllOldOrAllNewWhenTheDirectoryIsOpened) {
  // The files are laid over a directory that already holds OLD-A and OLD-B; isNew says which pair
  // must be there after opening.
  struct State {
    const char* story;
    std::vector<std::pair<const char*, const char*>> files;  // name, content
    bool isNew;
  };
  // The finished list is the turning point: without it under its real name the parts are dropped,
  // with it the renames are completed. A list still named .part does not count, even when both
  // picture parts are whole.
  const State kStates[] = {
      {"killed inside the first part", {{"a.part", "NEW-"}}, false},
      {"killed inside the second part", {{"a.part", "NEW-A"}, {"b.part", "NE"}}, false},
      {"killed before the list", {{"a.part", "NEW-A"}, {"b.part", "NEW-B"}}, false},
      {"killed inside the list",
       {{"a.part", "NEW-A"}, {"b.part", "NEW-B"}, {"replacing.list.part", "a\n"}},
       false},
      {"killed before the renames",
       {{"a.part", "NEW-A"}, {"b.part", "NEW-B"}, {kReplacingList, "a\nb\n"}},
       true},
      {"killed between the renames",
       {{"a", "NEW-A"}, {"b.part", "NEW-B"}, {kReplacingList, "a\nb\n"}},
       true},
      {"killed before the list went",
       {{"a", "NEW-A"}, {"b", "NEW-B"}, {kReplacingList, "a\nb\n"}},
       true},
  };
  const fs::path dir = file("pair");
  for (const State& state : kStates) {
    SCOPED_TRACE(state.story);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "a") << "OLD-A";
    std::ofstream(dir / "b") << "OLD-B";
    // The temporary stream closes at the end of the statement, so the content is in the file
    // before the directory is opened. An entry named a overwrites OLD-A, as after a finished
    // rename.
    for (const auto& [name, content] : state.files) std::ofstream(dir / name) << content;
    files().setWritablePath(dir.string());
    const std::string prefix = state.isNew ? "NEW-" : "OLD-";
    const auto text = [](const fs::path& f) {
      const std::vector<uint8_t> bytes = bytesOf(f);
      return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(text(dir / "a"), prefix + "A");
    EXPECT_EQ(text(dir / "b"), prefix + "B");
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
      left.push_back(e.path().filename());
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a", "b"}));
  }
}

}  // namespace
}  // namespace ff
