#include <winsock2.h>

#include "platform/xldownload/download_task_win.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <string_view>
#include <vector>

#include "platform/xldownload/download_checks.h"

namespace melvisk::xl {
namespace {

// The body is streamed through one fixed buffer whatever the file's size, written out once this
// much has gathered (or sooner, see takeBody).
constexpr DWORD kBufferBytes = 1024 * 1024;
constexpr DWORD kWriteAtBytes = 256 * 1024;

bool writeAll(HANDLE file, const char* data, DWORD size) {
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(file, data, size, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

// A build of the library made for the tests sends plain http through WinINet too, so that
// way is checked on the local server as well; the shipped library has no such switch.
#ifdef XLDOWNLOAD_WININET_ONLY
constexpr bool kWinInetOnly = true;
#else
constexpr bool kWinInetOnly = false;
#endif

}  // namespace

DownloadTask::DownloadTask(int32_t id, std::wstring target, std::wstring url, std::wstring referer)
    : id_(id),
      target_(std::move(target)),
      temporary_(temporaryPathFor(target_, GetCurrentProcessId(), id)),
      url_(std::move(url)),
      referer_(std::move(referer)) {}

DownloadTask::~DownloadTask() = default;

uint32_t DownloadTask::start(const std::shared_ptr<DownloadTask>& task) {
  // Not shared for deleting: a program cleaning up partial files left by a killed one must not
  // take the file of a download that runs. cancel() closes this one handle before deleting.
  task->file_.reset(CreateFileW(task->temporary_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!task->file_) return kFailure;

  // The worker keeps the library loaded until it has ended, even if the program lets go of it.
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                     reinterpret_cast<LPCWSTR>(&DownloadTask::threadMain), &self);
  auto* param = new (std::nothrow) std::shared_ptr<DownloadTask>(task);
  HANDLE thread = param ? CreateThread(nullptr, 0, &DownloadTask::threadMain, param, 0, nullptr)
                        : nullptr;
  if (!thread) {
    delete param;
    if (self) FreeLibrary(self);
    task->file_.reset();
    DeleteFileW(task->temporary_.c_str());
    return kOutOfMemory;
  }
  task->thread_.reset(thread);
  return kSuccess;
}

DWORD WINAPI DownloadTask::threadMain(void* param) {
  auto* task = static_cast<std::shared_ptr<DownloadTask>*>(param);
  (*task)->run();
  delete task;
  HMODULE self = nullptr;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&DownloadTask::threadMain), &self)) {
    FreeLibraryAndExitThread(self, 0);
  }
  return 0;
}

void DownloadTask::run() {
  bool complete = false;
  try {
    Body body;
    body.buffer.resize(kBufferBytes);
    std::wstring url = url_;
    SocketOutcome outcome = SocketOutcome::UseWinInet;
    if ((url.compare(0, 7, L"http://") == 0 || url.compare(0, 7, L"HTTP://") == 0) &&
        !kWinInetOnly) {
      outcome = transferOverSocket(url, body);
    }
    if (outcome == SocketOutcome::UseWinInet) {
      complete = !isCancelled() && transferOverWinInet(url, body);
    } else {
      complete = outcome == SocketOutcome::Complete;
    }
  } catch (const std::bad_alloc&) {
    complete = false;
  }
  closeSocket();
  closeRequest();
  finish(complete);
}

bool DownloadTask::takeBody(Body& body, DWORD got, bool drained, bool atEnd) {
  if (!body.headChecked && got > 0) {
    std::size_t take = std::min<std::size_t>(kHtmlSniffBytes - body.head.size(), got);
    body.head.append(body.room(), take);
  }
  body.pending += got;
  if (!body.headChecked && (body.head.size() >= kHtmlSniffBytes || atEnd)) {
    if (startsLikeHtmlPage(body.head)) return false;
    body.headChecked = true;
  }
  // Gather while a backlog streams in; write out as soon as the link has nothing more at hand,
  // so the count is right whenever the next wait begins.
  if (body.pending > 0 && (atEnd || drained || body.pending >= kWriteAtBytes)) {
    if (!writeOut(body.buffer.data(), body.pending)) return false;
    body.pending = 0;
  }
  return true;
}

bool DownloadTask::writeOut(const char* data, DWORD size) {
  // Under the lock: stop() closes and deletes the file, and must not do so mid-write.
  std::lock_guard<std::mutex> hold(lock_);
  if (cancelled_ || !file_ || !writeAll(file_.get(), data, size)) return false;
  received_ += size;
  return true;
}

bool DownloadTask::isCancelled() {
  std::lock_guard<std::mutex> hold(lock_);
  return cancelled_;
}

bool DownloadTask::registerRequest(HINTERNET request) {
  std::lock_guard<std::mutex> hold(lock_);
  request_ = request;  // from now on cancel() may close it to break a blocking call
  return !cancelled_;
}

void DownloadTask::closeRequest() {
  std::lock_guard<std::mutex> hold(lock_);
  if (request_) InternetCloseHandle(request_);
  request_ = nullptr;
}

void DownloadTask::finish(bool complete) {
  // Under the lock, so that a stop either comes before the move (and the file goes) or after it
  // (and the finished download stays).
  std::lock_guard<std::mutex> hold(lock_);
  if (!file_) {  // stop() came first and removed the file
    status_ = TaskStatus::Failed;
    return;
  }
  file_.reset();
  if (complete && !cancelled_ &&
      MoveFileExW(temporary_.c_str(), target_.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) {
    status_ = TaskStatus::Succeeded;
    return;
  }
  DeleteFileW(temporary_.c_str());
  status_ = TaskStatus::Failed;
}

void DownloadTask::cancel() {
  std::lock_guard<std::mutex> hold(lock_);
  cancelled_ = true;
  // Closing the handles is the documented way to end a blocking WinINet call early (Wine does
  // not always end it: there the worker ends with its receive timeout, with nothing left to do).
  if (request_) InternetCloseHandle(request_);
  request_ = nullptr;
  if (socket_ != ~uintptr_t(0)) shutdown(SOCKET(socket_), SD_BOTH);
  // A download that finished keeps its file; a partial one goes now, whatever the worker is
  // blocked in.
  if (file_) {
    file_.reset();
    DeleteFileW(temporary_.c_str());
  }
}

bool DownloadTask::waitForEnd(DWORD waitMs) {
  return !thread_ || WaitForSingleObject(thread_.get(), waitMs) == WAIT_OBJECT_0;
}

}  // namespace melvisk::xl
