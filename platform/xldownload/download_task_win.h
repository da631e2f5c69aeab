// One download of the library: its state, shared by the task table and its worker thread.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/xldownload/xl_download_api.h"
#include "shared/system/win_handle.h"

namespace melvisk::xl {

// What both ways of transferring share.
constexpr DWORD kConnectTimeoutMs = 30000;
constexpr DWORD kReceiveTimeoutMs = 60000;  // a stalled server ends the task as failed
constexpr const char* kUserAgent = "Mozilla/5.0 (Windows NT 6.1) XLDownload/1.0";
constexpr int kMaxRedirects = 10;

class DownloadTask {
 public:
  DownloadTask(int32_t id, std::wstring target, std::wstring url, std::wstring referer);
  ~DownloadTask();
  DownloadTask(const DownloadTask&) = delete;
  DownloadTask& operator=(const DownloadTask&) = delete;

  int32_t id() const { return id_; }
  TaskStatus status() const { return status_.load(); }
  int64_t fileSize() const { return fileSize_.load(); }
  int64_t received() const { return received_.load(); }

  // Creates the temporary file and starts the worker thread; kSuccess or the code to report.
  static uint32_t start(const std::shared_ptr<DownloadTask>& task);

  // Cancels a running transfer and removes its partial file at once, whatever call the worker
  // is blocked in. A download that already succeeded is left alone.
  void cancel();
  // Gives the worker up to waitMs to end; true when it has.
  bool waitForEnd(DWORD waitMs);

 private:
  // The body on its way to the file: one fixed buffer whatever the file's size.
  struct Body {
    std::vector<char> buffer;
    DWORD pending = 0;    // bytes in the buffer not yet written
    std::string head;     // the first bytes, to tell a web page from a package
    bool headChecked = false;
    char* room() { return buffer.data() + pending; }
    DWORD roomSize() const { return DWORD(buffer.size()) - pending; }
  };
  enum class SocketOutcome { Complete, Failed, UseWinInet };

  static DWORD WINAPI threadMain(void* param);
  void run();
  // Plain http over a socket of our own: large reads straight into the buffer. Hands https
  // (also after a redirect) to WinINet, with the address reached so far.
  SocketOutcome transferOverSocket(std::wstring& url, Body& body);
  bool transferOverWinInet(const std::wstring& url, Body& body);
  // Takes `got` new bytes at body.room(): checks the start of the body, writes the buffer out
  // when it is full enough, when the link had nothing more at hand (drained), or at the end.
  bool takeBody(Body& body, DWORD got, bool drained, bool atEnd);
  bool writeOut(const char* data, DWORD size);
  void finish(bool complete);
  bool isCancelled();
  bool registerRequest(HINTERNET request);
  bool registerSocket(uintptr_t socket);
  void closeRequest();
  void closeSocket();

  const int32_t id_;
  const std::wstring target_;
  const std::wstring temporary_;
  const std::wstring url_;
  const std::wstring referer_;
  std::atomic<TaskStatus> status_{TaskStatus::Connecting};
  std::atomic<int64_t> fileSize_{0};
  std::atomic<int64_t> received_{0};

  std::mutex lock_;                // guards the four below
  bool cancelled_ = false;
  HINTERNET request_ = nullptr;    // closed by whoever comes first: the worker or cancel()
  uintptr_t socket_ = ~uintptr_t(0);  // the worker closes it; cancel() only shuts it down
  UniqueHandle file_;              // the temporary file while the transfer writes it

  UniqueHandle thread_;
};

}  // namespace melvisk::xl
