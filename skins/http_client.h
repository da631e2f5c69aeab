// The skin changer's HTTP client over WinHTTP: open a request, add headers, send (the body in
// 2048-byte pieces with progress), and read the answer into a file (5120-byte reads, progress
// on a monitor thread) or into memory. Texts are GBK; certificate checks are always on.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "skins/http_progress.h"

namespace melvisk::skins {

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();  // closes whatever is open
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // A client with the same proxy and credential settings and no open handles.
  std::unique_ptr<HttpClient> copy() const;
  // WinHTTP options on the request; the option that would switch certificate checks off is refused.
  bool setOption(uint32_t option, uint32_t value);
  bool setProxy(const std::string& server, const std::string& user = {}, const std::string& password = {});
  bool setTimeouts(int milliseconds);
  bool setCredentials(const std::string& user, const std::string& password);
  bool open(const std::string& verb, const std::string& url);
  // "name:value" replacing a header of that name; an empty value removes it.
  bool addHeader(const std::string& name, const std::string& value);
  // False when the request could not be sent or no answer came back.
  bool send(std::string_view body = {}, ProgressCallback callback = {}, int32_t id = 0);
  // Writes the answer's body to folder + fileName (folder gets a trailing "\"). True only when
  // the file was made and the whole body written: every read succeeded and, when the answer
  // announced a Content-Length, exactly that many bytes came. Without a Content-Length (a
  // chunked answer, say) the body is read to its end.
  // The file is opened so that another thread may delete it meanwhile (it goes when closed).
  bool receiveToFile(std::string& folder, const std::string& fileName, ProgressCallback callback = {},
                     int32_t id = 0);
  // A flag another thread may set to stop a transfer between reads; the transfer then counts as
  // not whole. The flag must outlive the client.
  void stopWhen(const std::atomic<bool>* stop) { stop_ = stop; }
  std::string body();
  std::string text() { return body(); }
  std::string cookie(const std::string& name, bool valueOnly = false, size_t cut = 0) const;
  std::string location() const;
  // A header's value (name in any case), or the whole raw header block when there is none.
  std::string header(const std::string& name) const;
  // The answer's status code; 0 before an answer.
  int statusCode() const { return statusCode_; }
  int64_t bytesReceived() const { return bytesReceived_; }
  bool close();

 private:
  bool platformSupported_ = false;
  std::wstring proxyServer_, proxyUser_, proxyPassword_, userName_, password_;
  std::string rawHeaders_;  // GBK
  std::string cachedBody_;
  bool bodyRead_ = false;
  int statusCode_ = 0;
  int64_t bytesReceived_ = 0;
  const std::atomic<bool>* stop_ = nullptr;
  void* session_ = nullptr;
  void* connection_ = nullptr;
  void* request_ = nullptr;
};

}  // namespace melvisk::skins
