// Freed memory goes back to the system when the engine lets go of a screen,
// even when what stays is spread all over the heap.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/memory.h"

namespace ff {
namespace {

// The resident anonymous memory of this process, in KB (/proc).
long residentAnonKilobytes() {
  std::unique_ptr<FILE, int (*)(FILE*)> status(std::fopen("/proc/self/status", "r"), std::fclose);
  if (!status) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status.get())) {
    if (std::sscanf(line, "RssAnon: %ld kB", &kb) == 1) break;
  }
  return kb;
}

// Only the GNU C library's own allocator gives freed memory back on
// request; a sanitizer's keeps it back on purpose.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FF_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__GLIBC__) && !defined(FF_SANITIZED_ALLOCATOR) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kAllocatorGivesBack = true;
#else
constexpr bool kAllocatorGivesBack = false;
#endif

TEST(ReleaseFreedMemory, HolesLeftAmongWhatStaysGoBackToTheSystem) {
  if (!kAllocatorGivesBack) GTEST_SKIP() << "this allocator keeps freed memory";
  // 64 MB in pieces a picture's rows might take, every 64th kept: the heap
  // cannot shrink from its top by itself.
  constexpr size_t kPiece = 16 << 10, kPieces = 4096;
  std::vector<std::unique_ptr<char[]> > pieces(kPieces);
  for (auto& p : pieces) {
    p = std::make_unique<char[]>(kPiece);
    std::memset(p.get(), 1, kPiece);
  }
  for (size_t i = 0; i < kPieces; ++i) {
    if (i % 64 != 63) pieces[i].reset();
  }
  const long before = residentAnonKilobytes();
  ASSERT_GT(before, 0);
  releaseFreedMemory();
  EXPECT_GT(before - residentAnonKilobytes(), 32 << 10) << "KB given back of 63 MB freed";
}

}  // namespace
}  // namespace ff
