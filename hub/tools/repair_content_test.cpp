/*
 * Checks the repair content and the pre-action checks against exact expected values. It covers the
 * shipped archive list and its CR LF layout, the crash-rescue archives as a prefix of that list,
 * and the locale bytes and messages. It also covers the restart batch, the game-folder test, the
 * font header test and the share-result mapping. Each test calls the functions directly with
 * literal inputs and no platform effects, and splitCrLf turns the joined list back into names so
 * the two can be compared.
 */
#include "hub/tools/repair_content.h"

#include <gtest/gtest.h>

#include "hub/tools/test_text_lines.h"

#include "hub/tools/tool_checks.h"
#include "shared/web/share_link_resolver.h"

namespace melvisk::hub {
namespace {

// The split gives exactly 30 entries only because no CR LF follows the last name; a final one
// would add an empty 31st line.
TEST(BuiltInArchiveList, ThirtyNamesInOrderWithoutAFinalLineEnd) {
  const std::string& list = builtInArchiveList();
  const std::vector<std::string> names = splitCrLf(list);
  ASSERT_EQ(names.size(), 30u);
  EXPECT_EQ(names.front(), "Aatrox.zip");
  EXPECT_EQ(names[7], "CharacterSkins.zip");
  EXPECT_EQ(names[17], "Datas.zip");
  EXPECT_EQ(names[24], "ParticleTextrues.zip");
  EXPECT_EQ(names[27], "ParticleTextrues3.zip");
  EXPECT_EQ(names.back(), "Yasuo.zip");
  // The last 9 bytes are the whole last name, so nothing trails it.
  EXPECT_EQ(list.substr(list.size() - 9), "Yasuo.zip");
  // Only the first line feed is checked here: it must sit right after the first CR.
  EXPECT_EQ(list.find('\n'), list.find("\r\n") + 1);  // no bare line feeds
  // Its size follows from the names: 29 line ends between 30 names.
  size_t bytes = 0;
  for (const std::string& name : names) bytes += name.size();
  // If the names add up to N bytes, the list must be N + 58 bytes, 2 for each of the 29
  // separators.
  EXPECT_EQ(list.size(), bytes + 29 * 2);
}

TEST(CrashRescueArchives, EighteenWithTheSecondTexturesArchiveTwice) {
  const std::vector<std::string>& archives = crashRescueArchives();
  ASSERT_EQ(archives.size(), 18u);
  // The duplicate sits at 11 and 14 with CharacterTextures4 between them at 13, so removing index
  // 14 below leaves each name once.
  EXPECT_EQ(archives[11], "CharacterTextures2.zip");
  EXPECT_EQ(archives[14], "CharacterTextures2.zip");
  EXPECT_EQ(archives[13], "CharacterTextures4.zip");
  EXPECT_EQ(archives.back(), "CharacterTextures7.zip");
  // The rest are the archive list's first 17 names, in its order.
  std::vector<std::string> once = archives;
  // Dropping the second copy shifts CharacterTextures7 from index 17 to 16, the last of the 17
  // names the list's prefix must match.
  once.erase(once.begin() + 14);
  const std::vector<std::string> listed = splitCrLf(builtInArchiveList());
  EXPECT_EQ(once, std::vector<std::string>(listed.begin(), listed.begin() + 17));
}

TEST(LocaleContent, ThirtySevenBytesPerLanguage) {
  // Each content is 37 bytes: 9 for "[General]", 2 for CR LF, 21 for the key with its "=", and 5
  // for the region code.
  EXPECT_EQ(localeContent(GameLanguage::Chinese), std::string("[General]\r\nLanguageLocaleRegion=zh_CN"));
  EXPECT_EQ(localeContent(GameLanguage::English), std::string("[General]\r\nLanguageLocaleRegion=en_US"));
  EXPECT_EQ(localeContent(GameLanguage::Chinese).size(), 37u);
  EXPECT_EQ(localeContent(GameLanguage::English).size(), 37u);
  EXPECT_EQ(languageSwitchedMessage(GameLanguage::Chinese), "替换成功");
  // The English message starts with the same success text and adds two more CR LF lines after it.
  EXPECT_EQ(languageSwitchedMessage(GameLanguage::English),
            "替换成功\r\n英文版的没有语音包跟字体\r\n进入游戏会听不杀人的声音！");
}

TEST(CrashRescueMessage, CountsTheArchivesThatFailed) {
  EXPECT_EQ(crashRescueMessage(0), "崩溃自救方法1完成！");
  // Only the count inside the message is pinned, not the rest of its wording; 18 is every archive
  // failing.
  EXPECT_NE(crashRescueMessage(3).find("有3个文件没能解压"), std::string::npos);
  EXPECT_NE(crashRescueMessage(18).find("有18个"), std::string::npos);
}

// Seconds of 0 and -3 both fall back to 2 pings, while 5 and 1 are kept. Spaces, non-ASCII text
// and "&" pass unchanged inside the quotes, and each "%" is doubled.
TEST(RestartBatch, StartsTheHubByItsQuotedFullPathAfterThePings) {
  const struct {
    const char* path;
    int seconds;
    std::string expected;
  } cases[] = {
      {"C:\\Program Files (x86)\\美化 工具\\dornix.exe", 0,
       "@echo off \r\n@ping 127.0.0.1 -n 2 >nul\r\nstart \"\" \"C:\\Program Files (x86)\\美化 "
       "工具\\dornix.exe\"\r\n"
       "del Restart.bat"},
      {"D:\\a&b\\dornix.exe", 5,
       "@echo off \r\n@ping 127.0.0.1 -n 5 >nul\r\nstart \"\" \"D:\\a&b\\dornix.exe\"\r\ndel Restart.bat"},
      {"D:\\x\\dornix.exe", -3,
       "@echo off \r\n@ping 127.0.0.1 -n 2 >nul\r\nstart \"\" \"D:\\x\\dornix.exe\"\r\ndel Restart.bat"},
      // "%" would start a variable inside a batch file.
      {"D:\\100%PATH%\\dornix.exe", 1,
       "@echo off \r\n@ping 127.0.0.1 -n 1 >nul\r\nstart \"\" \"D:\\100%%PATH%%\\dornix.exe\"\r\ndel "
       "Restart.bat"},
  };
  // The path is streamed into a failure so the broken case names itself.
  for (const auto& c : cases) EXPECT_EQ(restartBatch(c.path, c.seconds), c.expected) << c.path;
}

TEST(GameFolder, OnlyAFolderWithTheGameClientCounts) {
  const auto onlyClientOf = [](const std::string& folder) {
    return [folder](const std::string& path) { return path == folder + "\\TCLS\\Client.exe"; };
  };
  EXPECT_TRUE(isGameFolder("D:\\英雄联盟", onlyClientOf("D:\\英雄联盟")));
  EXPECT_FALSE(isGameFolder("D:\\英雄联盟\\Game", onlyClientOf("D:\\英雄联盟")));
  // The fake answers yes for exactly the root-relative client path here, so the false result has
  // to come from the blank check in isGameFolder, not from the lookup.
  EXPECT_FALSE(isGameFolder("", onlyClientOf("")));  // "\TCLS\Client.exe" on the current drive
  // A folder of only spaces is refused the same way, even though the fake would find its client
  // path.
  EXPECT_FALSE(isGameFolder("  ", onlyClientOf("  ")));
  EXPECT_NE(notAGameFolderMessage("").find("还没有设置游戏路径"), std::string::npos);
  // A folder that is set is named back in the message, so the user sees which path was refused.
  EXPECT_NE(notAGameFolderMessage("D:\\x").find("D:\\x"), std::string::npos);
}

// The table count is the big-endian pair at bytes 4 and 5: 0x000f is 15, 0x000a is 10 and 0x000c
// is 12, while 0x0000 is refused. "ttcf\x00\x01" comes from a plain literal and so stops at its
// first zero byte; only "ttcf" arrives, which is enough for a collection.
TEST(FontFileHeader, TrueTypeAndOpenTypeOnly) {
  const struct {
    std::string bytes;
    bool font;
  } cases[] = {
      {std::string("\x00\x01\x00\x00\x00\x0f\x00\x80", 8), true},
      {std::string("true\x00\x0a", 6), true},
      {std::string("OTTO\x00\x0c\x00\x80", 8), true},
      {"ttcf\x00\x01", true},
      {std::string("\x00\x01\x00\x00\x00\x00", 6), false},  // no tables
      {"PK\x03\x04 a zip archive", false},
      {"<html><body>not found</body></html>", false},
      {"wOFF", false},  // a web font, not installable
      {"OTT", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isFontFileHeader(c.bytes), c.font) << c.bytes;
}

TEST(ShareDownload, OnlyAnHttpLinkReachesTheDownloadDialog) {
  const struct {
    std::string result;
    std::string link;
    std::string message;
  } cases[] = {
      {"tool.zip|https://d.example/file/x", "https://d.example/file/x", ""},
      {"字体.ttf|HTTP://d.example/f", "HTTP://d.example/f", ""},
      {std::string(kShareLinkGivenUpText), "", "用户已放弃操作"},
      {std::string(kShareLinkDeadText), "", "连接不存在"},
      {"|", "", "无法连接分享服务，请检查网络连接后再试。"},
      {"tool.zip|", "", "没有拿到下载地址，请稍后再试，如还不行您可以跟我们反馈。"},
      {"tool.zip|file:///C:/Windows/notepad.exe", "",
       "没有拿到下载地址，请稍后再试，如还不行您可以跟我们反馈。"},
      {"tool.zip|ftp://d.example/x", "", "没有拿到下载地址，请稍后再试，如还不行您可以跟我们反馈。"},
  };
  for (const auto& c : cases) {
    const ShareDownload download = shareResultToDownload(c.result);
    EXPECT_EQ(download.link, c.link) << c.result;
    // In every case exactly one of the two is set: a link with an empty message, or a message with
    // an empty link.
    EXPECT_EQ(download.message, c.message) << c.result;
  }
  // The text after the last "|" is the link, as the resolver's form says.
  EXPECT_TRUE(shareResultToDownload("tool.zip|https://h/file/a?x=1|2").link.empty());
}

}  // namespace
}  // namespace melvisk::hub
