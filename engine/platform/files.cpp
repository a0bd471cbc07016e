/*
 * Resolves asset names against an ordered list of folders, reads whole files under a size limit,
 * and replaces files so that readers see either the old or the new contents. Both readers go
 * through fullPath and then readWhole, which measures the file before opening it. Writers fill a
 * ".part" file, flush it and rename it over the target; a set of files also leaves a list on disk
 * while its renames run. setWritablePath picks up such a list and completes the set, so call it
 * before reading saved files from that folder.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace ff {
namespace fs = std::filesystem;

// Created on first use and not deleted, so code that runs during static destruction can still use
// it.
Files& Files::shared() {
  static Files* files = new Files();
  return *files;
}

void Files::setSearchPaths(std::vector<std::string> paths) {
  searchPaths_ = std::move(paths);
}

// The error_code overload turns a failed lookup into false instead of an exception. A directory
// also gives false.
bool Files::exists(const std::string& path) const {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::string Files::fullPath(const std::string& name) const {
  if (name.empty()) return {};
  if (fs::path(name).is_absolute()) return exists(name) ? name : std::string{};
  for (const std::string& dir : searchPaths_) {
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

namespace {

std::string sizeText(uintmax_t bytes) {
  char text[32];
  // 262144 bytes give "256 KB" and 4194304 give "4.0 MB".
  if (bytes < (1 << 20)) {
    std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / (1 << 10));
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  }
  return text;
}

// Reads at most limit + 1 bytes, so a file that grows (or a device that never
// ends) is caught as well.
template <class Buffer>
std::optional<Buffer> readWhole(const std::string& path, size_t limit, std::string* problem) {
  // An empty path is fullPath's answer for a missing file. `problem` stays untouched here, which
  // lets a caller tell missing from too large.
  if (path.empty()) return std::nullopt;
  if (std::string why = Files::sizeProblem(path, limit); !why.empty()) {
    if (problem) *problem = why;
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Buffer out;
  char chunk[64 << 10];
  // The last, short chunk makes read() fail yet still delivers bytes, so gcount() has to be
  // checked too. A 100 KB file comes as 64 KB, then 36 KB with a failed read, then nothing.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    out.insert(out.end(), chunk, chunk + in.gcount());
    if (out.size() > limit) {
      if (problem) *problem = "larger than the " + sizeText(limit) + " such a file may be, as read";
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace

std::string Files::sizeProblem(const std::string& path, size_t limit) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  // A size that cannot be obtained is not reported as a problem; the attempt to open the file
  // decides.
  if (ec || size <= limit) return {};
  return sizeText(size) + ", larger than the " + sizeText(limit) + " such a file may be";
}

std::optional<std::vector<uint8_t>> Files::readBytes(const std::string& nameOrPath, size_t limit,
                                                     std::string* problem) const {
  return readWhole<std::vector<uint8_t>>(fullPath(nameOrPath), limit, problem);
}

std::optional<std::string> Files::readText(const std::string& nameOrPath, size_t limit,
                                           std::string* problem) const {
  return readWhole<std::string>(fullPath(nameOrPath), limit, problem);
}

namespace {

bool fail(const std::string& what, std::string* error) {
  // Reads errno, so call it straight after the failing call, before any cleanup such as close or
  // unlink can overwrite it.
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// write() may take only part of the data, so the loop goes on from where it stopped and retries
// after a signal. A write of zero bytes sets no errno, hence the ENOSPC for fail() to report.
bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Writes and flushes "PATH.part"; removes it again when that fails.
bool writePart(const std::string& part, const void* data, size_t size, std::string* error) {
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + part, error);
  bool written = writeAll(fd, static_cast<const uint8_t*>(data), size);
  if (!written) fail("cannot write " + part, error);
  // The bytes reach the disk before the name moves, so even a power cut
  // never shows a short file under the real name.
  if (written && ::fsync(fd) != 0) written = fail("cannot flush " + part, error);
  // close() stands first in the test so the descriptor is released even after a failed write;
  // `written` then keeps the earlier error message.
  if (::close(fd) != 0 && written) written = fail("cannot close " + part, error);
  if (!written) ::unlink(part.c_str());
  return written;
}

bool renamePart(const std::string& path, std::string* error) {
  const std::string part = path + ".part";
  // The ".part" file lies in the target's own directory, so the rename stays on one file system
  // and replaces an existing target in one step.
  if (::rename(part.c_str(), path.c_str()) == 0) return true;
  fail("cannot rename " + part + " to " + path, error);
  ::unlink(part.c_str());
  return false;
}

// Finishes the renames a kill cut short (the list names every file of the
// set, and every ".part" was whole before the list was written), then
// removes what is left half-written.
void finishReplacing(const fs::path& dir) {
  std::error_code ec;
  const fs::path list = dir / kReplacingList;
  if (std::optional<std::string> names = readWhole<std::string>(list.string(), 64 << 10, nullptr)) {
    size_t at = 0;
    while (at < names->size()) {
      // Without a final newline find() gives npos, which min() cuts to the text's length, so the
      // last name is still read and the loop ends.
      const size_t end = std::min(names->find('\n', at), names->size());
      const fs::path name = names->substr(at, end - at);
      at = end + 1;
      // Only names of this directory: the list is a file like any other.
      if (name.empty() || name != name.filename() || name == "." || name == "..") continue;
      // A name with no ".part" was already renamed before the interruption, so running this again
      // does no harm.
      if (fs::exists(dir / (name.string() + ".part"), ec))
        renamePart((dir / name).string(), nullptr);
    }
    // Removed only after the renames: a kill during this loop leaves the list for another try. The
    // sweep below must also come later, or it would delete complete new files.
    fs::remove(list, ec);
  }
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    if (e.path().extension() == ".part" && e.is_regular_file(ec)) fs::remove(e.path(), ec);
  }
}

}  // namespace

void Files::setWritablePath(std::string dir) {
  const fs::path p = dir.empty() ? fs::path(".") : fs::path(dir);
  std::error_code ec;
  fs::create_directories(p, ec);
  finishReplacing(p);
  writable_ = (p / "").string();  // with a trailing separator
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string* error) {
  return writePart(path + ".part", data, size, error) && renamePart(path, error);
}

bool writeFilesTogether(const std::vector<FileBytes>& files, std::string* error) {
  // One rename is atomic by itself, so a single file needs no list.
  if (files.size() == 1)
    return writeFileAtomically(files[0].path, files[0].data, files[0].size, error);
  const fs::path dir = files.empty() ? fs::path() : fs::path(files[0].path).parent_path();
  std::string names;
  for (const FileBytes& f : files) {
    // The list stores bare file names, which finishReplacing looks up in one directory. Paths are
    // compared as written, so "a/x" and "./a/y" count as different folders.
    if (fs::path(f.path).parent_path() != dir) {
      if (error) *error = "files replaced together must share a directory";
      return false;
    }
    names += fs::path(f.path).filename().string() + "\n";
  }
  const auto removeParts = [&] {
    for (const FileBytes& f : files) ::unlink((f.path + ".part").c_str());
    return false;
  };
  for (const FileBytes& f : files) {
    if (!writePart(f.path + ".part", f.data, f.size, error)) return removeParts();
  }
  const std::string list = (dir / kReplacingList).string();
  // The turning point: a failure up to here drops the new files and keeps the old ones, while an
  // interruption afterwards is completed from the list.
  if (!writeFileAtomically(list, names.data(), names.size(), error)) return removeParts();
  // The list's name reaches the disk before any picture's rename can, so
  // even a power cut between the renames finds it.
  if (const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
    ::fsync(d);
    ::close(d);
  }
  bool renamed = true;
  // renamePart stands before `&& renamed` so that one failure does not skip the remaining files.
  for (const FileBytes& f : files) renamed = renamePart(f.path, error) && renamed;
  ::unlink(list.c_str());
  return renamed;
}

}  // namespace ff
