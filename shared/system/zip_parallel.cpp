/*
 * Runs one task on several threads and makes the plan's folders on demand from any of them.
 * FolderMaker keeps one atomic byte per planned folder with a ready bit and a made-here bit.
 * ensure makes parents first by recursing, and undo later removes only the folders this extraction
 * made.
 */
#include "shared/system/zip_parallel.h"

#include <system_error>
#include <thread>
#include <vector>

#include "shared/system/zip_output.h"

namespace melvisk {

void runInParallel(unsigned count, const std::function<void(unsigned worker)>& task) {
  std::vector<std::thread> threads;
  // Worker 0 is the caller, so only count-1 threads start; with count 0 or 1 none start and
  // task(0) still runs, and the first thread that fails to start ends the loop.
  for (unsigned worker = 1; worker < count; ++worker) {
    try {
      threads.emplace_back(task, worker);
    } catch (const std::system_error&) {
      break;
    }
  }
  task(0);
  for (std::thread& thread : threads) thread.join();
}

FolderMaker::FolderMaker(const std::string& target, const FolderPlan& plan)
    : target_(target), plan_(plan), state_(new std::atomic<unsigned char>[plan.paths.size()]) {
  for (size_t i = 0; i < plan.paths.size(); ++i) state_[i].store(0);
}

std::string FolderMaker::pathOf(int folder) const {
  return folder < 0 ? target_ : target_ + zip_platform::kSeparator + plan_.paths[folder];
}

bool FolderMaker::ensure(int folder) {
  if (folder < 0 || (state_[folder].load(std::memory_order_acquire) & kReady) != 0) return true;
  if (!ensure(plan_.parent[folder])) return false;
  int made = zip_platform::makeFolder(pathOf(folder));
  if (made < 0) return false;
  // Two workers may make it at once: one is told it made it, the other that it was there.
  state_[folder].fetch_or(made == 1 ? kReady | kMadeHere : kReady, std::memory_order_acq_rel);
  return true;
}

void FolderMaker::undo() {
  // The plan lists parents before children, so walking backwards removes children first and lets
  // an emptied parent go too.
  for (size_t i = plan_.paths.size(); i-- > 0;) {
    if ((state_[i].load() & kMadeHere) != 0) zip_platform::removeEmptyFolder(pathOf(static_cast<int>(i)));
  }
}

}  // namespace melvisk
