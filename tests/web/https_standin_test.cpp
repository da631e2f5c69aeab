// The shipped scheme, https, against the stand-in server's TLS mode: with the run's authority
// trusted in the prefix, web access, both resolvers and the download library work over it
// (HttpsTrusted, a certificate for 127.0.0.1); a certificate for another host is refused by each
// of them (HttpsWrongHost). CMake runs each suite against a server with the matching certificate.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/xldownload/xl_download_loader.h"
#include "shared/settings/deployment_settings.h"
#include "shared/system/file_io.h"
#include "shared/text/win_text.h"
#include "shared/web/share_link_web.h"
#include "shared/web/web_request.h"
#include "tests/web/standin_fixture.h"
#include "tests/web/test_authority_win.h"

namespace melvisk {
namespace {

// Deployment settings that name the stand-in's host only: the scheme is the shipped default.
class ShippedScheme {
 public:
  ShippedScheme() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = narrow(temp) + "melvisk-https-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryW(widen(folder_).c_str(), nullptr);
    const std::string host = melvisk::testing::standinHost();
    writeFileAtomically(folder_ + "\\Deployment.ini", "[Deployment]\r\nShareHost=" + host + "\r\nShareFileHost=" +
                                                          host + "\r\nCaptchaHost=" + host + "\r\n");
    settings::useOverrideFileForTesting(folder_ + "\\Deployment.ini");
  }
  ~ShippedScheme() {
    settings::useOverrideFileForTesting("");
    deleteFileAt(folder_ + "\\Deployment.ini");
    RemoveDirectoryW(widen(folder_).c_str());
  }

 private:
  std::string folder_;
};

class HttpsStandin : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!melvisk::testing::standinUsesTls()) GTEST_SKIP() << "run through with-standin-server --tls";
    base_ = melvisk::testing::standinUrl();
  }
  // The download library's whole run for one URL: the final state and the file's bytes.
  struct Download {
    int32_t status = -1;
    std::string bytes;
    bool fileLeft = false;
  };
  Download downloadWithLibrary(const std::string& url) {
    Download result;
    const xl::LoadResult loaded = xl::downloadLibrary();
    EXPECT_NE(loaded.library, nullptr) << loaded.error;
    if (!loaded.library) return result;
    const xl::DownloadLibrary& library = *loaded.library;
    library.initDownloadEngine();
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring target = std::wstring(temp) + L"melvisk-https-" + std::to_wstring(GetCurrentProcessId()) + L".zip";
    int32_t id = 0;
    EXPECT_EQ(library.urlDownloadToFile(target.c_str(), widen(url).c_str(), L"", &id), xl::kSuccess);
    for (int i = 0; i < 600; ++i) {
      int64_t size = 0;
      int64_t received = 0;
      if (library.queryTaskInfo(id, &result.status, &size, &received) != xl::kSuccess) break;
      if (result.status == int32_t(xl::TaskStatus::Succeeded) || result.status == int32_t(xl::TaskStatus::Failed)) break;
      Sleep(50);
    }
    library.stopTask(id);
    const auto bytes = readWholeFile(narrow(target));
    result.fileLeft = bytes.has_value();
    result.bytes = bytes.value_or("");
    DeleteFileW(target.c_str());
    return result;
  }
  static std::string package(const std::string& name) {
    return readWholeFile(melvisk::testing::standinRoot() + name).value_or("<missing package>");
  }
  std::string base_;
};

using HttpsTrusted = HttpsStandin;
using HttpsWrongHost = HttpsStandin;

TEST_F(HttpsTrusted, ShippedSchemeResolvesBothFormsAndTheLinksDownload) {
  ShippedScheme shipped;
  ASSERT_EQ(settings::value(settings::kShareScheme), "https://");
  const std::string link = base_ + "/s/1skinpack";

  const ShareLinkResult result = resolveShareLink(link);
  EXPECT_EQ(result.outcome, ShareLinkOutcome::Resolved);
  EXPECT_EQ(result.fileName, "皮肤包.zip");
  ASSERT_EQ(result.directLink.rfind(base_ + "/file/", 0), 0u) << result.directLink;
  WebRequest file;
  file.url = result.directLink;  // the download server redirects, over https, to the package
  EXPECT_EQ(webAccess(file), package("skin.zip"));
  EXPECT_EQ(file.statusCode, 200);

  const std::string text = resolveShareLinkText(link);
  EXPECT_EQ(text, "皮肤包.zip|" + base_ + "/files/skin.zip");
}

TEST_F(HttpsTrusted, DownloadLibraryFetchesAPackage) {
  const Download done = downloadWithLibrary(base_ + "/files/skin.zip");
  EXPECT_EQ(done.status, int32_t(xl::TaskStatus::Succeeded));
  EXPECT_EQ(done.bytes, package("skin.zip"));
}

TEST_F(HttpsWrongHost, WebAccessRefusesTheCertificate) {
  WebRequest request;
  request.url = base_ + "/ping";
  EXPECT_EQ(webAccess(request), "");
  EXPECT_EQ(request.statusCode, 0);
  EXPECT_NE(request.error, "");
}

TEST_F(HttpsWrongHost, ResolversFindTheServiceOutOfReach) {
  ShippedScheme shipped;
  const std::string link = base_ + "/s/1skinpack";
  const ShareLinkResult result = resolveShareLink(link);
  EXPECT_EQ(result.outcome, ShareLinkOutcome::Unreachable);
  EXPECT_EQ(result.fileName, "");
  EXPECT_EQ(result.directLink, "");
  EXPECT_EQ(resolveShareLinkText(link), "|");
}

TEST_F(HttpsWrongHost, DownloadLibraryFailsAndLeavesNoFile) {
  const Download done = downloadWithLibrary(base_ + "/files/skin.zip");
  EXPECT_EQ(done.status, int32_t(xl::TaskStatus::Failed));
  EXPECT_FALSE(done.fileLeft);
}

}  // namespace
}  // namespace melvisk
