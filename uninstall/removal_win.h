// The uninstaller's work on the machine: emptying folders, ending and deleting the system's
// programs, and the script that deletes the uninstaller after it has ended. Paths are UTF-16 from
// start to end, so a folder whose name GBK can't say is handled like any other.
#pragma once

#include <string>

#include "uninstall/removal_plan.h"

namespace melvisk::uninstall {

// The uninstaller's own folder, ending with a backslash.
std::wstring programFolderWide();

// The system's temporary folder, ending with a backslash.
std::wstring tempFolder();

// Writes the folder-wipe batch under a name no file of the temporary folder has and runs it
// through the command interpreter by that bare name, hidden, with the temporary folder as its
// working folder (nothing of either path is on the interpreter's command line, where it would
// expand "%NAME%"), and waits for it to end. False when it did not run.
bool runFolderWipeBatch(const std::string& folder);

// Asks the system's programs that run from the folder to close, as a user's close would, waits a
// few seconds, then ends those still running.
void endSystemProcesses(const std::wstring& folder);

// The whole removal in the program folder; what it could not remove.
Leftovers removeSystem(const std::wstring& programFolder);

// The shell's "open" action; mode 1 hidden, 2 minimised without activation, otherwise normal.
// False only when the shell reports that the file was not found.
bool shellOpen(const std::wstring& file, const std::wstring& parameters, int mode);

// Writes the self-delete script under a name no file of the folder has, starts it and ends the
// program. Does not return.
[[noreturn]] void selfDelete(const std::wstring& programFolder);

}  // namespace melvisk::uninstall
