/*
 * Reports a transfer's progress from a second thread. The transfer stores its figures into a block
 * of atomics shared with a monitor thread that the constructor starts. That thread polls the block
 * and calls the callback until finish, or the destructor, marks the transfer over.
 */
#include "skins/http_progress.h"

#include <chrono>

namespace melvisk::skins {
namespace {

void monitor(std::shared_ptr<ProgressBlock> block, ProgressCallback callback, int32_t id) {
  int64_t reported = 0;
  int64_t lastTime = 0;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Read finished first: a transfer that finished has stored its last figures before.
    bool finished = block->finished.load();
    int64_t total = block->total.load();
    int64_t done = block->done.load();
    if (done > 0 && done > reported) {
      int64_t elapsed = block->elapsedMs.load();
      callback(id, total, done, elapsed);
      reported = done;
      // If the last regular report was at 30 ms, the closing report carries 80 ms. With no regular
      // report at all, it carries 0.
      lastTime = elapsed + 50;
      // Looping on means the finished flag is acted on only by a poll that finds no new bytes, so
      // the newest figures are reported before the closing one.
      continue;
    }
    if (!finished) continue;
    if (block->completed.load()) callback(id, total, total, lastTime);
    return;
  }
}

}  // namespace

ProgressMonitor::ProgressMonitor(ProgressCallback callback, int32_t id, int64_t total)
    : block_(std::make_shared<ProgressBlock>()) {
  block_->total = total;
  thread_ = std::thread(monitor, block_, std::move(callback), id);
}

ProgressMonitor::~ProgressMonitor() {
  if (!block_->finished.load()) finish(false);
  if (thread_.joinable()) thread_.join();
}

void ProgressMonitor::update(int64_t done, int64_t elapsedMs) {
  block_->elapsedMs.store(elapsedMs);
  block_->done.store(done);
}

void ProgressMonitor::finish(bool completed) {
  // A completed transfer of unknown size (total 0 or less) takes its bytes done as its total.
  if (completed && block_->total.load() <= 0) block_->total.store(block_->done.load());
  block_->completed.store(completed);
  block_->finished.store(true);
}

}  // namespace melvisk::skins
