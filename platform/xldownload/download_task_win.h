// One download of the library: its state, shared by the task table and its worker thread.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/xldownload/xl_download_api.h"
#include "shared/system/win_handle.h"

namespace melvisk::xl {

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
  static DWORD WINAPI threadMain(void* param);
  void run();
  bool transfer(HINTERNET session);
  bool writeBody(HINTERNET request);
  bool writeOut(const char* data, DWORD size);
  void finish(bool complete);
  bool isCancelled();
  void closeRequest();

  const int32_t id_;
  const std::wstring target_;
  const std::wstring temporary_;
  const std::wstring url_;
  const std::wstring referer_;
  std::atomic<TaskStatus> status_{TaskStatus::Connecting};
  std::atomic<int64_t> fileSize_{0};
  std::atomic<int64_t> received_{0};

  std::mutex lock_;                // guards the three below
  bool cancelled_ = false;
  HINTERNET request_ = nullptr;    // closed by whoever comes first: the worker or cancel()
  UniqueHandle file_;              // the temporary file while the transfer writes it

  UniqueHandle thread_;
};

}  // namespace melvisk::xl
