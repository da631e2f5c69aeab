#include "platform/xldownload/download_task_win.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "platform/xldownload/download_checks.h"

namespace melvisk::xl {
namespace {

// The body is streamed through one fixed buffer whatever the file's size.
constexpr DWORD kBufferBytes = 1024 * 1024;
constexpr DWORD kWriteAtBytes = 256 * 1024;
constexpr DWORD kBacklogBytes = 8 * 1024;

constexpr DWORD kConnectTimeoutMs = 30000;
constexpr DWORD kReceiveTimeoutMs = 60000;  // a stalled server ends the task as failed

constexpr const wchar_t* kUserAgent = L"Mozilla/5.0 (Windows NT 6.1) XLDownload/1.0";

void closeInternet(HINTERNET h) { InternetCloseHandle(h); }
using UniqueInternet = UniqueAny<HINTERNET, closeInternet, nullHandle<HINTERNET>>;

std::wstring queryHeader(HINTERNET request, DWORD which) {
  DWORD bytes = 0;
  HttpQueryInfoW(request, which, nullptr, &bytes, nullptr);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = DWORD(value.size() * sizeof(wchar_t));
  if (!HttpQueryInfoW(request, which, value.data(), &bytes, nullptr)) return {};
  value.resize(bytes / sizeof(wchar_t));
  return value;
}

bool writeAll(HANDLE file, const char* data, DWORD size) {
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(file, data, size, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

}  // namespace

DownloadTask::DownloadTask(int32_t id, std::wstring target, std::wstring url, std::wstring referer)
    : id_(id),
      target_(std::move(target)),
      temporary_(temporaryPathFor(target_, id)),
      url_(std::move(url)),
      referer_(std::move(referer)) {}

DownloadTask::~DownloadTask() = default;

uint32_t DownloadTask::start(const std::shared_ptr<DownloadTask>& task) {
  // Deleting is shared so that stop() can remove the file even while a stuck worker holds it.
  task->file_.reset(CreateFileW(task->temporary_.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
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
  UniqueInternet session(
      InternetOpenW(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (session) {
    DWORD connect = kConnectTimeoutMs;
    DWORD receive = kReceiveTimeoutMs;
    InternetSetOptionW(session.get(), INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof(connect));
    InternetSetOptionW(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof(receive));
    try {
      complete = transfer(session.get());
    } catch (const std::bad_alloc&) {
      complete = false;
    }
  }
  closeRequest();
  finish(complete);
}

bool DownloadTask::transfer(HINTERNET session) {
  // "*" is what callers pass when they have no referring page.
  std::wstring headers;
  if (!referer_.empty() && referer_ != L"*") headers = L"Referer: " + referer_ + L"\r\n";
  // Redirects are followed, also between http and https: share services hand the file out
  // through them. Nothing goes into the cache: the file is the only copy wanted.
  const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                      INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP |
                      INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
  HINTERNET request = InternetOpenUrlW(session, url_.c_str(),
                                       headers.empty() ? nullptr : headers.c_str(),
                                       DWORD(headers.size()), flags, 0);
  if (!request) return false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    request_ = request;  // from now on cancel() may close it to break a blocking call
    if (cancelled_) return false;
  }

  DWORD statusCode = 0;
  DWORD size = sizeof(statusCode);
  if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &statusCode,
                      &size, nullptr) ||
      statusCode != 200) {
    return false;
  }
  if (isHtmlContentType(queryHeader(request, HTTP_QUERY_CONTENT_TYPE))) return false;
  std::optional<int64_t> length = parseContentLength(queryHeader(request, HTTP_QUERY_CONTENT_LENGTH));
  fileSize_ = length.value_or(0);
  status_ = TaskStatus::Downloading;

  if (!writeBody(request)) return false;
  return !length || received_.load() == *length;
}

bool DownloadTask::writeBody(HINTERNET request) {
  std::vector<char> buffer(kBufferBytes);
  std::string head;  // the first bytes, to tell a web page from a package
  bool headChecked = false;
  DWORD pending = 0;
  for (;;) {
    // Asking first how much has arrived keeps the read from waiting for a full buffer, so the
    // counts move on slow links.
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request, &available, 0, 0)) return false;  // broken, stopped
    DWORD got = 0;
    if (available > 0) {
      // Then everything that has arrived, up to the buffer's room, without waiting for more.
      INTERNET_BUFFERSW chunk{};
      chunk.dwStructSize = sizeof(chunk);
      chunk.lpvBuffer = buffer.data() + pending;
      chunk.dwBufferLength = kBufferBytes - pending;
      if (!InternetReadFileExW(request, &chunk, IRF_NO_WAIT, 0)) return false;
      got = chunk.dwBufferLength;
    }
    if (!headChecked && got > 0) {
      std::size_t take = std::min<std::size_t>(kHtmlSniffBytes - head.size(), got);
      head.append(buffer.data() + pending, take);
    }
    pending += got;
    bool atEnd = available == 0 || got == 0;
    if (!headChecked && (head.size() >= kHtmlSniffBytes || atEnd)) {
      if (startsLikeHtmlPage(head)) return false;
      headChecked = true;
    }
    // Gather while a backlog streams in; write out as soon as the link has nothing more at hand,
    // so the count is right whenever the next wait begins.
    if (pending > 0 && (atEnd || pending >= kWriteAtBytes || available < kBacklogBytes)) {
      if (!writeOut(buffer.data(), pending)) return false;
      pending = 0;
    }
    if (atEnd) return true;
  }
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
