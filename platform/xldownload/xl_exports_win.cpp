// The five exports of XLDownload.dll over a table of download tasks.
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/xldownload/download_checks.h"
#include "platform/xldownload/download_task_win.h"
#include "platform/xldownload/xl_download_api.h"
#include "shared/system/file_helpers.h"
#include "shared/text/win_text.h"

namespace melvisk::xl {
namespace {

// Tasks stay in the table until they are stopped; callers stop each finished task, so this
// bound only catches a caller that never does.
constexpr std::size_t kMaxTasks = 256;
// How long a stop lets a cancelled transfer take to end; its partial file is gone already.
constexpr DWORD kStopWaitMs = 2000;

struct Library {
  std::mutex lock;
  bool initialised = false;
  int32_t nextId = 1;
  std::map<int32_t, std::shared_ptr<DownloadTask>> tasks;
};

Library& library() {
  static Library* instance = new Library;  // never destroyed: workers may outlive static teardown
  return *instance;
}

// The system's folder-tree creation works on GBK paths; a folder whose name has no GBK spelling
// cannot be made by it.
bool createFolders(const std::wstring& folder) {
  if (folder.empty()) return true;
  std::string gbk = narrow(folder);
  return widen(gbk) == folder && createFolderTree(gbk) >= 0;
}

std::wstring fullPath(const wchar_t* path) {
  DWORD size = GetFullPathNameW(path, 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  DWORD written = GetFullPathNameW(path, size, full.data(), nullptr);
  if (written == 0 || written >= size) return path;
  full.resize(written);
  return full;
}

uint32_t startDownload(const wchar_t* targetPath, const wchar_t* url, const wchar_t* referer,
                       int32_t* taskId) {
  if (!targetPath || !url || !taskId) return kNullPointer;
  if (uint32_t code = checkTargetPath(targetPath); code != kSuccess) return code;
  if (uint32_t code = checkUrl(url); code != kSuccess) return code;
  std::wstring target = fullPath(targetPath);
  if (checkTargetPath(target) != kSuccess) return kInvalidFileName;
  if (!createFolders(std::wstring(folderOf(target)))) return kCreateFolderFailed;

  Library& lib = library();
  std::shared_ptr<DownloadTask> task;
  {
    std::lock_guard<std::mutex> hold(lib.lock);
    if (!lib.initialised) return kNotInitialised;
    if (lib.tasks.size() >= kMaxTasks) return kTooManyTasks;
    task = std::make_shared<DownloadTask>(lib.nextId, std::move(target), url,
                                          referer ? referer : L"");
    if (uint32_t code = DownloadTask::start(task); code != kSuccess) return code;
    lib.tasks.emplace(lib.nextId, task);
    *taskId = lib.nextId++;
  }
  return kSuccess;
}

std::shared_ptr<DownloadTask> takeTask(int32_t taskId) {
  Library& lib = library();
  std::lock_guard<std::mutex> hold(lib.lock);
  auto found = lib.tasks.find(taskId);
  if (found == lib.tasks.end()) return nullptr;
  std::shared_ptr<DownloadTask> task = std::move(found->second);
  lib.tasks.erase(found);
  return task;
}

}  // namespace
}  // namespace melvisk::xl

using namespace melvisk::xl;

extern "C" {

int32_t XL_CALL XLInitDownloadEngine() {
#ifdef XLDOWNLOAD_START_FAILS
  return 0;  // a build for the tests: a library that cannot start
#endif
  Library& lib = library();
  std::lock_guard<std::mutex> hold(lib.lock);
  if (!lib.initialised) {
    lib.initialised = true;
    lib.nextId = 1;
  }
  return 1;
}

uint32_t XL_CALL XLURLDownloadToFile(const wchar_t* targetPath, const wchar_t* url,
                                     const wchar_t* referer, int32_t* taskId) {
  {
    Library& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    if (!lib.initialised) return kNotInitialised;
  }
  try {
    return startDownload(targetPath, url, referer, taskId);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (...) {
    return kFailure;
  }
}

uint32_t XL_CALL XLQueryTaskInfo(int32_t taskId, int32_t* status, int64_t* fileSize,
                                 int64_t* received) {
  Library& lib = library();
  std::lock_guard<std::mutex> hold(lib.lock);
  if (!lib.initialised) return kNotInitialised;
  if (!status || !fileSize || !received) return kNullPointer;
  auto found = lib.tasks.find(taskId);
  if (found == lib.tasks.end()) return kTaskDoesNotExist;
  const DownloadTask& task = *found->second;
  // The state first: the worker sets it after the counts, so a finished state comes with the
  // final counts.
  *status = static_cast<int32_t>(task.status());
  *fileSize = task.fileSize();
  *received = task.received();
  return kSuccess;
}

int32_t XL_CALL XLStopTask(int32_t taskId) {
  std::shared_ptr<DownloadTask> task = takeTask(taskId);
  if (!task) return 0;
  task->cancel();
  task->waitForEnd(kStopWaitMs);
  return 1;
}

int32_t XL_CALL XLUninitDownloadEngine() {
  std::vector<std::shared_ptr<DownloadTask>> running;
  {
    Library& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    if (!lib.initialised) return 0;
    lib.initialised = false;
    for (auto& entry : lib.tasks) running.push_back(std::move(entry.second));
    lib.tasks.clear();
  }
  for (auto& task : running) task->cancel();
  ULONGLONG deadline = GetTickCount64() + kStopWaitMs;
  for (auto& task : running) {
    ULONGLONG now = GetTickCount64();
    task->waitForEnd(now < deadline ? DWORD(deadline - now) : 0);
  }
  return 1;
}

}  // extern "C"
