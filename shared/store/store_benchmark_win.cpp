// Times the store's key derivation and a whole enciphered read and write (by hand, under Wine:
// store_benchmark.exe [rounds]).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/store/enciphered_ini_store.h"
#include "shared/store/store_cipher.h"
#include "shared/store/store_crypto.h"
#include "shared/text/win_text.h"

namespace {

double nowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Work>
double averageMs(int rounds, Work work) {
  double start = nowMs();
  for (int i = 0; i < rounds; ++i) work();
  return (nowMs() - start) / rounds;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  if (rounds < 1) rounds = 1;
  const std::string password = "7753bofirekutalemxopa6085";
  const std::string salt(16, 's');
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  std::string path = melvisk::narrow(folder) + "melvisk-store-benchmark.ini";
  melvisk::writeIniEntry(path, password, "Game", "Path", "D:\\Game");
  melvisk::writeIniEntry(path + ".plain", "", "Game", "Path", "D:\\Game");

  std::printf("PBKDF2-SHA256 iterations: %lu\n", melvisk::kStoreKeyIterations);
  for (unsigned long iterations : {1000ul, 10000ul, melvisk::kStoreKeyIterations, 100000ul}) {
    double ms = averageMs(rounds, [&] { melvisk::store_crypto::deriveKey(password, salt, iterations); });
    std::printf("key derivation, %6lu iterations: %8.2f ms\n", iterations, ms);
  }
  std::printf("enciphered read:  %8.2f ms\n",
              averageMs(rounds, [&] { melvisk::readIniEntry(path, password, "Game", "Path"); }));
  std::printf("enciphered write: %8.2f ms\n",
              averageMs(rounds, [&] { melvisk::writeIniEntry(path, password, "Game", "Path", "D:\\Game"); }));
  std::printf("plain read:       %8.2f ms\n",
              averageMs(rounds, [&] { melvisk::readIniEntry(path + ".plain", "", "Game", "Path"); }));
  DeleteFileW(melvisk::widen(path).c_str());
  DeleteFileW(melvisk::widen(path + ".plain").c_str());
  return 0;
}
