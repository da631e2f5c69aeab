// The store with its cipher, under Windows (Wine): across two processes, against wrong
// passwords and damaged files, and with a replace that the system refuses.
#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "shared/store/enciphered_ini_store.h"
#include "shared/store/store_envelope.h"
#include "shared/store/store_files.h"
#include "shared/store/store_test_folder.h"
#include "shared/system/file_io.h"
#include "shared/system/win_handle.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk {
namespace {

const std::string kPassword = "7753bofirekutalemxopa6085";

// One argument quoted for CommandLineToArgvW: backslashes double only before a quote.
std::wstring quotedArgument(const std::wstring& arg) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

// Runs the peer program beside this test with GBK arguments; its exit code, or -1.
int runPeer(const std::vector<std::string>& args) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring program = widen(folderOfPath(narrow(self)) + "store_peer.exe");
  std::wstring commandLine = quotedArgument(program);
  for (const auto& arg : args) commandLine += L" " + quotedArgument(widen(arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  UniqueHandle processHandle(process.hProcess);
  UniqueHandle threadHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  return static_cast<int>(exitCode);
}

std::string peerRead(const TestFolder& folder, const std::string& path, const std::string& password,
                     const std::string& section, const std::string& key) {
  std::string out = folder.file("peer-read.txt");
  if (runPeer({"read", path, password, section, key, out}) != 0) return "<peer failed>";
  std::string value = readWholeFile(out).value_or("<no output>");
  deleteFileAt(out);
  return value;
}

TEST(IniStoreWindows, RoundTripsBetweenTwoProcesses) {
  TestFolder folder;
  std::string path = folder.file("Tqor.ini");
  const std::string gameFolder = "D:\\英雄联盟\\";
  ASSERT_EQ(runPeer({"write", path, kPassword, "Game", "Path", gameFolder}), 0);
  EXPECT_EQ(readIniEntry(path, kPassword, "GAME", "Path"), gameFolder);

  ASSERT_TRUE(writeIniEntry(path, kPassword, "Mode", "Install", "是否到游戏目录=真"));
  EXPECT_EQ(peerRead(folder, path, kPassword, "mode", "Install"), "是否到游戏目录=真");
  EXPECT_EQ(peerRead(folder, path, kPassword, "Game", "Path"), gameFolder);

  // The file holds neither the text nor the password, and says what it is.
  std::string bytes = readWholeFile(path).value_or("");
  EXPECT_EQ(bytes.substr(0, 4), "MVKS");
  EXPECT_FALSE(gbkContains(bytes, "Install"));
  EXPECT_FALSE(gbkContains(bytes, "[Game]"));
  EXPECT_FALSE(gbkContains(bytes, kPassword));
  EXPECT_EQ(folder.entryCount(), 1u);
}

TEST(IniStoreWindows, EveryWriteUsesAFreshSaltAndNonce) {
  TestFolder folder;
  std::string path = folder.file("a.ini");
  ASSERT_TRUE(writeIniEntry(path, kPassword, "A", "k", "v"));
  std::string first = readWholeFile(path).value_or("");
  ASSERT_TRUE(writeIniEntry(path, kPassword, "A", "k", "v"));
  std::string second = readWholeFile(path).value_or("");
  auto a = parseEnvelope(first);
  auto b = parseEnvelope(second);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->salt, b->salt);
  EXPECT_NE(a->nonce, b->nonce);
  EXPECT_NE(a->ciphertext, b->ciphertext);
}

TEST(IniStoreWindows, WrongPasswordOrDamageReadsTheDefaultAndAWriteKeepsTheFileAside) {
  TestFolder folder;
  std::string path = folder.file("a.ini");
  ASSERT_TRUE(writeIniEntry(path, kPassword, "A", "k", "v"));
  const std::string good = readWholeFile(path).value_or("");
  ASSERT_GT(good.size(), kEnvelopeHeaderSize + kEnvelopeTagSize);
  auto flipped = [&good](size_t at) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
  };
  const struct {
    const char* name;
    std::string bytes;
    std::string password;
  } cases[] = {
      {"wrong password", good, "5930vuro"},
      {"password differing in case", good, "7753BOFIREKUTALEMXOPA6085"},
      {"no password for an enciphered file", good, ""},
      {"changed version", flipped(4), kPassword},
      {"changed salt", flipped(5), kPassword},
      {"changed nonce", flipped(kEnvelopeHeaderSize - 1), kPassword},
      {"changed ciphertext", flipped(kEnvelopeHeaderSize), kPassword},
      {"changed tag", flipped(good.size() - 1), kPassword},
      {"cut short by one byte", good.substr(0, good.size() - 1), kPassword},
      {"cut to its header", good.substr(0, kEnvelopeHeaderSize), kPassword},
      {"plain text where cipher belongs", "[A]\r\nk=v\r\n", kPassword},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(writeFileAtomically(path, c.bytes)) << c.name;
    EXPECT_EQ(readIniEntry(path, c.password, "A", "k", "none"), "none") << c.name;
    EXPECT_TRUE(isStoreFileDamaged(path, c.password)) << c.name;
    EXPECT_TRUE(writeIniEntry(path, c.password, "A", "k", "w")) << c.name;
    EXPECT_EQ(readWholeFile(damagedCopyPath(path)), c.bytes) << c.name << ": the damaged file is kept aside";
    EXPECT_EQ(readIniEntry(path, c.password, "A", "k"), "w") << c.name << ": and a fresh file started";
    EXPECT_FALSE(isStoreFileDamaged(path, c.password)) << c.name;
  }
  ASSERT_TRUE(writeFileAtomically(path, good));
  EXPECT_EQ(readIniEntry(path, kPassword, "A", "k", "none"), "v");
}

// The replace step really fails: another program holds the file open without letting it be
// deleted or renamed over (reading it stays allowed). The old bytes must stay and no temporary
// file may be left; once the holder lets go the same write succeeds. (A read-only attribute
// would be the other obvious obstacle, but Wine running as root replaces such a file anyway.)
TEST(IniStoreWindows, AFailedReplaceKeepsTheOldFile) {
  TestFolder folder;
  std::string path = folder.file("a.ini");
  ASSERT_TRUE(writeIniEntry(path, kPassword, "A", "k", "old"));
  const std::string before = readWholeFile(path).value_or("");
  {
    UniqueHandle holder(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    EXPECT_EQ(readIniEntry(path, kPassword, "A", "k"), "old") << "the file stays readable";
    EXPECT_FALSE(writeIniEntry(path, kPassword, "A", "k", "new"));
    EXPECT_EQ(readWholeFile(path), before);
    EXPECT_EQ(folder.entryCount(), 1u) << "the temporary file is removed";
  }
  EXPECT_TRUE(writeIniEntry(path, kPassword, "A", "k", "new"));
  EXPECT_EQ(readIniEntry(path, kPassword, "A", "k"), "new");
}

TEST(IniStoreWindows, BareNamesLiveInTheWindowsFolder) {
  wchar_t windowsFolder[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryW(windowsFolder, MAX_PATH), 0u);
  std::string name = "melvisk-store-test-" + std::to_string(std::random_device()()) + ".ini";
  std::string expected = narrow(windowsFolder) + "\\" + name;
  ASSERT_FALSE(fileExists(expected));

  ASSERT_TRUE(writeIniEntry(name, kPassword, "A", "k", "v"));
  EXPECT_TRUE(fileExists(expected));
  EXPECT_EQ(readIniEntry(expected, kPassword, "A", "k"), "v");
  // Doubled backslashes address the same file.
  std::string doubled = replaceAllOccurrences(expected, "\\", "\\\\");
  EXPECT_TRUE(writeIniEntry(doubled, kPassword, "A", "j", "w"));
  EXPECT_EQ(readIniEntry(name, kPassword, "A", "j"), "w");
  deleteFileAt(expected);
}

}  // namespace
}  // namespace melvisk
