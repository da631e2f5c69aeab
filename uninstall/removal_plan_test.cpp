/*
 * Tests the platform-free half of the uninstaller with literal inputs and exact expected outputs,
 * and touches no file or process. It covers the choice made from the four reasons, the text of the
 * folder-wipe batch and of the self-delete script, the series of script names, the path check that
 * picks the batch or the file API, the matching of process images, the leftovers message and the
 * fixed name lists.
 */
#include "uninstall/removal_plan.h"

#include "shared/text/text_convert.h"

#include <gtest/gtest.h>

namespace melvisk::uninstall {
namespace {

// In every listed case, all four reasons clear keeps the window open, and removeNow alone removes.
// Any of the first three reasons gives ReportDoneAndEnd whether removeNow is set or not.
TEST(UninstallDecision, TheLastReasonRemovesOnlyWhenItStandsAlone) {
  const struct {
    Reasons reasons;
    UninstallDecision decision;
  } cases[] = {
      {{false, false, false, false}, UninstallDecision::StayOpen},
      {{false, false, false, true}, UninstallDecision::Remove},
      {{true, false, false, false}, UninstallDecision::ReportDoneAndEnd},
      {{false, true, false, false}, UninstallDecision::ReportDoneAndEnd},
      {{false, false, true, false}, UninstallDecision::ReportDoneAndEnd},
      {{true, false, false, true}, UninstallDecision::ReportDoneAndEnd},
      {{false, true, false, true}, UninstallDecision::ReportDoneAndEnd},
      {{false, false, true, true}, UninstallDecision::ReportDoneAndEnd},
      {{true, true, true, true}, UninstallDecision::ReportDoneAndEnd},
  };
  for (const auto& c : cases) {
    // Each bool streams as a digit, so a failure names its case, e.g. "0001".
    EXPECT_EQ(decideUninstall(c.reasons), c.decision)
        << c.reasons.free << c.reasons.price << c.reasons.hardToUse << c.reasons.removeNow;
  }
}

TEST(FolderWipeBatch, IsTheTemplateWithTheFolderAndItsOwnName) {
  // The folder gets one trailing backslash, the two lines are joined by CRLF, and the batch
  // deletes itself by its bare name.
  const std::string expected = "Rd /s /q \"C:\\Tools\\img\\\"\r\nDel /f /q \"Speed.bat\"";
  EXPECT_EQ(folderWipeBatch("C:\\Tools\\img"), expected);
  // A folder that already ends in a backslash is not given a second one.
  EXPECT_EQ(folderWipeBatch("C:\\Tools\\img\\"), expected);
  // The template alone is 41 bytes of GBK: both placeholders are three double-byte characters
  // and five of them.
  EXPECT_EQ(std::string("Rd /s /q \"根目录\"\r\nDel /f /q \"执行文件名\"").size(), 41u);
  // A folder ending in a character whose second byte is a backslash (0x5C) still gets its own.
  const std::string folder = "C:\\\xB1\x5C";
  // Here the last byte is 0x5C but the last character is not a backslash, so a backslash is still
  // appended. The check has to read the text as GBK characters, not as its last byte.
  EXPECT_EQ(folderWipeBatch(folder), "Rd /s /q \"" + folder + "\\\"\r\nDel /f /q \"Speed.bat\"");
}

TEST(FolderWipeBatch, NamesItselfByTheNameItWasWrittenUnder) {
  // The second argument replaces the default name in the Del line, so a batch written as
  // "Speed3.bat" deletes that file.
  EXPECT_EQ(folderWipeBatch("C:\\Tools\\img", "Speed3.bat"), "Rd /s /q \"C:\\Tools\\img\\\"\r\nDel /f /q \"Speed3.bat\"");
}

TEST(ScriptNames, TheNameItselfThenNumberedOnes) {
  const struct {
    const char* name;
    int attempt;
    const char* candidate;
  } cases[] = {
      {"Speed.bat", 0, "Speed.bat"}, {"Speed.bat", 1, "Speed1.bat"}, {"Speed.bat", 12, "Speed12.bat"},
      {"tem.vbs", 0, "tem.vbs"},     {"tem.vbs", 2, "tem2.vbs"},     {"noext", 3, "noext3"},
  };
  // Attempt 0 is the name itself. Attempt n puts n before the extension ("Speed.bat", 12 gives
  // "Speed12.bat"), or after the whole name when it has none ("noext", 3 gives "noext3").
  for (const auto& c : cases) EXPECT_EQ(scriptNameCandidate(c.name, c.attempt), c.candidate);
}

TEST(FolderWipeBatch, PathsTheInterpreterWouldChangeGoThroughTheFileApi) {
  // Blanks, parentheses, "&" and non-ASCII text pass. A percent sign, an exclamation mark or a
  // double quote sends the path to the file API instead.
  EXPECT_TRUE(batchReadsPathAsWritten("C:\\Program Files (x86)\\美化 & 工具\\img"));
  EXPECT_FALSE(batchReadsPathAsWritten("C:\\Tools 100%\\img"));
  EXPECT_FALSE(batchReadsPathAsWritten("C:\\Tools!\\img"));
  EXPECT_FALSE(batchReadsPathAsWritten("C:\\a\"b\\img"));
}

TEST(SelfDeleteScript, RetriesUntilTheProgramIsGoneThenDeletesItself) {
  const std::string script = selfDeleteScript("C:\\Tools", "Fenwold.exe");
  // rfind with position 0 tests that the script starts with this text.
  EXPECT_EQ(script.rfind("  Dim fso", 0), 0u);
  EXPECT_NE(script.find("  Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n"), std::string::npos);
  // The script has 50 tries and a 200 ms sleep, which bounds its wait for the program near 10
  // seconds if the sleep runs once per try.
  EXPECT_NE(script.find("For tries = 1 To 50\r\n"), std::string::npos);
  EXPECT_NE(script.find("fso.DeleteFile \"C:\\Tools\\Fenwold.exe\", True\r\n"), std::string::npos);
  EXPECT_NE(script.find("WScript.Sleep 200\r\n"), std::string::npos);
  // The script's own deletion comes last, with no line end after it.
  const std::string last = "  fso.DeleteFile(\"C:\\Tools\\tem.vbs\")";
  // ASSERT stops the test before substr would throw on a script shorter than the expected tail.
  ASSERT_GE(script.size(), last.size());
  EXPECT_EQ(script.substr(script.size() - last.size()), last);
  // A trailing backslash on the folder leaves the script unchanged.
  EXPECT_EQ(selfDeleteScript("C:\\Tools\\", "Fenwold.exe"), script);
}

TEST(SelfDeleteScript, DeletesItselfByItsOwnNameWhereverItIs) {
  const std::string last = "  fso.DeleteFile(\"C:\\Tools\\tem4.vbs\")";
  const std::string script = selfDeleteScript("C:\\Tools", "Fenwold.exe", "tem4.vbs");
  EXPECT_EQ(script.substr(script.size() - last.size()), last);
  // Where GBK can't say the folder, the files are named by the folder the script is in.
  const std::string beside = selfDeleteScriptBesideItself("Fenwold.exe", "tem2.vbs");
  const std::string folder = "fso.GetParentFolderName(WScript.ScriptFullName) & ";
  EXPECT_NE(beside.find("fso.DeleteFile " + folder + "\"\\Fenwold.exe\", True\r\n"), std::string::npos);
  const std::string besideLast = "  fso.DeleteFile(" + folder + "\"\\tem2.vbs\")";
  EXPECT_EQ(beside.substr(beside.size() - besideLast.size()), besideLast);
}

TEST(ProcessImage, OnlyTheProgramInThisFolderCounts) {
  // The match ignores case and takes the folder with or without its trailing backslash.
  EXPECT_TRUE(imageIsInFolder(u"C:\\Tools\\update.exe", u"C:\\Tools\\", u"update.exe"));
  EXPECT_TRUE(imageIsInFolder(u"c:\\TOOLS\\Update.EXE", u"C:\\Tools", u"update.exe"));
  EXPECT_FALSE(imageIsInFolder(u"C:\\Other\\update.exe", u"C:\\Tools", u"update.exe"));
  // The image has to sit directly in the folder. A subfolder or a longer folder name such as
  // "Tools2" does not count.
  EXPECT_FALSE(imageIsInFolder(u"C:\\Tools\\sub\\update.exe", u"C:\\Tools", u"update.exe"));
  EXPECT_FALSE(imageIsInFolder(u"C:\\Tools2\\update.exe", u"C:\\Tools", u"update.exe"));
  // Folders GBK can't say are told apart: "\uD55C" and "\u00F8" would both become "?".
  EXPECT_TRUE(imageIsInFolder(u"C:\\\uD55C\\update.exe", u"C:\\\uD55C", u"update.exe"));
  // The comparison is on UTF-16, so the two different characters stay different.
  EXPECT_FALSE(imageIsInFolder(u"C:\\\u00F8\\update.exe", u"C:\\\uD55C", u"update.exe"));
}

TEST(RemovalMessage, DoneOnlyWhenNothingRemains) {
  // Empty leftovers give exactly the done text and nothing more.
  EXPECT_EQ(removalMessage({}), gbkToUtf16("删除完毕"));
  Leftovers left;
  left.running = {u"dornix.exe"};
  left.files = {u"dornix.exe", u"Brenlow.dll"};
  left.remaining = {u"img\\heroes\\", u"img\\heroes\\Jinx.jpg", u"img\\\uD55C\u00F8.jpg"};
  left.links = {u"imgs"};
  const std::u16string message = removalMessage(left);
  EXPECT_NE(message, gbkToUtf16("删除完毕"));
  // A running program has the running marker after its name, a link has the link marker, and
  // entries are separated by CRLF.
  for (const std::u16string& part :
       {gbkToUtf16("dornix.exe（仍在运行）"), std::u16string(u"\r\nBrenlow.dll"), std::u16string(u"\r\nimg\\heroes\\\r\n"),
        std::u16string(u"\r\nimg\\heroes\\Jinx.jpg"), std::u16string(u"\r\nimg\\\uD55C\u00F8.jpg\r\n"),
        u"\r\nimgs" + gbkToUtf16("（链接）")}) {
    // On failure the missing part is printed converted to GBK.
    EXPECT_NE(message.find(part), std::u16string::npos) << utf16ToGbk(part);
  }
}

TEST(RemovalLists, TheSystemsOwnFilesAndNothingElse) {
  // Order matters: the vectors are compared element by element.
  EXPECT_EQ(pictureFolders(), (std::vector<std::string>{"img", "imgs"}));
  EXPECT_EQ(systemPrograms(),
            (std::vector<std::string>{"Tarnel.exe", "velquin.exe", "dornix.exe", "update.exe"}));
  EXPECT_EQ(systemLibraries().size(), 9u);
  for (const std::string& name : systemLibraries()) EXPECT_EQ(name.substr(name.size() - 4), ".dll") << name;
}

}  // namespace
}  // namespace melvisk::uninstall
