// Natively the store files are ordinary POSIX paths, used as they are; the Windows path rule
// itself is portable and tested on its own (resolveStorePath).
#include "shared/store/enciphered_ini_store.h"

namespace melvisk {

std::string storeFilePath(const std::string& path) { return path; }

}  // namespace melvisk
