// What a particle effect looks like: the settings a particle editor saves in
// its property-list (.plist) file, as a plain struct whose defaults already
// make a working effect (a soft white fountain).
//
//   std::string error;
//   std::optional<ParticleDescription> d = parseParticlePlist(xml, &error);
//   d->maxParticles = 50;  // a caller changes only what differs
//
// Parsing is forgiving: wrong types, out-of-range values and truncated files
// keep the defaults for what could not be read and say so in `error` (one
// line; the caller logs it). Only input without a root dictionary gives
// nullopt. The emitter (particle_emitter.h) loads files and textures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace ff {

enum class EmitterType { Gravity = 0, Radius = 1 };

// Free particles stay where they were born when the emitter moves; relative
// and grouped ones move with it.
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

// Upper bound on particles of one emitter, whatever a file asks for.
inline constexpr int kMaxParticlesLimit = 10000;
// `duration` value of an emitter that never stops by itself.
inline constexpr float kDurationForever = -1;
// `finishParticleSize` value that keeps the start size for the whole life.
inline constexpr float kSameSizeAsStart = -1;

struct ParticleDescription {
  EmitterType emitterType = EmitterType::Gravity;
  int maxParticles = 100;
  float duration = kDurationForever;  // seconds of emission; negative = forever
  float particleLifespan = 1, particleLifespanVariance = 0;
  float angle = 90, angleVariance = 10;  // degrees, counter-clockwise from +x
  Vec2 sourcePositionVariance;           // birth spread around the emitter
  ParticlePositionType positionType = ParticlePositionType::Free;

  // Gravity mode.
  float speed = 100, speedVariance = 20;
  Vec2 gravity;
  float radialAcceleration = 0, radialAccelVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelVariance = 0;
  bool rotationIsDir = false;  // spin each particle to face its direction

  // Radius mode: particles circle the emitter from maxRadius to minRadius.
  float maxRadius = 100, maxRadiusVariance = 0;
  float minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees

  // Size (side of the square, emitter units), colour and spin over a life.
  float startParticleSize = 16, startParticleSizeVariance = 0;
  float finishParticleSize = kSameSizeAsStart, finishParticleSizeVariance = 0;
  Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  Color4F finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
  float rotationStart = 0, rotationStartVariance = 0;  // degrees, clockwise
  float rotationEnd = 0, rotationEndVariance = 0;

  // As written in the file, for straight-alpha textures.
  BlendFunc blend{blend::kSrcAlpha, blend::kOneMinusSrcAlpha};
  std::string textureFileName;
  std::string textureImageData;  // base64 of a (usually gzip-compressed) PNG

  bool emitsForever() const { return duration < 0; }
  // Particles born per second: enough to keep maxParticles alive.
  float emissionRate() const {
    return particleLifespan > 0 ? static_cast<float>(maxParticles) / particleLifespan : 0.f;
  }
};

std::optional<ParticleDescription> parseParticlePlist(std::string_view xml, std::string* error);

// Decodes `textureImageData` (base64, then gzip or zlib if compressed) into
// straight RGBA. Empty image and `error` set on failure.
Image decodeTextureImageData(std::string_view base64, std::string* error);

}  // namespace ff
