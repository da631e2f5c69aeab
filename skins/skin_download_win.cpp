/*
 * Fetches a skin archive over HTTP into a partial file and judges the result with judgeDownload.
 * The stop flag is handed to the client before the request and read again after the transfer. Any
 * verdict other than Archive deletes the partial file. deleteStalePartFiles clears the partial
 * files that a stopped run left in a folder.
 */
#include "skins/skin_download_win.h"

#include <windows.h>

#include "shared/system/file_io.h"
#include "shared/system/win_handle.h"
#include "shared/system/zip_probe.h"
#include "shared/text/win_text.h"
#include "skins/http_client.h"
#include "skins/skin_place.h"

namespace melvisk::skins {

DownloadVerdict downloadSkinFile(const std::string& link, const std::string& folder, const std::string& fileName,
                                 ProgressCallback callback, int32_t id, const std::atomic<bool>* stop) {
  HttpClient client;
  client.stopWhen(stop);
  if (!client.open("GET", link)) return DownloadVerdict::NoConnection;
  client.addHeader("Accept", "*/*");
  client.addHeader("User-Agent", "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)");
  client.addHeader("Cookie", "");
  if (!client.send()) return DownloadVerdict::NoConnection;
  // A refused status returns before any file is created.
  if (client.statusCode() != 200) return judgeDownload(client.statusCode(), false, false);
  const std::string partName = partFileName(fileName);
  std::string target = folder;
  bool whole = client.receiveToFile(target, partName, std::move(callback), id);
  const std::string partPath = target + partName;
  // A transfer ended by the stop flag counts as incomplete even when the client reported it whole,
  // so its file is deleted below.
  if (stop && stop->load()) whole = false;
  DownloadVerdict verdict = judgeDownload(client.statusCode(), whole, whole && isOpenableZipArchive(partPath));
  if (verdict != DownloadVerdict::Archive) deleteFileAt(partPath);
  return verdict;
}

void deleteStalePartFiles(const std::string& folder) {
  WIN32_FIND_DATAW found{};
  UniqueFind search(FindFirstFileW(widen(folder + "\\*" + kPartSuffix).c_str(), &found));
  if (!search) return;
  do {
    // The pattern also matches short names; only the long name decides.
    std::string name = narrow(found.cFileName);
    // Directories are skipped, and isPartFileName rejects a name that is only the suffix.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && isPartFileName(name)) {
      deleteFileAt(folder + "\\" + name);
    }
  } while (FindNextFileW(search.get(), &found));
}

}  // namespace melvisk::skins
