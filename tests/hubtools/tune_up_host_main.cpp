// Opens the tune-up window for the tests and screenshots, with the real registry but a process
// starter that only records: no script ever runs.
//   tune_up_host.exe <work folder> [refuse-machine] [fail-start]
// The scripts are written into the work folder; each start is appended to its "starts.txt" as
// "application|command line|working folder|visible" (GBK, CR LF).
#include <windows.h>

#include <cstring>
#include <string>

#include "hub/tools/tools_win.h"
#include "hub/tools/tune_up_window_win.h"
#include "shared/system/file_io.h"
#include "shared/text/win_text.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  std::string folder = melvisk::narrow(argv[1]);
  if (folder.back() != '\\') folder += '\\';
  bool refuseMachine = false;
  bool failStart = false;
  for (int i = 2; i < argc; ++i) {
    refuseMachine |= wcscmp(argv[i], L"refuse-machine") == 0;
    failStart |= wcscmp(argv[i], L"fail-start") == 0;
  }
  const std::string record = folder + "starts.txt";
  melvisk::hub::ProcessStarter recorder = [record, failStart](const melvisk::hub::ProcessStart& start) {
    std::string line = start.application + "|" + start.commandLine + "|" + start.folder + "|" +
                       (start.visible ? "visible" : "hidden") + "\r\n";
    std::string all = melvisk::readWholeFile(record).value_or("") + line;
    melvisk::writeFileAtomically(record, all);
    return !failStart;
  };
  melvisk::hub::TuneUpEffects effects = melvisk::hub::windowsTuneUpEffects(recorder);
  effects.programFolder = folder;
  if (refuseMachine) {
    // As without administrator rights: the local machine's keys refuse writes.
    auto write = effects.writeRegistryText;
    effects.writeRegistryText = [write](melvisk::hub::RegistryRoot root, const std::string& key,
                                        const std::string& name, const std::string& value) {
      return root != melvisk::hub::RegistryRoot::LocalMachine && write(root, key, name, value);
    };
  }
  melvisk::hub::runTuneUpWindow(effects);
  return 0;
}
