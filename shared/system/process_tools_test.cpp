/*
 * Runs copies of a helper sleeper program under chosen names and checks the process search and end
 * functions against them. Sleepers owns every started process and ends it on destruction. Each
 * test starts its processes, queries them by name or id, and reads exit codes through
 * exitCodeAfterEnd.
 */
#include "shared/system/process_tools.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <deque>

#include "shared/system/test_support.h"
#include "shared/text/win_text.h"

namespace melvisk {
namespace {

using testing::TempFolder;

// The sleeper is looked for in the same folder as this test program, through a fixed MAX_PATH
// buffer.
std::wstring sleeperBesideThisProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"system_test_sleeper.exe";
}

// Started copies of the sleeper, ended at the end of the test whatever happened.
class Sleepers {
 public:
  ~Sleepers() {
    for (PROCESS_INFORMATION& p : started_) {
      // Exit code 99 differs from the 0 that the tested kill functions use.
      TerminateProcess(p.hProcess, 99);
      WaitForSingleObject(p.hProcess, 5000);
      CloseHandle(p.hProcess);
      CloseHandle(p.hThread);
    }
  }
  // Copies the sleeper under `gbkName` into the folder (once) and starts it.
  const PROCESS_INFORMATION& start(const TempFolder& folder, const std::string& gbkName, const char* argument = "") {
    std::wstring copy = widen(folder / gbkName);
    // Its result is not checked; CreateProcessW below shows whether a runnable copy is there.
    CopyFileW(sleeperBesideThisProgram().c_str(), copy.c_str(), FALSE);
    // The quoted program path is the first token, followed by the argument the sleeper is to act
    // on.
    std::wstring commandLine = L"\"" + copy + L"\" " + widen(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    started_.push_back(process);
    return started_.back();
  }

 private:
  std::deque<PROCESS_INFORMATION> started_;  // references stay valid as it grows
};

DWORD exitCodeAfterEnd(HANDLE process) {
  EXPECT_EQ(WaitForSingleObject(process, 20000), WAIT_OBJECT_0);
  // The value stays 12345 if GetExitCodeProcess fails, so a failed read cannot pass for exit code
  // 0.
  DWORD code = 12345;
  GetExitCodeProcess(process, &code);
  return code;
}

// A zero timeout only polls; WAIT_TIMEOUT means the process has not ended yet.
bool stillRuns(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }

TEST(ProcessNameMatches, FoldsAsciiCaseOnlyUnlessExact) {
  EXPECT_TRUE(processNameMatches("teniodl.exe", "TenioDL.exe", false));
  EXPECT_FALSE(processNameMatches("teniodl.exe", "TenioDL.exe", true));
  EXPECT_TRUE(processNameMatches("TenioDL.exe", "TenioDL.exe", true));
  EXPECT_FALSE(processNameMatches("TenioDL.exe", "TenioDL.ex", false));
  // Second bytes 0x41 ("A") and 0x61 ("a") belong to two different characters.
  EXPECT_FALSE(processNameMatches("\x81\x41.exe", "\x81\x61.exe", false));
}

TEST(ProcessSearch, FindsRunningProgramsByNameWithTheCaseRule) {
  TempFolder folder;
  Sleepers sleepers;
  const PROCESS_INFORMATION& lower = sleepers.start(folder, "mvsleeper_case.exe");
  const PROCESS_INFORMATION& chinese = sleepers.start(folder, "休眠程序.exe");

  EXPECT_TRUE(processExists("MVSleeper_Case.EXE"));
  EXPECT_FALSE(processExists("MVSleeper_Case.EXE", true));
  EXPECT_TRUE(processExists("mvsleeper_case.exe", true));
  EXPECT_EQ(processIdByName("MVSLEEPER_CASE.exe"), lower.dwProcessId);
  EXPECT_EQ(processIdByName("休眠程序.EXE"), chinese.dwProcessId);
  // Without ".exe" the name matches nothing, since whole names are compared.
  EXPECT_EQ(processIdByName("mvsleeper_case"), 0u);
  EXPECT_FALSE(processExists("melvisk-no-such-program.exe"));
}

TEST(ProcessEnd, KillByNameEndsOnlyTheFirstInSnapshotOrder) {
  TempFolder folder;
  Sleepers sleepers;
  const PROCESS_INFORMATION& one = sleepers.start(folder, "mvsleeper_twin.exe");
  const PROCESS_INFORMATION& two = sleepers.start(folder, "mvsleeper_twin.exe");
  DWORD first = processIdByName("mvsleeper_twin.exe");
  // Which copy comes first depends on the snapshot, so the test asks for it rather than assuming.
  ASSERT_TRUE(first == one.dwProcessId || first == two.dwProcessId);
  HANDLE firstProcess = first == one.dwProcessId ? one.hProcess : two.hProcess;
  HANDLE secondProcess = first == one.dwProcessId ? two.hProcess : one.hProcess;

  EXPECT_TRUE(killProcessByName("MVSLEEPER_TWIN.EXE"));
  EXPECT_EQ(exitCodeAfterEnd(firstProcess), 0u);
  EXPECT_TRUE(stillRuns(secondProcess));
  // The second copy still runs, but its lower-case name does not match the upper-case one exactly.
  EXPECT_FALSE(killProcessByName("MVSLEEPER_TWIN.EXE", true));
  EXPECT_FALSE(killProcessByName("melvisk-no-such-program.exe"));
}

TEST(ProcessEnd, KillByIdEndsThatProcessWithExitCodeZero) {
  TempFolder folder;
  Sleepers sleepers;
  const PROCESS_INFORMATION& sleeper = sleepers.start(folder, "mvsleeper_id.exe");
  EXPECT_TRUE(killProcessById(sleeper.dwProcessId));
  EXPECT_EQ(exitCodeAfterEnd(sleeper.hProcess), 0u);
  // An id expected to belong to no process, so OpenProcess fails.
  EXPECT_FALSE(killProcessById(0xFFFFFFF0u));
}

TEST(ProcessEnd, WithoutArgumentsAProgramEndsItselfAtOnce) {
  TempFolder folder;
  Sleepers sleepers;
  const PROCESS_INFORMATION& byId = sleepers.start(folder, "mvsleeper_self.exe", "kill-self");
  const PROCESS_INFORMATION& byName = sleepers.start(folder, "mvsleeper_own_name.exe", "kill-own-name");
  EXPECT_EQ(exitCodeAfterEnd(byId.hProcess), 0u);    // not 7: nothing after the call ran
  EXPECT_EQ(exitCodeAfterEnd(byName.hProcess), 0u);  // not 8
  // currentProcessId must agree with the system call made in this same process.
  EXPECT_EQ(currentProcessId(), GetCurrentProcessId());
}

}  // namespace
}  // namespace melvisk
