// Downloads one file through XLDownload.dll (found by name, like the engine does) and reports
// how it went: one line per state change (or per poll with --trace), then a summary line
//   result=<status> bytes=<received> seconds=<time> peak_working_set=<bytes>
// Exit code 0 when the task succeeded.
//   xl_download_driver <target path> <url> [--trace] [--poll-ms N] [--stop-after-bytes N]
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/xldownload/xl_download_loader.h"

using namespace melvisk::xl;

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: xl_download_driver <target> <url> [--trace] [--poll-ms N] "
                         "[--stop-after-bytes N]\n");
    return 2;
  }
  bool trace = false;
  DWORD pollMs = 50;
  long long stopAfter = -1;
  for (int i = 3; i < argc; ++i) {
    std::wstring arg = argv[i];
    if (arg == L"--trace") trace = true;
    if (arg == L"--poll-ms" && i + 1 < argc) pollMs = DWORD(std::wcstoul(argv[++i], nullptr, 10));
    if (arg == L"--stop-after-bytes" && i + 1 < argc) stopAfter = std::wcstoll(argv[++i], nullptr, 10);
  }
  LoadResult loaded = downloadLibrary();
  if (!loaded.library) {
    std::fprintf(stderr, "%s\n", loaded.error.c_str());
    return 3;
  }
  const DownloadLibrary& lib = *loaded.library;
  if (!lib.initDownloadEngine()) {
    std::fprintf(stderr, "the library did not start\n");
    return 3;
  }
  LARGE_INTEGER frequency, begin, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&begin);
  int32_t id = 0;
  uint32_t code = lib.urlDownloadToFile(argv[1], argv[2], L"*", &id);
  if (code != kSuccess) {
    std::fprintf(stderr, "XLURLDownloadToFile: 0x%08x\n", unsigned(code));
    return 4;
  }
  int32_t status = -1, last = -2;
  int64_t size = 0, received = 0;
  for (;;) {
    code = lib.queryTaskInfo(id, &status, &size, &received);
    if (code != kSuccess) {
      std::fprintf(stderr, "XLQueryTaskInfo: 0x%08x\n", unsigned(code));
      return 4;
    }
    if (trace || status != last) {
      std::printf("status=%d size=%lld received=%lld\n", int(status), (long long)size,
                  (long long)received);
      std::fflush(stdout);
      last = status;
    }
    if (status == int32_t(TaskStatus::Succeeded) || status == int32_t(TaskStatus::Failed)) break;
    if (stopAfter >= 0 && received >= stopAfter) {
      lib.stopTask(id);
      std::printf("stopped at received=%lld\n", (long long)received);
      status = int32_t(TaskStatus::Failed);
      break;
    }
    Sleep(pollMs);
  }
  QueryPerformanceCounter(&end);
  lib.stopTask(id);
  lib.uninitDownloadEngine();
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
  double seconds = double(end.QuadPart - begin.QuadPart) / double(frequency.QuadPart);
  std::printf("result=%d bytes=%lld seconds=%.3f peak_working_set=%llu\n", int(status),
              (long long)received, seconds, (unsigned long long)memory.PeakWorkingSetSize);
  return status == int32_t(TaskStatus::Succeeded) ? 0 : 1;
}
