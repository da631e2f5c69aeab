#include "engine/engine_window_win.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/download_engine.h"
#include "engine/engine_services_win.h"
#include "engine/xl_calls_win.h"
#include "shared/store/download_handoff.h"
#include "shared/store/store_files.h"
#include "platform/xldownload/xl_download_api.h"
#include "shared/system/file_helpers.h"
#include "shared/system/process_tools.h"
#include "shared/text/win_text.h"
#include "shared/ui/window.h"
#include "shared/ui/window_effects.h"

namespace melvisk::engine {
namespace {

constexpr int kWidth = 376;
constexpr int kHeight = 213;
constexpr const char* kCaption = "英雄联盟美化Melvisk下载引擎";

ui::WindowTemplate engineWindowTemplate() {
  using namespace melvisk::ui;
  // The controls are placed from the window's own corner, down to the bottom edge, so the window
  // has no title bar; it is moved by its background and closed by its "×" control.
  WindowTemplate layout = borderlessWindow(kWidth, kHeight);
  layout.caption = kCaption;
  layout.x = 50;
  layout.y = 50;
  layout.background = Color{236, 240, 250};
  layout.controls = {
      transparentLabel("title", {0, 16, 368, 24}, "英雄联盟美化Melvisk-高速mini引擎")
          .centredText()
          .withFont("浪漫雅圆", 12, true),
      transparentLabel("fileNameCaption", {0, 40, 56, 24}, "文件名："),
      textField("fileName", {56, 40, 312, 24}, "*"),
      transparentLabel("refererCaption", {0, 80, 56, 16}, "引用页："),
      textField("referer", {56, 74, 312, 24}, "*"),
      label("urlCaption", {432, 0, 48, 26}, "URL："),
      textField("url", {480, 3, 312, 24}),
      transparentLabel("size", {0, 104, 368, 24}, ""),
      button("start", {104, 136, 88, 32}, "开始下载"),
      button("reinstall", {200, 136, 88, 32}, "重新安装"),
      button("close", {352, 0, 28, 24}, "×"),
      progressBar("progress", {0, 184, 376, 10}).hidden(),
      statusBar("status"),
      timer("poll", 0),
  };
  return layout;
}

// The engine's per-process state.
struct EngineState {
  bool libraryStarted = false;
  std::string gameFolder;
  std::mutex handoffLock;  // the worker sets handoffPath while the window may already be used
  std::string handoffPath;
  std::unique_ptr<DownloadEngine> engine;  // holds the task id and the package of the last start
};

class EngineWindow {
 public:
  EngineWindow() : window_(engineWindowTemplate()), view_(window_), services_([this] { return handoffPath(); }) {
    window_.onCreated([this] { onEngineWindowCreated(); });
    window_.onSizeChanged([this] { lockEngineWindowSize(); });
    window_.onClosing([this] { return onEngineWindowClosing(); });
    window_.onDestroyed([this] { onEngineWindowDestroyed(); });
    window_.onClick("start", [this] { startDownload(); });
    window_.onClick("reinstall", [this] { state_.engine->reinstallPackage(); });
    window_.onClick("close", [this] { window_.close(); });
    window_.onTimer("poll", [this] { state_.engine->pollDownload(); });
  }

  int run() { return ui::runProgramWindow(window_); }

 private:
  void onEngineWindowCreated() {
    state_.libraryStarted = xlInitDownloadEngine() != 0;
    ui::setVisualStyle(window_.hwnd(), 3);
    window_.setCaption(kCaption);
    if (!processExists("dornix.exe", false)) {
      ui::showMessage("Please start from the main program\r\nerror code: X860001", "ERROR;",
                      ui::MessageIcon::Information);
      endEngineProgram();
    }
    // Partial downloads of an engine that was killed; one that another engine is writing cannot
    // be deleted and stays.
    deleteFilesByPatternThroughFileApi(std::string(kHandoffFolder), narrow(xl::kPartialFilePattern));
    StoreFile settings = settingsStore();
    state_.gameFolder = readIniEntry(settings, "The Melvisk", "Route");
    EngineStart start(state_.gameFolder);
    start.libraryStarted = state_.libraryStarted;
    start.settingsDamaged = isStoreFileDamaged(settings);
    state_.engine = std::make_unique<DownloadEngine>(view_, services_, std::move(start));
    if (state_.libraryStarted) {
      window_.control("status").setText("初始化迅雷引擎 成功！");
      std::thread([this] { readHandoff(); }).detach();
    } else {
      window_.control("status").setText("初始化迅雷引擎 失败！");
    }
  }

  // Worker thread: the control operations send their messages to the window's thread.
  void readHandoff() {
    StoreFile handoff = downloadHandoff();
    {
      std::lock_guard<std::mutex> lock(state_.handoffLock);
      state_.handoffPath = handoff.path;
    }
    window_.control("url").setText(readIniEntry(handoff, std::string(kHandoffLinkSection), std::string(kHandoffLinkKey)));
    window_.control("fileName").setText(readIniEntry(handoff, std::string(kHandoffFileSection), std::string(kHandoffFileKey)));
  }

  std::string handoffPath() {
    std::lock_guard<std::mutex> lock(state_.handoffLock);
    return state_.handoffPath;
  }

  void startDownload() {
    StartRequest request{window_.control("fileName").text(), window_.control("url").text(),
                         window_.control("referer").text()};
    state_.engine->startDownload(request);
  }

  void lockEngineWindowSize() {
    // Minimising or maximising is this window's way of being dismissed.
    if (window_.isMinimized() || window_.isMaximized()) endEngineProgram();
    window_.setSize(kWidth, kHeight);
  }

  bool onEngineWindowClosing() {
    xlUninitDownloadEngine();
    return true;
  }

  void onEngineWindowDestroyed() { endEngineProgram(); }

  ui::Window window_;
  WindowEngineView view_;
  WindowEngineServices services_;
  EngineState state_;
};

}  // namespace

int runEngineWindow() {
  static EngineWindow window;  // lives until the process ends; ExitProcess runs no destructors anyway
  return window.run();
}

}  // namespace melvisk::engine
