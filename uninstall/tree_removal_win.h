// Removal through the file API that never acts through a link. Each entry is checked before it is
// touched: it is opened as itself (not its target) and its final path must be its own place below
// the real program folder. A link (a junction or symbolic link on Windows, a Unix symbolic link
// under Wine) is removed as the link itself where the system allows that, otherwise it stays; its
// target is never entered, changed or deleted. Paths are UTF-16, as the system gives them.
#pragma once

#include <string>
#include <vector>

namespace melvisk::uninstall {

// The path's final form as the system resolves it (links followed, "\\?\" form); empty when it
// can't be opened.
std::wstring resolvedPath(const std::wstring& path);

// An entry below a folder whose resolved path is known.
struct Place {
  std::wstring path;      // as it is reached
  std::wstring expected;  // what the system must report for the entry itself
  Place child(const std::wstring& name) const;
};

// True when the entry is a link or is reached through one: it reports itself as a reparse point,
// or opened as itself it resolves elsewhere than its own place.
bool isLinkOrElsewhere(const Place& place);

// Deletes the file, empty folder or link itself, read-only ones too; never through a link. True
// when it is gone.
bool removeEntry(const Place& place);

// Deletes everything inside the folder (not the folder), without entering links.
void removeContents(const Place& folder);

// True when the folder or anything below it is a link.
bool treeHoldsLink(const Place& folder);

// What is below the folder, relative to it (a folder's name ends with a backslash), without
// entering links; links are listed apart.
void listTree(const Place& folder, const std::wstring& prefix, std::vector<std::wstring>* entries,
              std::vector<std::wstring>* links);

}  // namespace melvisk::uninstall
