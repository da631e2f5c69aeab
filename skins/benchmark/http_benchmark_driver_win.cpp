// Benchmark driver (not a test): one download of a URL into a file, either through the skin
// changer's HttpClient::receiveToFile or through a bare WinHTTP read loop, timed; prints
// "result=ok seconds=<s> bytes=<n> peak_working_set=<bytes>".
//
//   velquin_http_benchmark.exe client|bare <folder> <file name> <url> [bare read size]
#include <windows.h>
#include <psapi.h>
#include <winhttp.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shared/text/win_text.h"
#include "skins/http_client.h"
#include "skins/http_reply.h"

namespace {

// folder is taken by value because receiveToFile may append a trailing backslash to it. Only a 200
// answer is downloaded; the progress callback does nothing and 123 is only an id passed along.
bool clientDownload(std::string folder, const std::string& name, const std::string& url, int64_t& bytes) {
  melvisk::skins::HttpClient client;
  if (!client.open("GET", url) || !client.send() || client.statusCode() != 200) return false;
  bool ok = client.receiveToFile(folder, name, [](int32_t, int64_t, int64_t, int64_t) {}, 123);
  // bytes is taken from the client even when the download failed, so a partial count is still
  // printed.
  bytes = client.bytesReceived();
  return ok;
}

// The same download with WinHTTP called directly, reading readSize bytes at a time into the file;
// a null request makes ok false before anything is read.
bool bareDownload(const std::string& folder, const std::string& name, const std::string& url, DWORD readSize,
                  int64_t& bytes) {
  using melvisk::widen;
  HINTERNET session = WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  HINTERNET connection = WinHttpConnect(session, widen(melvisk::skins::hostOf(url, false)).c_str(),
                                        static_cast<INTERNET_PORT>(melvisk::skins::portOf(url)), 0);
  HINTERNET request = WinHttpOpenRequest(connection, L"GET", widen(melvisk::skins::pathOf(url)).c_str(), nullptr,
                                         WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, 0);
  bool ok = request && WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
            WinHttpReceiveResponse(request, nullptr);
  HANDLE file = CreateFileW(widen(folder + "\\" + name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  std::vector<char> buffer(readSize);
  while (ok) {
    DWORD got = 0;
    if (!WinHttpReadData(request, buffer.data(), readSize, &got)) ok = false;
    // A zero-byte read is the end of the body and leaves ok true; a failed read ends the loop with
    // ok false.
    if (!ok || got == 0) break;
    DWORD written = 0;
    WriteFile(file, buffer.data(), got, &written, nullptr);
    bytes += got;
  }
  CloseHandle(file);
  WinHttpCloseHandle(request);
  WinHttpCloseHandle(connection);
  WinHttpCloseHandle(session);
  return ok;
}

}  // namespace

// Arguments are mode, folder, file name, URL and an optional read size for bare mode; any mode
// other than "client" runs the bare loop.
int wmain(int argc, wchar_t** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: velquin_http_benchmark client|bare <folder> <file name> <url> [read size]\n");
    return 2;
  }
  std::string mode = melvisk::narrow(argv[1]);
  std::string folder = melvisk::narrow(argv[2]);
  std::string name = melvisk::narrow(argv[3]);
  std::string url = melvisk::narrow(argv[4]);
  // The default of 5120 matches HttpClient's download piece, so both modes read in the same size
  // unless told otherwise.
  DWORD readSize = argc > 5 ? static_cast<DWORD>(std::stoul(melvisk::narrow(argv[5]))) : 5120;
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  // The timed span covers connecting, sending and reading, but not argument parsing or the memory
  // query.
  QueryPerformanceCounter(&start);
  int64_t bytes = 0;
  bool ok = mode == "client" ? clientDownload(folder, name, url, bytes) : bareDownload(folder, name, url, readSize, bytes);
  QueryPerformanceCounter(&end);
  PROCESS_MEMORY_COUNTERS memory{};
  // The peak working set covers the whole process since it started, not only the download.
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  std::printf("result=%s seconds=%.3f bytes=%lld peak_working_set=%llu\n", ok ? "ok" : "failed",
              static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart),
              static_cast<long long>(bytes), static_cast<unsigned long long>(memory.PeakWorkingSetSize));
  return ok ? 0 : 1;
}
