// XLDownload.dll end to end: the library found by name through the loader, downloading from the
// stand-in web server (started around this program by tests/standins/with-standin-server).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/xldownload/xl_download_loader.h"

namespace melvisk::xl {
namespace {

std::wstring programFolder() {
  wchar_t path[MAX_PATH];
  DWORD size = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, size);
  return folder.substr(0, folder.find_last_of(L'\\'));
}

std::string readFile(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

void writeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr));
  CloseHandle(file);
}


// Names of the files in a folder, its subfolders' files included ("sub\name").
std::vector<std::wstring> filesIn(const std::wstring& folder, const std::wstring& prefix = L"") {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      for (auto& inner : filesIn(folder + L"\\" + name, prefix + name + L"\\")) names.push_back(inner);
    } else {
      names.push_back(prefix + name);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

void removeTree(const std::wstring& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

std::string describe(const std::vector<std::wstring>& names) {
  std::string text;
  for (const std::wstring& name : names) text += " " + std::string(name.begin(), name.end());
  return text;
}

std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = char(generator());
  return bytes;
}

struct Progress {
  int32_t status = -1;
  int64_t fileSize = 0;
  int64_t received = 0;
  uint32_t code = 0;
};

// Every case runs over both ways the library has: its own socket for plain http (the shipped
// library), and WinINet (which it uses for https), through the build of the library made for the
// tests that sends plain http through WinINet too.
class XlDownloadTest : public ::testing::TestWithParam<const wchar_t*> {
 protected:
  void SetUp() override {
    LoadResult loaded = loadDownloadLibrary(GetParam());
    ASSERT_NE(loaded.library, nullptr) << loaded.error;
    lib_ = loaded.library;
    const char* port = std::getenv("STANDIN_PORT");
    ASSERT_NE(port, nullptr) << "run through tests/standins/with-standin-server";
    base_ = L"http://127.0.0.1:" + std::wstring(port, port + std::strlen(port));
    served_ = programFolder() + L"\\standin-root";
    CreateDirectoryW(served_.c_str(), nullptr);

    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : test) {
      if (c == '/') c = '-';
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"xldownload-" + std::wstring(test.begin(), test.end()) +
              L"-" + std::to_wstring(GetCurrentProcessId());
    removeTree(folder_);
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    ASSERT_NE(lib_->initDownloadEngine(), 0);
  }

  void TearDown() override {
    if (lib_) lib_->uninitDownloadEngine();
    removeTree(folder_);
  }

  // Puts a file of the given size on the server; returns its bytes.
  std::string serve(const std::wstring& name, std::size_t size) {
    std::string bytes = randomBytes(size, unsigned(size));
    writeFile(served_ + L"\\" + name, bytes);
    return bytes;
  }

  uint32_t start(const std::wstring& target, const std::wstring& route, int32_t* id) {
    return lib_->urlDownloadToFile(target.c_str(), (base_ + route).c_str(), L"*", id);
  }

  Progress query(int32_t id) {
    Progress p;
    p.code = lib_->queryTaskInfo(id, &p.status, &p.fileSize, &p.received);
    return p;
  }

  // Polls until the task has ended (a safety bound, not a timing check); every state seen is
  // kept in seen_.
  Progress waitForEnd(int32_t id) {
    seen_.clear();
    Progress p;
    for (int i = 0; i < 120 * 50; ++i) {
      p = query(id);
      seen_.push_back(p);
      if (p.code != kSuccess || p.status == int32_t(TaskStatus::Succeeded) ||
          p.status == int32_t(TaskStatus::Failed)) {
        return p;
      }
      Sleep(20);
    }
    ADD_FAILURE() << "task " << id << " did not end";
    return p;
  }

  const DownloadLibrary* lib_ = nullptr;
  std::wstring base_;
  std::wstring served_;
  std::wstring folder_;
  std::vector<Progress> seen_;
};

TEST_P(XlDownloadTest, DownloadsTheExactBytesIntoANewFolderAndLeavesNoTemporaryFile) {
  const std::string bytes = serve(L"normal.bin", 3 * 1024 * 1024 + 17);
  const std::wstring target = folder_ + L"\\Game\\sub\\normal.zip";
  int32_t id = 0;
  ASSERT_EQ(start(target, L"/files/normal.bin", &id), kSuccess);
  Progress end = waitForEnd(id);
  ASSERT_EQ(end.code, kSuccess);
  EXPECT_EQ(end.status, int32_t(TaskStatus::Succeeded));
  EXPECT_EQ(end.fileSize, int64_t(bytes.size()));
  EXPECT_EQ(end.received, int64_t(bytes.size()));
  EXPECT_TRUE(readFile(target) == bytes);
  EXPECT_EQ(filesIn(folder_), std::vector<std::wstring>{L"Game\\sub\\normal.zip"});
}

TEST_P(XlDownloadTest, ReplacesAnExistingFileAndFollowsRedirects) {
  const std::string bytes = serve(L"moved.bin", 200000);
  const std::wstring target = folder_ + L"\\moved.zip";
  writeFile(target, "an older package");
  int32_t id = 0;
  ASSERT_EQ(start(target, L"/redirect/redirect/files/moved.bin", &id), kSuccess);
  EXPECT_EQ(waitForEnd(id).status, int32_t(TaskStatus::Succeeded));
  EXPECT_TRUE(readFile(target) == bytes);
  EXPECT_EQ(filesIn(folder_), std::vector<std::wstring>{L"moved.zip"});
}

// "identity" leaves the body as the file is.
TEST_P(XlDownloadTest, AnIdentityCodedBodyIsTheFile) {
  const std::string bytes = serve(L"identity.bin", 300000);
  const std::wstring target = folder_ + L"\\identity.zip";
  int32_t id = 0;
  ASSERT_EQ(start(target, L"/encoded/identity/identity.bin", &id), kSuccess);
  EXPECT_EQ(waitForEnd(id).status, int32_t(TaskStatus::Succeeded));
  EXPECT_TRUE(readFile(target) == bytes);
}

// A chunked body is complete with its last chunk. Over its own socket the library reads the
// chunks itself; WinINet does not say whether a chunked body was cut off, so without a length
// that way refuses the answer.
TEST_P(XlDownloadTest, ABodyInChunksIsCompleteWithItsLastChunk) {
  const std::string bytes = serve(L"chunked.bin", 1500000);
  const std::wstring target = folder_ + L"\\chunked.zip";
  int32_t id = 0;
  ASSERT_EQ(start(target, L"/chunked/chunked.bin", &id), kSuccess);
  Progress end = waitForEnd(id);
  if (std::wstring(GetParam()) != L"XLDownload.dll") {
    EXPECT_EQ(end.status, int32_t(TaskStatus::Failed));
    EXPECT_TRUE(filesIn(folder_).empty());
    return;
  }
  EXPECT_EQ(end.status, int32_t(TaskStatus::Succeeded));
  EXPECT_EQ(end.fileSize, 0);
  EXPECT_EQ(end.received, int64_t(bytes.size()));
  EXPECT_TRUE(readFile(target) == bytes);
}

// Every way a transfer goes wrong ends as Failed and leaves the folder as it was: no target, no
// temporary file, and an older file at the target untouched.
TEST_P(XlDownloadTest, FaultsEndAsFailedAndLeaveNothingBehind) {
  serve(L"fault.bin", 600000);
  const wchar_t* routes[] = {
      L"/status/404/fault.bin", L"/status/500/fault.bin", L"/status/403/fault.bin",
      L"/files/missing.bin",    L"/drop/100000/fault.bin", L"/drop/0/fault.bin",
      L"/short/fault.bin",      L"/html/fault.bin",        L"/htmlbody/fault.bin",
      L"/redirect/status/404/fault.bin",
      // Without a length only the last chunk completes a body; a body that just stops is cut.
      L"/chunkcut/300000/fault.bin", L"/chunkreset/300000/fault.bin", L"/chunkcut/0/fault.bin",
      L"/unframed/fault.bin",
      // An encoded body is not the file: the library asks for no coding and decodes none.
      L"/encoded/gzip/fault.bin", L"/encoded/deflate/fault.bin", L"/encoded/br/fault.bin",
  };
  for (const wchar_t* route : routes) {
    SCOPED_TRACE(std::string(route, route + wcslen(route)));
    const std::wstring target = folder_ + L"\\fault.zip";
    const std::wstring kept = folder_ + L"\\kept.zip";
    int32_t id = 0;
    ASSERT_EQ(start(target, route, &id), kSuccess);
    EXPECT_EQ(waitForEnd(id).status, int32_t(TaskStatus::Failed));
    EXPECT_TRUE(filesIn(folder_).empty()) << "left" << describe(filesIn(folder_));

    writeFile(kept, "the package from before");
    ASSERT_EQ(start(kept, route, &id), kSuccess);
    EXPECT_EQ(waitForEnd(id).status, int32_t(TaskStatus::Failed));
    EXPECT_EQ(readFile(kept), "the package from before");
    EXPECT_EQ(filesIn(folder_), std::vector<std::wstring>{L"kept.zip"});
    DeleteFileW(kept.c_str());
  }
}

TEST_P(XlDownloadTest, ReportsConnectingThenDownloadingWithGrowingCounts) {
  const std::string bytes = serve(L"slow.bin", 1000000);
  const std::wstring target = folder_ + L"\\slow.zip";
  int32_t id = 0;
  ASSERT_EQ(start(target, L"/slow/400000/slow.bin", &id), kSuccess);
  Progress end = waitForEnd(id);
  EXPECT_EQ(end.status, int32_t(TaskStatus::Succeeded));
  EXPECT_TRUE(readFile(target) == bytes);

  int partial = 0;
  int64_t last = 0;
  bool downloadingSeen = false;
  for (const Progress& p : seen_) {
    ASSERT_EQ(p.code, kSuccess);
    ASSERT_GE(p.received, last) << "the count went back";
    last = p.received;
    if (p.status == int32_t(TaskStatus::Connecting)) {
      EXPECT_FALSE(downloadingSeen) << "Connecting after Downloading";
      EXPECT_EQ(p.received, 0);
    }
    if (p.status == int32_t(TaskStatus::Downloading)) {
      downloadingSeen = true;
      EXPECT_EQ(p.fileSize, int64_t(bytes.size()));
      if (p.received > 0 && p.received < int64_t(bytes.size())) ++partial;
    }
  }
  EXPECT_TRUE(downloadingSeen);
  EXPECT_GE(partial, 2) << "expected several partial counts while the body streamed";
}

TEST_P(XlDownloadTest, StopMidDownloadRemovesThePartialFileAndForgetsTheTask) {
  serve(L"stall.bin", 2000000);
  // One transfer blocked waiting for data, one still streaming.
  const wchar_t* routes[] = {L"/stall/300000/stall.bin", L"/slow/100000/stall.bin"};
  for (const wchar_t* route : routes) {
    SCOPED_TRACE(std::string(route, route + wcslen(route)));
    const std::wstring target = folder_ + L"\\stall.zip";
    int32_t id = 0;
    ASSERT_EQ(start(target, route, &id), kSuccess);
    Progress p;
    for (int i = 0; i < 3000 && p.received == 0; ++i) {
      Sleep(20);
      p = query(id);
    }
    ASSERT_EQ(p.status, int32_t(TaskStatus::Downloading));
    ASSERT_GT(p.received, 0);
    EXPECT_NE(lib_->stopTask(id), 0);
    EXPECT_TRUE(filesIn(folder_).empty()) << "left" << describe(filesIn(folder_));
    EXPECT_EQ(query(id).code, kTaskDoesNotExist);
    EXPECT_EQ(lib_->stopTask(id), 0);
  }
}

TEST_P(XlDownloadTest, StoppingAFinishedDownloadKeepsTheFile) {
  const std::string bytes = serve(L"done.bin", 100000);
  const std::wstring target = folder_ + L"\\done.zip";
  int32_t id = 0;
  ASSERT_EQ(start(target, L"/files/done.bin", &id), kSuccess);
  ASSERT_EQ(waitForEnd(id).status, int32_t(TaskStatus::Succeeded));
  EXPECT_NE(lib_->stopTask(id), 0);
  EXPECT_TRUE(readFile(target) == bytes);
}

TEST_P(XlDownloadTest, ShuttingDownStopsRunningTasks) {
  serve(L"shutdown.bin", 2000000);
  int32_t id = 0;
  ASSERT_EQ(start(folder_ + L"\\shutdown.zip", L"/stall/100000/shutdown.bin", &id), kSuccess);
  for (int i = 0; i < 3000 && query(id).received == 0; ++i) Sleep(20);
  ASSERT_GT(query(id).received, 0);
  EXPECT_NE(lib_->uninitDownloadEngine(), 0);
  EXPECT_TRUE(filesIn(folder_).empty());
  EXPECT_EQ(query(id).code, kNotInitialised);
}

TEST_P(XlDownloadTest, TaskIdsStartAtOneAfterEachStart) {
  serve(L"ids.bin", 1000);
  for (int round = 0; round < 2; ++round) {
    for (int32_t expected = 1; expected <= 3; ++expected) {
      int32_t id = 0;
      ASSERT_EQ(start(folder_ + L"\\ids" + std::to_wstring(expected) + L".zip", L"/files/ids.bin", &id),
                kSuccess);
      EXPECT_EQ(id, expected);
      waitForEnd(id);
    }
    lib_->uninitDownloadEngine();
    ASSERT_NE(lib_->initDownloadEngine(), 0);
  }
}

TEST_P(XlDownloadTest, RefusedCallsAnswerTheirCodes) {
  const std::wstring target = folder_ + L"\\a.zip";
  const std::wstring url = base_ + L"/files/a.bin";
  int32_t id = 0;
  int32_t status = 0;
  int64_t size = 0;
  int64_t received = 0;
  struct Case {
    const wchar_t* target;
    const wchar_t* url;
    int32_t* id;
    uint32_t code;
  };
  const std::wstring noName = folder_ + L"\\";
  const std::wstring badName = folder_ + L"\\a?.zip";
  // A file where the target's folder should be: the folder cannot be made.
  writeFile(folder_ + L"\\blocker", "a file, not a folder");
  const std::wstring blocked = folder_ + L"\\blocker\\sub\\a.zip";
  const Case cases[] = {
      {nullptr, url.c_str(), &id, kNullPointer},
      {target.c_str(), nullptr, &id, kNullPointer},
      {target.c_str(), url.c_str(), nullptr, kNullPointer},
      {L"", url.c_str(), &id, kEmptyText},
      {target.c_str(), L"", &id, kEmptyText},
      {target.c_str(), L"ftp://127.0.0.1/a.bin", &id, kUnsupportedProtocol},
      {target.c_str(), L"127.0.0.1/a.bin", &id, kInvalidArgument},
      {noName.c_str(), url.c_str(), &id, kPathHasNoFileName},
      {badName.c_str(), url.c_str(), &id, kInvalidFileName},
      {blocked.c_str(), url.c_str(), &id, kCreateFolderFailed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lib_->urlDownloadToFile(c.target, c.url, L"*", c.id), c.code) << "case " << (&c - cases);
  }
  EXPECT_EQ(lib_->queryTaskInfo(1, &status, &size, &received), kTaskDoesNotExist);
  EXPECT_EQ(lib_->queryTaskInfo(-5, &status, &size, &received), kTaskDoesNotExist);
  EXPECT_EQ(lib_->stopTask(1), 0);
  EXPECT_EQ(filesIn(folder_), std::vector<std::wstring>{L"blocker"});

  // With a task that exists, missing out arguments are refused, not written through.
  serve(L"a.bin", 1000);
  ASSERT_EQ(start(target, L"/files/a.bin", &id), kSuccess);
  EXPECT_EQ(lib_->queryTaskInfo(id, nullptr, &size, &received), kNullPointer);
  EXPECT_EQ(lib_->queryTaskInfo(id, &status, nullptr, &received), kNullPointer);
  EXPECT_EQ(lib_->queryTaskInfo(id, &status, &size, nullptr), kNullPointer);
  EXPECT_EQ(waitForEnd(id).status, int32_t(TaskStatus::Succeeded));

  lib_->uninitDownloadEngine();
  EXPECT_EQ(lib_->urlDownloadToFile(target.c_str(), url.c_str(), L"*", &id), kNotInitialised);
  EXPECT_EQ(lib_->queryTaskInfo(1, &status, &size, &received), kNotInitialised);
}

INSTANTIATE_TEST_SUITE_P(Transports, XlDownloadTest,
                         ::testing::Values(L"XLDownload.dll", L"XLDownloadWinInet.dll"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                           return std::wstring(info.param) == L"XLDownload.dll" ? "Socket" : "WinInet";
                         });

TEST(XlDownloadLoader, NamesTheLibraryAndTheMissingFunction) {
  LoadResult wrong = loadDownloadLibrary(L"kernel32.dll");
  EXPECT_EQ(wrong.library, nullptr);
  EXPECT_NE(wrong.error.find("kernel32.dll"), std::string::npos) << wrong.error;
  EXPECT_NE(wrong.error.find("XLInitDownloadEngine"), std::string::npos) << wrong.error;

  LoadResult missing = loadDownloadLibrary(L"NoSuchLibrary.dll");
  EXPECT_EQ(missing.library, nullptr);
  EXPECT_NE(missing.error.find("NoSuchLibrary.dll"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace melvisk::xl
