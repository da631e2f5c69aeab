// The engine's decisions wired to the real world: the window's controls, the download library,
// the hand-off store and the game's files.
#pragma once

#include <functional>
#include <string>

#include "engine/download_engine.h"

namespace melvisk::ui {
class Window;
}

namespace melvisk::engine {

class WindowEngineView : public EngineView {
 public:
  explicit WindowEngineView(ui::Window& window) : window_(window) {}
  void setStatusText(const std::string& text) override;
  void setSizeLabel(const std::string& text) override;
  void setProgressBarVisible(bool visible) override;
  void setProgressPosition(int percent) override;
  void setStartButtonText(const std::string& text) override;
  void setStartButtonEnabled(bool enabled) override;
  void showReinstallButton() override;
  void setPollTimerRunning(bool running) override;
  void showMessage(const std::string& text) override;
  void sleepMilliseconds(int milliseconds) override;
  void pumpPendingMessages() override;
  // Stops the download library's tasks (their partial files go with them), then ends the process.
  void endProgram() override;

 private:
  ui::Window& window_;
};

// Every way the engine ends goes through here: the library's tasks are stopped first, so no
// partial file outlives the program.
[[noreturn]] void endEngineProgram();

class WindowEngineServices : public EngineServices {
 public:
  // handoffPath gives the hand-off file once the start-up worker has named it ("" before).
  explicit WindowEngineServices(std::function<std::string()> handoffPath) : handoffPath_(std::move(handoffPath)) {}
  int32_t createTask(const std::string& target, const std::string& url, const std::string& referer,
                     int32_t& taskId) override;
  int32_t queryTask(int32_t taskId, TaskInfo& info) override;
  void stopTask(int32_t taskId) override;
  std::string readInstallModeText() override;
  bool handoffDamaged() override;
  bool folderExists(const std::string& path) override;
  bool appendToArchiveList(const std::string& listPath, const std::string& name) override;
  bool extractZip(const std::string& zipPath, const std::string& destination) override;
  bool isOpenableZip(const std::string& path) override;
  bool moveFile(const std::string& from, const std::string& to) override;
  std::optional<std::string> realFileName(const std::string& folder, const std::string& name) override;

 private:
  std::function<std::string()> handoffPath_;
};

}  // namespace melvisk::engine
