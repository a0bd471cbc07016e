// Reading particle files as editors write them, and surviving bad ones.
#include <gtest/gtest.h>

#include <string>

#include "engine/particle/particle_description.h"
#include "tests/particle/plist_fixtures.h"

namespace ff {
namespace {

using test::integer;
using test::plistXml;
using test::real;
using test::str;

// Covers the particle file reader and the decoder for embedded textures, with input built in
// memory by the plist fixtures. Good files must give exact values and an empty error; damaged ones
// must give either nothing or whatever could still be read, along with a one-line problem and
// values inside their limits. Embedded images must come back pixel for pixel from each packing, or
// be refused with an empty image and a message.
TEST(ParticleDescription, ReadsAnEditorsRadiusModeSparkle) {
  std::string xml = plistXml({
      real("emitterType", 1),
      real("maxParticles", 80),
      real("duration", 0.5),
      real("particleLifespan", 0.8),
      real("particleLifespanVariance", 0.2),
      real("angle", 45),
      real("maxRadius", 120),
      real("minRadius", 10),
      real("rotatePerSecond", 180),
      real("startColorRed", 0.5),
      real("finishColorVarianceAlpha", 0.25),
      real("sourcePositionVariancex", 30),
      real("gravityy", -50),
      integer("blendFuncSource", 770),
      integer("blendFuncDestination", 1),
      str("textureFileName", "sparkle.png"),
      str("configName", "sparkle"),  // editor-only keys are ignored
      {"yCoordFlipped", "<true/>"},
  });
  std::string error = "unset";
  std::optional<ParticleDescription> d = parseParticlePlist(xml, &error);
  ASSERT_TRUE(d);
  EXPECT_EQ(error, "");
  EXPECT_EQ(d->emitterType, EmitterType::Radius);
  EXPECT_EQ(d->maxParticles, 80);
  EXPECT_FLOAT_EQ(d->duration, 0.5f);
  EXPECT_FALSE(d->emitsForever());
  EXPECT_FLOAT_EQ(d->particleLifespanVariance, 0.2f);
  EXPECT_FLOAT_EQ(d->maxRadius, 120);
  EXPECT_FLOAT_EQ(d->minRadius, 10);
  EXPECT_FLOAT_EQ(d->rotatePerSecond, 180);
  EXPECT_FLOAT_EQ(d->startColor.r, 0.5f);
  EXPECT_FLOAT_EQ(d->finishColorVariance.a, 0.25f);
  EXPECT_FLOAT_EQ(d->sourcePositionVariance.x, 30);
  EXPECT_FLOAT_EQ(d->gravity.y, -50);
  EXPECT_EQ(d->blend, kBlendAdditive);
  EXPECT_EQ(d->textureFileName, "sparkle.png");
  EXPECT_FLOAT_EQ(d->emissionRate(), 100);
}

TEST(ParticleDescription, DefaultsMakeAWorkingEffect) {
  // An empty dictionary leaves every field at its default, and a null error pointer is allowed
  // when the caller does not want the message.
  std::optional<ParticleDescription> d = parseParticlePlist(plistXml({}), nullptr);
  ASSERT_TRUE(d);
  EXPECT_GT(d->maxParticles, 0);
  EXPECT_TRUE(d->emitsForever());
  EXPECT_GT(d->emissionRate(), 0);
  EXPECT_GT(d->startParticleSize, 0);
}

// One damaged file and what must be left of it. Where hasDescription is false, kept is null and
// must not be called; otherwise it has to be set.
struct Malformed {
  const char* story;
  std::string xml;
  bool hasDescription;
  // A check of what survived.
  bool (*kept)(const ParticleDescription&);
};

class MalformedPlist : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedPlist, LoadsEmptyOrPartialWithOneProblemLine) {
  const Malformed& m = GetParam();
  std::string error;
  std::optional<ParticleDescription> d = parseParticlePlist(m.xml, &error);
  EXPECT_FALSE(error.empty()) << m.story;
  // The problem must fit on one line, however broken the file is.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // Must be an ASSERT: a description returned for a row that expects none would lead to a call
  // through a null kept.
  ASSERT_EQ(d.has_value(), m.hasDescription) << m.story;
  if (d) {
    EXPECT_TRUE(m.kept(*d)) << m.story;
    // These limits hold for each damaged file that still gives a description, whatever its own
    // check looks at.
    EXPECT_GE(d->maxParticles, 0);
    EXPECT_LE(d->maxParticles, kMaxParticlesLimit);
    EXPECT_GE(d->startParticleSize, 0);
    EXPECT_GE(d->particleLifespan, 0);
  }
}

// Cut at two places below: before the speed key, which leaves a complete maxParticles entry, and
// after the first 7 of 77, which leaves a value without its closing tag. In both cases the 42 read
// earlier must survive.
const std::string kGood = plistXml({real("maxParticles", 42), real("speed", 77)});

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedPlist,
    ::testing::Values(
        Malformed{"empty file", "", false, nullptr},
        Malformed{"not xml", "\x89PNG\r\n garbage", false, nullptr},
        Malformed{"root is an array", "<plist><array><real>1</real></array></plist>", false,
                  nullptr},
        Malformed{"truncated after the first entry", kGood.substr(0, kGood.find("<key>speed")),
                  true, [](const ParticleDescription& d) { return d.maxParticles == 42; }},
        Malformed{"truncated inside a value", kGood.substr(0, kGood.find("77") + 1), true,
                  [](const ParticleDescription& d) { return d.maxParticles == 42; }},
        Malformed{"number written as words",
                  plistXml({str("speed", "fast"), real("maxParticles", 42)}), true,
                  [](const ParticleDescription& d) {
                    // Compared with a fresh description rather than a literal, so a change of the
                    // default does not break the row. The good entry after the bad one must still
                    // be read.
                    return d.speed == ParticleDescription{}.speed && d.maxParticles == 42;
                  }},
        Malformed{"texture name is a dictionary",
                  plistXml({{"textureFileName", "<dict><key>a</key><real>1</real></dict>"},
                            real("maxParticles", 42)}),
                  true,
                  [](const ParticleDescription& d) {
                    // The nested dictionary has to be skipped as a whole: the texture name stays
                    // empty, and the maxParticles entry behind it still counts.
                    return d.textureFileName.empty() && d.maxParticles == 42;
                  }},
        Malformed{
            "huge particle count", plistXml({real("maxParticles", 1e12)}), true,
            [](const ParticleDescription& d) { return d.maxParticles == kMaxParticlesLimit; }},
        Malformed{"negative particle count", plistXml({integer("maxParticles", -5)}), true,
                  [](const ParticleDescription& d) { return d.maxParticles == 0; }},
        Malformed{"negative sizes and lifespan",
                  plistXml({real("startParticleSize", -10), real("finishParticleSize", -3),
                            real("particleLifespan", -1)}),
                  true,
                  [](const ParticleDescription& d) {
                    // The emission rate is particles divided by lifespan, as in 80 / 0.8 = 100 for
                    // the sparkle above. A negative lifespan is raised to 0, and the rate must
                    // then be 0 instead of a division by zero.
                    return d.startParticleSize == 0 && d.finishParticleSize == 0 &&
                           d.emissionRate() == 0;
                  }},
        Malformed{
            "number beyond float range", plistXml({real("speed", 1e300)}), true,
            [](const ParticleDescription& d) { return d.speed == ParticleDescription{}.speed; }},
        Malformed{"unknown emitter type and blend factor",
                  plistXml({real("emitterType", 7), real("blendFuncSource", 12345)}), true,
                  [](const ParticleDescription& d) {
                    // Unknown codes fall back one by one: the type to Gravity, the blend to its
                    // default.
                    return d.emitterType == EmitterType::Gravity &&
                           d.blend == ParticleDescription{}.blend;
                  }},
        Malformed{"stray angle brackets",
                  "<plist><dict><key>a</key>" + std::string(200, '<') + "</dict></plist>", true,
                  [](const ParticleDescription&) { return true; }},
        Malformed{"deeply nested arrays",
                  [] {
                    // A hundred arrays are opened and none is closed, so the reader meets deep
                    // nesting and a sudden end together. It only has to come back with a
                    // description and a problem line.
                    std::string s = "<plist><dict><key>a</key>";
                    for (int i = 0; i < 100; ++i) s += "<array>";
                    return s;
                  }(),
                  true, [](const ParticleDescription&) { return true; }},
        Malformed{"value without a key", "<plist><dict><real>3</real></dict></plist>", true,
                  [](const ParticleDescription&) { return true; }}));

TEST(ParticleDescription, EntitiesInStringsAreDecoded) {
  std::optional<ParticleDescription> d =
      parseParticlePlist(plistXml({str("textureFileName", "a&amp;b&#x41;.png")}), nullptr);
  ASSERT_TRUE(d);
  // Both kinds of entity are covered: the named &amp; becomes an ampersand, and the numeric
  // &#x41;, hexadecimal 41, becomes the letter A.
  EXPECT_EQ(d->textureFileName, "a&bA.png");
}

TEST(TextureImageData, DecodesEveryPackingOfABase64Png) {
  using test::Packing;
  struct Case {
    Packing packing;
    size_t padding;  // zeros after the PNG: a file that inflates far beyond its size
  };
  // Each packing is tried without padding; plain gzip and zlib also get 3 MiB of zeros behind the
  // PNG, which the decoder must accept and ignore.
  for (Case c :
       {Case{Packing::Gzip, 0}, Case{Packing::GzipWithHeaderFields, 0}, Case{Packing::Zlib, 0},
        Case{Packing::Gzip, 3u << 20}, Case{Packing::Zlib, 3u << 20}}) {
    // Width and height differ, so swapped sides would show, and the half-transparent colour would
    // reveal pixels multiplied by their alpha on the way.
    Image in = test::solidImage(4, 3, {200, 100, 50, 128});
    // Starts with text in it, so the check below proves that success clears the message.
    std::string error = "unset";
    Image out = decodeTextureImageData(test::embeddedTexture(in, c.packing, c.padding), &error);
    EXPECT_EQ(error, "") << static_cast<int>(c.packing) << " padding " << c.padding;
    ASSERT_EQ(out.width, 4);
    ASSERT_EQ(out.height, 3);
    EXPECT_EQ(out.pixels, in.pixels);
  }
}

TEST(TextureImageData, RefusesDamagedData) {
  // Both strings are whole here; the loop cuts each in half so that the packed data ends too
  // early.
  std::string good = test::embeddedTexture(test::solidImage(8, 8, {255, 255, 255, 255}));
  std::string zlib =
      test::embeddedTexture(test::solidImage(8, 8, {255, 255, 255, 255}), test::Packing::Zlib);
  // Beyond the size any texture needs: 100 MB of zeros compress to a few kilobytes.
  std::string bomb =
      test::embeddedTexture(test::solidImage(1, 1, {0, 0, 0, 0}), test::Packing::Zlib, 100u << 20);
  for (std::string bad :
       {std::string("!!not base64!!"), good.substr(0, good.size() / 2),
        zlib.substr(0, zlib.size() / 2), std::string("AAAAAAAA"), bomb, std::string()}) {
    std::string error;
    // A refusal shows in two ways, and callers may test either: the image is empty and the message
    // is not.
    EXPECT_TRUE(decodeTextureImageData(bad, &error).empty()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace ff
