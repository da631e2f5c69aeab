/*
 * Wraps the download library's five calls, fetching the library from the loader on every call.
 * Before a download starts, the engine's GBK strings are converted to UTF-16.
 */
#include "engine/xl_calls_win.h"

#include <windows.h>

#include "platform/xldownload/xl_download_loader.h"
#include "shared/text/text_convert.h"
#include "shared/ui/window.h"

namespace melvisk::engine {
namespace {

// Asks the loader on each call. When it yields no library, the loader's error text is shown and
// the process ends with exit code 0, so callers never get a null library.
const xl::DownloadLibrary& library() {
  xl::LoadResult loaded = xl::downloadLibrary();
  if (loaded.library == nullptr) {
    ui::showMessage(loaded.error, "信息：", ui::MessageIcon::Error);
    ExitProcess(0);
  }
  return *loaded.library;
}

// UTF-16 for the library, NUL-terminated; wchar_t and char16_t share their layout on Windows.
const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

}  // namespace

int32_t xlInitDownloadEngine() { return library().initDownloadEngine(); }

int32_t xlDownloadUrlToFile(const std::string& target, const std::string& url, const std::string& referer,
                            int32_t& taskId) {
  // The three converted strings must outlive the call, because wide() only points into them.
  std::u16string wideTarget = gbkToUtf16(target);
  std::u16string wideUrl = gbkToUtf16(url);
  std::u16string wideReferer = gbkToUtf16(referer);
  return static_cast<int32_t>(
      library().urlDownloadToFile(wide(wideTarget), wide(wideUrl), wide(wideReferer), &taskId));
}

int32_t xlQueryTaskInfo(int32_t taskId, int32_t& status, int64_t& fileSize, int64_t& received) {
  return static_cast<int32_t>(library().queryTaskInfo(taskId, &status, &fileSize, &received));
}

void xlStopTask(int32_t taskId) { library().stopTask(taskId); }

void xlUninitDownloadEngine() { library().uninitDownloadEngine(); }

}  // namespace melvisk::engine
