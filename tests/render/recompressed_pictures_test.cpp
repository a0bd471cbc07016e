// The asset build recompresses every generated picture (assets/recompress.py):
// each one decodes to exactly the pixels the generator drew, and is no larger.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

// The index maps each shipped picture name to the stem of its original PNG in the cache. Both
// files are read whole, decoded in memory and compared pixel for pixel, while their sizes are
// added up for a check on the total after the loop.
std::vector<uint8_t> bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Image decoded(const std::vector<uint8_t>& bytes) {
  return decodePicture(bytes.data(), bytes.size(), kMaxPictureSide, nullptr);
}

TEST(RecompressedPictures, EveryPictureDecodesToThePixelsTheGeneratorDrew) {
  const fs::path cache = FF_PNG_CACHE, assets = FF_ASSETS_OUT;
  std::ifstream indexFile(cache / "index.json");
  ASSERT_TRUE(indexFile) << "no index in " << cache;
  const nlohmann::json index = nlohmann::json::parse(indexFile);
  ASSERT_GT(index.size(), 500u) << "every generated picture is in the index";
  size_t drawn = 0, shipped = 0;
  for (const auto& [name, original] : index.items()) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> before = bytesOf(cache / (original.get<std::string>() + ".png"));
    const std::vector<uint8_t> after = bytesOf(assets / name);
    const Image a = decoded(before), b = decoded(after);
    // Two pictures that both fail to decode would compare as equal, so the original must be shown
    // to hold pixels first.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_TRUE(a.pixels == b.pixels) << "recompressed pixels differ";
    EXPECT_LE(after.size(), before.size());
    drawn += before.size();
    shipped += after.size();
  }
  // A single picture may stay the same size, but the total may not: 1000 bytes drawn must ship as
  // fewer than 900.
  EXPECT_LT(shipped, drawn * 9 / 10) << "recompression saves a tenth at least";
}

}  // namespace
}  // namespace ff
