// The hub, the download engine and the skin changer started from folders whose paths GBK can't
// say: each shows why it can't run there and ends, touching nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "shared/system/win_handle.h"
#include "shared/text/win_text.h"
#include "tests/driver/window_driver.h"

namespace melvisk {
namespace {

namespace fs = std::filesystem;

// Time allowed both for the refusal dialog to appear and for the program to end.
constexpr int kWaitMs = 30000;

// The programs under test lie in "programs" beside the test executable.
fs::path builtPrograms() {
  wchar_t buffer[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return fs::path(buffer).parent_path() / "programs";
}

TEST(ProgramFolderNames, EachProgramRefusesAFolderGbkCannotSay) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // One root per process id holds every folder of the test and is removed at the end.
  const fs::path root = fs::path(temp) / (L"melvisk-folder-names-" + std::to_wstring(GetCurrentProcessId()));
  // Both folder names hold characters given as UTF-16 escapes that GBK has no code for; each is
  // paired with each of the three programs.
  for (const wchar_t* folderName : {L"Melvisk \uD55C\uAD6D\uC5B4", L"Melvisk \u00F8"}) {
    for (const char* program : {"dornix.exe", "Tarnel.exe", "velquin.exe"}) {
      SCOPED_TRACE(program);
      // The program name is appended so each program gets a folder of its own and the file count
      // below sees only that copy.
      const fs::path folder = root / (std::wstring(folderName) + L" " + widen(program));
      fs::create_directories(folder);
      fs::copy_file(builtPrograms() / program, folder / program, fs::copy_options::overwrite_existing);
      std::wstring commandLine = L"\"" + (folder / program).wstring() + L"\"";
      STARTUPINFOW startup{};
      startup.cb = sizeof startup;
      PROCESS_INFORMATION info{};
      // The working directory is the new folder, so anything the program wrote relative to it
      // would show up in the count.
      ASSERT_TRUE(CreateProcessW((folder / program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, folder.c_str(), &startup, &info));
      CloseHandle(info.hThread);
      UniqueHandle process(info.hProcess);
      std::optional<driver::MessageDialog> dialog = driver::waitForMessageDialog(kWaitMs, info.dwProcessId);
      ASSERT_TRUE(dialog);
      EXPECT_EQ(dialog->text, "程序所在文件夹的路径中有无法识别的字符，请将程序放到路径只含中文、英文和数字的文件夹后再运行。");
      driver::answerMessageDialog(*dialog, IDOK);
      // After OK the program must end with exit code 1.
      EXPECT_EQ(driver::waitForProcessEnd(process.get(), kWaitMs), 1u);
      // Nothing was written beside the program.
      std::error_code error;
      // A count of 1 means only the copied executable is there.
      EXPECT_EQ(std::distance(fs::directory_iterator(folder, error), fs::directory_iterator()), 1);
    }
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace
}  // namespace melvisk
