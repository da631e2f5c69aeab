#include "shared/settings/deployment_settings.h"

#include <gtest/gtest.h>

#include "shared/settings/program_folder.h"
#include "shared/store/store_test_folder.h"
#include "shared/system/file_io.h"

namespace melvisk::settings {
namespace {

// What an installation without Deployment.ini uses: the share service over https.
TEST(DeploymentSettings, ShippedValuesWithoutAnOverrideFile) {
  TestFolder folder;
  useOverrideFileForTesting(folder.file("Deployment.ini"));  // a file that does not exist
  const struct {
    std::string_view key;
    std::string shipped;
  } cases[] = {
      {kShareScheme, "https://"},
      {kShareHost, "pan.baidu.com"},
      {kShareFileHost, "pan.baidu.com"},
      {kCaptchaHost, "vcode.baidu.com"},
      {kSettingsStorePassword, "7753bofirekutalemxopa6085"},
      {kStartValueStorePassword, "5930vuro"},
      {kHandoffPassword, "8362qulevomtra5078"},
  };
  for (const auto& c : cases) EXPECT_EQ(value(c.key), c.shipped) << c.key;
  useOverrideFileForTesting("");
}

TEST(DeploymentSettings, OverrideFileWinsOverDefaultsEntryByEntry) {
  TestFolder folder;
  std::string overrides = folder.file("Deployment.ini");
  useOverrideFileForTesting(overrides);
  EXPECT_EQ(value(kShareHost), "pan.baidu.com");  // no file yet
  ASSERT_TRUE(writeFileAtomically(overrides,
                                  "[Other]\r\nShareScheme=ftp://\r\n"
                                  "[deployment]\n"  // hand-written: any case, bare LF
                                  "ShareHost = 127.0.0.1:8080 \n"
                                  "ShareScheme=http://\n"
                                  "CaptchaHost=  \n"
                                  "sharefilehost=127.0.0.1:1\n"));
  const struct {
    std::string_view key;
    std::string expected;
  } cases[] = {
      {kShareHost, "127.0.0.1:8080"},     // trimmed: a stray blank must not break a host name
      {kShareScheme, "http://"},          // from its own section only
      {kCaptchaHost, "vcode.baidu.com"},  // blank override keeps the default
      {kShareFileHost, "pan.baidu.com"},  // keys are case-sensitive
      {kSettingsStorePassword, "7753bofirekutalemxopa6085"},
      {kStartValueStorePassword, "5930vuro"},
      {kHandoffPassword, "8362qulevomtra5078"},
      {"NoSuchKey", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(value(c.key), c.expected) << c.key;
  useOverrideFileForTesting("");
}

TEST(DeploymentSettings, FileBesideTheProgramIsUsed) {
  std::string folder = programFolder();
  ASSERT_FALSE(folder.empty());
  ASSERT_TRUE(folder.back() == '\\' || folder.back() == '/') << folder;
  std::string beside = folder + "Deployment.ini";
  ASSERT_FALSE(fileExists(beside)) << "left over from another run: " << beside;
  ASSERT_TRUE(writeFileAtomically(beside, "[Deployment]\r\nCaptchaHost=127.0.0.1:9\r\n"));
  std::string seen = value(kCaptchaHost);
  deleteFileAt(beside);
  EXPECT_EQ(seen, "127.0.0.1:9");
}

// The publisher's answers can stop the hub or send the user to an updater: by default they are
// fetched over https only, and from no host anybody could own.
TEST(DeploymentSettings, PublisherDefaultsAreHttpsUnderTheReservedDomain) {
  useOverrideFileForTesting("no-such-deployment-file.ini");
  EXPECT_EQ(value(kPublisherScheme), "https://");
  for (std::string_view key : {kPublisherHost, kServiceInfoUrl, kBlogPage, kHomePage, kChatGroupPage}) {
    const std::string v = value(key);
    EXPECT_NE(v.find(".invalid"), std::string::npos) << key;
    if (key != kPublisherHost) {
      EXPECT_EQ(v.rfind("https://", 0), 0u) << key;
    }
  }
  EXPECT_FALSE(value(kChatGroupNumber).empty());
  useOverrideFileForTesting("");
}

}  // namespace
}  // namespace melvisk::settings
