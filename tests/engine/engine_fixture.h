// What the end-to-end tests of the engine share: a running stand-in hub, a fake game folder,
// packages, and starting the engine on a hand-off.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shared/system/test_zip_writer.h"
#include "tests/engine/engine_session.h"

namespace melvisk::e2e {

inline const std::filesystem::path kThunder = L"C:\\Program Files\\Thunder";

inline std::string modPackage() {
  return testing::buildZip({{"DATA/Menu/skin.txt", "menu skin"}, {"readme.txt", "mod read me", false}});
}

// The same files and 512 KiB of incompressible padding, for downloads that take a few seconds.
inline std::string slowModPackage() {
  std::string padding(512 * 1024, '\0');
  uint32_t seed = 12345;
  for (char& byte : padding) byte = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
  return testing::buildZip({{"DATA/Menu/skin.txt", "menu skin"},
                            {"readme.txt", "mod read me", false},
                            {"padding.bin", padding, false}});
}

class EngineEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(serverUrl().empty()) << "run through with-standin-server";
    clearHandoffFolder();
    hub_ = StartedProcess(programFolder() / "dornix.exe");
    ASSERT_TRUE(hub_.started());
  }

  std::string fileUrl(const std::string& name) const { return serverUrl() + "/files/" + name; }

  // Starts the engine on a hand-off and waits until it shows the hand-off's file name.
  void openEngine(EngineSession& engine, const std::string& fileName) {
    ASSERT_TRUE(engine.openWindow());
    ASSERT_TRUE(engine.waitForStatus("初始化迅雷引擎 成功！"));
    ASSERT_TRUE(engine.waitForFileName(fileName));
  }

  // Presses the start button and answers the message dialog that follows: its text, or the status
  // when no dialog came.
  std::string pressStartForMessage(EngineSession& engine) {
    engine.pressStart();
    auto message = engine.dismissMessage();
    return message ? message->second : "no message; status: " + engine.status();
  }

  FakeGameFolder game_;
  StartedProcess hub_;
};

}  // namespace melvisk::e2e
