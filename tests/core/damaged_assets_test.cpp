// Damaged assets, one of each kind the game reads: each is treated as
// missing with exactly one log line naming the file and what is wrong, and
// a file padded to hundreds of megabytes is refused before it is read, so
// memory stays where the good file would leave it.
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/files.h"
#include "engine/render/png_check.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/text/font.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Far past every reader's limit; sparse, so it costs no disk.
constexpr uintmax_t kPadded = 300u << 20;
// What a refused or small damaged file may add to the process's peak.
constexpr long kFewMegabytes = 8 << 10;  // in KB, as getrusage counts

Bytes bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void put(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void putU32(Bytes& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (24 - 8 * k)));
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
  putU32(png, static_cast<uint32_t>(data.size()));
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  putU32(png, pngChunkCrc(std::span(png).subspan(start)));
}

// A 2 x 1 picture of 8-bit palette indices in a two-colour palette, its
// scanline stored (not compressed) in the zlib stream.
Bytes palettePicture(uint8_t first, uint8_t second) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  chunk(png, "IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 3, 0, 0, 0});
  chunk(png, "PLTE", {255, 0, 0, 0, 255, 0});
  const Bytes row = {0, first, second};  // filter byte, then the indices
  uint32_t a = 1, b = 0;
  for (uint8_t v : row) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Bytes z = {0x78, 0x01, 0x01, 3, 0, 0xfc, 0xff};
  z.insert(z.end(), row.begin(), row.end());
  putU32(z, b << 16 | a);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  return png;
}

size_t chunkData(const Bytes& png, const char* type) {
  for (size_t at = 8; at + 8 <= png.size();) {
    const size_t length =
        size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | png[at + 3];
    if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) {
      return at + 8;
    }
    at += 12 + length;
  }
  return 0;
}

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string asset(const std::string& name) {
  const std::string path = files().fullPath(name);
  EXPECT_FALSE(path.empty()) << name << " is one of the generated assets";
  return path;
}

// A copy in `dir` of a real asset, with `change` applied to its bytes.
std::string damaged(const std::string& dir, const std::string& real, const std::string& name,
                    const std::function<void(Bytes&)>& change) {
  Bytes bytes = bytesOf(asset(real));
  change(bytes);
  put(dir + name, bytes);
  return dir + name;
}

// A copy of a real asset followed by hundreds of megabytes of nothing.
std::string padded(const std::string& dir, const std::string& real, const std::string& name) {
  const std::string path = damaged(dir, real, name, [](Bytes&) {});
  fs::resize_file(path, kPadded);
  return path;
}

class DamagedAssetsTest : public test::EngineTest {};

struct Damage {
  const char* story;
  std::function<std::string(const std::string& dir)> make;  // the damaged file's path
  std::function<void(const std::string&)> load;             // the way the game reads it
  const char* problem;                                      // in the one line
};

void asPicture(const std::string& path) {
  EXPECT_EQ(Sprite::create(path)->contentSize(), Size(0, 0));
}
void asFont(const std::string& path) {
  EXPECT_EQ(Font::load(path), nullptr);
}
void asParticles(const std::string& path) {
  EXPECT_EQ(ParticleEmitter::create(path)->description().maxParticles, 0);
}
void asSkeleton(const std::string& path) {
  EXPECT_FALSE(SkeletonRenderer::createWithFile(path, "Christmas_Gift_Particle.atlas"));
}
void asSkeletonAtlas(const std::string& path) {
  EXPECT_FALSE(SkeletonRenderer::createWithFile("Christmas_Gift_Particle.json", path));
}
void asSound(const std::string& path) {
  EXPECT_EQ(audio().playEffect(path), kNullSound);
}
void asAtlasIndex(const std::string& path) {
  EXPECT_FALSE(TextureCache::shared().addAtlas(path));
}

const Damage kDamages[] = {
    {"a PNG with a byte changed in its pixels",
     [](const std::string& dir) {
       return damaged(dir, "Level_Screen_Christmas.png", "changed.png",
                      [](Bytes& b) { b[chunkData(b, "IDAT") + 40] ^= 0x20; });
     },
     asPicture, "its IDAT chunk's checksum is wrong"},
    {"a PNG cut short",
     [](const std::string& dir) {
       return damaged(dir, "Level_Screen_Christmas.png", "cut.png",
                      [](Bytes& b) { b.resize(b.size() / 2); });
     },
     asPicture, "cut short"},
    {"a PNG whose pixels use colours past its palette",
     [](const std::string& dir) {
       put(dir + "palette.png", palettePicture(1, 5));
       return dir + "palette.png";
     },
     asPicture, "its pixels use colours past its palette's 2"},
    {"a real PNG followed by 300 MB",
     [](const std::string& dir) { return padded(dir, "Level_Screen_Christmas.png", "long.png"); },
     asPicture, "300.0 MB, larger than the 32.0 MB such a file may be"},
    {"a font padded to 300 MB",
     [](const std::string& dir) { return padded(dir, "CarterOne.ttf", "long.ttf"); }, asFont,
     "300.0 MB, larger than the 32.0 MB such a file may be"},
    {"a particle file padded to 300 MB",
     [](const std::string& dir) { return padded(dir, "fallingstar.plist", "long.plist"); },
     asParticles, "300.0 MB, larger than the 4.0 MB such a file may be"},
    {"a skeleton padded to 300 MB",
     [](const std::string& dir) {
       return padded(dir, "Christmas_Gift_Particle.json", "long.json");
     },
     asSkeleton, "300.0 MB, larger than the 16.0 MB such a file may be"},
    {"a skeleton atlas padded to 300 MB",
     [](const std::string& dir) {
       return padded(dir, "Christmas_Gift_Particle.atlas", "long.atlas");
     },
     asSkeletonAtlas, "300.0 MB, larger than the 1.0 MB such a file may be"},
    {"a skeleton atlas cut to its header",
     [](const std::string& dir) {
       return damaged(dir, "Christmas_Gift_Particle.atlas", "header.atlas", [](Bytes& b) {
         const std::string text(b.begin(), b.end());
         b.resize(text.find("\n", text.find("repeat")) + 1);
       });
     },
     asSkeletonAtlas, "no regions after its pages"},
    {"a sound padded to 300 MB",
     [](const std::string& dir) { return padded(dir, "LEVEL SCREEN.mp3", "long.mp3"); }, asSound,
     "300.0 MB, larger than the 32.0 MB such a file may be"},
    {"an atlas index padded to 300 MB",
     [](const std::string& dir) { return padded(dir, "more_games.json", "long_index.json"); },
     asAtlasIndex, "300.0 MB, larger than the 4.0 MB such a file may be"},
};

TEST_F(DamagedAssetsTest, EachGivesOneLineNamingItAndIsTreatedAsMissingWithMemoryBounded) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.story);
    const std::string path = d.make(writableDir());
    resetMissingReports();
    events.clear();
    const long before = peakKilobytes();
    testing::internal::CaptureStderr();
    d.load(path);
    d.load(path);  // loaded again: no second line
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_LT(peakKilobytes() - before, kFewMegabytes) << "refused before it was read whole";
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("\"" + path + "\""), std::string::npos) << log;
    EXPECT_NE(log.find(d.problem), std::string::npos) << log;
    const auto missing = events.named("missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0]["asset"], path);
    EXPECT_NE(missing[0].value("problem", "").find(d.problem), std::string::npos);
  }
}

// The same picture with every index inside its palette is a good picture.
TEST_F(DamagedAssetsTest, PalettePictureWithItsOwnColoursLoads) {
  const std::string path = writableDir() + "palette.png";
  put(path, palettePicture(1, 0));
  const Image img = loadImageFile(path);
  ASSERT_EQ(img.width, 2);
  EXPECT_EQ(std::vector<uint8_t>(img.pixels.begin(), img.pixels.end()),
            (std::vector<uint8_t>{0, 255, 0, 255, 255, 0, 0, 255}));
  EXPECT_TRUE(events.named("missing").empty());
}

}  // namespace
}  // namespace ff
