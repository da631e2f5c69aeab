// The way over a socket of our own, for plain http: WinINet and WinHTTP read a body 8 KiB at a
// time under Wine, which caps a download far below what the link carries; here each read takes
// whatever has arrived, up to the whole buffer.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/xldownload/chunked_body.h"
#include "platform/xldownload/download_checks.h"
#include "platform/xldownload/download_task_win.h"
#include "platform/xldownload/http_head.h"

namespace melvisk::xl {
namespace {

constexpr std::size_t kMaxHeadBytes = 64 * 1024;
constexpr int kSocketBufferBytes = 1024 * 1024;

SOCKET connectTo(const HttpUrl& url) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* found = nullptr;
  if (getaddrinfo(url.host.c_str(), std::to_string(url.port).c_str(), &hints, &found) != 0) {
    return INVALID_SOCKET;
  }
  SOCKET s = INVALID_SOCKET;
  for (addrinfo* at = found; at && s == INVALID_SOCKET; at = at->ai_next) {
    s = socket(at->ai_family, at->ai_socktype, at->ai_protocol);
    if (s == INVALID_SOCKET) continue;
    DWORD timeout = kReceiveTimeoutMs;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    int size = kSocketBufferBytes;
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&size), sizeof(size));
    if (connect(s, at->ai_addr, int(at->ai_addrlen)) != 0) {
      closesocket(s);
      s = INVALID_SOCKET;
    }
  }
  freeaddrinfo(found);
  return s;
}

bool sendAll(SOCKET s, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    int n = send(s, data.data() + sent, int(data.size() - sent), 0);
    if (n <= 0) return false;
    sent += std::size_t(n);
  }
  return true;
}

}  // namespace

bool DownloadTask::registerSocket(uintptr_t s) {
  std::lock_guard<std::mutex> hold(lock_);
  socket_ = s;  // from now on cancel() may shut it down to break a blocking call
  return !cancelled_;
}

void DownloadTask::closeSocket() {
  std::lock_guard<std::mutex> hold(lock_);
  if (socket_ != uintptr_t(INVALID_SOCKET)) closesocket(SOCKET(socket_));
  socket_ = uintptr_t(INVALID_SOCKET);
}

DownloadTask::SocketOutcome DownloadTask::transferOverSocket(std::wstring& url, Body& body) {
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return SocketOutcome::UseWinInet;
  struct Cleanup {
    ~Cleanup() { WSACleanup(); }
  } cleanup;

  for (int hop = 0; hop <= kMaxRedirects; ++hop) {
    std::optional<HttpUrl> parts = parseHttpUrl(url);
    if (!parts) return SocketOutcome::UseWinInet;  // WinINet knows more kinds of address
    if (parts->https) return SocketOutcome::UseWinInet;
    closeSocket();
    SOCKET s = connectTo(*parts);
    // Registered even when cancelled meanwhile: the worker's clean-up closes it.
    if (s == INVALID_SOCKET || !registerSocket(uintptr_t(s))) return SocketOutcome::Failed;
    if (!sendAll(s, buildGetRequest(*parts, referer_, kUserAgent))) return SocketOutcome::Failed;

    // The head, into the body's buffer; what follows it there is the body's start.
    std::size_t have = 0;
    std::size_t headLength = 0;
    while (headLength == 0) {
      if (have >= kMaxHeadBytes) return SocketOutcome::Failed;
      int n = recv(s, body.buffer.data() + have, int(body.buffer.size() - have), 0);
      if (n <= 0) return SocketOutcome::Failed;
      have += std::size_t(n);
      headLength = responseHeadLength(std::string_view(body.buffer.data(), have));
    }
    std::optional<ResponseHead> head =
        parseResponseHead(std::string_view(body.buffer.data(), headLength));
    if (!head || isCancelled()) return SocketOutcome::Failed;
    if (isRedirectStatus(head->status)) {
      std::optional<std::wstring> next =
          redirectTarget(url, std::wstring(head->location.begin(), head->location.end()));
      if (!next) return SocketOutcome::Failed;
      url = std::move(*next);
      continue;
    }
    if (head->status != 200) return SocketOutcome::Failed;
    std::wstring contentType(head->contentType.begin(), head->contentType.end());
    if (isHtmlContentType(contentType)) return SocketOutcome::Failed;
    if (!isIdentityContentEncoding(std::wstring(head->contentEncoding.begin(), head->contentEncoding.end()))) {
      return SocketOutcome::Failed;
    }
    // The framing decides when the body is complete: the announced length, or the last chunk.
    // A body with neither cannot be told from one that was cut off.
    const std::optional<int64_t> length = head->contentLength;
    std::optional<ChunkedDecoder> chunks;
    if (head->chunked) chunks.emplace();
    if (!length && !chunks) return SocketOutcome::Failed;
    fileSize_ = length.value_or(0);
    status_ = TaskStatus::Downloading;

    std::size_t early = have - headLength;
    if (length && int64_t(early) > *length) early = std::size_t(*length);
    std::memmove(body.buffer.data(), body.buffer.data() + headLength, early);
    body.pending = 0;
    int64_t total = int64_t(early);
    if (chunks) early = chunks->decode(body.buffer.data(), early);
    bool ended = chunks ? chunks->complete() : total == *length;
    // The head's last read took all that had arrived, so the body's start goes out at once.
    if ((chunks && chunks->failed()) || !takeBody(body, DWORD(early), true, ended)) {
      return SocketOutcome::Failed;
    }
    while (!ended) {
      DWORD want = body.roomSize();
      if (length) want = DWORD(std::min<int64_t>(want, *length - total));
      int n = recv(s, body.room(), int(want), 0);
      // Broken, timed out, stopped, or closed before the framing said the body was complete.
      if (n <= 0 || isCancelled()) return SocketOutcome::Failed;
      total += n;
      DWORD got = DWORD(n);
      if (chunks) {
        got = DWORD(chunks->decode(body.room(), std::size_t(n)));
        if (chunks->failed()) return SocketOutcome::Failed;
        ended = chunks->complete();
      } else {
        ended = total == *length;
      }
      // A read that did not fill what was asked for emptied what had arrived.
      if (!takeBody(body, got, DWORD(n) < want, ended)) return SocketOutcome::Failed;
    }
    return SocketOutcome::Complete;
  }
  return SocketOutcome::Failed;  // too many redirects
}

}  // namespace melvisk::xl
