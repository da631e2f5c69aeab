// The uninstaller's work on the machine: emptying folders, ending and deleting the system's
// programs, and the script that deletes the uninstaller after it has ended.
#pragma once

#include <string>

#include "uninstall/removal_plan.h"

namespace melvisk::uninstall {

// The system's temporary folder, ending with a backslash.
std::string tempFolder();

// Runs the folder-wipe batch for the folder through the command interpreter, hidden, with the
// temporary folder as its working folder, and waits for it to end. False when it did not run.
bool runFolderWipeBatch(const std::string& folder);

// Removes everything in the folder and makes sure it exists again, empty. The batch does it
// where the interpreter reads the path as written, the file API otherwise.
void emptyFolder(const std::string& folder);

// Ends every running copy of the system's programs whose file is in the folder, and waits
// (a few seconds) for them to be gone.
void endSystemProcesses(const std::string& folder);

// The whole removal in the program folder; what it could not remove.
Leftovers removeSystem(const std::string& programFolder);

// The shell's "open" action; mode 1 hidden, 2 minimised without activation, otherwise normal.
// False only when the shell reports that the file was not found.
bool shellOpen(const std::string& file, const std::string& parameters, int mode);

// Writes and starts the self-delete script, then ends the program. Does not return.
[[noreturn]] void selfDelete(const std::string& programFolder);

}  // namespace melvisk::uninstall
