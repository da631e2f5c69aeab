#include "shared/settings/deployment_settings.h"

#include <mutex>

#include "shared/settings/program_folder.h"
#include "shared/store/enciphered_ini_store.h"
#include "shared/text/gbk_text.h"

namespace melvisk::settings {
namespace {

struct Default {
  std::string_view key;
  std::string_view value;
};

constexpr Default kDefaults[] = {
    {kSettingsStorePassword, "7753bofirekutalemxopa6085"},
    {kStartValueStorePassword, "5930vuro"},
    {kHandoffPassword, "8362qulevomtra5078"},
    {kShareScheme, "https://"},
    {kShareHost, "pan.baidu.com"},
    {kShareFileHost, "pan.baidu.com"},
    {kCaptchaHost, "vcode.baidu.com"},
    // The publisher's addresses are set by each deployment: until then they lie under the
    // reserved .invalid domain, so nothing is ever fetched from a guessed host.
    {kPublisherScheme, "https://"},
    {kPublisherHost, "publisher.melvisk.invalid"},
    {kServiceInfoUrl, "https://publisher.melvisk.invalid/qelo/service.txt"},
    {kBlogPage, "https://blog.melvisk.invalid/"},
    {kHomePage, "https://www.melvisk.invalid/"},
    {kChatGroupPage, "https://chat.melvisk.invalid/join"},
    {kChatGroupNumber, "000000000"},
    {kToolShareLinks[0], "https://pan.baidu.com/s/1mvTool1"},
    {kToolShareLinks[1], "https://pan.baidu.com/s/1mvTool2"},
    {kToolShareLinks[2], "https://pan.baidu.com/s/1mvTool3"},
    {kToolTitles[0], "游戏加速器"},
    {kToolTitles[1], "帧数显示工具"},
    {kToolTitles[2], "游戏录像工具"},
    {kToolDescriptions[0], "降低游戏延迟，减少掉线卡顿。"},
    {kToolDescriptions[1], "在游戏里显示帧数和网络延迟。"},
    {kToolDescriptions[2], "录下精彩对局，保存成视频。"},
    {kFontShareLink, "https://pan.baidu.com/s/1mvFont1"},
};

// Function-local, so a lookup made while other files' statics are built still works.
struct OverrideFile {
  std::mutex mutex;
  std::string pathForTesting;
};
OverrideFile& overrideFileState() {
  static OverrideFile state;
  return state;
}

std::string overrideFile() {
  OverrideFile& state = overrideFileState();
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.pathForTesting.empty()) return state.pathForTesting;
  }
  return programFolder() + "Deployment.ini";
}

}  // namespace

std::string value(std::string_view key) {
  // Read on every call: the file is tiny, and tests change it between calls.
  std::string overridden = trimText(readIniEntry(overrideFile(), "", "Deployment", std::string(key)));
  if (!overridden.empty()) return overridden;
  for (const auto& entry : kDefaults) {
    if (entry.key == key) return std::string(entry.value);
  }
  return {};
}

void useOverrideFileForTesting(const std::string& path) {
  OverrideFile& state = overrideFileState();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.pathForTesting = path;
}

}  // namespace melvisk::settings
