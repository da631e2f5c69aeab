// The extraction's workers: running one task on several threads, and making the archive's
// folders from any of them without races.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "shared/system/zip_plan.h"

namespace melvisk {

// Runs task(worker) for workers 0 .. count-1 at once, worker 0 on the caller's thread; returns
// when all are done. When a thread cannot be started, fewer workers run: tasks take their work
// from a shared queue, so it still gets done.
void runInParallel(unsigned count, const std::function<void(unsigned worker)>& task);

// Makes the planned folders below the target on demand, from any thread. Making a folder that
// another worker has just made counts as success, so no order between workers is needed; each
// folder remembers whether this extraction made it.
class FolderMaker {
 public:
  FolderMaker(const std::string& target, const FolderPlan& plan);

  // The folder (-1: the target itself) and all its parents exist afterwards.
  bool ensure(int folder);
  std::string pathOf(int folder) const;
  // Removes the folders made here, children first, as far as they are empty.
  void undo();

 private:
  static constexpr unsigned char kReady = 1;
  static constexpr unsigned char kMadeHere = 2;

  const std::string& target_;
  const FolderPlan& plan_;
  std::unique_ptr<std::atomic<unsigned char>[]> state_;
};

}  // namespace melvisk
