/*
 * Tests the tune-up operations against FakeTuneUp, whose TuneUpEffects lambdas keep registry
 * values, replaced files, process starts and messages in its own maps and vectors instead of
 * touching the system. Each test builds a fresh fake, sets its failure switches before taking
 * effects(), runs the optimise functions and then checks what was recorded. The lambdas capture
 * the fake by pointer, so the fake must outlive every TuneUpEffects taken from it, and every
 * effects() copy feeds the same records.
 */
#include "hub/tools/tune_up.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace melvisk::hub {
namespace {

// A registry and a process starter that only record; no script ever runs.
struct FakeTuneUp {
  // Keyed by root, key and value name, so the same name under two roots or keys is kept apart; the
  // read lambda finds here whatever earlier writes left.
  std::map<std::tuple<RegistryRoot, std::string, std::string>, std::string> registry;
  bool machineRefused = false;  // no administrator rights: the local machine's keys refuse writes
  bool startFails = false;
  // Paths whose replaceFile fails; any other path is stored in files, where a second write of the
  // same path replaces the first.
  std::set<std::string> failingWrites;
  std::map<std::string, std::string> files;
  struct Start {
    std::string application, commandLine, folder;
  };
  std::vector<Start> starts;
  std::vector<std::string> messages;

  TuneUpEffects effects() {
    TuneUpEffects fx;
    fx.writeRegistryText = [this](RegistryRoot root, const std::string& key, const std::string& name,
                                  const std::string& value) {
      if (root == RegistryRoot::LocalMachine && machineRefused) return false;
      registry[{root, key, name}] = value;
      return true;
    };
    fx.readRegistryText = [this](RegistryRoot root, const std::string& key,
                                 const std::string& name) -> std::optional<std::string> {
      auto it = registry.find({root, key, name});
      if (it == registry.end()) return std::nullopt;
      return it->second;
    };
    fx.replaceFile = [this](const std::string& path, std::string_view bytes) {
      if (failingWrites.count(path)) return false;
      files[path] = std::string(bytes);
      return true;
    };
    fx.startProcess = [this](const std::string& application, const std::string& commandLine,
                             const std::string& folder) {
      // The start is recorded before startFails is consulted, so a failed start still appears in
      // starts.
      starts.push_back({application, commandLine, folder});
      return !startFails;
    };
    fx.tell = [this](const std::string& text) { messages.push_back(text); };
    fx.programFolder = "C:\\Program Files (x86)\\美化\\";
    fx.systemFolder = "C:\\windows\\system32\\";
    return fx;
  }
};

TEST(TuneUp, RegistryTweaksWriteTheirValuesAndSaySoOnlyWhenMade) {
  FakeTuneUp tuneUp;
  const TuneUpEffects fx = tuneUp.effects();
  optimiseMenuSpeed(fx);
  optimiseWelcomeScreen(fx);
  optimiseShutDown(fx);
  using Key = std::tuple<RegistryRoot, std::string, std::string>;
  EXPECT_EQ(tuneUp.registry[Key(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "MenuShowDelay")],
            "100");
  EXPECT_EQ(tuneUp.registry[Key(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "FontSmoothing")], "2");
  EXPECT_EQ(
      tuneUp.registry[Key(RegistryRoot::LocalMachine, "SYSTEM\\CurrentControlSet\\Control", "FastReboot")],
      "1");
  // One message per operation, in call order; only the shut-down message ends differently.
  EXPECT_EQ(tuneUp.messages, (std::vector<std::string>{"优化成功", "优化成功", "优化成功！"}));

  // The 0 is written as the FontSmoothing value even though the call returns false.
  EXPECT_FALSE(setFontSmoothing(fx, 0));
  EXPECT_EQ(tuneUp.registry[Key(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "FontSmoothing")], "0");
  EXPECT_FALSE(setFontSmoothing(fx, 7));  // other switches write nothing
  EXPECT_EQ(tuneUp.registry[Key(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "FontSmoothing")], "0");
  EXPECT_EQ(setMenuShowDelay(fx), "0");
}

TEST(TuneUp, ARefusedMachineWriteIsNamed) {
  FakeTuneUp tuneUp;
  tuneUp.machineRefused = true;
  optimiseShutDown(tuneUp.effects());
  ASSERT_EQ(tuneUp.messages.size(), 1u);
  // The refused write leaves the registry empty and yields a single message containing 管理员, with
  // no success message.
  EXPECT_NE(tuneUp.messages[0].find("管理员"), std::string::npos);
  EXPECT_TRUE(tuneUp.registry.empty());
}

TEST(TuneUp, ScriptsAreWrittenWholeAndStartedThroughTheInterpreter) {
  for (const TuneUpScript* script :
       {&junkCleanUpScript(), &startUpItemsScript(), &fullOptimisationScript()}) {
    FakeTuneUp tuneUp;
    const TuneUpEffects fx = tuneUp.effects();
    optimiseWithScript(fx, *script);
    // Both runs write the same path, so files keeps one entry while starts keeps two.
    optimiseWithScript(fx, *script);  // pressed twice: rewritten and started twice
    const std::string path = fx.programFolder + script->fileName;
    EXPECT_EQ(tuneUp.files.size(), 1u);
    EXPECT_EQ(tuneUp.files[path], script->text);
    ASSERT_EQ(tuneUp.starts.size(), 2u);
    for (const auto& start : tuneUp.starts) {
      EXPECT_EQ(start.application, "C:\\windows\\system32\\cmd.exe");
      // cmd /c strips the outermost pair of quotes, so the doubled quotes leave the script's file
      // name still quoted for cmd.
      EXPECT_EQ(start.commandLine, "cmd.exe /c \"\"" + script->fileName + "\"\"");
      EXPECT_EQ(start.folder, fx.programFolder);
    }
    EXPECT_EQ(tuneUp.messages, (std::vector<std::string>{"优化成功", "优化成功"}));
  }
}

TEST(TuneUp, AScriptThatCannotBeWrittenOrStartedIsNamed) {
  FakeTuneUp unwritable;
  // The failing path is built as the script's path is, from programFolder plus the script's
  // fileName, so only that write is refused.
  unwritable.failingWrites.insert(unwritable.effects().programFolder + junkCleanUpScript().fileName);
  optimiseWithScript(unwritable.effects(), junkCleanUpScript());
  // With the file unwritten, no start is attempted.
  EXPECT_TRUE(unwritable.starts.empty());
  FakeTuneUp unstartable;
  unstartable.startFails = true;
  optimiseWithScript(unstartable.effects(), junkCleanUpScript());
  // A write failure and a start failure give the same single message, which names the script file.
  for (const FakeTuneUp* t : {&unwritable, &unstartable}) {
    ASSERT_EQ(t->messages.size(), 1u);
    EXPECT_EQ(t->messages[0], "优化失败：没能写入或启动" + junkCleanUpScript().fileName + "。");
  }
}

}  // namespace
}  // namespace melvisk::hub
