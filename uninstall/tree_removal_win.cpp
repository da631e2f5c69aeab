/*
 * Deletes and lists folder trees through handles opened on each entry itself, never on a link's
 * target. Place pairs the path an entry is reached by with the normalized path the system must
 * report for it, and child extends both by the same name. isLinkOrElsewhere is the gate:
 * removeContents, treeHoldsLink and listTree recurse only into plain folders that pass it, and
 * removeEntry repeats the check on its own handle before marking anything for deletion. Callers
 * build the root Place from resolvedPath first.
 */
#include "uninstall/tree_removal_win.h"

#include <windows.h>

#include "shared/system/win_handle.h"

namespace melvisk::uninstall {
namespace {

// Sharing every mode lets an entry be opened even while other programs hold it open with sharing.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// When the buffer is too small, the call returns the size it needs including the terminator; when
// the path fits, it returns the length without it. So length < size means done, and otherwise the
// buffer grows and the loop retries. An empty result means failure.
std::wstring finalPathOf(HANDLE handle) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(length + 1);
  }
}

// The entry itself: a link is opened as the link, not as what it points at (where the system
// can do that; Wine 8 follows a Unix link all the same, which the final-path check catches).
UniqueHandle openItself(const std::wstring& path, DWORD access) {
  // Backup semantics let folders be opened. Open-reparse-point opens a link as the link.
  return UniqueHandle(CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// Ordinal, case-insensitive comparison. An empty first path never matches, so a final path that
// could not be read counts as elsewhere.
bool samePath(const std::wstring& a, const std::wstring& b) {
  return !a.empty() && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                            static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// "C:\" with "img" gives "C:\img", not "C:\\img".
std::wstring joined(const std::wstring& folder, const std::wstring& name) {
  if (!folder.empty() && folder.back() == L'\\') return folder + name;
  return folder + L'\\' + name;
}

struct Listed {
  std::wstring name;
  DWORD attributes;
};

// A folder that can't be listed gives an empty list, the same as an empty folder.
std::vector<Listed> entriesOf(const std::wstring& folder) {
  std::vector<Listed> entries;
  WIN32_FIND_DATAW data{};
  UniqueFind find(FindFirstFileExW(joined(folder, L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                   nullptr, 0));
  if (!find) return entries;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") entries.push_back({name, data.dwFileAttributes});
  } while (FindNextFileW(find.get(), &data));
  return entries;
}

// A directory that is also a reparse point, such as a junction, is not plain and is never entered.
bool isPlainFolder(const Listed& entry) {
  return (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

std::wstring resolvedPath(const std::wstring& path) {
  // Without open-reparse-point the system follows links, which gives the real place that expected
  // paths are built on.
  UniqueHandle handle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return handle ? finalPathOf(handle.get()) : std::wstring();
}

Place Place::child(const std::wstring& name) const { return {joined(path, name), joined(expected, name)}; }

bool isLinkOrElsewhere(const Place& place) {
  const DWORD attributes = GetFileAttributesW(place.path.c_str());
  // The attribute test catches a link even where opening it would follow it.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  UniqueHandle handle = openItself(place.path, FILE_READ_ATTRIBUTES);
  // What can't be opened can't be checked: it is left alone like a link.
  return !handle || !samePath(finalPathOf(handle.get()), place.expected);
}

bool removeEntry(const Place& place) {
  UniqueHandle handle = openItself(place.path, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
  if (!handle) {
    const DWORD error = GetLastError();
    // A failed open counts as gone only when the attributes also fail and listing finds nothing.
    return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) &&
           GetFileAttributesW(place.path.c_str()) == INVALID_FILE_ATTRIBUTES && entriesOf(place.path).empty();
  }
  // Deleting through a handle that reached another place would delete that place.
  if (!samePath(finalPathOf(handle.get()), place.expected)) return false;
  // A read-only entry cannot be marked for deletion, so the flag is cleared first. Zero in
  // FileBasicInfo means "leave unchanged", hence FILE_ATTRIBUTE_NORMAL when nothing else is set.
  FILE_BASIC_INFO basic{};
  if (GetFileInformationByHandleEx(handle.get(), FileBasicInfo, &basic, sizeof basic) &&
      (basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) {
    basic.FileAttributes &= ~FILE_ATTRIBUTE_READONLY;
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(handle.get(), FileBasicInfo, &basic, sizeof basic);
  }
  // The entry goes when its last handle closes, here when the handle is released. A folder must
  // already be empty.
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(handle.get(), FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

void removeContents(const Place& folder) {
  for (const Listed& entry : entriesOf(folder.path)) {
    const Place place = folder.child(entry.name);
    // Children go before their folder. Failures are ignored here; listTree reports what stays.
    if (isPlainFolder(entry) && !isLinkOrElsewhere(place)) removeContents(place);
    removeEntry(place);
  }
}

bool treeHoldsLink(const Place& folder) {
  if (isLinkOrElsewhere(folder)) return true;
  for (const Listed& entry : entriesOf(folder.path)) {
    const Place place = folder.child(entry.name);
    // Plain folders are searched through; every other entry is checked as itself.
    if (isPlainFolder(entry) ? treeHoldsLink(place) : isLinkOrElsewhere(place)) return true;
  }
  return false;
}

void listTree(const Place& folder, const std::wstring& prefix, std::vector<std::wstring>* entries,
              std::vector<std::wstring>* links) {
  for (const Listed& entry : entriesOf(folder.path)) {
    const Place place = folder.child(entry.name);
    // Links are listed but not entered. Folders carry the prefix down, e.g. "img\" and "heroes"
    // give "img\heroes\", then "img\heroes\Jinx.jpg".
    if (isLinkOrElsewhere(place)) {
      links->push_back(prefix + entry.name);
    } else if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
      entries->push_back(prefix + entry.name + L'\\');
      listTree(place, prefix + entry.name + L'\\', entries, links);
    } else {
      entries->push_back(prefix + entry.name);
    }
  }
}

}  // namespace melvisk::uninstall
