// Progress of one transfer: the transfer stores bytes done and elapsed time in a shared block,
// and a monitor thread polls it every 10 ms and calls the caller's callback on its own thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace melvisk::skins {

// id, total bytes, bytes done, elapsed milliseconds.
using ProgressCallback = std::function<void(int32_t id, int64_t total, int64_t done, int64_t elapsedMs)>;

struct ProgressBlock {
  std::atomic<int64_t> total{0};
  std::atomic<int64_t> done{0};
  std::atomic<int64_t> elapsedMs{0};
  std::atomic<bool> finished{false};  // the transfer is over (completed or not)
  std::atomic<bool> completed{false};  // it ended with the whole body
};

// Starts the monitor; the returned thread must be joined after finish() (the client does).
// Every poll that sees more bytes than the last reports them; a completed transfer ends with
// one report of done equal to total, 50 ms after the last report's time; a failed one ends
// without a further report.
class ProgressMonitor {
 public:
  ProgressMonitor(ProgressCallback callback, int32_t id, int64_t total);
  ~ProgressMonitor();  // finishes (as failed, unless finish was called) and joins
  ProgressMonitor(const ProgressMonitor&) = delete;
  ProgressMonitor& operator=(const ProgressMonitor&) = delete;

  void update(int64_t done, int64_t elapsedMs);
  void finish(bool completed);

 private:
  std::shared_ptr<ProgressBlock> block_;
  std::thread thread_;
};

}  // namespace melvisk::skins
