// Times the package check of a downloaded archive (its directory and a read-through of every
// entry with its CRC and sizes) and prints the outcome and the seconds taken.
#include <chrono>
#include <cstdio>

#include "shared/system/zip_probe.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: probe_benchmark <archive.zip>\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  bool ok = melvisk::isOpenableZipArchive(argv[1]);
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%s %.3f\n", ok ? "ok" : "refused", elapsed.count());
  return ok ? 0 : 1;
}
