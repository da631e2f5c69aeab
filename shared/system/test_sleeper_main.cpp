// A program for the process tests: it waits until it is ended, or ends itself through the
// helpers when asked ("kill-self", "kill-own-name"). Its own exit codes are never 0.
#include <windows.h>

#include <cstring>

#include "shared/system/process_tools.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "kill-self") == 0) {
    melvisk::killProcessById();
    return 7;
  }
  if (argc > 1 && std::strcmp(argv[1], "kill-own-name") == 0) {
    melvisk::killProcessByName();
    return 8;
  }
  Sleep(120000);
  return 3;
}
