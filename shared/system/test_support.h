// Helpers for the tests of this folder: a temporary folder that is removed afterwards, path
// joining with the platform's separator, and file attributes read back.
#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "shared/system/file_io.h"

#ifdef _WIN32
#include <windows.h>

#include "shared/text/win_text.h"
#else
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#endif

namespace melvisk::testing {

#ifdef _WIN32
// On Windows, test paths are GBK bytes, and fsPath widens them so std::filesystem sees the
// intended characters. Elsewhere the bytes pass through unchanged.
inline constexpr char kSeparator = '\\';
inline std::filesystem::path fsPath(const std::string& gbk) { return std::filesystem::path(widen(gbk)); }
#else
inline constexpr char kSeparator = '/';
inline std::filesystem::path fsPath(const std::string& bytes) { return std::filesystem::path(bytes); }
#endif

// Adds exactly one separator and does no check, so folder must not already end in one. TempFolder
// trims the temporary path's trailing backslash for this reason.
inline std::string joinPath(const std::string& folder, const std::string& name) {
  return folder + kSeparator + name;
}

// Through the error_code overload, a failed check reads as false instead of throwing.
inline bool pathExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(fsPath(path), error);
}

inline void setReadOnly(const std::string& path, bool readOnly) {
#ifdef _WIN32
  // FILE_ATTRIBUTE_NORMAL clears every other attribute, not only the read-only one.
  SetFileAttributesW(widen(path).c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
#else
  ::chmod(path.c_str(), readOnly ? 0444 : 0644);
#endif
}

inline bool isReadOnly(const std::string& path) {
#ifdef _WIN32
  DWORD attributes = GetFileAttributesW(widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
#else
  struct stat info{};
  // Read-only here means no write bit for anyone (mask 0222). A failed stat also gives false.
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
#endif
}

// The file's last-write time in local time: year, month, day, hour, minute, second.
struct LocalTime {
  int year, month, day, hour, minute, second;
};
inline std::optional<LocalTime> localModifiedTime(const std::string& path) {
#ifdef _WIN32
  WIN32_FILE_ATTRIBUTE_DATA data{};
  FILETIME local{};
  SYSTEMTIME parts{};
  if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data) ||
      !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &parts)) {
    return std::nullopt;
  }
  return LocalTime{parts.wYear, parts.wMonth, parts.wDay, parts.wHour, parts.wMinute, parts.wSecond};
#else
  struct stat info{};
  std::tm parts{};
  if (::stat(path.c_str(), &info) != 0 || !localtime_r(&info.st_mtime, &parts)) return std::nullopt;
  // tm_year counts from 1900 and tm_mon from 0. For example, June 2019 arrives as 119 and 5 and
  // becomes 2019 and 6.
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
#endif
}

// A fresh folder below the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    // The counter is shared by every TempFolder in the process, and the process id separates
    // parallel test runs. For example, process 1234's second folder is "melvisk-test-1234-2".
    static std::atomic<unsigned> counter{0};
#ifdef _WIN32
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, base);
    std::string prefix = narrow(base);
    if (!prefix.empty() && prefix.back() == '\\') prefix.pop_back();
    std::string name = "melvisk-test-" + std::to_string(GetCurrentProcessId());
#else
    std::string prefix = std::filesystem::temp_directory_path().string();
    std::string name = "melvisk-test-" + std::to_string(::getpid());
#endif
    path_ = joinPath(prefix, name + "-" + std::to_string(++counter));
    std::error_code error;
    // Removes any leftover folder of the same name before creating a fresh one. Errors are
    // ignored.
    std::filesystem::remove_all(fsPath(path_), error);
    std::filesystem::create_directories(fsPath(path_), error);
  }
  ~TempFolder() {
    // Errors are collected rather than thrown, since a destructor must not throw.
    std::error_code error;
    // Read-only files would stop the removal on Windows.
    for (auto it = std::filesystem::recursive_directory_iterator(fsPath(path_), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, error);
    }
    std::filesystem::remove_all(fsPath(path_), error);
  }
  // Copying is deleted so that only one object removes the folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // Returns the path of name inside the folder as a string.
  std::string operator/(const std::string& name) const { return joinPath(path_, name); }

 private:
  std::string path_;
};

}  // namespace melvisk::testing
