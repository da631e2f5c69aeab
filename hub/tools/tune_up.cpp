/*
 * Turns the tune-up buttons into registry writes and script starts, all through the TuneUpEffects
 * callbacks, and reports each outcome with fx.tell. A registry change is judged by reading the
 * value back, not only by the write's result. A script is first written as a file into the program
 * folder and then started through cmd.exe, working in that folder.
 */
#include "hub/tools/tune_up.h"

#include "shared/system/interpreter_command.h"

namespace melvisk::hub {
namespace {

// The shared success text for the menu, welcome-screen and script buttons.
constexpr const char* kOptimised = "优化成功";

// True only when the write is accepted and the read returns exactly value; a read that yields
// nothing compares unequal, so it counts as a failure.
bool writeAndReadBack(const TuneUpEffects& fx, RegistryRoot root, std::string_view key,
                      const std::string& name, const std::string& value) {
  if (!fx.writeRegistryText(root, std::string(key), name, value)) return false;
  return fx.readRegistryText(root, std::string(key), name) == value;
}

}  // namespace

std::optional<std::string> setMenuShowDelay(const TuneUpEffects& fx, int number) {
  if (!fx.writeRegistryText(RegistryRoot::CurrentUser, std::string(kDesktopKey), "MenuShowDelay",
                            std::to_string(number))) {
    return std::nullopt;
  }
  return fx.readRegistryText(RegistryRoot::CurrentUser, std::string(kDesktopKey), "MenuShowDelay");
}

// The write's own result is not checked, so the read-back decides. A switch other than 0 or 1 (say
// 5) writes nothing and only reports whether FontSmoothing already reads "2".
bool setFontSmoothing(const TuneUpEffects& fx, int switchValue) {
  if (switchValue == 1 || switchValue == 0) {
    fx.writeRegistryText(RegistryRoot::CurrentUser, std::string(kDesktopKey), "FontSmoothing",
                         switchValue == 1 ? "2" : "0");
  }
  return fx.readRegistryText(RegistryRoot::CurrentUser, std::string(kDesktopKey), "FontSmoothing") == "2";
}

bool enableFastReboot(const TuneUpEffects& fx) {
  return writeAndReadBack(fx, RegistryRoot::LocalMachine, kControlKey, "FastReboot", "1");
}

bool runTuneUpScript(const TuneUpEffects& fx, const TuneUpScript& script) {
  // Plain concatenation, so this needs programFolder to end with a backslash, as TuneUpEffects
  // keeps it.
  const std::string path = fx.programFolder + script.fileName;
  if (!fx.replaceFile(path, script.text)) return false;
  // By its bare name in the program folder: the interpreter would read "%...%" in the folder's
  // path as its variables.
  return fx.startProcess(fx.systemFolder + "cmd.exe", interpreterCommandLine(script.fileName), fx.programFolder);
}

void optimiseMenuSpeed(const TuneUpEffects& fx) {
  // The call hands back the value it read. A refused write (nothing) or any text other than "100"
  // shows the failure message.
  fx.tell(setMenuShowDelay(fx, 100) == "100" ? kOptimised : "优化失败：没能写入菜单速度的设置。");
}

void optimiseWelcomeScreen(const TuneUpEffects& fx) {
  fx.tell(setFontSmoothing(fx, 1) ? kOptimised : "优化失败：没能写入欢迎界面的设置。");
}

// Its success text carries an exclamation mark, so it is not kOptimised.
void optimiseShutDown(const TuneUpEffects& fx) {
  // The value lives under the local machine: without administrator rights it is refused.
  fx.tell(enableFastReboot(fx) ? "优化成功！" : "优化失败：需要管理员权限，请右键以管理员身份运行后再试。");
}

void optimiseWithScript(const TuneUpEffects& fx, const TuneUpScript& script) {
  fx.tell(runTuneUpScript(fx, script) ? kOptimised : "优化失败：没能写入或启动" + script.fileName + "。");
}

}  // namespace melvisk::hub
