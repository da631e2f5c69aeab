/*
 * Table-driven gtest cases that fix the behaviour of the checks in download_checks.h: which target
 * paths and URLs pass and which code each rejection reports, how a web page is told from a
 * package, Content-Length parsing, the temporary file's name and folder, identity-only content
 * encodings, and redirect following. Each table row carries its input with the expected result.
 * Failure messages print the row's index rather than the wide text, so a failing row can be found
 * in its array.
 */
#include "platform/xldownload/download_checks.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace melvisk::xl {
namespace {

// Pairs an input text with the code its check must return; the Urls test reuses it for addresses.
struct PathCase {
  const wchar_t* path;
  uint32_t code;
};

// From these rows, a trailing dot or space and the device names CON, NUL, CONOUT$, CONIN$ and COM1
// are rejected in any letter case, even with an extension. COM0 and a longer name such as console
// pass. A path ending in a separator, a bare drive, "." or ".." has no file name.
TEST(DownloadChecks, TargetPaths) {
  const PathCase cases[] = {
      {L"C:\\Program Files\\Thunder\\pack.zip", kSuccess},
      {L"D:/game/Game/a b.zip", kSuccess},
      {L"relative.zip", kSuccess},
      {L"C:name.zip", kSuccess},
      {L"\\\\?\\C:\\long\\pack.zip", kSuccess},
      {L"C:\\WINDOWS\\console.txt", kSuccess},  // only the bare device names are taken
      {L"", kEmptyText},
      {L"C:\\Program Files\\Thunder\\", kPathHasNoFileName},
      {L"C:/folder/", kPathHasNoFileName},
      {L"C:", kPathHasNoFileName},
      {L"C:\\folder\\..", kPathHasNoFileName},
      {L"C:\\folder\\.", kPathHasNoFileName},
      {L"C:\\folder\\a?b.zip", kInvalidFileName},
      {L"C:\\folder\\a*", kInvalidFileName},
      {L"C:\\folder\\a\"b", kInvalidFileName},
      {L"C:\\folder\\a|b", kInvalidFileName},
      {L"C:\\folder\\a<b>", kInvalidFileName},
      {L"C:\\folder\\a\tb", kInvalidFileName},
      {L"C:\\folder\\stream:name", kInvalidFileName},
      {L"C:\\folder\\trailing.", kInvalidFileName},
      {L"C:\\folder\\trailing ", kInvalidFileName},
      {L"C:\\folder\\CON", kInvalidFileName},
      {L"C:\\folder\\nul.zip", kInvalidFileName},
      {L"C:\\folder\\CONOUT$", kInvalidFileName},
      {L"C:\\folder\\conin$.txt", kInvalidFileName},
      {L"C:\\folder\\Com1.txt", kInvalidFileName},
      {L"C:\\folder\\com0.txt", kSuccess},
  };
  for (const PathCase& c : cases) {
    // The pointer difference &c - cases is the row's index; the path's length is printed instead
    // of its wide text.
    EXPECT_EQ(checkTargetPath(c.path), c.code) << std::wstring(c.path).size() << " chars, case "
                                              << (&c - cases);
  }
}

// Only http and https pass, with the scheme in either case. A well-formed but different scheme,
// even "httpx", gives kUnsupportedProtocol. A missing scheme, an empty host, a bare port or a
// space anywhere gives kInvalidArgument.
TEST(DownloadChecks, Urls) {
  const PathCase cases[] = {
      {L"http://127.0.0.1:8080/files/a.zip", kSuccess},
      {L"HTTPS://example.test/a.zip?x=1", kSuccess},
      {L"http://host", kSuccess},
      {L"", kEmptyText},
      {L"ftp://127.0.0.1/a.zip", kUnsupportedProtocol},
      {L"thunder://QUFodHRwOi8v", kUnsupportedProtocol},
      {L"httpx://127.0.0.1/a.zip", kUnsupportedProtocol},
      {L"file:///C:/a.zip", kUnsupportedProtocol},
      {L"127.0.0.1/a.zip", kInvalidArgument},
      {L"://127.0.0.1/a.zip", kInvalidArgument},
      {L"http:///a.zip", kInvalidArgument},
      {L"http://:80/a.zip", kInvalidArgument},
      {L"http://127.0.0.1/a b.zip", kInvalidArgument},
      {L"ht tp://127.0.0.1/a.zip", kInvalidArgument},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(checkUrl(c.path), c.code) << "case " << (&c - cases);
  }
}

TEST(DownloadChecks, WebPagesAreToldFromPackages) {
  // Per these rows, the type is trimmed and compared without regard to case, and parameters after
  // ';' are ignored.
  EXPECT_TRUE(isHtmlContentType(L"text/html"));
  EXPECT_TRUE(isHtmlContentType(L" Text/HTML; charset=utf-8"));
  EXPECT_FALSE(isHtmlContentType(L"application/octet-stream"));
  EXPECT_FALSE(isHtmlContentType(L"application/zip"));
  EXPECT_FALSE(isHtmlContentType(L""));

  // Per these rows, a UTF-8 byte order mark and leading whitespace are skipped before the doctype
  // or html tag. A truncated tag, another doctype or an empty start is no page.
  EXPECT_TRUE(startsLikeHtmlPage("<!DOCTYPE html><html><body>expired</body></html>"));
  EXPECT_TRUE(startsLikeHtmlPage("\xef\xbb\xbf\r\n  <!doctype HTML>"));
  EXPECT_TRUE(startsLikeHtmlPage("\n<HTML lang=\"zh\">"));
  EXPECT_FALSE(startsLikeHtmlPage("PK\x03\x04<html>"));  // a zip that merely contains a page
  EXPECT_FALSE(startsLikeHtmlPage("<!DOCTYPE svg"));
  EXPECT_FALSE(startsLikeHtmlPage("<htm"));
  EXPECT_FALSE(startsLikeHtmlPage(""));
}

// Per these rows, surrounding spaces are allowed and values beyond 32 bits are kept. Empty text, a
// sign, trailing letters and a number above the 64-bit signed range give nothing.
TEST(DownloadChecks, ContentLength) {
  EXPECT_EQ(parseContentLength(L"268435456"), 268435456);
  EXPECT_EQ(parseContentLength(L" 0 "), 0);
  EXPECT_EQ(parseContentLength(L"5000000000"), 5000000000LL);  // beyond 32 bits
  EXPECT_FALSE(parseContentLength(L""));
  EXPECT_FALSE(parseContentLength(L"-1"));
  EXPECT_FALSE(parseContentLength(L"12abc"));
  EXPECT_FALSE(parseContentLength(L"99999999999999999999"));
}

TEST(DownloadChecks, TemporaryFileSitsBesideTheTargetUnderAShortName) {
  // The name is "~xl", the process id, "-", the task id and ".xlpart", placed in the target's
  // folder. For example, process 4242 with task 7 gives ~xl4242-7.xlpart.
  EXPECT_EQ(temporaryPathFor(L"C:\\a\\pack.zip", 4242, 7), L"C:\\a\\~xl4242-7.xlpart");
  EXPECT_NE(temporaryPathFor(L"C:\\a\\pack.zip", 1, 1), temporaryPathFor(L"C:\\a\\pack.zip", 1, 2));
  EXPECT_NE(temporaryPathFor(L"C:\\a\\pack.zip", 1, 1), temporaryPathFor(L"C:\\a\\pack.zip", 2, 1));
  // A name at the file system's limit of 255 characters gets no longer by becoming partial.
  std::wstring longName(251, L'n');
  // The largest process id and task id have 10 digits each, giving a 31-character name however
  // long the target's own name is.
  std::wstring partial = temporaryPathFor(L"C:\\a\\" + longName + L".zip", 4294967295u, 2147483647);
  // Subtracting the 5 characters of the folder prefix leaves the file name alone.
  EXPECT_LE(partial.size() - 5, 255u);
  EXPECT_EQ(partial.substr(0, 5), L"C:\\a\\");
  // Either separator counts and the last one ends the folder; a bare name has an empty folder.
  EXPECT_EQ(folderOf(L"C:\\a\\b/pack.zip"), L"C:\\a\\b");
  EXPECT_EQ(folderOf(L"pack.zip"), L"");
}

TEST(DownloadChecks, OnlyABodyWithoutACodingIsTheFile) {
  // Per these rows, an empty list, "identity" in any case, repeats of it and empty list items all
  // mean no coding.
  for (const wchar_t* none : {L"", L"identity", L" IDENTITY ", L"identity, identity", L" , "}) {
    EXPECT_TRUE(isIdentityContentEncoding(none)) << std::wstring(none).size();
  }
  // Any other coding, in any position of the list, fails, and "identityx" is not taken as a prefix
  // match.
  for (const wchar_t* coded : {L"gzip", L"x-gzip", L"deflate", L"br", L"identity, gzip", L"gzip, identity",
                               L"identityx", L"compress"}) {
    EXPECT_FALSE(isIdentityContentEncoding(coded)) << std::wstring(coded).size();
  }
}

// A relative Location resolves against the address it answered. https may go to https, and http to
// either. An empty Location, an ftp address or a non-ASCII one gives nothing.
TEST(DownloadChecks, RedirectsAreFollowedButNeverFromHttpsDownToHttp) {
  const struct {
    const wchar_t* from;
    const wchar_t* location;
    std::optional<std::wstring> to;
  } cases[] = {
      {L"http://a.test/x/f.zip", L"/files/f.zip", L"http://a.test/files/f.zip"},
      {L"http://a.test/x/f.zip", L"https://cdn.test/f.zip", L"https://cdn.test/f.zip"},
      {L"https://a.test/x/f.zip", L"https://cdn.test/f.zip", L"https://cdn.test/f.zip"},
      {L"https://a.test/x/f.zip", L"g.zip", L"https://a.test/x/g.zip"},
      {L"https://a.test/x/f.zip", L"//cdn.test/f.zip", L"https://cdn.test/f.zip"},
      {L"https://a.test/x/f.zip", L"http://cdn.test/f.zip", std::nullopt},
      {L"HTTPS://a.test/x/f.zip", L"HTTP://cdn.test/f.zip", std::nullopt},
      {L"http://a.test/f.zip", L"", std::nullopt},
      {L"http://a.test/f.zip", L"ftp://a.test/f.zip", std::nullopt},
      {L"http://a.test/f.zip", L"/\u6587.zip", std::nullopt},
  };
  for (const auto& c : cases) {
    // Each wide character is copied into a char; the text only labels which case failed.
    SCOPED_TRACE(std::string(c.location, c.location + wcslen(c.location)));
    EXPECT_EQ(redirectTarget(c.from, c.location), c.to);
  }
  // 304 and 305 are not treated as redirects.
  for (int status : {301, 302, 303, 307, 308}) EXPECT_TRUE(isRedirectStatus(status)) << status;
  for (int status : {200, 304, 305, 404}) EXPECT_FALSE(isRedirectStatus(status)) << status;
}

}  // namespace
}  // namespace melvisk::xl
