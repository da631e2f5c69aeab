// A second program over the store, started by the store's tests so that what one process
// writes is read by another:
//   store_peer write <path> <password> <section> <key> <value>   exit code 0 when written
//   store_peer read <path> <password> <section> <key> <out file>  the value, plain, into out file
#include <windows.h>

#include <string>
#include <vector>

#include "shared/store/enciphered_ini_store.h"
#include "shared/system/file_io.h"
#include "shared/text/win_text.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(melvisk::narrow(argv[i]));
  if (args.size() != 6) return 2;
  if (args[0] == "write") return melvisk::writeIniEntry(args[1], args[2], args[3], args[4], args[5]) ? 0 : 1;
  if (args[0] == "read") {
    return melvisk::writeFileAtomically(args[5], melvisk::readIniEntry(args[1], args[2], args[3], args[4]))
               ? 0
               : 1;
  }
  return 2;
}
