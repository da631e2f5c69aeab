// Downloads one file through XLDownload.dll (found by name, like the engine does) and reports
// how it went: one line per state change (or per poll with --trace), then a summary line
//   result=<status> bytes=<received> seconds=<time> peak_working_set=<bytes>
// Exit code 0 when the task succeeded. With --bare-wininet the file comes through a plain
// WinINet read loop instead (no library, no thread, no temporary file), to show what WinINet
// itself manages under Wine. An authority in STANDIN_AUTHORITY (the stand-in's TLS mode) is
// trusted in the prefix while the driver runs.
//   xl_download_driver <target path> <url> [--trace] [--poll-ms N] [--stop-after-bytes N]
//                      [--bare-wininet]
#include <windows.h>
#include <psapi.h>
#include <wininet.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/xldownload/xl_download_loader.h"
#include "tests/web/test_authority_win.h"

using namespace melvisk::xl;

namespace {

void printSummary(int status, long long bytes, double seconds) {
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
  std::printf("result=%d bytes=%lld seconds=%.3f peak_working_set=%llu\n", status, bytes, seconds,
              (unsigned long long)memory.PeakWorkingSetSize);
}

double secondsSince(const LARGE_INTEGER& begin) {
  LARGE_INTEGER frequency, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&end);
  return double(end.QuadPart - begin.QuadPart) / double(frequency.QuadPart);
}

// The bare loop: one request, 1 MiB reads straight into the target file.
int bareWinInet(const wchar_t* target, const wchar_t* url) {
  LARGE_INTEGER begin;
  QueryPerformanceCounter(&begin);
  HINTERNET session = InternetOpenW(L"bench", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  HINTERNET request = session ? InternetOpenUrlW(session, url, nullptr, 0,
                                                 INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0)
                              : nullptr;
  HANDLE file = CreateFileW(target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  long long total = 0;
  bool ok = request && file != INVALID_HANDLE_VALUE;
  static char buffer[1 << 20];
  while (ok) {
    DWORD got = 0;
    if (!InternetReadFile(request, buffer, sizeof buffer, &got)) ok = false;
    if (!ok || got == 0) break;
    DWORD written = 0;
    ok = WriteFile(file, buffer, got, &written, nullptr) && written == got;
    total += got;
  }
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (request) InternetCloseHandle(request);
  if (session) InternetCloseHandle(session);
  const int status = ok ? int32_t(TaskStatus::Succeeded) : int32_t(TaskStatus::Failed);
  printSummary(status, total, secondsSince(begin));
  return ok ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: xl_download_driver <target> <url> [--trace] [--poll-ms N] "
                         "[--stop-after-bytes N]\n");
    return 2;
  }
  bool trace = false;
  DWORD pollMs = 50;
  long long stopAfter = -1;
  bool bare = false;
  for (int i = 3; i < argc; ++i) {
    std::wstring arg = argv[i];
    if (arg == L"--trace") trace = true;
    if (arg == L"--bare-wininet") bare = true;
    if (arg == L"--poll-ms" && i + 1 < argc) pollMs = DWORD(std::wcstoul(argv[++i], nullptr, 10));
    if (arg == L"--stop-after-bytes" && i + 1 < argc) stopAfter = std::wcstoll(argv[++i], nullptr, 10);
  }
  melvisk::testing::TrustedTestAuthority authority;
  if (!authority.problem().empty()) std::fprintf(stderr, "%s\n", authority.problem().c_str());
  if (bare) return bareWinInet(argv[1], argv[2]);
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
  LARGE_INTEGER begin;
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
  const double seconds = secondsSince(begin);
  lib.stopTask(id);
  lib.uninitDownloadEngine();
  printSummary(int(status), (long long)received, seconds);
  return status == int32_t(TaskStatus::Succeeded) ? 0 : 1;
}
