#include "platform/xldownload/download_task_win.h"

#include <new>
#include <string_view>
#include <vector>

#include "platform/xldownload/download_checks.h"

namespace melvisk::xl {
namespace {

// The body is streamed through one fixed buffer whatever the file's size; it is written out
// once this much has gathered, or after a short while, so that progress shows on slow links.
constexpr DWORD kBufferBytes = 1024 * 1024;
constexpr DWORD kWriteAtBytes = 256 * 1024;
constexpr ULONGLONG kWriteAfterMs = 200;

constexpr int kResolveTimeoutMs = 30000;
constexpr int kConnectTimeoutMs = 30000;
constexpr int kSendTimeoutMs = 30000;
constexpr int kReceiveTimeoutMs = 60000;  // a stalled server ends the task as failed

constexpr const wchar_t* kUserAgent = L"Mozilla/5.0 (Windows NT 6.1) XLDownload/1.0";

void closeInternet(HINTERNET h) { WinHttpCloseHandle(h); }
using UniqueInternet = UniqueAny<HINTERNET, closeInternet, nullHandle<HINTERNET>>;

std::wstring queryHeader(HINTERNET request, DWORD which) {
  DWORD bytes = 0;
  WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &bytes,
                      WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  if (!WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &bytes,
                           WINHTTP_NO_HEADER_INDEX)) {
    return {};
  }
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
  UniqueInternet session(WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                     WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (session) {
    WinHttpSetTimeouts(session.get(), kResolveTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs,
                       kReceiveTimeoutMs);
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
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof(parts);
  parts.dwHostNameLength = DWORD(-1);
  parts.dwUrlPathLength = DWORD(-1);
  parts.dwExtraInfoLength = DWORD(-1);
  if (!WinHttpCrackUrl(url_.c_str(), DWORD(url_.size()), 0, &parts)) return false;
  std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  UniqueInternet connection(WinHttpConnect(session, host.c_str(), parts.nPort, 0));
  if (!connection) return false;
  DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
  HINTERNET request = WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr,
                                         WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags);
  if (!request) return false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    request_ = request;  // from now on stop() may close it to break a blocking call
    if (cancelled_) return false;
  }

  // Share services hand the file out through redirects, sometimes from https to http.
  DWORD redirects = WINHTTP_OPTION_REDIRECT_POLICY_ALWAYS;
  WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &redirects, sizeof(redirects));

  // "*" is what callers pass when they have no referring page.
  std::wstring headers;
  if (!referer_.empty() && referer_ != L"*") headers = L"Referer: " + referer_ + L"\r\n";
  if (!WinHttpSendRequest(request, headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                          DWORD(headers.size()), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(request, nullptr) || isCancelled()) {
    return false;
  }

  DWORD statusCode = 0;
  DWORD size = sizeof(statusCode);
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &statusCode, &size,
                           WINHTTP_NO_HEADER_INDEX) ||
      statusCode != 200) {
    return false;
  }
  if (isHtmlContentType(queryHeader(request, WINHTTP_QUERY_CONTENT_TYPE))) return false;
  std::optional<int64_t> length = parseContentLength(queryHeader(request, WINHTTP_QUERY_CONTENT_LENGTH));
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
  ULONGLONG lastWrite = GetTickCount64();
  for (;;) {
    DWORD got = 0;
    if (!WinHttpReadData(request, buffer.data() + pending, kBufferBytes - pending, &got)) {
      return false;  // the connection broke or stop() closed the request
    }
    if (isCancelled()) return false;
    if (!headChecked && got > 0) {
      std::size_t take = std::min<std::size_t>(kHtmlSniffBytes - head.size(), got);
      head.append(buffer.data() + pending, take);
    }
    pending += got;
    bool atEnd = got == 0;
    if (!headChecked && (head.size() >= kHtmlSniffBytes || atEnd)) {
      if (startsLikeHtmlPage(head)) return false;
      headChecked = true;
    }
    ULONGLONG now = GetTickCount64();
    if (pending > 0 && (atEnd || pending >= kWriteAtBytes || now - lastWrite >= kWriteAfterMs)) {
      if (!writeAll(file_.get(), buffer.data(), pending)) return false;
      received_ += pending;
      pending = 0;
      lastWrite = now;
    }
    if (atEnd) return true;
  }
}

bool DownloadTask::isCancelled() {
  std::lock_guard<std::mutex> hold(lock_);
  return cancelled_;
}

void DownloadTask::closeRequest() {
  std::lock_guard<std::mutex> hold(lock_);
  if (request_) WinHttpCloseHandle(request_);
  request_ = nullptr;
}

void DownloadTask::finish(bool complete) {
  // Under the lock, so that a stop either comes before the move (and the file goes) or after it
  // (and the finished download stays).
  std::lock_guard<std::mutex> hold(lock_);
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

void DownloadTask::stop(DWORD waitMs) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    cancelled_ = true;
    // Closing the request is the documented way to end a blocking WinHTTP call early.
    if (request_) WinHttpCloseHandle(request_);
    request_ = nullptr;
  }
  if (thread_ && WaitForSingleObject(thread_.get(), waitMs) == WAIT_OBJECT_0) return;
  // The worker is stuck in a call: mark its file for deletion; it goes when the worker lets go
  // of it, and the worker's own clean-up finds it gone.
  std::lock_guard<std::mutex> hold(lock_);
  if (status_.load() != TaskStatus::Succeeded) DeleteFileW(temporary_.c_str());
}

}  // namespace melvisk::xl
