// Finds XLDownload.dll by name at run time and resolves its five functions, so that the vendor's
// library can be dropped in place of ours.
#pragma once

#include <string>

#include "platform/xldownload/xl_download_api.h"

namespace melvisk::xl {

struct DownloadLibrary {
  InitDownloadEngineFn initDownloadEngine = nullptr;
  UrlDownloadToFileFn urlDownloadToFile = nullptr;
  QueryTaskInfoFn queryTaskInfo = nullptr;
  StopTaskFn stopTask = nullptr;
  UninitDownloadEngineFn uninitDownloadEngine = nullptr;
};

struct LoadResult {
  const DownloadLibrary* library = nullptr;  // null on failure
  std::string error;  // GBK: names the library and the missing function, empty on success
};

constexpr const wchar_t* kLibraryFileName = L"XLDownload.dll";

// The process-wide library: loaded at the first call and kept loaded; later calls return the
// same result (also the same failure). Safe to call from several threads.
LoadResult downloadLibrary();

// Loads the library at libraryPath (a file name is searched the usual way, the program's folder
// first) into a table of its own; on failure nothing stays loaded. For tests and tools; the
// result's table lives until the process ends.
LoadResult loadDownloadLibrary(const wchar_t* libraryPath);

}  // namespace melvisk::xl
