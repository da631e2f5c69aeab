// The download library XLDownload.dll: its five exported functions, the task states it reports
// and its result codes. Any library with these exports can stand in for ours.
// Calling convention __stdcall, undecorated export names, UTF-16 texts ended by a NUL.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define XL_CALL __stdcall
#else
#define XL_CALL
#endif

namespace melvisk::xl {

// Task states reported by XLQueryTaskInfo.
enum class TaskStatus : int32_t {
  Connecting = 0,    // waiting for the response headers
  Downloading = 2,   // the body streams into the temporary file
  Paused = 10,
  Succeeded = 11,    // the file is complete at its target path
  Failed = 12,       // nothing was left at the target path
};

// Results of XLURLDownloadToFile and XLQueryTaskInfo.
enum ResultCode : uint32_t {
  kSuccess = 0,
  kFailure = 0x10000000,
  kNotInitialised = 0x10000001,
  kUnsupportedProtocol = 0x10000002,
  kNullPointer = 0x10000005,
  kEmptyText = 0x10000006,
  kPathHasNoFileName = 0x10000007,
  kCreateFolderFailed = 0x10000008,
  kOutOfMemory = 0x10000009,
  kInvalidArgument = 0x1000000A,
  kTaskDoesNotExist = 0x1000000B,
  kInvalidFileName = 0x1000000C,
  kNotImplemented = 0x1000000D,
  kTooManyTasks = 0x1000000E,
};

// The partial file of a running task sits beside its target and its name ends in this. A
// partial file left behind by a program that was killed can be deleted by this pattern; one that
// a task is writing cannot be deleted meanwhile.
inline constexpr const wchar_t* kPartialFileSuffix = L".xlpart";
inline constexpr const wchar_t* kPartialFilePattern = L"*.xlpart";

// Signatures of the five exports, for GetProcAddress.
using InitDownloadEngineFn = int32_t(XL_CALL*)();
using UrlDownloadToFileFn = uint32_t(XL_CALL*)(const wchar_t* targetPath, const wchar_t* url,
                                               const wchar_t* referer, int32_t* taskId);
using QueryTaskInfoFn = uint32_t(XL_CALL*)(int32_t taskId, int32_t* status, int64_t* fileSize,
                                           int64_t* received);
using StopTaskFn = int32_t(XL_CALL*)(int32_t taskId);
using UninitDownloadEngineFn = int32_t(XL_CALL*)();

}  // namespace melvisk::xl

// The exports themselves. Programs reach them through xl_download_loader.h, so that the library
// is looked up by name at run time and can be swapped; only the library's own code calls these.
extern "C" {
// Non-zero when the library is ready (also when it already was).
int32_t XL_CALL XLInitDownloadEngine();
// Starts a background download of url into targetPath; on kSuccess *taskId names the task.
uint32_t XL_CALL XLURLDownloadToFile(const wchar_t* targetPath, const wchar_t* url,
                                     const wchar_t* referer, int32_t* taskId);
// Fills the task's state, its size (0 while unknown) and the bytes received so far.
uint32_t XL_CALL XLQueryTaskInfo(int32_t taskId, int32_t* status, int64_t* fileSize,
                                 int64_t* received);
// Ends the task: a transfer still running is cancelled and its partial file removed; a finished
// download stays where it is. The id is unknown afterwards. Non-zero when the task existed.
int32_t XL_CALL XLStopTask(int32_t taskId);
// Stops every task and shuts the library down. Non-zero when it was running.
int32_t XL_CALL XLUninitDownloadEngine();
}
