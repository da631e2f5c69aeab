// Where the time per extracted file goes (Windows, meant for Wine): times each file-system call
// that extracting one file makes, over many files in a fresh folder, and prints microseconds
// per call. Not a test.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One row of the report: a label and the seconds summed over every timed call of that kind,
// divided by the call count when printed.
struct Step {
  const char* name;
  double seconds = 0;
};

template <typename Call>
void timed(Step& step, Call call) {
  auto start = Clock::now();
  call();
  step.seconds += std::chrono::duration<double>(Clock::now() - start).count();
}

bool renameOpenFile(HANDLE file, const std::wstring& target) {
  // FILE_RENAME_INFO ends in a variable-length name, so the buffer is the struct plus the name's
  // bytes; FileNameLength gives that length in bytes, so no terminator is needed. The target is
  // replaced if it exists, and the handle needs DELETE access.
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  target.copy(info->FileName, target.size());
  return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size()));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: file_calls_benchmark <empty folder> <files>\n");
    return 2;
  }
  std::wstring root = argv[1];
  int files = _wtoi(argv[2]);
  std::vector<char> data(32 * 1024, 'x');
  Step folder{"CreateDirectoryW (one per 10 files)"}, create{"CreateFileW CREATE_NEW"},
      write{"WriteFile 32 KB"}, stamp{"SetFileTime"}, close{"CloseHandle"}, move{"MoveFileExW onto new name"},
      replace{"MoveFileExW over existing file"}, attributes{"GetFileAttributesW"},
      overwrite{"CreateFileW CREATE_ALWAYS existing"}, renameOpen{"rename through the open handle"},
      smallRead{"SetFilePointer + ReadFile 4 bytes"};
  CreateDirectoryW(root.c_str(), nullptr);
  FILETIME when{};
  // One fixed timestamp serves as every file's creation, access and write time, converted once
  // here so the conversion stays out of the timings.
  SYSTEMTIME parts{2019, 6, 0, 15, 12, 34, 56, 0};
  SystemTimeToFileTime(&parts, &when);
  for (int i = 0; i < files; ++i) {
    // Ten files share a folder: files 0 to 9 go in d0, 10 to 19 in d1, so a folder is created only
    // when i is a multiple of ten.
    std::wstring dir = root + L"\\d" + std::to_wstring(i / 10);
    if (i % 10 == 0) timed(folder, [&] { CreateDirectoryW(dir.c_str(), nullptr); });
    // Each file is written under a temporary name and moved onto its final name; CREATE_NEW fails
    // when that temporary name already exists, so the folder is meant to start empty.
    std::wstring temporary = dir + L"\\~zx" + std::to_wstring(i) + L".tmp";
    std::wstring target = dir + L"\\f" + std::to_wstring(i) + L".bin";
    HANDLE file = INVALID_HANDLE_VALUE;
    timed(create, [&] {
      file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    });
    DWORD written = 0;
    timed(write, [&] { WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr); });
    timed(stamp, [&] { SetFileTime(file, &when, &when, &when); });
    timed(close, [&] { CloseHandle(file); });
    // The target is looked up before the move, while it does not exist yet.
    timed(attributes, [&] { GetFileAttributesW(target.c_str()); });
    timed(move, [&] { MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING); });
    // The same file again over the one now there: what a second install of a package costs.
    timed(overwrite, [&] {
      file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    });
    // Closed outside the timing: only the overwriting open is measured.
    CloseHandle(file);
    timed(replace, [&] { MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING); });
    // A rename while the file is still open for writing (it was opened with DELETE access).
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    timed(renameOpen, [&] { renameOpenFile(file, target); });
    CloseHandle(file);
    // Reopens the renamed target for reading; the timed part is only the seek to offset 8 and the
    // 4-byte read.
    file = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    timed(smallRead, [&] {
      char bytes[4];
      DWORD got = 0;
      SetFilePointer(file, 8, nullptr, FILE_BEGIN);
      ReadFile(file, bytes, 4, &got, nullptr);
    });
    CloseHandle(file);
  }
  for (const Step* step : {&folder, &create, &write, &stamp, &close, &attributes, &move, &overwrite, &replace,
                           &renameOpen, &smallRead}) {
    // The folder step ran once per ten files, rounded up: 25 files give (25 + 9) / 10 = 3 calls;
    // every other step ran once per file.
    int calls = step == &folder ? (files + 9) / 10 : files;
    std::printf("%-40s %8.1f us\n", step->name, step->seconds * 1e6 / calls);
  }
  return 0;
}
