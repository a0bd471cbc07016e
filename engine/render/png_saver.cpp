#include "engine/render/png_saver.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <map>
#else
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

#include <nlohmann/json.hpp>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/scheduler/scheduler.h"

#ifdef __EMSCRIPTEN__
// library_png_saver.js: the browser encodes the straight pixels (copied at
// once) and hands the PNG to ff_png_encoded, or a size of -1 when it cannot.
extern "C" void ff_png_encode_in_browser(int id, const uint8_t* straight, int width, int height);
#endif

namespace ff {
namespace {

// Pictures on their way to the disk, replaced together. The worker owns the
// pixels once the job is queued; the main thread reads the outcome once
// `finished` is set.
struct Job {
  struct File {
    std::string path;
    Image pixels;
    std::vector<uint8_t> png;
  };
  std::vector<File> files;
  size_t encoded = 0;  // browser build: how many came back from the encoder
  std::atomic<bool> finished{false};
  bool saved = false;
  std::string error;
};

// Puts the encoded pictures in place (any empty: it could not be encoded)
// and says how it went.
void store(Job& job) {
  std::vector<FileBytes> bytes;
  for (const Job::File& f : job.files) bytes.push_back({f.path, f.png.data(), f.png.size()});
  if (std::any_of(job.files.begin(), job.files.end(),
                  [](const Job::File& f) { return f.png.empty(); })) {
    job.error = "cannot encode the picture";
  } else {
    job.saved = writeFilesTogether(bytes, &job.error);
  }
  if (!job.saved) {
    for (Job::File& f : job.files) {
      warn(f.path + " not saved (" + job.error + "); an earlier file of that name is kept");
    }
  }
  for (Job::File& f : job.files) f.png = {};
  job.finished.store(true, std::memory_order_release);
}

#ifdef __EMSCRIPTEN__

// The browser build has no threads (WebAssembly threads need cross-origin
// isolation headers that a plain static file server does not send), so the
// browser's own PNG encoder does the slow part, away from the game's frames,
// one picture after another in the order asked; the bytes come back here
// and are written like everywhere else. Nothing here can wait for the
// browser, so finish() returns at once.
class Worker {
 public:
  void add(std::shared_ptr<Job> job) {
    for (size_t i = 0; i < job->files.size(); ++i) {
      const int id = nextId_++;
      const Image straight = unpremultiply(job->files[i].pixels);
      job->files[i].pixels = {};
      pieces_[id] = {job, i};
      ff_png_encode_in_browser(id, straight.pixels.data(), straight.width, straight.height);
    }
  }

  void finish() {}

  void encoded(int id, const uint8_t* png, int size) {
    auto it = pieces_.find(id);
    if (it == pieces_.end()) return;
    auto [job, i] = std::move(it->second);
    pieces_.erase(it);
    if (size > 0) job->files[i].png.assign(png, png + size);
    if (++job->encoded == job->files.size()) store(*job);
  }

 private:
  struct Piece {
    std::shared_ptr<Job> job;
    size_t file;
  };
  int nextId_ = 1;
  std::map<int, Piece> pieces_;
};

#else

void write(Job& job) {
  for (Job::File& f : job.files) {
    f.png = encodePng(unpremultiply(f.pixels));
    f.pixels = {};
  }
  store(job);
}

class Worker {
 public:
  // The process finishes what was asked before it ends.
  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void add(std::shared_ptr<Job> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    queue_.push_back(std::move(job));
    wake_.notify_all();
  }

  void finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      std::shared_ptr<Job> job = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      write(*job);
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::shared_ptr<Job> > queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

#endif

Worker& worker() {
  static Worker w;
  return w;
}

// The scheduler whose ticks bring the reports (the director's).
Scheduler*& reportScheduler() {
  static Scheduler* scheduler = nullptr;
  return scheduler;
}

// The scheduler target the reports hang on; it lives for the whole process.
Ref* reporter() {
  static Ref* r = [] {
    Ref* target = new Ref();
    target->retain();
    return target;
  }();
  return r;
}

void report(const Job& job, const std::function<void(bool)>& done) {
  for (const Job::File& f : job.files) {
    nlohmann::json ev = {{"ev", "file"},
                         {"path", std::filesystem::path(f.path).filename().string()},
                         {"saved", job.saved}};
    if (!job.saved) ev["error"] = job.error;
    events().emit(std::move(ev));
  }
  if (done) done(job.saved);
}

}  // namespace

void savePngInBackground(std::string path, Image premultiplied, std::function<void(bool)> done) {
  std::vector<PngFile> one;
  one.push_back({std::move(path), std::move(premultiplied)});
  savePngsInBackground(std::move(one), std::move(done));
}

void savePngsInBackground(std::vector<PngFile> pictures, std::function<void(bool)> done) {
  static uint64_t saves = 0;
  auto job = std::make_shared<Job>();
  for (PngFile& p : pictures)
    job->files.push_back({std::move(p.path), std::move(p.premultiplied), {}});
  const std::string key = "png save " + std::to_string(++saves);
  Scheduler* scheduler = reportScheduler();
  if (scheduler) {
    scheduler->schedule(
        reporter(), key,
        [scheduler, job, key, done = std::move(done)](double) {
          if (!job->finished.load(std::memory_order_acquire)) return;
          scheduler->unschedule(reporter(), key);
          report(*job, done);
        },
        0, Scheduler::kRepeatForever, 0, false);
  }
  worker().add(std::move(job));
}

void reportPngSavesOn(Scheduler* scheduler) {
  reportScheduler() = scheduler;
}

void finishPngSaves() {
  worker().finish();
}

}  // namespace ff

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void ff_png_encoded(int id, const uint8_t* png, int size) {
  ff::worker().encoded(id, png, size);
}
#endif
