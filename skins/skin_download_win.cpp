#include "skins/skin_download_win.h"

#include <windows.h>

#include "shared/system/file_io.h"
#include "shared/system/win_handle.h"
#include "shared/text/win_text.h"
#include "skins/http_client.h"

namespace melvisk::skins {
namespace {

std::string firstBytes(const std::string& path) {
  UniqueHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  char bytes[4] = {};
  DWORD got = 0;
  if (!file || !ReadFile(file.get(), bytes, sizeof bytes, &got, nullptr)) return {};
  return std::string(bytes, got);
}

}  // namespace

DownloadVerdict downloadSkinFile(const std::string& link, const std::string& folder, const std::string& fileName,
                                 ProgressCallback callback, int32_t id) {
  HttpClient client;
  if (!client.open("GET", link)) return DownloadVerdict::NoConnection;
  client.addHeader("Accept", "*/*");
  client.addHeader("User-Agent", "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)");
  client.addHeader("Cookie", "");
  if (!client.send()) return DownloadVerdict::NoConnection;
  if (client.statusCode() != 200) return judgeDownload(client.statusCode(), false, {});
  // A partial name of our own beside the archive, so the old archive stays until the new one is good.
  const std::string partName = fileName + ".velquin-part";
  std::string target = folder;
  bool whole = client.receiveToFile(target, partName, std::move(callback), id);
  const std::string partPath = target + partName;
  DownloadVerdict verdict = judgeDownload(client.statusCode(), whole, whole ? firstBytes(partPath) : std::string());
  if (verdict == DownloadVerdict::Archive &&
      !MoveFileExW(widen(partPath).c_str(), widen(target + fileName).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    verdict = DownloadVerdict::Incomplete;
  }
  if (verdict != DownloadVerdict::Archive) deleteFileAt(partPath);
  return verdict;
}

}  // namespace melvisk::skins
