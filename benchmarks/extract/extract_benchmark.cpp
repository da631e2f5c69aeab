// Times one extractZip of the archive into the target folder and prints the seconds taken.
#include <chrono>
#include <cstdio>

#include "shared/system/zip_extract.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: extract_benchmark <archive.zip> <target folder>\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  bool ok = melvisk::extractZip(argv[1], argv[2]);
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%s %.3f\n", ok ? "ok" : "failed", elapsed.count());
  return ok ? 0 : 1;
}
