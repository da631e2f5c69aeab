/*
 * Checks the skin-applying decisions: which resolver texts let a download go, which message each
 * stop carries, how a finished transfer is judged, the built-in clean list, and removing one name
 * from the game's list.
 */
#include <gtest/gtest.h>

#include "skins/skin_apply.h"

namespace melvisk::skins {
namespace {

TEST(PlanApply, GoesOnlyWithAPlainNameAndAWebLink) {
  struct Case {
    const char* linkText;
    bool go;
    const char* fileName;
  };
  const Case cases[] = {
      {"Ahri.zip|http://127.0.0.1/files/Ahri.zip", true, "Ahri.zip"},
      {"皮肤.zip|https://host/a", true, "皮肤.zip"},
      {"a.zip|https://host/a|b", false, ""},
      {"用户已放弃操作", false, ""},
      {"|连接不存在", false, ""},
      {"..\\..\\x.zip|http://h/x", false, ""},
      {"CLIENTZIPS.TXT|http://h/x", false, ""},
      {"clientzips[1].txt|http://h/x", false, ""},
      {"a.zip|ftp://h/x", false, ""},
      {"|http://h/x", false, ""},
      {"|", false, ""},
  };
  for (const Case& c : cases) {
    ApplyPlan plan = planApply(c.linkText);
    EXPECT_EQ(plan.go, c.go) << c.linkText;
    // planApply keeps this rule: a plan goes ahead exactly when it carries no failure message.
    EXPECT_EQ(plan.go, plan.failure.empty()) << c.linkText;
    if (c.go) {
      EXPECT_EQ(plan.fileName, c.fileName);
    }
  }
}

TEST(PlanApply, EachStopSaysWhy) {
  const struct {
    const char* linkText;
    const char* failure;
  } cases[] = {
      {"用户已放弃操作", "已放弃验证，皮肤没有修改。"},
      {"|连接不存在", "该皮肤的下载链接已失效，皮肤没有修改。"},
      {"|", "无法连接分享服务，请检查网络连接后再试。"},
      {"|http://h/x", "皮肤文件名无效，皮肤没有修改。"},
      {"a.zip|ftp://h/x", "该皮肤的下载链接无效，皮肤没有修改。"},
  };
  // The cases follow planApply's order of checks: first the resolver's give-up, dead-link and
  // unreachable texts, then the file name, then the link scheme.
  for (const auto& c : cases) EXPECT_EQ(planApply(c.linkText).failure, c.failure) << c.linkText;
}

TEST(JudgeDownload, OnlyAWholeZipAnsweredWith200Counts) {
  const std::string zip("PK\x03\x04rest", 8);
  EXPECT_EQ(judgeDownload(200, true, zip), DownloadVerdict::Archive);
  EXPECT_EQ(judgeDownload(200, true, std::string("PK\x05\x06", 4)), DownloadVerdict::Archive);
  EXPECT_EQ(judgeDownload(0, false, ""), DownloadVerdict::NoConnection);
  EXPECT_EQ(judgeDownload(404, true, zip), DownloadVerdict::BadStatus);
  EXPECT_EQ(judgeDownload(200, false, zip), DownloadVerdict::Incomplete);
  EXPECT_EQ(judgeDownload(200, true, "<!DOCTYPE html>"), DownloadVerdict::NotAnArchive);
  // Fewer than four bytes can never match either signature.
  EXPECT_EQ(judgeDownload(200, true, "PK"), DownloadVerdict::NotAnArchive);
}

TEST(CleanArchiveList, IsTheBuiltInListOf574Bytes) {
  std::string list = cleanArchiveList();
  EXPECT_EQ(list.size(), 574u);
  // 12 is "Aatrox.zip" plus CR LF and 11 is CR LF plus "Yasuo.zip": there is a break after the
  // first name and none after the last.
  EXPECT_EQ(list.substr(0, 12), "Aatrox.zip\r\n");
  EXPECT_EQ(list.substr(list.size() - 11), "\r\nYasuo.zip");
}

TEST(ListWithoutName, RemovesTheWholeLineOfThatName) {
  // The match ignores ASCII case and needs the whole line, so "NewAhri.zip" stays while "Ahri.zip"
  // goes, and the final CR LF is kept.
  EXPECT_EQ(listWithoutName("NewAhri.zip\r\nAhri.zip\r\nB.zip\r\n", "ahri.zip"), "NewAhri.zip\r\nB.zip\r\n");
  EXPECT_EQ(listWithoutName("A.zip\r\nAhri.zip", "Ahri.zip"), "A.zip");
  EXPECT_EQ(listWithoutName("Ahri.zip\r\n", "Ahri.zip"), "");
  EXPECT_FALSE(listWithoutName("NewAhri.zip\r\n", "Ahri.zip"));
  EXPECT_FALSE(listWithoutName("A.zip\r\n", ""));
}

}  // namespace
}  // namespace melvisk::skins
