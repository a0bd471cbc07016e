// Files: the asset search path and the writable directory.
//
//   ff::files().setSearchPaths({assetsDir});
//   std::string p = ff::files().fullPath("SP_BG.png");   // "" if not found
//   std::string out = ff::files().writablePath() + "ScreenShot2.png";
//   ff::writeFileAtomically(out, bytes.data(), bytes.size(), &error);
//
// Names are looked up in the search paths in order; an absolute path that
// exists passes through unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ff {

class Files {
 public:
  static Files& shared();

  void setSearchPaths(std::vector<std::string> paths);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  std::string fullPath(const std::string& name) const;
  bool exists(const std::string& path) const;

  // Always ends with '/'; the directory is created when set.
  std::string writablePath() const;
  void setWritablePath(std::string dir);

  std::optional<std::string> readText(const std::string& nameOrPath) const;
  std::optional<std::vector<uint8_t>> readBytes(const std::string& nameOrPath) const;

 private:
  Files() = default;
  std::vector<std::string> searchPaths_;
  std::string writable_;
};

inline Files& files() {
  return Files::shared();
}

// Writes `size` bytes to `path` through "PATH.part" beside it, flushed to the
// disk and renamed over `path` only once complete: a full disk, a refused
// folder, a crash or a kill midway leaves `path` as it was (a stale ".part"
// is overwritten by the next write). False, with the reason in `error`, when
// the file could not be replaced.
bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string* error);

}  // namespace ff
