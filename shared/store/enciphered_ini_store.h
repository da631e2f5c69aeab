// The store: ini entries in files enciphered as a whole with a text password (an empty password
// keeps the file plain). Each call reads the whole file, and a write replaces it atomically;
// nothing is cached or locked, so a read sees the last completed write of any program.
// Paths are GBK texts; a name without a backslash is a file in the Windows folder.
#pragma once

#include <string>

namespace melvisk {

// False when the guard refuses the entry (blank path, section or key; CR or LF anywhere), when
// the file exists but cannot be read, or when it cannot be written. The file is left as it was
// whenever the result is false. A file that reads but cannot be deciphered with this password is
// moved aside to damagedCopyPath and a fresh file is started.
bool writeIniEntry(const std::string& path, const std::string& password, const std::string& section,
                   const std::string& key, const std::string& value);

// The value exactly as written; the default for a missing file, section or key, a blank value,
// a wrong password or a damaged file.
std::string readIniEntry(const std::string& path, const std::string& password, const std::string& section,
                         const std::string& key, const std::string& defaultValue = std::string());

// True when the file is there and readable but cannot be deciphered with this password (damaged,
// or written with another password); a missing file is not damaged.
bool isStoreFileDamaged(const std::string& path, const std::string& password);
// Where a write keeps an undecipherable file: the path with ".damaged" added.
std::string damagedCopyPath(const std::string& path);

// The path a store call really uses (the Windows path rule; native paths pass unchanged).
std::string storeFilePath(const std::string& path);

}  // namespace melvisk
