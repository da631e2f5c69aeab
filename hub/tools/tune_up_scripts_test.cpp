/*
 * Pins the three tune-up scripts byte by byte. It checks the exact file names, selected lines by
 * index after splitting on CR LF, and the line counts. For the full optimisation it also checks
 * the blank before every line end and which labels the script defines. Vector indices are
 * zero-based, while the full optimisation's expected table uses one-based script line numbers.
 */
#include "hub/tools/tune_up_scripts.h"

#include <gtest/gtest.h>

#include "hub/tools/test_text_lines.h"

#include <string>
#include <vector>

namespace melvisk::hub {
namespace {

// The file names are GBK bytes.
TEST(TuneUpScripts, FileNamesInGbk) {
  // Spelled as escaped bytes, so the check compares each fileName's exact bytes, independent of
  // how this source's own literals are encoded.
  EXPECT_EQ(junkCleanUpScript().fileName, "\xD2\xBB\xBC\xFC\xC7\xE5\xC0\xED.bat");
  EXPECT_EQ(startUpItemsScript().fileName, "\xC7\xE5\xC0\xED\xBF\xAA\xBB\xFA\xC6\xF4\xB6\xAF\xCF\xEE.bat");
  EXPECT_EQ(fullOptimisationScript().fileName, "\xB5\xE7\xC4\xD4\xD3\xC5\xBB\xAF.bat");
}

TEST(TuneUpScripts, JunkCleanUpLineByLine) {
  const std::string& text = junkCleanUpScript().text;
  const std::vector<std::string> lines = splitCrLf(text);
  // 19 = 2 opening lines + 6 delete patterns + 11 fixed lines.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], "@echo off");
  EXPECT_EQ(lines[1], "echo 英雄联盟美化Melvisk提示：正在清理系统垃圾文件，请稍等......");
  EXPECT_EQ(lines[2], "del /f /s /q %systemdrive%\\*.tmp");
  EXPECT_EQ(lines[3], "del /f /s /q %systemdrive%\\*._mp");
  EXPECT_EQ(lines[7], "del /f /s /q %systemdrive%\\*.old");
  EXPECT_EQ(lines[8], "del /f /s /q %systemdrive%\\recycled\\*.*");
  EXPECT_EQ(lines[11], "rd /s /q %windir%\\temp & md %windir%\\temp");
  EXPECT_EQ(lines[14], "del /f /s /q \"%userprofile%\\Local Settings\\Temporary Internet Files\\*.*\"");
  EXPECT_EQ(lines[16], "del /f /s /q \"%userprofile%\\recent\\*.*\"");
  EXPECT_EQ(lines[17], "echo 清理系统垃圾完成！");
  EXPECT_EQ(lines[18], "echo. & 英雄联盟美化Melvisk~");
  EXPECT_EQ(text.substr(text.size() - 2), "k~");  // no line end after the last line
}

TEST(TuneUpScripts, StartUpItemsLineByLine) {
  const std::string& text = startUpItemsScript().text;
  const std::vector<std::string> lines = splitCrLf(text);
  // 36 = 13 fixed lines + 3 groups × 6 lines + 5 closing lines.
  ASSERT_EQ(lines.size(), 36u);
  const std::string rule = "@ ECHO " + std::string(62, '-');
  EXPECT_EQ(lines[2], "@ ECHO. 说 明");
  EXPECT_EQ(lines[3], rule);
  EXPECT_EQ(lines[7], rule);
  EXPECT_EQ(lines[8], "PAUSE");
  EXPECT_EQ(lines[11],
            "reg add HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run /v ctfmon.exe /d "
            "C:\\WINDOWS\\system32\\ctfmon.exe");
  const std::string startupreg =
      "reg add \"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg\\";
  // Each group spans six lines, starting at 13, 19 and 25: the bare key, then command, hkey,
  // inimapping, item and key. So lines[23] is 19 + 4, the item of PHIME2002A.
  EXPECT_EQ(lines[13], startupreg + "IMJPMIG8.1\"");
  EXPECT_EQ(lines[14],
            startupreg +
                "IMJPMIG8.1\" /v command /d \"\"C:\\WINDOWS\\IME\\imjp8_1\\IMJPMIG.EXE\" /Spoil /RemAdvDef "
                "/Migration32\"");
  EXPECT_EQ(lines[15], startupreg + "IMJPMIG8.1\" /v hkey /d HKLM");
  EXPECT_EQ(lines[16], startupreg + "IMJPMIG8.1\" /v inimapping /d 0");
  EXPECT_EQ(lines[17], startupreg + "IMJPMIG8.1\" /v item /d IMJPMIG");
  EXPECT_EQ(lines[18],
            startupreg + "IMJPMIG8.1\" /v key /d SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
  EXPECT_EQ(lines[19], startupreg + "PHIME2002A\"");
  EXPECT_EQ(lines[20],
            startupreg +
                "PHIME2002A\" /v command /d \"C:\\WINDOWS\\system32\\IME\\TINTLGNT\\TINTSETP.EXE /IMEName\"");
  EXPECT_EQ(lines[23], startupreg + "PHIME2002A\" /v item /d TINTSETP");
  EXPECT_EQ(lines[25], startupreg + "PHIME2002ASync\"");
  EXPECT_EQ(lines[29], startupreg + "PHIME2002ASync\" /v item /d TINTSETP");
  EXPECT_EQ(lines[30],
            startupreg + "PHIME2002ASync\" /v key /d SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
  EXPECT_EQ(lines[31], "del \"C:\\Documents and Settings\\All Users\\「开始」菜单\\程序\\启动\\*.*\" /q /f");
  EXPECT_EQ(lines[33], "del \"%userprofile%\\「开始」菜单\\程序\\启动\\*.*\" /q /f");
  EXPECT_EQ(lines[34], "start C:\\WINDOWS\\pchealth\\helpctr\\binaries\\msconfig.exe");
  EXPECT_EQ(lines[35], ";英雄联盟美化Melvisk");
}

TEST(TuneUpScripts, FullOptimisationEveryLineEndsWithABlankAndCrLf) {
  const std::string& text = fullOptimisationScript().text;
  // The raw tail first: this script ends with a blank, CR and LF, unlike the two joined scripts.
  ASSERT_EQ(text.substr(text.size() - 3), " \r\n");
  std::vector<std::string> lines = splitCrLf(text);
  ASSERT_EQ(lines.back(), "");  // after the final CR LF
  lines.pop_back();
  ASSERT_EQ(lines.size(), 100u);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Stops at an empty line before back() is called on it; the streamed i + 1 names the one-based
    // line.
    ASSERT_FALSE(lines[i].empty()) << i + 1;
    EXPECT_EQ(lines[i].back(), ' ') << i + 1;
    // Drops the final character and requires the one before it to be non-blank. This shows that
    // the blank was appended only once and that the line's own text does not end in a blank.
    EXPECT_NE(lines[i].substr(0, lines[i].size() - 1).back(), ' ') << i + 1;  // one blank only
  }
  const std::string rule = "echo " + std::string(60, '=') + " ";
  const struct {
    int line;
    std::string text;
  } expected[] = {
      {1, "XP系统优化！ "},
      {3, "echo off "},
      {7, "cd load "},
      {12, rule},
      {21, rule},
      {20, "echo 输入3 退出 "},
      {22, "SET /P l= "},
      {26, "if %l% equ 3 exit "},
      {30, "cleanmgr/sagerun: 101 "},
      {31, "del /f /s /q %windir%\\\\system32\\\\dllcache\\\\*.* "},
      {37, "del /f /s /q %systemdrive%\\\\*.tmp "},
      {42, "del /f /s /q %systemdrive%\\\\*.old "},
      {47, "rd /s /q %windir%\\\\temp & md %windir%\\\\temp "},
      {51, "del /f /s /q \\\"%userprofile%\\\\Local Settings\\\\Temporary Internet Files\\\\*.*\\\" "},
      {53, "del /f /s /q \\\"%userprofile%\\\\recent\\\\*.*\\\" "},
      {54, "del /f /s /q C:\\\\vod_cache_data\\\\*.* "},
      {58, "del /f /s /q G:\\\\vod_cache_data\\\\*.* "},
      {59, "cls "},
      {60, "del /f /s /q H:\\\\vod_cache_data\\\\*.* "},
      {64, "del /f /s /q L:\\\\vod_cache_data\\\\*.* "},
      {66, ":menu1 "},
      {69, rule},
      {72, "echo将对系统服务进行优化操作(建议使用不要太频繁) "},
      {78, rule},
      {79, "set /p a= "},
      {81, "if %a% equ 2 goto gbfw "},
      {82, "if %a% equ 3 goto menu2 "},
      {83, ":fwck "},
      {86, "echo Alerter "},
      {89, "echo Automatic Updates(并且禁用) "},
      {100, "echo Internet Connection - Firewall (ICF) / Sharing (ICS) "},
  };
  // e.line is one-based, hence the minus one. The entries need not be in order, as 20 and 21 show.
  for (const auto& e : expected) EXPECT_EQ(lines[e.line - 1] + " ", e.text + " ") << e.line;
  // The labels it defines; "gbfw" and "menu2" are jumped to but never defined.
  for (const char* label : {":menu ", ":auto ", ":menu1 ", ":fwck "}) {
    // A whole-line match: CR LF before, and a blank plus CR LF after. So ":menu " cannot be found
    // inside ":menu1 ", and the script's first line could never qualify.
    EXPECT_NE(text.find(std::string("\r\n") + label + "\r\n"), std::string::npos) << label;
  }
  // Searches for the colon-prefixed form anywhere in the text. The goto lines that name these
  // labels have no colon, so they cannot satisfy the search.
  EXPECT_EQ(text.find(":gbfw"), std::string::npos);
  EXPECT_EQ(text.find(":menu2"), std::string::npos);
}

}  // namespace
}  // namespace melvisk::hub
