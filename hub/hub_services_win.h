// The hub's dealings with the system: starting programs, the registry value of the game
// client, the shell's browser, the publisher's texts, the browse dialogs and the memory trim.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "hub/startup_checks.h"

namespace melvisk::hub {

// The current user's text value "QQlogin" under "Software\Tencent\LOL"; nothing when missing.
std::optional<std::string> readGameClientRegistryValue();

// Opens the address in the user's default web browser.
void openInBrowser(const std::string& address);

// How long the hub waits for the publisher before it takes the answer as empty.
inline constexpr int kPublisherTimeoutMs = 5000;

// A GET of the address as text, given up after timeoutMs. The empty text then, on failure, and
// for any answer but 200.
std::string fetchText(const std::string& address, int timeoutMs);

// The publisher's page at path ("/qelo/index.html") under its scheme and host.
std::string publisherPage(const std::string& path);

// The folder-browse dialog with an edit field, opened at startAt; with files, files are listed
// too. Nothing when the user cancels. Every browse of the hub goes through here.
std::optional<std::string> browseForFolder(HWND owner, const std::string& title, bool withFiles,
                                           const std::string& startAt);

// Empties the process's working set.
void trimWorkingSet();

// The current local time for the usage log.

LocalTime currentLocalTime();

}  // namespace melvisk::hub
