#include "engine/render/png_saver.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"

namespace ff {
namespace {

// One picture on its way to the disk. The worker owns the pixels once the
// job is queued; the main thread reads the outcome once `finished` is set.
struct Job {
  std::string path;
  Image pixels;
  std::atomic<bool> finished{false};
  bool saved = false;
  std::string error;
};

void write(Job& job) {
  const std::vector<uint8_t> png = encodePng(unpremultiply(job.pixels));
  job.pixels = {};
  if (png.empty()) {
    job.error = "cannot encode the picture";
  } else {
    job.saved = writeFileAtomically(job.path, png.data(), png.size(), &job.error);
  }
  if (!job.saved)
    warn(job.path + " not saved (" + job.error + "); an earlier file of that name is kept");
  job.finished.store(true, std::memory_order_release);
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
  std::deque<std::shared_ptr<Job>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

Worker& worker() {
  static Worker w;
  return w;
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
  nlohmann::json ev = {{"ev", "file"},
                       {"path", std::filesystem::path(job.path).filename().string()},
                       {"saved", job.saved}};
  if (!job.saved) ev["error"] = job.error;
  events().emit(std::move(ev));
  if (done) done(job.saved);
}

}  // namespace

void savePngInBackground(std::string path, Image premultiplied, std::function<void(bool)> done) {
  static uint64_t saves = 0;
  auto job = std::make_shared<Job>();
  job->path = std::move(path);
  job->pixels = std::move(premultiplied);
  const std::string key = "png save " + std::to_string(++saves);
  Scheduler& scheduler = Director::shared().scheduler();
  scheduler.schedule(
      reporter(), key,
      [job, key, done = std::move(done)](double) {
        if (!job->finished.load(std::memory_order_acquire)) return;
        Director::shared().scheduler().unschedule(reporter(), key);
        report(*job, done);
      },
      0, Scheduler::kRepeatForever, 0, false);
  worker().add(std::move(job));
}

void finishPngSaves() {
  worker().finish();
}

}  // namespace ff
