// A window with one of each common control and Chinese texts, for screenshots of the runtime.
// The progress bar advances on a timer; "关闭" closes the window.
#include <string>

#include "shared/text/win_text.h"
#include "shared/ui/window.h"
#include "shared/ui/window_effects.h"

using namespace melvisk::ui;

namespace {

// Folder of the running program, ending with a backslash, so picture names can be appended
// directly.
std::string programFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path);
  // With no backslash, rfind gives npos and npos + 1 wraps to 0, so the folder is then empty.
  return melvisk::narrow(p.substr(0, p.rfind(L'\\') + 1));
}

}  // namespace

int main() {
  const std::string folder = programFolder();
  WindowTemplate t;
  t.caption = "窗口运行库演示";
  t.width = 480;
  t.height = 360;
  t.x = 40;
  t.y = 40;
  t.background = Color{246, 246, 250};
  // A control marked inside speedFrame or a tab page is placed within that container, so the fast
  // radio button sits at 12,20 in the frame at 376,56.
  t.controls = {
      picture("banner", {0, 0, 480, 48}, folder + "demo-pictures\\banner.jpg"),
      transparentLabel("title", {16, 12, 300, 24}, "英雄联盟美化Melvisk-高速mini引擎").withFont("浪漫雅圆", 12, true),
      label("nameCaption", {16, 64, 72, 20}, "文件名："),
      textField("name", {88, 60, 270, 24}, "界面_冰龙.zip"),
      label("modeCaption", {16, 96, 72, 20}, "安装方式："),
      dropDownList("mode", {88, 92, 150, 24}, {"是否到游戏目录=真", "是否到游戏目录=假"}, 0),
      checkBox("tray", {250, 92, 120, 24}, "下载完自动安装").initiallyChecked(),
      groupFrame("speedFrame", {376, 56, 88, 80}, "速度"),
      radioButton("fast", {12, 20, 70, 20}, "高速").groupStart().initiallyChecked().inside("speedFrame"),
      radioButton("slow", {12, 44, 70, 20}, "普通").inside("speedFrame"),
      tabControl("tabs", {16, 132, 448, 100}, {"说明", "记录"}),
      label("help", {8, 8, 420, 40}, "按“开始下载”下载安装包，下载完后自动安装到游戏目录。").inside("tabs", 0),
      textField("log", {8, 4, 420, 48}, "第一行\r\n第二行").multiLineReadOnly().inside("tabs", 1),
      transparentLabel("size", {16, 240, 448, 20}, "已下载：512 KB/安装包大小：10M"),
      button("start", {104, 266, 88, 32}, "开始下载"),
      button("close", {200, 266, 88, 32}, "关闭"),
      linkLabel("home", {312, 274, 100, 20}, "访问主页"),
      progressBar("progress", {0, 306, 474, 10}),
      statusBar("status", "初始化迅雷引擎 成功！"),
      timer("tick", 200),
  };
  Window window(t);
  int position = 0;
  window.onTimer("tick", [&] {
    // Steps by 5 through 0 to 100 and then wraps: (100 + 5) % 105 is 0.
    position = (position + 5) % 105;
    window.control("progress").setProgress(position);
  });
  window.onClick("start", [&] { window.control("status").setText("开始下载！下载完后自动安装。"); });
  window.onClick("close", [&] { window.close(); });
  // Runs once the window exists, so hwnd() is valid for setVisualStyle; the bar starts at 45 and
  // the tick timer's period is set to 0.
  window.onCreated([&] {
    setVisualStyle(window.hwnd(), 3);
    window.control("progress").setProgress(45);
    window.control("tick").setTimerPeriod(0);
  });
  // A negative result from runModal makes the exit code 1.
  return window.runModal() < 0 ? 1 : 0;
}
