// Times one extractZip of the archive into the target folder and prints the outcome, the
// seconds taken and the number of workers used. An optional third argument fixes the workers.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "shared/system/zip_extract.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: extract_benchmark <archive.zip> <target folder> [workers]\n");
    return 2;
  }
  unsigned workers = argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 0;
  unsigned used = 0;
  auto start = std::chrono::steady_clock::now();
  bool ok = melvisk::extractZipWithWorkers(argv[1], argv[2], workers, &used);
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%s %.3f %u\n", ok ? "ok" : "failed", elapsed.count(), used);
  return ok ? 0 : 1;
}
