// A stand-in for the hub's plug-in host in tests: loads a plug-in library from its own folder,
// finds the entry by its exact GBK bytes (given as hex, so no code page touches them) and calls
// it, as often as asked. Exit code 7 after the last call returned; a plug-in that ends the
// process on its own leaves exit code 0.
//   plugin_host.exe <library file> <export name as hex bytes> [calls]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kEntryReturned = 7;

std::string fromHex(const std::wstring& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::wcstoul(hex.substr(i, 2).c_str(), nullptr, 16)));
  }
  return bytes;
}

std::wstring ownFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const std::wstring folder = ownFolder();
  // Like every program of the system, the host works in its own folder.
  SetCurrentDirectoryW(folder.c_str());
  HMODULE library = LoadLibraryW((folder + argv[1]).c_str());
  if (!library) return 3;
  const std::string name = fromHex(argv[2]);
  using Entry = void(WINAPI*)();
  auto entry = reinterpret_cast<Entry>(GetProcAddress(library, name.c_str()));
  if (!entry) return 4;
  const int calls = argc > 3 ? _wtoi(argv[3]) : 1;
  for (int i = 0; i < calls; ++i) {
    entry();
    std::printf("entry returned\n");
    std::fflush(stdout);
  }
  // The hub keeps its plug-ins loaded until it ends.
  return kEntryReturned;
}
