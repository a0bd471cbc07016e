/*
 * Reads a particle plist into a ParticleDescription and, as a separate step, decodes the picture
 * embedded in it. parseParticlePlist goes through the entries, collects problems and carries on,
 * so a caller can get a usable description and an error text together; validate then corrects
 * ranges. decodeTextureImageData takes the stored text through base64, an optional gzip or zlib
 * stage and the picture decoder, and gives up at the first stage that fails.
 */
#include "engine/particle/particle_description.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <stb_image.h>

#include "engine/base/number.h"
#include "engine/particle/plist.h"
#include "engine/render/texture.h"

namespace ff {
namespace {

// An embedded particle picture is a small sprite; larger ones are refused.
constexpr int kMaxEmbeddedSide = 4096;

using D = ParticleDescription;

// Plist keys read as numbers straight into a float of the description.
struct FloatKey {
  std::string_view key;
  // A plain function pointer, which keeps the table constexpr and can reach nested floats such as
  // gravity.x, where a pointer to member could not.
  float& (*field)(D&);
};

// Another float key needs just a row here; the parser finds it by exact name and handles number
// checks and conversion itself.
constexpr FloatKey kFloatKeys[] = {
    {"duration", [](D& d) -> float& { return d.duration; }},
    {"particleLifespan", [](D& d) -> float& { return d.particleLifespan; }},
    {"particleLifespanVariance", [](D& d) -> float& { return d.particleLifespanVariance; }},
    {"angle", [](D& d) -> float& { return d.angle; }},
    {"angleVariance", [](D& d) -> float& { return d.angleVariance; }},
    {"sourcePositionVariancex", [](D& d) -> float& { return d.sourcePositionVariance.x; }},
    {"sourcePositionVariancey", [](D& d) -> float& { return d.sourcePositionVariance.y; }},
    {"speed", [](D& d) -> float& { return d.speed; }},
    {"speedVariance", [](D& d) -> float& { return d.speedVariance; }},
    {"gravityx", [](D& d) -> float& { return d.gravity.x; }},
    {"gravityy", [](D& d) -> float& { return d.gravity.y; }},
    {"radialAcceleration", [](D& d) -> float& { return d.radialAcceleration; }},
    {"radialAccelVariance", [](D& d) -> float& { return d.radialAccelVariance; }},
    {"tangentialAcceleration", [](D& d) -> float& { return d.tangentialAcceleration; }},
    {"tangentialAccelVariance", [](D& d) -> float& { return d.tangentialAccelVariance; }},
    {"maxRadius", [](D& d) -> float& { return d.maxRadius; }},
    {"maxRadiusVariance", [](D& d) -> float& { return d.maxRadiusVariance; }},
    {"minRadius", [](D& d) -> float& { return d.minRadius; }},
    {"minRadiusVariance", [](D& d) -> float& { return d.minRadiusVariance; }},
    {"rotatePerSecond", [](D& d) -> float& { return d.rotatePerSecond; }},
    {"rotatePerSecondVariance", [](D& d) -> float& { return d.rotatePerSecondVariance; }},
    {"startParticleSize", [](D& d) -> float& { return d.startParticleSize; }},
    {"startParticleSizeVariance", [](D& d) -> float& { return d.startParticleSizeVariance; }},
    {"finishParticleSize", [](D& d) -> float& { return d.finishParticleSize; }},
    {"finishParticleSizeVariance", [](D& d) -> float& { return d.finishParticleSizeVariance; }},
    {"startColorRed", [](D& d) -> float& { return d.startColor.r; }},
    {"startColorGreen", [](D& d) -> float& { return d.startColor.g; }},
    {"startColorBlue", [](D& d) -> float& { return d.startColor.b; }},
    {"startColorAlpha", [](D& d) -> float& { return d.startColor.a; }},
    {"startColorVarianceRed", [](D& d) -> float& { return d.startColorVariance.r; }},
    {"startColorVarianceGreen", [](D& d) -> float& { return d.startColorVariance.g; }},
    {"startColorVarianceBlue", [](D& d) -> float& { return d.startColorVariance.b; }},
    {"startColorVarianceAlpha", [](D& d) -> float& { return d.startColorVariance.a; }},
    {"finishColorRed", [](D& d) -> float& { return d.finishColor.r; }},
    {"finishColorGreen", [](D& d) -> float& { return d.finishColor.g; }},
    {"finishColorBlue", [](D& d) -> float& { return d.finishColor.b; }},
    {"finishColorAlpha", [](D& d) -> float& { return d.finishColor.a; }},
    {"finishColorVarianceRed", [](D& d) -> float& { return d.finishColorVariance.r; }},
    {"finishColorVarianceGreen", [](D& d) -> float& { return d.finishColorVariance.g; }},
    {"finishColorVarianceBlue", [](D& d) -> float& { return d.finishColorVariance.b; }},
    {"finishColorVarianceAlpha", [](D& d) -> float& { return d.finishColorVariance.a; }},
    {"rotationStart", [](D& d) -> float& { return d.rotationStart; }},
    {"rotationStartVariance", [](D& d) -> float& { return d.rotationStartVariance; }},
    {"rotationEnd", [](D& d) -> float& { return d.rotationEnd; }},
    {"rotationEndVariance", [](D& d) -> float& { return d.rotationEndVariance; }},
};

// Collects every problem of one file into a single line.
class Problems {
 public:
  void add(const std::string& what) {
    if (!text_.empty()) text_ += "; ";
    text_ += what;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A finite number from <real>, <integer> or a numeric <string> (some
// editors write numbers as strings).
std::optional<double> numberOf(const plist::Entry& e) {
  // Booleans count as 1 and 0, so a key such as rotationIsDir may be written either way.
  if (e.kind == plist::Kind::Bool) return e.text == "true" ? 1.0 : 0.0;
  if (e.kind != plist::Kind::Real && e.kind != plist::Kind::Integer &&
      e.kind != plist::Kind::String) {
    return std::nullopt;
  }
  std::string_view s = e.text;
  while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
  while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
  // Editors may write "+5"; the sign is removed before parseDouble sees the text.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const std::optional<double> parsed = parseDouble(s);
  if (!parsed) return std::nullopt;
  const double v = *parsed;
  // Values beyond float range would become infinities in the simulation.
  if (!std::isfinite(v) || std::fabs(v) > 1e30) return std::nullopt;
  return v;
}

// Accepts zero, one, or a whole number from kSrcColor to 0x0308. The floor test turns away
// fractions, which the later cast to uint32_t would silently cut off.
bool isBlendFactor(double v) {
  return v == blend::kZero || v == blend::kOne ||
         (v >= blend::kSrcColor && v <= 0x0308 && v == std::floor(v));
}

void clampAtLeast(float& v, float low, const char* name, Problems& p) {
  if (v < low) {
    // The bound is printed as an integer, so low should be a whole number.
    p.add(std::string(name) + " below " + std::to_string(static_cast<int>(low)));
    v = low;
  }
}

// Keeps values the simulation relies on inside their ranges.
void validate(D& d, Problems& p) {
  clampAtLeast(d.particleLifespan, 0, "particleLifespan", p);
  clampAtLeast(d.startParticleSize, 0, "startParticleSize", p);
  // kSameSizeAsStart is a marker and not a size, so it has to pass through unclamped.
  if (d.finishParticleSize != kSameSizeAsStart) {
    clampAtLeast(d.finishParticleSize, 0, "finishParticleSize", p);
  }
  // Negative variances are made positive without a report: -0.5 becomes 0.5.
  for (float* v : {&d.particleLifespanVariance, &d.startParticleSizeVariance,
                   &d.finishParticleSizeVariance, &d.maxRadiusVariance, &d.minRadiusVariance}) {
    *v = std::fabs(*v);
  }
}

}  // namespace

std::optional<ParticleDescription> parseParticlePlist(std::string_view xml, std::string* error) {
  plist::Document doc = plist::read(xml);
  Problems problems;
  // A document can have an error and still a root; the entries that were read are then used.
  if (!doc.error.empty()) problems.add(doc.error);
  // The only case that yields no description at all; other problems leave a default or a corrected
  // value.
  if (!doc.hasRoot) {
    if (error) *error = problems.text();
    return std::nullopt;
  }
  D d;
  for (const plist::Entry& e : doc.entries) {
    if (e.key == "textureFileName" || e.key == "textureImageData") {
      if (e.kind != plist::Kind::String && e.kind != plist::Kind::Data) {
        problems.add(e.key + " is a " + plist::kindName(e.kind));
        continue;
      }
      (e.key == "textureFileName" ? d.textureFileName : d.textureImageData) = e.text;
      continue;
    }
    const FloatKey* floatKey = nullptr;
    for (const FloatKey& k : kFloatKeys) {
      if (k.key == e.key) floatKey = &k;
    }
    // Every key handled by a branch below must be listed here, or it is skipped as unknown. The
    // blend branches at the end also depend on this: they take whatever is left to be one of the
    // two blend keys.
    bool known = floatKey || e.key == "maxParticles" || e.key == "emitterType" ||
                 e.key == "positionType" || e.key == "blendFuncSource" ||
                 e.key == "blendFuncDestination" || e.key == "rotationIsDir";
    if (!known) continue;  // editors write more keys than effects need
    std::optional<double> v = numberOf(e);
    if (!v) {
      // The field keeps the value it had, which is its default unless an earlier entry set it.
      problems.add(e.key + " is not a number");
      continue;
    }
    if (floatKey) {
      floatKey->field(d) = static_cast<float>(*v);
    } else if (e.key == "maxParticles") {
      if (*v < 0 || *v > kMaxParticlesLimit) problems.add("maxParticles out of range");
      // An out-of-range count is reported but still used after clamping: -3 becomes 0. Fractions
      // are cut, so 12.7 gives 12.
      d.maxParticles = static_cast<int>(std::clamp(*v, 0.0, double(kMaxParticlesLimit)));
    } else if (e.key == "emitterType") {
      // Compared as a double before the cast, so 0.5 is refused and not cut down to 0.
      if (*v == 0 || *v == 1) {
        d.emitterType = static_cast<EmitterType>(static_cast<int>(*v));
      } else {
        problems.add("unknown emitterType");
      }
    } else if (e.key == "positionType") {
      if (*v == 0 || *v == 1 || *v == 2) {
        d.positionType = static_cast<ParticlePositionType>(static_cast<int>(*v));
      } else {
        problems.add("unknown positionType");
      }
    } else if (e.key == "rotationIsDir") {
      d.rotationIsDir = *v != 0;
    } else if (isBlendFactor(*v)) {
      (e.key == "blendFuncSource" ? d.blend.src : d.blend.dst) = static_cast<uint32_t>(*v);
    } else {
      problems.add(e.key + " is not a blend factor");
    }
  }
  // Runs after all entries are in, so the order of keys in the file does not matter.
  validate(d, problems);
  // Written on success too; an empty text means there was nothing to report.
  if (error) *error = problems.text();
  return d;
}

namespace {

// Standard base64; whitespace is skipped, padding optional.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view in) {
  std::vector<uint8_t> out;
  // Four characters make three bytes. This is only a first guess, which whitespace or missing
  // padding can put slightly off.
  out.reserve(in.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  bool padding = false;
  for (char c : in) {
    int v;
    if (c >= 'A' && c <= 'Z') {
      v = c - 'A';
    } else if (c >= 'a' && c <= 'z') {
      v = c - 'a' + 26;
    } else if (c >= '0' && c <= '9') {
      v = c - '0' + 52;
    } else if (c == '+') {
      v = 62;
    } else if (c == '/') {
      v = 63;
    } else if (c == '=') {
      padding = true;
      continue;
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      continue;
    } else {
      return std::nullopt;
    }
    if (padding) return std::nullopt;  // data after the padding
    // Each character adds six bits, and a byte leaves once eight are waiting. For "TWFu" the
    // values 19 and 22 make 1238 with 12 bits; shifting right by 4 gives 77, and the 4 low bits
    // wait for the next character. Bits already sent stay above them in acc, where the cast to
    // uint8_t cuts them off.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  // Spare bits at the end are dropped: "TQ" holds 12 bits and gives the single byte 77.
  return out;
}

// Output bound: a 4096x4096 RGBA PNG never needs more.
constexpr size_t kMaxInflated = 80u << 20;

// The deflate data of a gzip member (followed by its 8-byte trailer, which
// stb's bit reader may read into at the very end) and the size it inflates
// to, or nullopt when the header is not a gzip one.
struct GzipMember {
  // Points into the vector given to gzipMember, which must stay alive and unchanged while this is
  // used.
  const uint8_t* deflate;
  size_t sizeToEnd;
  size_t inflatedSize;
};

std::optional<GzipMember> gzipMember(const std::vector<uint8_t>& in) {
  constexpr uint8_t kHeaderCrc = 2, kExtra = 4, kName = 8, kComment = 16, kReserved = 0xe0;
  constexpr size_t kTrailer = 8;
  // The fixed header takes 10 bytes and the trailer 8; the third byte must be 8, the deflate
  // method.
  if (in.size() < 10 + kTrailer || in[0] != 0x1f || in[1] != 0x8b || in[2] != 8) {
    return std::nullopt;
  }
  const uint8_t flags = in[3];
  // A reserved flag may stand for fields this code cannot skip, so the start of the data would be
  // unknown.
  if (flags & kReserved) return std::nullopt;
  size_t at = 10;
  const size_t end = in.size() - kTrailer;
  if (flags & kExtra) {
    if (at + 2 > end) return std::nullopt;
    // The extra field starts with its length in two bytes, low byte first: 5 and 0 move the
    // position from 10 to 17. This may pass the end; the loop below then reads nothing and the
    // check after it refuses the header.
    at += 2 + (in[at] | (size_t{in[at + 1]} << 8));
  }
  // The order matters: the format puts the name before the comment, each ended by a zero byte.
  for (uint8_t text : {kName, kComment}) {
    if (!(flags & text)) continue;
    while (at < end && in[at] != 0) ++at;
    ++at;  // the terminating zero
  }
  if (flags & kHeaderCrc) at += 2;
  // One check covers all the skips above, including a text with no terminating zero.
  if (at > end) return std::nullopt;
  // The trailer holds a four-byte checksum and then the size, hence the 4.
  const uint8_t* size = in.data() + end + 4;  // little-endian, modulo 2^32
  const size_t inflated =
      size[0] | (size_t{size[1]} << 8) | (size_t{size[2]} << 16) | (size_t{size[3]} << 24);
  return GzipMember{in.data() + at, in.size() - at, inflated};
}

// stb_image's inflater into a buffer of exactly `capacity` bytes: the
// inflated bytes, or nullopt when the data is bad or does not fit.
std::optional<std::vector<uint8_t>> inflateInto(const uint8_t* data, size_t size, size_t capacity,
                                                bool zlibHeader) {
  // stb takes lengths as int. Capacity needs no such check here, because inflateAuto keeps it
  // within kMaxInflated, which fits an int.
  if (size > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  std::vector<uint8_t> out(capacity);
  auto* to = reinterpret_cast<char*>(out.data());
  const auto* from = reinterpret_cast<const char*>(data);
  const int cap = static_cast<int>(capacity), len = static_cast<int>(size);
  // The data of a gzip member is bare deflate without the two-byte zlib header, so it needs the
  // other entry point.
  const int n = zlibHeader ? stbi_zlib_decode_buffer(to, cap, from, len)
                           : stbi_zlib_decode_noheader_buffer(to, cap, from, len);
  if (n < 0) return std::nullopt;
  out.resize(static_cast<size_t>(n));
  return out;
}

// True when the last inflateInto failed only for want of room.
bool outputWasFull() {
  // stb keeps just its latest failure reason, so this must be asked before any other stb call. The
  // match is on the exact text; with different wording inflateAuto would stop after its first
  // attempt.
  const char* reason = stbi_failure_reason();
  return reason && std::strcmp(reason, "output buffer limit") == 0;
}

// gzip (the size is in its trailer) or zlib (the buffer grows while the
// data does not fit, up to the bound).
std::optional<std::vector<uint8_t>> inflateAuto(const std::vector<uint8_t>& in) {
  // No zlib stream starts with 0x1f: its low four bits are 15, while zlib has 8 there for deflate.
  if (!in.empty() && in[0] == 0x1f) {
    std::optional<GzipMember> member = gzipMember(in);
    // The size comes from the file, so it is checked before a buffer of that size is allocated.
    if (!member || member->inflatedSize > kMaxInflated) return std::nullopt;
    auto out = inflateInto(member->deflate, member->sizeToEnd, member->inflatedSize, false);
    // Fewer bytes than the trailer states means the data ended early or is damaged.
    if (!out || out->size() != member->inflatedSize) return std::nullopt;
    return out;
  }
  // An input of 1000 bytes starts with 64 KiB, then gets 256 KiB, 1 MiB and so on to 64 MiB; the
  // next step would be 256 MiB and is cut to the 80 MiB bound. Each attempt inflates from the
  // beginning again.
  for (size_t capacity = std::max<size_t>(64u << 10, in.size() * 8);; capacity *= 4) {
    capacity = std::min(capacity, kMaxInflated);
    if (auto out = inflateInto(in.data(), in.size(), capacity, true)) return out;
    // Only lack of room is worth another attempt; damaged data fails at once, and the bound ends
    // the loop.
    if (capacity == kMaxInflated || !outputWasFull()) return std::nullopt;
  }
}

}  // namespace

Image decodeTextureImageData(std::string_view base64, std::string* error) {
  // Failure shows as an empty Image, with the reason in error if the caller passed one.
  auto fail = [&](const char* what) {
    if (error) *error = what;
    return Image{};
  };
  std::optional<std::vector<uint8_t>> raw = decodeBase64(base64);
  if (!raw || raw->empty()) return fail("textureImageData is not base64");
  // The low four bits of a zlib stream's first byte are 8 for deflate, as in 0x78. A PNG starts
  // with 0x89, which gives 9, so it goes to the decoder as it is.
  bool compressed = (*raw)[0] == 0x1f || ((*raw)[0] & 0x0f) == 8;  // gzip or zlib header
  static constexpr uint8_t kPngMagic[] = {0x89, 'P', 'N', 'G'};
  if (raw->size() >= 4 && std::memcmp(raw->data(), kPngMagic, 4) == 0) compressed = false;
  std::vector<uint8_t> bytes;
  if (compressed) {
    std::optional<std::vector<uint8_t>> inflated = inflateAuto(*raw);
    if (!inflated) return fail("textureImageData does not inflate");
    bytes = std::move(*inflated);
  } else {
    bytes = std::move(*raw);
  }
  std::string problem;
  Image img = decodePicture(bytes.data(), bytes.size(), kMaxEmbeddedSide, &problem);
  if (img.empty()) {
    // The decoder's text is used as the end of a sentence, so it has to read well after "is".
    if (error) *error = "textureImageData is " + problem;
    return img;
  }
  // Cleared so that a string reused by the caller does not keep an older message.
  if (error) error->clear();
  return img;
}

}  // namespace ff
