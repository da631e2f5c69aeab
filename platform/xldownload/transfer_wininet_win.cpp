// The way over WinINet: https, and whatever the socket way hands over.
#include <string>

#include "platform/xldownload/download_checks.h"
#include "platform/xldownload/download_task_win.h"
#include "shared/web/internet_handle.h"

namespace melvisk::xl {
namespace {

std::wstring widenAscii(const char* text) {
  std::wstring wide;
  for (; *text; ++text) wide += wchar_t(*text);
  return wide;
}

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

}  // namespace

bool DownloadTask::transferOverWinInet(const std::wstring& url, Body& body) {
  UniqueInternetHandle session(InternetOpenW(widenAscii(kUserAgent).c_str(),
                                             INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) return false;
  DWORD connect = kConnectTimeoutMs;
  DWORD receive = kReceiveTimeoutMs;
  InternetSetOptionW(session.get(), INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof(connect));
  InternetSetOptionW(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof(receive));

  // "*" is what callers pass when they have no referring page.
  std::wstring headers;
  if (!referer_.empty() && referer_ != L"*") headers = L"Referer: " + referer_ + L"\r\n";
  // Redirects are followed here, one hop at a time, so that each is checked: share services hand
  // the file out through them, but never from https down to plain http. Nothing goes into the
  // cache: the file is the only copy wanted.
  const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                      INTERNET_FLAG_NO_AUTO_REDIRECT;
  std::wstring address = url;
  HINTERNET request = nullptr;
  DWORD statusCode = 0;
  for (int hop = 0;; ++hop) {
    request = InternetOpenUrlW(session.get(), address.c_str(), headers.empty() ? nullptr : headers.c_str(),
                               DWORD(headers.size()), flags, 0);
    if (!request) return false;
    if (!registerRequest(request)) return false;
    DWORD size = sizeof(statusCode);
    if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &statusCode, &size,
                        nullptr)) {
      return false;
    }
    if (!isRedirectStatus(int(statusCode))) break;
    std::optional<std::wstring> next = redirectTarget(address, queryHeader(request, HTTP_QUERY_LOCATION));
    if (!next || hop >= kMaxRedirects) return false;
    closeRequest();
    address = std::move(*next);
  }
  if (statusCode != 200) return false;
  if (isHtmlContentType(queryHeader(request, HTTP_QUERY_CONTENT_TYPE))) return false;
  // WinINet hands out the body as it came (the library never turns its decoding on).
  if (!isIdentityContentEncoding(queryHeader(request, HTTP_QUERY_CONTENT_ENCODING))) return false;
  std::optional<int64_t> length = parseContentLength(queryHeader(request, HTTP_QUERY_CONTENT_LENGTH));
  // Without a length only the last chunk can say that the body is complete, and WinINet (Wine's
  // at least) hands out a chunked body cut off by the server as if it had ended: such an answer
  // cannot be taken as a whole package here.
  if (!length) return false;
  fileSize_ = length.value_or(0);
  status_ = TaskStatus::Downloading;

  for (;;) {
    // Waiting for the first bytes, then taking everything that has arrived (up to the buffer's
    // room) without waiting for more, keeps the counts moving on slow links.
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request, &available, 0, 0)) return false;  // broken, stopped
    DWORD got = 0;
    if (available > 0) {
      INTERNET_BUFFERSW chunk{};
      chunk.dwStructSize = sizeof(chunk);
      chunk.lpvBuffer = body.room();
      chunk.dwBufferLength = body.roomSize();
      if (!InternetReadFileExW(request, &chunk, IRF_NO_WAIT, 0)) return false;
      got = chunk.dwBufferLength;
    }
    bool atEnd = available == 0 || got == 0;
    if (!takeBody(body, got, true, atEnd)) return false;
    if (atEnd) break;
  }
  return received_.load() == *length;
}


}  // namespace melvisk::xl
