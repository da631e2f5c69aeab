#include "platform/xldownload/xl_download_loader.h"

#include <windows.h>

#include <memory>
#include <mutex>

#include "shared/system/win_handle.h"
#include "shared/text/win_text.h"

namespace melvisk::xl {
namespace {

template <typename Fn>
bool resolve(HMODULE module, const std::string& library, const char* name, Fn* slot,
             std::string* error) {
  // The exports are plain C names; a cast through FARPROC is how GetProcAddress is used.
  *slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (*slot) return true;
  *error = library + ": the function " + name + " was not found in the library";
  return false;
}

}  // namespace

LoadResult loadDownloadLibrary(const wchar_t* libraryPath) {
  LoadResult result;
  const std::string library = narrow(libraryPath);
  UniqueModule module(LoadLibraryW(libraryPath));
  if (!module) {
    result.error = library + ": the library could not be loaded (error " +
                   std::to_string(GetLastError()) + ")";
    return result;
  }
  auto table = std::make_unique<DownloadLibrary>();
  HMODULE h = module.get();
  if (!resolve(h, library, "XLInitDownloadEngine", &table->initDownloadEngine, &result.error) ||
      !resolve(h, library, "XLURLDownloadToFile", &table->urlDownloadToFile, &result.error) ||
      !resolve(h, library, "XLQueryTaskInfo", &table->queryTaskInfo, &result.error) ||
      !resolve(h, library, "XLStopTask", &table->stopTask, &result.error) ||
      !resolve(h, library, "XLUninitDownloadEngine", &table->uninitDownloadEngine, &result.error)) {
    return result;
  }
  // The library stays loaded for the rest of the process: its tasks run on its own threads.
  module.release();
  result.library = table.release();
  return result;
}

LoadResult downloadLibrary() {
  static std::once_flag once;
  static LoadResult loaded;
  std::call_once(once, [] { loaded = loadDownloadLibrary(kLibraryFileName); });
  return loaded;
}

}  // namespace melvisk::xl
