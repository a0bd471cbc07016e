/*
 * Draws come from two separately seeded Mersenne twisters and the C library's rand(), so using one
 * stream does not shift the others. The twisters are function-local statics, seeded from the
 * system on first use. seedAll() reseeds all three and pins sysTime(), which reads the real clock
 * until then.
 */
#include "engine/platform/random.h"

#include <cstdlib>
#include <optional>
#include <random>

namespace ff {
namespace {

std::mt19937& shared() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

std::mt19937& arc4() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

std::optional<std::time_t>& fixedTime() {
  // Empty until seedAll() runs; nothing here empties it again, so sysTime() stays on the engine
  // clock afterwards.
  static std::optional<std::time_t> base;
  return base;
}

}  // namespace

int randomInt(int a, int b) {
  // The distribution requires a <= b, so reversed bounds such as (7, 1) draw from 1..7 too.
  if (b < a) std::swap(a, b);
  return std::uniform_int_distribution<int>(a, b)(shared());
}

double randomReal12() {
  // 32 random bits as a fraction of 2^32: never reaches 2.
  return 1.0 + static_cast<double>(shared()()) / 4294967296.0;
}

void seedRandom(uint32_t seed) {
  shared().seed(seed);
}

uint32_t sysArc4random() {
  return static_cast<uint32_t>(arc4()());
}

void sysSrand(unsigned seed) {
  std::srand(seed);
}

int sysRand() {
  return std::rand();
}

std::time_t sysTime(const Clock& engine) {
  if (fixedTime()) return *fixedTime() + static_cast<std::time_t>(engine.now());
  return std::time(nullptr);
}

void seedAll(uint32_t seed) {
  seedRandom(seed);
  arc4().seed(seed);
  std::srand(seed);
  fixedTime() = static_cast<std::time_t>(seed);
}

}  // namespace ff
