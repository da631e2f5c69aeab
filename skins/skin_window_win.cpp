/*
 * Runs the skin window through one static SkinWindow, which wires each named control of the
 * template to a handler. On creation it reads the game folder from the settings store and checks
 * the game's list. It then calls guardOnStart, whose outcome sets guarded_, and guarded_ gates
 * every later change to the list: apply, cancel, clean all and restore. Applying a tile plans the
 * share link and checks the name, then starts a detached worker that downloads into the Game
 * folder. The worker posts heap objects back, and the skin is placed on the window thread. Every
 * end of the run goes through endRun, which stops the download, restores the list and exits the
 * process.
 */
#include "skins/skin_window_win.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <commctrl.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

#include "shared/settings/deployment_settings.h"
#include "shared/settings/program_folder.h"
#include "shared/store/store_files.h"
#include "shared/system/file_io.h"
#include "shared/system/window_tools.h"
#include "shared/text/win_text.h"
#include "shared/ui/window.h"
#include "shared/web/share_link_web.h"
#include "skins/hero_display.h"
#include "skins/list_files_win.h"
#include "skins/list_lines.h"
#include "skins/skin_apply.h"
#include "skins/skin_catalogue.h"
#include "skins/skin_download_win.h"
#include "skins/skin_place.h"
#include "skins/skin_progress.h"
#include "skins/skin_window_template.h"

namespace melvisk::skins {
namespace {

// Posted to the window's thread by the download's threads; lParam owns a heap object.
constexpr UINT kProgressMessage = WM_APP + 11;
// For both messages the window handler takes ownership of lParam. If PostMessageW fails, the
// sender's unique_ptr keeps the object and frees it.
constexpr UINT kDownloadDoneMessage = WM_APP + 12;

// One skin download: the worker stops when asked and signals its end.
struct DownloadJob {
  // The tile number runs from 1 to kTileCount, the same numbering the toggles use.
  int tile = 0;
  std::string fileName;
  // The window thread sets this in stopDownload, and downloadSkinFile reads it on the worker
  // through a pointer. It is atomic because two threads share it.
  std::atomic<bool> stop{false};
  // The window thread reads this only in onDownloadDone, which runs after the worker has written
  // it and posted the done message.
  DownloadVerdict verdict = DownloadVerdict::NoConnection;  // written by the worker before it posts
};

class SkinWindow {
 public:
  // The handlers capture this. That pointer stays valid because the only instance is a
  // function-level static that lives until the process exits.
  SkinWindow() : window_(skinWindowTemplate()) {
    window_.onCreated([this] { onSkinWindowCreated(); });
    window_.onSizeChanged([this] { lockSkinWindowSize(); });
    window_.onChange("heroList", [this] { showHero(); });
    window_.onClick("searchButton", [this] { searchHero(); });
    window_.onClick("browse", [this] { browseGameFolder(); });
    window_.onClick("feedback", [this] { openFeedbackPage(); });
    window_.onClick("cleanAll", [this] { cleanAllSkins(); });
    window_.onClick("help", [this] { showHelpWindow(); });
    window_.onClick("minimise", [this] { window_.minimize(); });
    window_.onClick("close", [this] { onSkinWindowClose(); });
    // t is captured by value, so each toggle reports its own tile.
    for (int t = 1; t <= kTileCount; ++t) window_.onClick(toggleName(t), [this, t] { onSkinTileToggled(t); });
    window_.onMessage(kProgressMessage, [this](WPARAM, LPARAM l) { showProgress(l); });
    window_.onMessage(kDownloadDoneMessage, [this](WPARAM, LPARAM l) { onDownloadDone(l); });
    // Every orderly end puts the game's list back: the "×" label, a close message (Alt+F4, the
    // taskbar, another program) and the end of the Windows session.
    window_.onClosing([this] {
      // endRun finishes with ExitProcess, so the false is returned only when a run end is already
      // under way.
      endRun(true);
      return false;
    });
    window_.onMessage(WM_ENDSESSION, [this](WPARAM ending, LPARAM) {
      // This ends quietly (tell is false), so no message box appears while the session closes.
      if (ending) endRun(false);
    });
  }

  int run() { return ui::runProgramWindow(window_); }

 private:
  void onSkinWindowCreated() {
    programFolder_ = settings::programFolder();
    gameFolder_ = readIniEntry(settingsStore(), "The Melvisk", "Route");
    paths_ = listPaths(gameFolder_, programFolder_);
    // The folder is usable only when its game list can be read at the paths derived from the game
    // folder and the program folder.
    bool usable = gameListReadable(files_, gameFolder_, paths_);
    if (!usable) {
      // Without a game folder holding its list no list is touched; the user may browse.
      ui::showMessage(kNoGameFolderMessage);
      // gameFolder and browse move from their off-window positions to x 16 and x 280, so the user
      // can pick a folder.
      window_.control("gameFolder").setRect({16, 112, 256, 20});
      window_.control("browse").setRect({280, 112, 80, 22});
    }
    // The search hint and the first hero are set up even without a usable folder, so heroes can
    // still be browsed.
    watchSearchFieldFocus();
    showHero();
    if (!usable) return;
    // Partial files left by earlier runs are deleted before the list guard starts.
    deleteStalePartFiles(gameFolder_ + "\\Game");
    StartOutcome outcome = guardOnStart(files_, gameFolder_, paths_);
    // Only these three outcomes let the list be changed. Every other outcome leaves guarded_
    // false, so no later step touches the list, not even on close.
    guarded_ = outcome == StartOutcome::FirstRun || outcome == StartOutcome::WorkingInstalled ||
               outcome == StartOutcome::NothingToInstall;
    if (outcome == StartOutcome::BackupFailed) {
      ui::showMessage("无法在程序目录中保存游戏的ClientZips.txt，游戏列表保持原样，本次不能修改皮肤。");
    } else if (outcome == StartOutcome::InstallFailed) {
      ui::showMessage("无法写入游戏的ClientZips.txt，游戏列表保持原样，本次不能修改皮肤。");
    }
  }

  void lockSkinWindowSize() {
    // While the window is minimised, size changes are left alone. Otherwise any resize is pushed
    // back to 700 by 420.
    if (window_.isMinimized()) return;
    window_.setSize(kSkinWindowWidth, kSkinWindowHeight);
  }

  // --- heroes
  void showHero() {
    ui::Control list = window_.control("heroList");
    // showHeroSkins takes the previous display together with the drop-down's index and text, and
    // it returns the display to show next.
    display_ = showHeroSkins(display_, list.selectedIndex(), list.text());
    window_.control("portrait").setPicture(programFolder_ + "img\\" + display_.portraitName);
    for (int t = 1; t <= kTileCount; ++t) {
      const TileState& tile = display_.tiles[static_cast<size_t>(t - 1)];
      ui::Control picture = window_.control(tileName(t));
      // Only visible tiles load a preview, so a hidden tile keeps its old picture.
      if (tile.visible) picture.setPicture(programFolder_ + "imgs\\" + tile.previewName);
      picture.show(tile.visible);
      window_.control(toggleName(t)).show(tile.visible);
    }
    if (display_.showNoSkinsMessage) ui::showMessage(kNoSkinsMessage);
  }

  // The search field shows its hint in grey while it is empty and has no focus; typed text is white.
  void watchSearchFieldFocus() {
    // Passes this as the subclass's reference data, which searchFieldProc casts back to reach the
    // window.
    SetWindowSubclass(window_.control("search").hwnd(), searchFieldProc, 1, reinterpret_cast<DWORD_PTR>(this));
  }

  static LRESULT CALLBACK searchFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
    ui::Control search = reinterpret_cast<SkinWindow*>(self)->window_.control("search");
    if (message == WM_SETFOCUS) {  // onSearchFieldFocus
      // Gaining focus empties the field, whatever it held.
      SetWindowTextW(field, L"");
      search.setTextColor(kSearchTypedColor);
    } else if (message == WM_KILLFOCUS && GetWindowTextLengthW(field) == 0) {  // onSearchFieldBlur
      SetWindowTextW(field, widen(kSearchHint).c_str());
      search.setTextColor(kSearchHintColor);
    }
    // The default handling still runs after the text and colour change.
    return DefSubclassProc(field, message, wParam, lParam);
  }

  void searchHero() {
    // The search runs over the off-window heroLines text. A negative index means no match, and the
    // hint text itself finds nothing.
    int index = searchHeroIndex(window_.control("heroLines").text(), window_.control("search").text());
    if (index < 0) {
      ui::showMessage("没有找到该英雄，请确保您输入的查找信息是正确的。");
      return;
    }
    // After selecting, showHero is called directly to refresh the portrait and the tiles.
    window_.control("heroList").select(index);
    showHero();
  }

  // --- tiles
  void onSkinTileToggled(int tile) {
    // The toggle's state after the click decides the action: a checked toggle applies the skin, an
    // unchecked one cancels it.
    if (window_.control(toggleName(tile)).checked()) {
      applySkin(tile);
    } else {
      cancelSkin(tile);
    }
  }

  void applySkin(int tile) {
    // Only one toggle stays checked. Unchecking the others here does not take their skins out of
    // the list.
    for (int t = 1; t <= kTileCount; ++t) {
      if (t != tile) window_.control(toggleName(t)).setChecked(false);
    }
    if (!guarded_) {
      window_.control(toggleName(tile)).setChecked(false);
      ui::showMessage(kNoGameFolderMessage);
      return;
    }
    ShareServiceHosts hosts = shareServiceHostsFromSettings();
    // The link is built from the configured scheme and host plus the tile's share id.
    std::string link = shareLinkFor(hosts.scheme, hosts.shareHost, display_.tiles[static_cast<size_t>(tile - 1)].shareId);
    ApplyPlan plan = planApply(resolveShareLinkText(link));
    std::string folder = gameFolder_ + "\\Game";
    // What the name opens in the Game folder counts, not only its spelling (the list's short name).
    if (plan.go && reachesSystemFile(plan.fileName, {folder}, skinListFiles())) {
      // A name that reaches a system file in the Game folder is turned into a refusal that carries
      // kBadSkinNameMessage.
      plan = {false, {}, {}, kBadSkinNameMessage};
    }
    if (!plan.go) {
      window_.control(toggleName(tile)).setChecked(false);
      ui::showMessage(plan.failure);
      return;
    }
    // The name is checked against the list and the folder before anything is downloaded.
    PlaceOutcome check = checkName(files_, paths_, gameFolder_, plan.fileName);
    if (check != PlaceOutcome::Placed) {
      window_.control(toggleName(tile)).setChecked(false);
      ui::showMessage(placeFailureMessage(check));
      return;
    }
    // The tiles go off before the worker starts, so a quick second press starts nothing.
    enableTiles(false);
    window_.control("progressBar").setProgress(0);
    window_.control("progressBar").show();
    window_.control("progressText").show();
    HWND hwnd = window_.hwnd();
    // The job is shared by the worker and the window thread. download_ marks which job is current.
    auto job = std::make_shared<DownloadJob>();
    job->tile = tile;
    job->fileName = plan.fileName;
    download_ = job;
    // The worker captures only copies and the window handle, never the SkinWindow. It is detached,
    // so it talks back only through posted messages.
    std::thread([hwnd, job, link = plan.directLink, folder] {
      auto report = [hwnd](int32_t id, int64_t total, int64_t done, int64_t elapsed) {
        // Reports carrying any other id are ignored.
        if (id != kSkinProgressId) return;
        auto progress = std::make_unique<SkinProgress>(skinProgress(total, done, elapsed));
        if (PostMessageW(hwnd, kProgressMessage, 0, reinterpret_cast<LPARAM>(progress.get()))) progress.release();
      };
      job->verdict = downloadSkinFile(link, folder, job->fileName, report, kSkinProgressId, &job->stop);
      // A heap copy of the shared_ptr keeps the job alive until the window thread takes it, even
      // after download_ has been reset.
      auto posted = std::make_unique<std::shared_ptr<DownloadJob>>(job);
      if (PostMessageW(hwnd, kDownloadDoneMessage, 0, reinterpret_cast<LPARAM>(posted.get()))) posted.release();
    }).detach();
  }

  void showProgress(LPARAM lParam) {
    // Takes ownership of the posted object, which is freed when the handler returns.
    std::unique_ptr<SkinProgress> progress(reinterpret_cast<SkinProgress*>(lParam));
    window_.control("progressBar").setProgress(progress->barPosition);
    window_.control("progressText").setText(progress->label);
  }

  // The placing happens here, on the window's thread, so that an end of the run never meets a
  // half-placed skin.
  void onDownloadDone(LPARAM lParam) {
    std::unique_ptr<std::shared_ptr<DownloadJob>> posted(reinterpret_cast<std::shared_ptr<DownloadJob>*>(lParam));
    std::shared_ptr<DownloadJob> job = *posted;
    // Drops jobs that are no longer current, for example one taken out by stopDownload, and any
    // job that finishes once the run is ending. The posted copy is still freed.
    if (job != download_ || ending_) return;
    download_.reset();
    std::string failure;
    // Only the Archive verdict goes on to placing. Every other verdict becomes its failure
    // message.
    if (job->verdict != DownloadVerdict::Archive) {
      failure = downloadFailureMessage(job->verdict);
    } else if (!guarded_) {
      // If the guard was lost meanwhile, the downloaded partial file is removed instead of placed.
      files_.remove(partPath(job->fileName));
      failure = kNoGameFolderMessage;
    } else {
      failure = placeFailureMessage(placeSkin(files_, paths_, gameFolder_, job->fileName));
    }
    if (!failure.empty()) {
      window_.control(toggleName(job->tile)).setChecked(false);
      window_.control("progressText").setText(failure);
      ui::showMessage(failure);
      finishDownloadDisplay();
      return;
    }
    // The name is remembered per tile so that cancelSkin can take out exactly this line later.
    applied_[static_cast<size_t>(job->tile - 1)] = job->fileName;
    window_.control("progressText").setText("修改成功");
    ui::showMessage(kAppliedMessage);
    finishDownloadDisplay();
  }

  void finishDownloadDisplay() {
    window_.control("progressText").hide();
    window_.control("progressBar").hide();
    enableTiles(true);
  }

  void enableTiles(bool enabled) {
    for (int t = 1; t <= kTileCount; ++t) {
      window_.control(tileName(t)).enable(enabled);
      window_.control(toggleName(t)).enable(enabled);
    }
  }

  // Takes out the name applied through this tile, as a whole line.
  void cancelSkin(int tile) {
    // A reference, so that clearing it also clears the stored entry.
    std::string& name = applied_[static_cast<size_t>(tile - 1)];
    if (guarded_ && !name.empty()) {
      std::optional<std::string> list = readWholeFile(paths_.gameList);
      if (list) {
        // The list is written back only when listWithoutName returns a changed list, and then it
        // is written atomically.
        if (auto shorter = listWithoutName(*list, name)) writeFileAtomically(paths_.gameList, *shorter);
      }
      name.clear();
    }
    // The cancelled message is shown in every case, even when nothing was taken out.
    ui::showMessage(kCancelledMessage);
  }

  void cleanAllSkins() {
    if (!guarded_) return;
    // Replaces the whole game list with cleanArchiveList().
    writeFileAtomically(paths_.gameList, cleanArchiveList());
  }

  // --- close, browse, help
  // False when the list could not be saved or put back (the user is told unless quiet).
  void restoreList(bool tell) {
    if (!guarded_) return;
    CloseOutcome outcome = guardOnClose(files_, paths_);
    // Cleared before any message, so a second call changes nothing.
    guarded_ = false;
    if (!tell) return;
    if (outcome == CloseOutcome::SaveFailed) {
      ui::showMessage("无法保存已修改的皮肤列表，游戏的ClientZips.txt没有还原。");
    } else if (outcome == CloseOutcome::RestoreFailed) {
      ui::showMessage("无法还原游戏的ClientZips.txt，请检查游戏目录。");
    }
  }

  std::string partPath(const std::string& fileName) const {
    // Returns gameFolder_ + "\Game\" + partFileName(fileName), the worker's download target inside
    // the Game folder.
    return gameFolder_ + "\\Game\\" + partFileName(fileName);
  }

  // Stops a running download and takes its partial file away. The transfer holds the file so
  // that it can be deleted meanwhile; only the archive check holds it briefly without.
  void stopDownload() {
    // Moving leaves download_ empty, so this job's later done message fails the current-job test
    // in onDownloadDone.
    std::shared_ptr<DownloadJob> job = std::move(download_);
    if (!job) return;
    job->stop = true;
    const std::string part = partPath(job->fileName);
    // Makes up to 250 tries, 20 ms apart, which is about 5 seconds. It stops as soon as the file
    // is gone or deleted, and otherwise gives up and leaves the file.
    for (int waited = 0; waited < 5000; waited += 20) {
      if (!fileExists(part) || deleteFileAt(part)) return;
      Sleep(20);
    }
  }

  // The end of the run, however it comes: the download stops, the list goes back, the program ends.
  void endRun(bool tell) {
    // Blocks re-entry: restoreList can show a message box whose loop may deliver another close or
    // a session end.
    if (ending_) return;
    ending_ = true;
    window_.setVisible(false);
    stopDownload();
    restoreList(tell);
    // Never returns, so the static SkinWindow is not destroyed and the detached worker ends with
    // the process.
    ExitProcess(0);
  }

  void onSkinWindowClose() { endRun(true); }

  void browseGameFolder() {
    std::wstring prompt = widen("警告：只需要浏览到英雄联盟目录即可。\r\n浏览完毕后请重启软件一边否则无效");
    BROWSEINFOW info{};
    info.hwndOwner = window_.hwnd();
    info.lpszTitle = prompt.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    std::string chosen;
    // A cancelled dialog returns null and leaves chosen empty.
    if (PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info)) {
      wchar_t path[MAX_PATH] = {};
      if (SHGetPathFromIDListW(item, path)) {
        // A path that can't be converted exactly is rejected instead of stored in a changed form.
        if (std::optional<std::string> exact = narrowExactly(path)) {
          chosen = *exact;
        } else {
          ui::showMessage("所选文件夹的路径中有无法识别的字符，请选择其他文件夹。");
        }
      }
      CoTaskMemFree(item);
    }
    // The field is set even to empty text, but only a non-empty choice is saved. gameFolder_ and
    // paths_ are read only at creation.
    window_.control("gameFolder").setText(chosen);
    if (!chosen.empty()) writeIniEntry(settingsStore(), "The Melvisk", "Route", chosen);
  }

  void openFeedbackPage() {
    std::string host = settings::value("PublisherHost");
    // When no host is configured, nothing opens.
    if (host.empty()) return;
    ShellExecuteW(window_.hwnd(), L"open", widen("http://" + host + "/qelo/index.html").c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
  }

  void showHelpWindow() {
    // The lambdas capture help by reference. This works because runModal blocks until the help
    // window is gone.
    ui::Window help(helpWindowTemplate());
    help.onCreated([&help] {
      // Pure white becomes see-through, with 150 as the alpha passed to makeLayered.
      makeLayered(help.hwnd(), RGB(255, 255, 255), static_cast<uint8_t>(150), false);
    });
    help.onSizeChanged([&help] { help.setSize(kHelpWindowWidth, kHelpWindowHeight); });
    help.onClick("closeHelp", [&help] { help.destroy(); });
    help.runModal(window_.hwnd());
  }

  ui::Window window_;
  DiskListFiles files_;
  std::string programFolder_;
  std::string gameFolder_;
  ListPaths paths_;
  bool guarded_ = false;
  bool ending_ = false;
  std::shared_ptr<DownloadJob> download_;  // the download running now
  HeroDisplay display_;
  std::array<std::string, kTileCount> applied_;  // the name applied through each tile
};

}  // namespace

int runSkinWindow() {
  // A static local, so the handlers' captured this stays valid for the whole process.
  static SkinWindow window;  // lives until the process ends
  return window.run();
}

}  // namespace melvisk::skins
