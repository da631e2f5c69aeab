// Both share-link resolvers against the stand-in share service, over WinINet.
#include <gtest/gtest.h>

#include "shared/system/file_io.h"
#include "shared/web/share_link_resolver.h"
#include "shared/web/share_link_web.h"
#include "shared/web/web_request.h"
#include "tests/web/standin_fixture.h"

namespace melvisk {
namespace {

// Each test reads the server address and points the deployment settings at it. Tests are skipped
// when no address is set.
class ShareResolver : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = melvisk::testing::standinUrl();
    if (base_.empty()) GTEST_SKIP() << "run through with-standin-server";
    melvisk::testing::useStandinDeploymentSettings();
  }
  std::string link(const std::string& id) const { return base_ + "/s/" + id; }
  // "<missing package>" makes a missing file fail the comparison instead of equalling an empty
  // download.
  static std::string package(const std::string& name) {
    return readWholeFile(melvisk::testing::standinRoot() + name).value_or("<missing package>");
  }
  static std::string download(const std::string& url) {
    WebRequest request;
    request.url = url;
    return webAccess(request);
  }
  // A prompt that records each demand and answers from a list (nothing = give up).
  CaptchaPrompt scriptedPrompt(std::vector<std::optional<std::string>> answers) {
    // The answer list is copied into the mutable lambda and used front first, so the nth demand
    // gets the nth answer. A nullopt entry, or an empty list, means giving up. Every demand is
    // also kept in demands_ for the test to count and inspect.
    return [this, answers](const CaptchaDemand& demand) mutable {
      demands_.push_back(demand);
      std::optional<std::string> answer = answers.empty() ? std::nullopt : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return answer;
    };
  }
  std::string base_;
  std::vector<CaptchaDemand> demands_;
};

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(ShareResolver, PluginFormResolvesWithThePagesCookieCarriedToTheDownloadInterface) {
  ShareLinkResult result = resolveShareLinkWith(link("1skinpack"), shareServiceHostsFromSettings(),
                                                webShareFetch(), scriptedPrompt({}));
  EXPECT_EQ(result.outcome, ShareLinkOutcome::Resolved);
  EXPECT_EQ(result.fileName, "皮肤包.zip");
  EXPECT_EQ(result.status, "");
  EXPECT_TRUE(demands_.empty());
  ASSERT_EQ(result.directLink.rfind(base_ + "/file/", 0), 0u) << result.directLink;
  EXPECT_EQ(download(result.directLink), package("skin.zip"));

  // The interface answers with a link only when the page's cookie came back; check it arrived.
  std::string log = melvisk::testing::shareServiceLog();
  // The log holds one JSON object per line. The check is limited to the first download POST's
  // line, so a cookie in some other request cannot pass it. When that line has no newline, lineEnd
  // is npos and substr takes the rest of the log.
  size_t post = log.find("\"path\": \"/share/download\"");
  ASSERT_NE(post, std::string::npos) << log;
  size_t lineEnd = log.find('\n', post);
  EXPECT_TRUE(contains(log.substr(post, lineEnd - post), "STANDINID=c")) << log;
}

TEST_F(ShareResolver, HubFormJoinsNameAndTheDownloadServersRedirect) {
  std::string text = resolveShareLinkTextWith(link("1skinpack"), shareServiceHostsFromSettings(),
                                              webShareFetch(), scriptedPrompt({}));
  // The hub form joins name and link with '|'. The link expected is base_/files/skin.zip, not the
  // /file/ address the plugin form returns.
  EXPECT_EQ(text, "皮肤包.zip|" + base_ + "/files/skin.zip");
  EXPECT_EQ(shareLinkTextOutcome(text), ShareLinkOutcome::Resolved);
  EXPECT_EQ(download(base_ + "/files/skin.zip"), package("skin.zip"));
}

TEST_F(ShareResolver, DeadShareIsReportedByBothForms) {
  ShareLinkResult result = resolveShareLinkWith(link("1gone"), shareServiceHostsFromSettings(),
                                                webShareFetch(), scriptedPrompt({}));
  // For a dead share the struct form carries only the outcome, with no name, link or status text.
  EXPECT_EQ(result.outcome, ShareLinkOutcome::DeadLink);
  EXPECT_EQ(result.fileName, "");
  EXPECT_EQ(result.directLink, "");
  EXPECT_EQ(result.status, "");
  std::string text = resolveShareLinkTextWith(link("1gone"), shareServiceHostsFromSettings(), webShareFetch(),
                                              scriptedPrompt({}));
  EXPECT_EQ(text, kShareLinkDeadText);
  EXPECT_EQ(shareLinkTextOutcome(text), ShareLinkOutcome::DeadLink);
}

TEST_F(ShareResolver, CaptchaDemandShowsAnImageAndTheRightCodeOpensTheLink) {
  ShareLinkResult result = resolveShareLinkWith(link("1captcha"), shareServiceHostsFromSettings(),
                                                webShareFetch(), scriptedPrompt({std::string("k7q2")}));
  // Only one demand is allowed. Its image URL is fetched on its own to check that the demand
  // points at a real image.
  ASSERT_EQ(demands_.size(), 1u);
  std::string image = download(demands_[0].imageUrl);
  EXPECT_EQ(image.substr(0, 2), "\xFF\xD8") << demands_[0].imageUrl;  // a JPEG
  EXPECT_EQ(result.fileName, "界面主题.rar");
  EXPECT_EQ(download(result.directLink), package("theme.rar"));
}

TEST_F(ShareResolver, WrongCodeIsNotAskedForAgainAndGivesNoLink) {
  ShareLinkResult result =
      resolveShareLinkWith(link("1captcha"), shareServiceHostsFromSettings(), webShareFetch(),
                           scriptedPrompt({std::string("zzzz"), std::string("k7q2")}));
  // Two answers are scripted, but after the wrong code the resolver does not ask again. It still
  // reports Resolved with the file name, but no direct link.
  EXPECT_EQ(demands_.size(), 1u);
  EXPECT_EQ(result.outcome, ShareLinkOutcome::Resolved);
  EXPECT_EQ(result.fileName, "界面主题.rar");
  EXPECT_EQ(result.directLink, "");
}

TEST_F(ShareResolver, GiveUpInTheHubForm) {
  // The nullopt answer is a give-up. The text form turns it into kShareLinkGivenUpText, which
  // shareLinkTextOutcome reads back as GivenUp.
  std::string text = resolveShareLinkTextWith(link("1captcha"), shareServiceHostsFromSettings(),
                                              webShareFetch(), scriptedPrompt({std::nullopt}));
  EXPECT_EQ(text, kShareLinkGivenUpText);
  EXPECT_EQ(shareLinkTextOutcome(text), ShareLinkOutcome::GivenUp);
}

}  // namespace
}  // namespace melvisk
