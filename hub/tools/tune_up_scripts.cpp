/*
 * Builds the text of the three tune-up batch scripts from line lists and hands each out as a
 * TuneUpScript, created once on first call in a function-local static. The junk and start-up lists
 * are joined with CR LF between lines only. The full optimisation instead appends a blank and CR
 * LF after every line, the last one included. The delete patterns are shared by the junk and full
 * scripts, and the line counts follow from how many entries each list holds.
 */
#include "hub/tools/tune_up_scripts.h"

#include <initializer_list>
#include <string_view>

namespace melvisk::hub {
namespace {

// The separator goes before every line but the first, so there is no trailing CR LF, and an empty
// list gives an empty string. It takes an empty text to mean that no line was added yet, which
// holds because none of the lists here contains an empty line.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

// Six patterns, each appended to a system-drive path in both the junk and the full scripts: with
// one backslash in the first and two in the second.
const char* const kDeletePatterns[] = {"*.tmp", "*._mp", "*.log", "*.gid", "*.chk", "*.old"};

std::vector<std::string> junkLines() {
  std::vector<std::string> lines = {"@echo off",
                                    "echo 英雄联盟美化Melvisk提示：正在清理系统垃圾文件，请稍等......"};
  // The 2 opening lines, these 6 and the 11 fixed lines below make the 19 lines the header states.
  for (const char* pattern : kDeletePatterns)
    lines.push_back(std::string(R"(del /f /s /q %systemdrive%\)") + pattern);
  for (const char* line : {
           R"(del /f /s /q %systemdrive%\recycled\*.*)",
           R"(del /f /s /q %windir%\*.bak)",
           R"(del /f /s /q %windir%\prefetch\*.*)",
           R"(rd /s /q %windir%\temp & md %windir%\temp)",
           R"(del /f /q %userprofile%\cookies\*.*)",
           R"(del /f /q %userprofile%\recent\*.*)",
           R"(del /f /s /q "%userprofile%\Local Settings\Temporary Internet Files\*.*")",
           R"(del /f /s /q "%userprofile%\Local Settings\Temp\*.*")",
           R"(del /f /s /q "%userprofile%\recent\*.*")",
           "echo 清理系统垃圾完成！",
           "echo. & 英雄联盟美化Melvisk~",
       }) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> startUpLines() {
  // 62 dashes after "@ ECHO ", the same line placed above and below the notice.
  const std::string rule = "@ ECHO " + std::string(62, '-');
  std::vector<std::string> lines = {
      "@ ECHO OFF",
      "@ ECHO.",
      "@ ECHO. 说 明",
      rule,
      "@ ECHO 本批处理会自动清理所有非必要的启动项目，仅保留输入法(ctfmon)。",
      "@ ECHO 目的是减少不必要的资源占用，使系统运行顺畅。但清理掉的项目不作",
      "@ ECHO 备份，请小心使用。 美化Melvisk",
      rule,
      "PAUSE",
      R"(reg delete HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run /va /f)",
      R"(reg delete HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run /va /f)",
      R"(reg add HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run /v ctfmon.exe /d C:\WINDOWS\system32\ctfmon.exe)",
      R"(reg delete "HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSConfig\startupreg" /f)",
  };
  // Each group yields one reg add for its subkey under MSConfig\startupreg and five more that set
  // named values on it. So 3 groups add 18 lines to the 13 fixed ones.
  struct Group {
    const char* subKey;
    const char* command;
    const char* item;
  };
  const Group groups[] = {
      {"IMJPMIG8.1", R"(""C:\WINDOWS\IME\imjp8_1\IMJPMIG.EXE" /Spoil /RemAdvDef /Migration32")", "IMJPMIG"},
      {"PHIME2002A", R"("C:\WINDOWS\system32\IME\TINTLGNT\TINTSETP.EXE /IMEName")", "TINTSETP"},
      {"PHIME2002ASync", R"(""C:\WINDOWS\IME\imjp8_1\IMJPMIG.EXE" /Spoil /RemAdvDef /Migration32")",
       "TINTSETP"},
  };
  for (const Group& group : groups) {
    // Ends with the closing quote of the key path, so each value line reuses this whole command
    // and appends /v name /d data after it.
    const std::string add =
        std::string(R"(reg add "HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSConfig\startupreg\)") +
        group.subKey + "\"";
    lines.push_back(add);
    const std::pair<const char*, const char*> values[] = {
        {"command", group.command},
        {"hkey", "HKLM"},
        {"inimapping", "0"},
        {"item", group.item},
        {"key", R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Run)"},
    };
    // Data goes in unquoted, so any quoting comes from the command strings themselves. With the 5
    // closing lines the total is 13 + 18 + 5 = 36.
    for (const auto& [name, data] : values) lines.push_back(add + " /v " + name + " /d " + data);
  }
  for (const char* line : {
           R"(del "C:\Documents and Settings\All Users\「开始」菜单\程序\启动\*.*" /q /f)",
           R"(del "C:\Documents and Settings\Default User\「开始」菜单\程序\启动\*.*" /q /f)",
           R"(del "%userprofile%\「开始」菜单\程序\启动\*.*" /q /f)",
           R"(start C:\WINDOWS\pchealth\helpctr\binaries\msconfig.exe)",
           ";英雄联盟美化Melvisk",
       }) {
    lines.push_back(line);
  }
  return lines;
}

// The lines of the full optimisation without their closing blank.
std::vector<std::string> fullOptimisationLines() {
  // 60 equals signs, used as the border of both menus.
  const std::string rule = "echo " + std::string(60, '=');
  std::vector<std::string> lines = {
      "XP系统优化！", "echo off", "echo off", "cls", "title 英雄联盟美化Melvisk优化", "color bc", "cd load",
      "goto menu", ":menu",
      // The main menu.
      "echo.", "echo.", rule, "echo.", "echo.", "echo 英雄联盟美化Melvisk优化", "ECHO.", "echo.",
      "echo 输入1 菜单形式", "echo 输入2 自动优化（没有选择菜单，所有优化）", "echo 输入3 退出", rule,
      "SET /P l=", "cls", "if %l% equ 1 goto menu1", "if %l% equ 2 goto auto", "if %l% equ 3 exit", ":auto",
      "echo 正在删除文件", "sfc.exe /purgecache", "cleanmgr/sagerun: 101",
      R"(del /f /s /q %windir%\\system32\\dllcache\\*.*)", R"(del /f /s /q %windir%\\help\\*.*)",
      R"(del /f /s /q %windir%\\drivercache\\i386\\*.*)", R"(del /f /s /q %temp%\\*.*)", "cls",
      "echo 扫描中。。。"};
  // Unlike junkLines, these raw strings hold doubled backslashes, and escaped quotes further down,
  // so the script carries exactly those characters; the test pins them.
  for (const char* pattern : kDeletePatterns)
    lines.push_back(std::string(R"(del /f /s /q %systemdrive%\\)") + pattern);
  for (const char* line : {
           R"(del /f /s /q %systemdrive%\\recycled\\*.*)",
           "cls",
           R"(del /f /s /q %windir%\\*.bak)",
           R"(del /f /s /q %windir%\\prefetch\\*.*)",
           R"(rd /s /q %windir%\\temp & md %windir%\\temp)",
           "cls",
           R"(del /f /q %userprofile%\\cookies\\*.*)",
           R"(del /f /q %userprofile%\\recent\\*.*)",
           R"(del /f /s /q \"%userprofile%\\Local Settings\\Temporary Internet Files\\*.*\")",
           R"(del /f /s /q \"%userprofile%\\Local Settings\\Temp\\*.*\")",
           R"(del /f /s /q \"%userprofile%\\recent\\*.*\")",
       }) {
    lines.push_back(line);
  }
  // Appends one delete of vod_cache_data per drive letter, in the given order. The two calls with
  // a cls between them give eleven lines: C to G, the cls, then H to L.
  const auto vodCache = [&lines](std::initializer_list<char> drives) {
    for (char drive : drives)
      lines.push_back(std::string("del /f /s /q ") + drive + R"(:\\vod_cache_data\\*.*)");
  };
  vodCache({'C', 'D', 'E', 'F', 'G'});
  lines.push_back("cls");
  vodCache({'H', 'I', 'J', 'K', 'L'});
  // The elements are std::string so the list can hold rule next to literals, since an initializer
  // list needs a single element type.
  for (const std::string& line : {
           std::string("cls"),
           std::string(":menu1"),
           // The service menu.
           std::string("echo."),
           std::string("echo."),
           rule,
           std::string("echo."),
           std::string("echo."),
           std::string("echo将对系统服务进行优化操作(建议使用不要太频繁)"),
           std::string("ECHO."),
           std::string("echo."),
           std::string("echo 输入1 查看要关闭的服务"),
           std::string("echo 输入2 开始关闭服务"),
           std::string("echo 输入3 跳过"),
           rule,
           std::string("set /p a="),
           std::string("if %a% equ 1 goto fwck"),
           std::string("if %a% equ 2 goto gbfw"),
           std::string("if %a% equ 3 goto menu2"),
           std::string(":fwck"),
           std::string("cls"),
           std::string("echo 以下服务将被关闭"),
       }) {
    lines.push_back(line);
  }
  // Each service is only echoed as a line for display. These 15 names bring the total to 100
  // lines.
  for (const char* service : {
           "Alerter",
           "Application Layer Gateway Service",
           "Application Management",
           "Automatic Updates(并且禁用)",
           "Background Intelligent Transfer Service(并且禁用)",
           "ClipBook",
           "Computer Browser(不使用局域网的用户可以关闭)",
           "Cryptographic Services",
           "Distributed Link Tracking Client",
           "Distributed Transaction Coordinator",
           "Error Reporting Service",
           "Help and Support",
           "Human Interface Device Access",
           "IMAPI CD-Burning COM Service",
           "Internet Connection - Firewall (ICF) / Sharing (ICS)",
       }) {
    lines.push_back(std::string("echo ") + service);
  }
  return lines;
}

}  // namespace

const TuneUpScript& junkCleanUpScript() {
  // Built on the first call and kept for the program's life, so callers may hold the returned
  // reference.
  static const TuneUpScript script{"一键清理.bat", joinLines(junkLines())};
  return script;
}

const TuneUpScript& startUpItemsScript() {
  static const TuneUpScript script{"清理开机启动项.bat", joinLines(startUpLines())};
  return script;
}

const TuneUpScript& fullOptimisationScript() {
  // Every line gets a blank and CR LF appended, the last one too, unlike the two joined scripts.
  static const TuneUpScript script{"电脑优化.bat", [] {
                                     std::string text;
                                     for (const std::string& line : fullOptimisationLines())
                                       text += line + " \r\n";
                                     return text;
                                   }()};
  return script;
}

}  // namespace melvisk::hub
