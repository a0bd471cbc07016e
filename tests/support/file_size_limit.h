// A full disk for a while: every file this process (and any child started
// meanwhile) writes stops growing at `bytes`, and the write past it fails
// with EFBIG instead of stopping the process.
//
//   {
//     ff::test::FileSizeLimit full(1000);
//     ...save something bigger: it fails...
//   }  // the old limit is back
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace ff::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace ff::test
