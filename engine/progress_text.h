// The progress display of a running download: the size label's text and the bar's position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace melvisk::engine {

// "已下载：" amount unit "安装包大小：" size "M"; the amount is in KB up to 1 MiB received, in MiB beyond.
std::string progressText(int64_t received, int64_t size);
// The bar position in percent, or nothing when the size is unknown (0): the bar then stays.
std::optional<int> progressBarPosition(int64_t received, int64_t size);

}  // namespace melvisk::engine
