// The real velquin.exe under Wine, against the stand-in share service, on a fake game folder:
// the guard of the archive list over runs, applying (with a captcha once), cancelling and
// cleaning skins, failing downloads, and the windows themselves.
#include <gtest/gtest.h>

#include "shared/text/win_text.h"
#include "shared/web/captcha_state.h"
#include "skins/hero_display.h"
#include "skins/list_lines.h"
#include "skins/skin_apply.h"
#include "skins/skin_catalogue.h"
#include "skins/tests/velquin_session_win.h"

namespace melvisk::skins {
namespace {

using namespace testing;

const std::string kBaseList = "Base.zip\r\nDatas.zip\r\n";
const std::string kPristine = kProgramFolder + "ClientZips.txt";
const std::string kWorking = kProgramFolder + "ClientZips[1].txt";

// Aatrox's first two skins download (the second asks for code k7q2); Ahri's four fail.
std::string skinArchive(int hero, int tile) {
  return skinCatalogue()[static_cast<size_t>(hero)].skins[static_cast<size_t>(tile - 1)].shareId + ".zip";
}

void closeThroughCross(VelquinRun& run) {
  run.pressLabel("close");
  ASSERT_TRUE(run.waitForEnd());
}

void applyTile(VelquinRun& run, int tile, const char* captchaCode = nullptr) {
  run.pressToggle(tile);
  if (captchaCode) {
    HWND captcha = driver::waitForVisibleWindow("", kCaptchaWindowClass, 15000, run.processId());
    ASSERT_NE(captcha, nullptr);
    HWND input = driver::findChild(captcha, "", "Edit");
    ASSERT_NE(input, nullptr);
    driver::typeText(input, captchaCode);
  }
  EXPECT_EQ(run.answerMessage(), kAppliedMessage);
  EXPECT_TRUE(eventually([&] { return driver::isEnabled(run.control("toggle1")); }));
}

TEST(VelquinEndToEnd, FirstRunSecondRunAndCloseKeepTheListsAsTheyShould) {
  ASSERT_TRUE(prepareInstallation(kBaseList, kGameFolder));
  {
    VelquinRun first;
    ASSERT_TRUE(first.start());
    EXPECT_EQ(readText(kPristine), kBaseList);
    EXPECT_EQ(readText(kWorking), kBaseList);
    EXPECT_EQ(readText(kGameList), kBaseList);
    applyTile(first, 1);
    closeThroughCross(first);
  }
  const std::string skin = skinArchive(0, 1);
  EXPECT_EQ(readText(kWorking), kBaseList + skin + "\r\n");
  EXPECT_EQ(readText(kGameList), kBaseList);
  // Between runs the download engine mounts a package: it survives the next run both ways.
  ASSERT_TRUE(writeText(kGameList, kBaseList + "Mounted.zip\r\n"));
  {
    VelquinRun second;
    ASSERT_TRUE(second.start());
    EXPECT_EQ(readText(kGameList), kBaseList + skin + "\r\nMounted.zip\r\n");
    EXPECT_EQ(folderListing(kGameFolder + "\\Game"), "ClientZips.txt|" + skin + "|");
    closeThroughCross(second);
  }
  EXPECT_EQ(readText(kGameList), kBaseList + "Mounted.zip\r\n");
  EXPECT_EQ(readText(kPristine), kBaseList);
}

TEST(VelquinEndToEnd, ApplyWithAndWithoutCaptchaCancelAndCleanAll) {
  ASSERT_TRUE(prepareInstallation(kBaseList, kGameFolder));
  VelquinRun run;
  ASSERT_TRUE(run.start());
  applyTile(run, 1);
  applyTile(run, 2, "k7q2");
  const std::string first = skinArchive(0, 1);
  const std::string second = skinArchive(0, 2);
  EXPECT_EQ(readText(kGameList), kBaseList + first + "\r\n" + second + "\r\n");
  EXPECT_EQ(readText(kGameFolder + "\\Game\\" + second).substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_FALSE(driver::isVisible(run.control("progressBar")));
  // The second apply switched the first toggle off without cancelling its skin.
  EXPECT_EQ(SendMessageW(run.control("toggle1"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(run.control("toggle2"), BM_GETCHECK, 0, 0), BST_CHECKED);

  // Switching tile 2 off takes out tile 2's skin, as a whole line.
  run.pressToggle(2);
  EXPECT_EQ(run.answerMessage(), kCancelledMessage);
  EXPECT_EQ(readText(kGameList), kBaseList + first + "\r\n");
  // Tile 1 applied again (its name stays listed once); switched off, it takes out its own skin.
  run.pressToggle(1);
  EXPECT_EQ(run.answerMessage(), kAppliedMessage);
  run.pressToggle(1);
  EXPECT_EQ(run.answerMessage(), kCancelledMessage);
  EXPECT_EQ(readText(kGameList), kBaseList);

  run.pressLabel("cleanAll");
  EXPECT_TRUE(eventually([&] { return readText(kGameList) == cleanArchiveList(); }));
  EXPECT_EQ(readText(kGameList).size(), 574u);
  EXPECT_EQ(readText(kProgramFolder + "res.txt"), first + "\r\n" + second + "\r\n");
  closeThroughCross(run);
  // The clean list's names that the pristine list lacks were not the skin changer's: they stay.
  std::string expected = kBaseList;
  for (const std::string& name : splitLines(cleanArchiveList())) {
    if (name != "Datas.zip") expected += name + "\r\n";
  }
  EXPECT_EQ(readText(kGameList), expected);
  EXPECT_EQ(readText(kWorking), cleanArchiveList());
}

TEST(VelquinEndToEnd, FailedDownloadsLeaveTheListAndTheGameFolderUnchanged) {
  ASSERT_TRUE(prepareInstallation(kBaseList, kGameFolder));
  // An archive of the same name is there already: a failed download must leave it as it was.
  const std::string old = kGameFolder + "\\Game\\" + skinArchive(1, 2);
  ASSERT_TRUE(writeText(old, "PK\x03\x04 the old archive"));
  VelquinRun run;
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(driver::setText(run.control("search"), "Ahri"));
  driver::click(run.control("searchButton"));
  ASSERT_TRUE(eventually([&] { return SendMessageW(run.control("heroList"), CB_GETCURSEL, 0, 0) == 1; }));
  const std::string listing = folderListing(kGameFolder + "\\Game");
  struct Case {
    int tile;
    std::string message;
    std::string orMessage;  // a reset may reach the client before the answer's first bytes
  };
  const Case cases[] = {{1, downloadFailureMessage(DownloadVerdict::BadStatus), ""},
                        {2, downloadFailureMessage(DownloadVerdict::Incomplete),
                         downloadFailureMessage(DownloadVerdict::NoConnection)},
                        {3, downloadFailureMessage(DownloadVerdict::NotAnArchive), ""},
                        {4, "该皮肤的下载链接已失效，皮肤没有修改。", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    run.pressToggle(c.tile);
    std::string message = run.answerMessage();
    EXPECT_TRUE(message == c.message || (!c.orMessage.empty() && message == c.orMessage)) << message;
    EXPECT_TRUE(eventually([&] { return driver::isEnabled(run.control("toggle1")); }));
    EXPECT_EQ(SendMessageW(run.control("toggle" + std::to_string(c.tile)), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(readText(kGameList), kBaseList);
    EXPECT_EQ(folderListing(kGameFolder + "\\Game"), listing);
  }
  EXPECT_EQ(readText(old), "PK\x03\x04 the old archive");
  closeThroughCross(run);
  EXPECT_EQ(readText(kGameList), kBaseList);
}

// A share that hands out the short name the prefix gives the game's list: the name passes any
// check of spellings, but it opens the list, so the apply is refused with a clear message and
// the list stays the list.
TEST(VelquinEndToEnd, AShareNamingTheListByItsShortNameIsRefused) {
  ASSERT_TRUE(prepareInstallation(kBaseList, kGameFolder));
  VelquinRun run;
  ASSERT_TRUE(run.start());
  wchar_t shortPath[MAX_PATH] = {};
  ASSERT_NE(GetShortPathNameW(widen(kGameList).c_str(), shortPath, MAX_PATH), 0u);
  const std::wstring shortName = std::wstring(shortPath).substr(std::wstring(shortPath).find_last_of(L'\\') + 1);
  ASSERT_EQ(shortName, L"CLIE~I2F.TXT") << "the share of Akali's fourth skin must hand out the list's short name";
  ASSERT_TRUE(driver::setText(run.control("search"), "Akali"));
  driver::click(run.control("searchButton"));
  ASSERT_TRUE(eventually([&] { return SendMessageW(run.control("heroList"), CB_GETCURSEL, 0, 0) == 2; }));
  const std::string listing = folderListing(kGameFolder + "\\Game");
  run.pressToggle(4);
  EXPECT_EQ(run.answerMessage(), kBadSkinNameMessage);
  EXPECT_TRUE(eventually([&] { return driver::isEnabled(run.control("toggle1")); }));
  EXPECT_EQ(SendMessageW(run.control("toggle4"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(readText(kGameList), kBaseList);
  EXPECT_EQ(folderListing(kGameFolder + "\\Game"), listing);
  closeThroughCross(run);
  EXPECT_EQ(readText(kGameList), kBaseList);
}

TEST(VelquinEndToEnd, WithoutAGameFolderNoListIsTouched) {
  struct Case {
    std::string route;
    std::string gameList;
  };
  const Case cases[] = {{"", kBaseList}, {kRoot + "\\nowhere", kBaseList}, {kGameFolder, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    ASSERT_TRUE(prepareInstallation(c.gameList, c.route));
    VelquinRun run;
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.answerMessage(), kNoGameFolderMessage);
    EXPECT_TRUE(eventually([&] { return driver::windowRect(run.control("browse")).left > driver::windowRect(run.window()).left; }));
    // A tile can't apply without the game's list.
    ASSERT_TRUE(eventually([&] { return driver::isVisible(run.window()); }));
    run.pressToggle(1);
    EXPECT_EQ(run.answerMessage(), kNoGameFolderMessage);
    closeThroughCross(run);
    EXPECT_EQ(folderListing(kProgramFolder), "Deployment.ini|velquin.exe|");
    EXPECT_EQ(readText(kGameList), c.gameList);
  }
}

TEST(VelquinEndToEnd, TheEndOfTheSessionRestoresTheList) {
  ASSERT_TRUE(prepareInstallation(kBaseList, kGameFolder));
  VelquinRun run;
  ASSERT_TRUE(run.start());
  applyTile(run, 1);
  PostMessageW(run.window(), WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(eventually([&] { return readText(kGameList) == kBaseList; }));
  EXPECT_EQ(readText(kWorking), kBaseList + skinArchive(0, 1) + "\r\n");
}

TEST(VelquinEndToEnd, SearchAndTheHeroWithoutSkins) {
  ASSERT_TRUE(prepareInstallation(kBaseList, kGameFolder));
  VelquinRun run;
  ASSERT_TRUE(run.start());
  struct Case {
    const char* text;
    int index;
  };
  // Focus empties the field; leaving it empty brings the hint back, typed text stays.
  HWND search = run.control("search");
  SendMessageW(search, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(driver::text(search), "");
  SendMessageW(search, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(driver::text(search), "搜索");
  SendMessageW(search, WM_SETFOCUS, 0, 0);
  ASSERT_TRUE(driver::setText(search, "jinx"));
  SendMessageW(search, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(driver::text(search), "jinx");
  const Case cases[] = {{"AATROX", 0}, {"暴走萝莉", 37}, {"zyra", 118}};
  for (const Case& c : cases) {
    ASSERT_TRUE(driver::setText(run.control("search"), c.text));
    driver::click(run.control("searchButton"));
    EXPECT_TRUE(eventually([&] { return SendMessageW(run.control("heroList"), CB_GETCURSEL, 0, 0) == c.index; })) << c.text;
  }
  EXPECT_TRUE(driver::isVisible(run.control("tile1")));
  EXPECT_FALSE(driver::isVisible(run.control("tile2")));
  ASSERT_TRUE(driver::setText(run.control("search"), "搜索"));
  driver::click(run.control("searchButton"));
  EXPECT_EQ(run.answerMessage(), "没有找到该英雄，请确保您输入的查找信息是正确的。");
  ASSERT_TRUE(driver::setText(run.control("search"), "巨魔之王"));
  driver::click(run.control("searchButton"));
  EXPECT_EQ(run.answerMessage(), kNoSkinsMessage);
  for (int t = 1; t <= 4; ++t) EXPECT_FALSE(driver::isVisible(run.control("tile" + std::to_string(t))));
  closeThroughCross(run);
}

TEST(VelquinEndToEnd, HelpWindowAndFixedSizes) {
  ASSERT_TRUE(prepareInstallation(kBaseList, kGameFolder, true));
  VelquinRun run;
  ASSERT_TRUE(run.start());
  SetWindowPos(run.window(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  RECT r = driver::windowRect(run.window());
  EXPECT_EQ(r.right - r.left, 700);
  EXPECT_EQ(r.bottom - r.top, 420);
  run.pressLabel("help");
  HWND help = driver::waitForVisibleWindow("", "VelquinHelpWindow", 10000, run.processId());
  ASSERT_NE(help, nullptr);
  RECT h = driver::windowRect(help);
  EXPECT_EQ(h.right - h.left, 452);
  EXPECT_EQ(h.bottom - h.top, 310);
  EXPECT_TRUE(GetWindowLongW(help, GWL_EXSTYLE) & WS_EX_LAYERED);
  const char* shots = std::getenv("VELQUIN_SCREENSHOTS");
  // The screenshot script takes a picture while a "<name>-ready" file exists and answers "<name>-done".
  auto holdForPicture = [shots](const std::string& name) {
    if (!shots) return;
    writeText(std::string(shots) + "\\" + name + "-ready", "");
    eventually([&] { return readText(std::string(shots) + "\\" + name + "-done") == "done"; }, 60000);
  };
  holdForPicture("help");
  driver::click(driver::findNamedControl(help, "closeHelp"));
  EXPECT_TRUE(driver::waitForWindowGone(help));
  holdForPicture("skins");
  ASSERT_TRUE(driver::setText(run.control("search"), "Trundle"));
  driver::click(run.control("searchButton"));
  auto message = run.waitForMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, kNoSkinsMessage);
  holdForPicture("trundle");
  driver::answerMessageDialog(*message, IDOK);
  EXPECT_TRUE(driver::waitForWindowGone(message->hwnd));
  for (int t = 1; t <= 4; ++t) EXPECT_FALSE(driver::isVisible(run.control("tile" + std::to_string(t))));
  run.pressLabel("minimise");
  EXPECT_TRUE(eventually([&] { return IsIconic(run.window()) != FALSE; }));
  closeThroughCross(run);
}

}  // namespace
}  // namespace melvisk::skins
