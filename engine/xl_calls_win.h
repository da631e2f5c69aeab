// The engine's calls into XLDownload.dll. The library is looked up by its file name at the first
// call; when it or one of its five functions is missing the program cannot work, so it shows a
// message naming them and ends.
#pragma once

#include <cstdint>
#include <string>

namespace melvisk::engine {

int32_t xlInitDownloadEngine();
// Converts the three GBK texts to UTF-16 and starts a download task; 0 and the task id, or a code.
int32_t xlDownloadUrlToFile(const std::string& target, const std::string& url, const std::string& referer,
                            int32_t& taskId);
int32_t xlQueryTaskInfo(int32_t taskId, int32_t& status, int64_t& fileSize, int64_t& received);
void xlStopTask(int32_t taskId);
void xlUninitDownloadEngine();

}  // namespace melvisk::engine
