// Random numbers.
//
// The shared engine: a 32-bit Mersenne twister for the game's own draws.
//
//   int voice = ff::randomInt(1, 7);        // 1..7 inclusive
//   double wait = ff::randomReal12();       // [1, 2)
//
// The system wrappers stand in for the C library calls the game also uses
// (arc4random, srand/rand, time, the default shuffle). seedAll(n) makes
// every one of them deterministic, so a seeded run replays exactly.
#pragma once

#include <cstdint>
#include <ctime>
#include <iterator>
#include <utility>

#include "engine/base/clock.h"

namespace ff {

int randomInt(int a, int b);
double randomReal12();
void seedRandom(uint32_t seed);

uint32_t sysArc4random();
void sysSrand(unsigned seed);
int sysRand();
// Seconds since the epoch; after seedAll, the seed plus the whole seconds
// of the engine clock.
std::time_t sysTime(const Clock& engine);

// Fisher-Yates driven by sysRand(), so sysSrand fixes the order.
template <class It>
void sysShuffle(It first, It last) {
  using Diff = typename std::iterator_traits<It>::difference_type;
  const Diff n = std::distance(first, last);
  for (Diff i = n - 1; i > 0; --i) {
    const auto j =
        static_cast<Diff>(static_cast<unsigned>(sysRand()) % static_cast<unsigned>(i + 1));
    using std::swap;
    swap(first[i], first[j]);
  }
}

void seedAll(uint32_t seed);

}  // namespace ff
