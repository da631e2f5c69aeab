// Finding and ending running programs by their executable file name (as the process snapshot
// reports it, without folder), and ending this process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace melvisk {

// Exact case compares bytes; otherwise ASCII letters are folded and double-byte characters
// compared as they are.
bool processNameMatches(std::string_view reportedName, std::string_view wantedName, bool exactCase);

bool processExists(std::string_view exeName, bool exactCase = false);
// Id of the first matching process in the snapshot's order, 0 when none runs.
uint32_t processIdByName(std::string_view exeName, bool exactCase = false);
// Terminates (exit code 0) only the first matching process. Without a name: this program's own
// executable file name, which may find another instance before this one.
bool killProcessByName(std::optional<std::string_view> exeName = std::nullopt, bool exactCase = false);
// Without an id this process ends at once, without any clean-up.
bool killProcessById(std::optional<uint32_t> processId = std::nullopt);
uint32_t currentProcessId();

// Starts the program by its full path as the application name, with the quoted path as its
// whole command line (a folder with blanks can name no other program) and a normal window,
// without waiting for its end; waits at most 1000 ms for it to take input. False when it could
// not be started.
bool startProgram(const std::string& path);

}  // namespace melvisk
