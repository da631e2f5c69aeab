/*
 * Implements HttpClient on WinHTTP with one session, one connection and one request handle. open
 * makes the session on first use with the stored proxy, then opens a fresh connection and request
 * for each URL. send attaches credentials, uploads the body, waits for the answer and stores its
 * header block and status. receiveToFile or body then reads the answer body, and whichever runs
 * first marks it read. close drops the handles and every stored setting, and the destructor calls
 * it.
 */
#include "skins/http_client.h"

#include <windows.h>
#include <winhttp.h>

#include "shared/system/win_handle.h"
#include "shared/system/write_all_win.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"
#include "skins/http_reply.h"

namespace melvisk::skins {
namespace {

// Piece sizes for the send loop, receiveToFile's reads and body's reads, in that order.
constexpr DWORD kUploadPiece = 2048;
constexpr DWORD kDownloadPiece = 5120;
constexpr DWORD kBodyPiece = 10240;

// Resets the handle to null, so closing twice, or closing a handle never opened, does nothing.
void closeInternet(void*& handle) {
  if (handle) WinHttpCloseHandle(handle);
  handle = nullptr;
}

int64_t millisecondsSince(ULONGLONG start) { return static_cast<int64_t>(GetTickCount64() - start); }

}  // namespace

// setProxy, setCredentials, open, send and close all end by returning this flag, so on an
// unsupported platform they report false even when the WinHTTP calls succeeded.
HttpClient::HttpClient() : platformSupported_(WinHttpCheckPlatform() != FALSE) {}

HttpClient::~HttpClient() { close(); }

// Only the platform flag, the proxy and the credentials are copied; the handles, the reply state
// and the stop flag are not.
std::unique_ptr<HttpClient> HttpClient::copy() const {
  auto other = std::make_unique<HttpClient>();
  other->platformSupported_ = platformSupported_;
  other->proxyServer_ = proxyServer_;
  other->proxyUser_ = proxyUser_;
  other->proxyPassword_ = proxyPassword_;
  other->userName_ = userName_;
  other->password_ = password_;
  return other;
}

bool HttpClient::setOption(uint32_t option, uint32_t value) {
  // Certificate checks stay on whatever a caller asks.
  if (option == WINHTTP_OPTION_SECURITY_FLAGS || !request_) return false;
  DWORD data = value;
  return WinHttpSetOption(request_, option, &data, sizeof data) != FALSE;
}

bool HttpClient::setProxy(const std::string& server, const std::string& user, const std::string& password) {
  proxyServer_ = widen(server);
  proxyUser_ = widen(user);
  proxyPassword_ = widen(password);
  return platformSupported_;
}

bool HttpClient::setTimeouts(int milliseconds) {
  // Needs a session, which exists only after a successful open; the one value is applied to all
  // four WinHTTP timeouts.
  if (!session_) return false;
  return WinHttpSetTimeouts(session_, milliseconds, milliseconds, milliseconds, milliseconds) != FALSE;
}

bool HttpClient::setCredentials(const std::string& user, const std::string& password) {
  userName_ = widen(user);
  password_ = widen(password);
  return platformSupported_;
}

bool HttpClient::open(const std::string& verb, const std::string& url) {
  // The scheme is read from the first five characters without regard to case; anything else gives
  // a plain, unsecured request.
  bool secure = asciiLower(url.substr(0, 5)) == "https";
  // The session is kept across opens, so a proxy set after the first open takes effect only after
  // close or a failed open.
  if (!session_) {
    bool proxy = !proxyServer_.empty();
    session_ = WinHttpOpen(nullptr, proxy ? WINHTTP_ACCESS_TYPE_NAMED_PROXY : WINHTTP_ACCESS_TYPE_NO_PROXY,
                           proxy ? proxyServer_.c_str() : WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session_) return false;
  }
  // The previous request and connection are closed before a new pair is opened.
  closeInternet(request_);
  closeInternet(connection_);
  connection_ = WinHttpConnect(session_, widen(hostOf(url, false)).c_str(),
                               static_cast<INTERNET_PORT>(portOf(url)), 0);
  if (!connection_) {
    // A failed connect or a failed request also closes the session, so the next open builds it
    // again from the stored proxy.
    closeInternet(session_);
    return false;
  }
  request_ = WinHttpOpenRequest(connection_, widen(asciiUpper(verb)).c_str(), widen(pathOf(url)).c_str(), nullptr,
                                WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0);
  if (!request_) {
    closeInternet(connection_);
    closeInternet(session_);
    return false;
  }
  statusCode_ = 0;
  return platformSupported_;
}

bool HttpClient::addHeader(const std::string& name, const std::string& value) {
  if (!request_) return false;
  std::wstring line = widen(name + ":" + value);
  // REPLACE together with ADD replaces an existing header of that name, or adds it when there is
  // none.
  return WinHttpAddRequestHeaders(request_, line.c_str(), static_cast<DWORD>(line.size()),
                                  WINHTTP_ADDREQ_FLAG_REPLACE | WINHTTP_ADDREQ_FLAG_ADD) != FALSE;
}

bool HttpClient::send(std::string_view body, ProgressCallback callback, int32_t id) {
  // Reply state from any earlier send is cleared first, so a send that fails leaves statusCode at
  // 0.
  rawHeaders_.clear();
  cachedBody_.clear();
  bodyRead_ = false;
  statusCode_ = 0;
  bytesReceived_ = 0;
  if (!request_) return false;
  // Proxy and server credentials are attached, with basic authentication, only when a user name
  // was set for them.
  if (!proxyUser_.empty()) {
    WinHttpSetCredentials(request_, WINHTTP_AUTH_TARGET_PROXY, WINHTTP_AUTH_SCHEME_BASIC, proxyUser_.c_str(),
                          proxyPassword_.c_str(), nullptr);
  }
  if (!userName_.empty()) {
    WinHttpSetCredentials(request_, WINHTTP_AUTH_TARGET_SERVER, WINHTTP_AUTH_SCHEME_BASIC, userName_.c_str(),
                          password_.c_str(), nullptr);
  }
  const DWORD length = static_cast<DWORD>(body.size());
  // The first length % 2048 bytes go out with the request itself and the rest follow in whole
  // 2048-byte pieces, with the total length declared up front. Example: for 5000 bytes, 904 go
  // with the request, then pieces at offsets 904 and 2952.
  const DWORD remainder = length % kUploadPiece;
  if (!WinHttpSendRequest(request_, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                          remainder ? const_cast<char*>(body.data()) : WINHTTP_NO_REQUEST_DATA, remainder, length, 0)) {
    return false;
  }
  std::unique_ptr<ProgressMonitor> monitor;
  if (callback) monitor = std::make_unique<ProgressMonitor>(callback, id, length);
  const ULONGLONG start = GetTickCount64();
  bool written = true;
  for (DWORD offset = remainder; offset < length && written; offset += kUploadPiece) {
    if (monitor) monitor->update(offset, millisecondsSince(start));
    DWORD done = 0;
    // A piece counts only when WinHTTP reports all 2048 bytes written; a short write stops the
    // loop.
    written = WinHttpWriteData(request_, body.data() + offset, kUploadPiece, &done) && done == kUploadPiece;
  }
  if (monitor) {
    if (written) monitor->update(length, millisecondsSince(start));
    monitor->finish(written);
  }
  if (!written || !WinHttpReceiveResponse(request_, nullptr)) return false;
  DWORD size = 0;
  // The first call only learns the header block's size in bytes; the second reads the block into a
  // buffer one character longer and trims to the size returned.
  WinHttpQueryHeaders(request_, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                      &size, WINHTTP_NO_HEADER_INDEX);
  if (size > 0) {
    std::wstring raw(size / sizeof(wchar_t) + 1, L'\0');
    if (WinHttpQueryHeaders(request_, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, raw.data(), &size,
                            WINHTTP_NO_HEADER_INDEX)) {
      raw.resize(size / sizeof(wchar_t));
      rawHeaders_ = narrow(raw);
    }
  }
  DWORD status = 0;
  DWORD statusSize = sizeof status;
  // statusCode_ stays 0 when no status can be read, and receiveToFile then treats the request as
  // having no answer.
  if (WinHttpQueryHeaders(request_, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                          &status, &statusSize, WINHTTP_NO_HEADER_INDEX)) {
    statusCode_ = static_cast<int>(status);
  }
  return platformSupported_;
}

bool HttpClient::receiveToFile(std::string& folder, const std::string& fileName, ProgressCallback callback,
                               int32_t id) {
  DWORD attributes = GetFileAttributesW(widen(folder).c_str());
  // The folder must already exist as a directory; this is checked before the trailing backslash is
  // added, and the caller's string is changed in place.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  if (!request_ || statusCode_ == 0) return false;
  // announced is empty without a Content-Length header, and the progress monitor then gets 0 as
  // its total.
  std::optional<int64_t> announced = contentLength(rawHeaders_);
  UniqueHandle file(CreateFileW(widen(folder + fileName).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::unique_ptr<ProgressMonitor> monitor;
  if (callback) monitor = std::make_unique<ProgressMonitor>(callback, id, announced.value_or(0));
  const ULONGLONG start = GetTickCount64();
  bool whole = true;
  char buffer[kDownloadPiece];
  for (;;) {
    DWORD got = 0;
    // The stop flag is checked before each read, so a stop takes effect only after the current
    // piece has been written.
    if ((stop_ && stop_->load()) || !WinHttpReadData(request_, buffer, sizeof buffer, &got)) {
      whole = false;
      break;
    }
    if (got == 0) break;
    if (!writeAll(file.get(), buffer, got)) {
      whole = false;
      break;
    }
    bytesReceived_ += got;
    if (monitor) monitor->update(bytesReceived_, millisecondsSince(start));
  }
  // Example: a Content-Length of 10000 with the server closing after 8192 bytes gives whole false,
  // even though every read succeeded.
  if (announced && bytesReceived_ != *announced) whole = false;
  if (monitor) monitor->finish(whole);
  // Marks the body as consumed, so a later body() returns the cached text, which is empty here,
  // instead of reading again.
  bodyRead_ = true;
  return whole;
}

std::string HttpClient::body() {
  // Once the body has been read, by this method or by receiveToFile, the cached text is returned;
  // a read error ends the loop quietly, keeping whatever arrived.
  if (bodyRead_ || !request_) return cachedBody_;
  char buffer[kBodyPiece];
  for (;;) {
    DWORD got = 0;
    if (!WinHttpReadData(request_, buffer, sizeof buffer, &got) || got == 0) break;
    cachedBody_.append(buffer, got);
    bytesReceived_ += got;
  }
  bodyRead_ = true;
  return cachedBody_;
}

std::string HttpClient::cookie(const std::string& name, bool valueOnly, size_t cut) const {
  return cookieOf(rawHeaders_, name, valueOnly, cut);
}

std::string HttpClient::location() const { return headerField(rawHeaders_, "Location").value_or(""); }

std::string HttpClient::header(const std::string& name) const {
  // An empty name returns the whole header block, and so does a header that is missing.
  if (name.empty()) return rawHeaders_;
  return headerField(rawHeaders_, name).value_or(rawHeaders_);
}

bool HttpClient::close() {
  closeInternet(request_);
  closeInternet(connection_);
  closeInternet(session_);
  // close also forgets the proxy and the credentials, so a reused client must set them again;
  // statusCode_ and bytesReceived_ keep their last values.
  proxyServer_.clear();
  proxyUser_.clear();
  proxyPassword_.clear();
  userName_.clear();
  password_.clear();
  rawHeaders_.clear();
  cachedBody_.clear();
  bodyRead_ = false;
  return platformSupported_;
}

}  // namespace melvisk::skins
