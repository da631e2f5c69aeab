/*
 * Fixed content for the repair tools. It holds the archives the game client ships, the list text
 * built from them, the crash-rescue extraction order, the locale file content, messages, paths
 * under a game folder, and a self-deleting restart batch. The lists are built once, on first call,
 * in function-local statics, so the returned references stay valid for the program's life.
 */
#include "hub/tools/repair_content.h"

#include "shared/text/gbk_text.h"

namespace melvisk::hub {

namespace {

// The archives the game client ships, in the order of its list.
const std::vector<std::string>& shippedArchives() {
  static const std::vector<std::string> names = {
      "Aatrox.zip",
      "CharacterAnimations.zip",
      "CharacterAnimations1.zip",
      "CharacterAnimations2.zip",
      "CharacterAnimations3.zip",
      "CharacterAnimations4.zip",
      "Characters.zip",
      "CharacterSkins.zip",
      "CharacterSkins1.zip",
      "CharacterTextures.zip",
      "CharacterTextures1.zip",
      "CharacterTextures2.zip",
      "CharacterTextures3.zip",
      "CharacterTextures4.zip",
      "CharacterTextures5.zip",
      "CharacterTextures6.zip",
      "CharacterTextures7.zip",
      "Datas.zip",
      "Datas1.zip",
      "Datas2.zip",
      "Jinx.zip",
      "Loading.zip",
      "Lucian.zip",
      "Particles.zip",
      // "Textrues" is how the game client spells these archives.
      "ParticleTextrues.zip",
      "ParticleTextrues1.zip",
      "ParticleTextrues2.zip",
      "ParticleTextrues3.zip",
      "StagingData.zip",
      "Yasuo.zip",
  };
  return names;
}

}  // namespace

// Names are joined with CRLF, with no line end after the last one.
const std::string& builtInArchiveList() {
  static const std::string list = [] {
    std::string text;
    for (const std::string& name : shippedArchives()) {
      if (!text.empty()) text += "\r\n";
      text += name;
    }
    return text;
  }();
  return list;
}

const std::vector<std::string>& crashRescueArchives() {
  // The list's first 17 archives, with "CharacterTextures2.zip" extracted a second time after
  // "CharacterTextures4.zip".
  static const std::vector<std::string> archives = [] {
    const std::vector<std::string>& shipped = shippedArchives();
    // Indices 0 to 13 run from Aatrox.zip to CharacterTextures4.zip, and index 11 is
    // CharacterTextures2.zip. Indices 14 to 16 then add CharacterTextures5 to 7, for 18 entries in
    // all.
    std::vector<std::string> order(shipped.begin(), shipped.begin() + 14);
    order.push_back(shipped[11]);
    order.insert(order.end(), shipped.begin() + 14, shipped.begin() + 17);
    return order;
  }();
  return archives;
}

std::string localeContent(GameLanguage language) {
  return language == GameLanguage::English ? "[General]\r\nLanguageLocaleRegion=en_US"
                                           : "[General]\r\nLanguageLocaleRegion=zh_CN";
}

std::string languageSwitchedMessage(GameLanguage language) {
  return language == GameLanguage::English
             ? "替换成功\r\n英文版的没有语音包跟字体\r\n进入游戏会听不杀人的声音！"
             : "替换成功";
}

// Zero or a negative count gives the plain completion text.
std::string crashRescueMessage(int failures) {
  if (failures <= 0) return "崩溃自救方法1完成！";
  return "崩溃自救方法1完成，但有" + std::to_string(failures) +
         "个文件没能解压（文件缺失或已损坏），可以试试修复游戏后再来一次。";
}

std::string gameSubfolder(std::string_view gameFolder) { return std::string(gameFolder) + "\\Game"; }
std::string archiveListPath(std::string_view gameFolder) {
  return gameSubfolder(gameFolder) + "\\ClientZips.txt";
}
std::string localeFilePath(std::string_view gameFolder) {
  return gameSubfolder(gameFolder) + "\\DATA\\CFG\\Locale.CFG";
}
std::string gameClientPath(std::string_view gameFolder) {
  return std::string(gameFolder) + "\\TCLS\\Client.exe";
}

// A blank folder gets the ask-to-set text; any other folder is quoted back in the message.
std::string notAGameFolderMessage(std::string_view folder) {
  if (isBlankText(folder)) return "还没有设置游戏路径，请先浏览到英雄联盟目录。";
  return "“" + std::string(folder) +
         "”不是英雄联盟目录（里面没有TCLS\\Client.exe），请重新浏览到英雄联盟目录。";
}

std::string restartBatch(std::string_view programPath, int seconds) {
  // In a batch file "%" starts a variable even inside quotes; "%%" is a plain "%". A Windows
  // path holds no double quote, so nothing leaves the quotes.
  const std::string path = replaceAllOccurrences(programPath, "%", "%%");
  // ping's -n count serves as the delay, and a seconds value of 0 or less becomes 2.
  // "C:\100%\a.exe" becomes "C:\100%%\a.exe". The batch ends by deleting Restart.bat, so it must
  // be saved under that name in its working folder.
  return "@echo off \r\n@ping 127.0.0.1 -n " + std::to_string(seconds > 0 ? seconds : 2) +
         " >nul\r\nstart \"\" \"" + path + "\"\r\ndel Restart.bat";
}

}  // namespace melvisk::hub
