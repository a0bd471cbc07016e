// Files: the asset search path and the writable directory.
//
//   ff::files().setSearchPaths({assetsDir});
//   std::string p = ff::files().fullPath("SP_BG.png");   // "" if not found
//   std::string problem;
//   auto text = ff::files().readText("more_games.json", 256 << 10, &problem);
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

  // Always ends with '/'. The directory is created when set, and a set of
  // files whose replacement was cut short is finished there (see
  // writeFilesTogether) and stray ".part" files removed.
  std::string writablePath() const;
  void setWritablePath(std::string dir);

  // The whole file, at most `limit` bytes of it: each kind of file has a
  // limit well above any real one, so a damaged file never costs more memory
  // than a good one. Nothing when it is missing; when it is larger, nothing
  // and `problem` says so (checked before reading, and again while reading
  // in case it grows).
  std::optional<std::string> readText(const std::string& nameOrPath, size_t limit,
                                      std::string* problem) const;
  std::optional<std::vector<uint8_t>> readBytes(const std::string& nameOrPath, size_t limit,
                                                std::string* problem) const;
  // For a reader that opens the file itself: "" when the file at `path` is
  // at most `limit` bytes, otherwise what is wrong.
  static std::string sizeProblem(const std::string& path, size_t limit);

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

struct FileBytes {
  std::string path;
  const void* data = nullptr;
  size_t size = 0;
};

// Replaces files of one directory as a set (the coloured card's two
// pictures): every ".part" is written whole first, then a list of the set
// is put in place (kReplacingList, itself written atomically), then the
// ".part" files are renamed and the list removed. Two renames cannot happen
// at once, so a kill between them leaves the list: the next
// setWritablePath finishes the renames. A kill before the list is in place
// leaves only ".part" files, which it removes: the files are all old or all
// new. False, with the reason in `error`, when the set was not replaced.
bool writeFilesTogether(const std::vector<FileBytes>& files, std::string* error);
inline constexpr const char* kReplacingList = "replacing.list";

}  // namespace ff
