/*
 * Finds and reads asset files through an ordered list of directories, and replaces files as a
 * whole. Both read functions resolve their argument with fullPath(), so they take a bare name or
 * an absolute path alike and give nullopt when it leads to no regular file. Writing is separate
 * from the search paths: writeFileAtomically() uses its path as given.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ff {
namespace fs = std::filesystem;

Files& Files::shared() {
  // Never deleted, so it can still be used by destructors that run at program exit.
  static Files* files = new Files();
  return *files;
}

void Files::setSearchPaths(std::vector<std::string> paths) {
  searchPaths_ = std::move(paths);
}

bool Files::exists(const std::string& path) const {
  std::error_code ec;
  // The error_code form makes a failed lookup answer false where the plain one would throw.
  // Directories do not count as existing here.
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::string Files::fullPath(const std::string& name) const {
  if (name.empty()) return {};
  if (fs::path(name).is_absolute()) return exists(name) ? name : std::string{};
  for (const std::string& dir : searchPaths_) {
    // An empty search path means the name is tried as it stands, relative to the working
    // directory.
    std::string candidate = dir.empty() ? name : (fs::path(dir) / name).string();
    if (exists(candidate)) return candidate;
  }
  return {};
}

std::string Files::writablePath() const {
  if (!writable_.empty()) return writable_;
  // Default: the per-user data directory.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset; without HOME as well, the base is the working
  // directory.
  fs::path base = xdg && *xdg ? fs::path(xdg) : home ? fs::path(home) / ".local/share" : ".";
  return (base / "frostfable").string() + "/";
}

void Files::setWritablePath(std::string dir) {
  const fs::path p = dir.empty() ? fs::path(".") : fs::path(dir);
  std::error_code ec;
  fs::create_directories(p, ec);
  writable_ = (p / "").string();  // with a trailing separator
}

std::optional<std::vector<uint8_t>> Files::readBytes(const std::string& nameOrPath) const {
  const std::string path = fullPath(nameOrPath);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> Files::readText(const std::string& nameOrPath) const {
  const std::string path = fullPath(nameOrPath);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

namespace {

bool fail(const std::string& what, std::string* error) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
  // write() may take fewer bytes than asked, so the loop moves on by what was taken. An
  // interrupted call is simply repeated.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero return sets no errno, so one is supplied for the message that fail() builds.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string* error) {
  // Being in the same directory keeps both names on one file system, which rename() needs.
  const std::string part = path + ".part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + part, error);
  bool written = writeAll(fd, static_cast<const uint8_t*>(data), size);
  if (!written) fail("cannot write " + part, error);
  // The bytes reach the disk before the name moves, so even a power cut
  // never shows a short file under the real name.
  if (written && ::fsync(fd) != 0) written = fail("cannot flush " + part, error);
  // The file is closed even after an earlier failure, but then the earlier reason stays in
  // `error`.
  if (::close(fd) != 0 && written) written = fail("cannot close " + part, error);
  if (written && ::rename(part.c_str(), path.c_str()) != 0) {
    written = fail("cannot rename " + part + " to " + path, error);
  }
  if (!written) ::unlink(part.c_str());
  return written;
}

}  // namespace ff
