/*
 * Runs both resolvers against FakeService, a table of canned replies keyed by URL that records
 * every request and captcha demand, and checks the exact URLs, bodies and counts of the sequence.
 * The cases cover the plain path and an answered, refused or repeated captcha. They also cover
 * whole-code matching of errno markers, missing page markers, the redirect header rules of the
 * text form, the fixed GBK texts, and an unreachable service that stops after one request.
 */
#include "shared/web/share_link_resolver.h"

#include <gtest/gtest.h>

#include <vector>

namespace melvisk {
namespace {

// Scheme, then the share, file and captcha hosts, in the order of ShareServiceHosts' fields.
const ShareServiceHosts kHosts{"http://", "127.0.0.1:7001", "127.0.0.1:7002", "127.0.0.1:7003"};
const std::string kLink = "http://127.0.0.1:7001/s/1abc";
// The download URL that the page and kScript yield; the sign s+g= appears encoded as s%2Bg%3D.
const std::string kDownloadUrl =
    "http://127.0.0.1:7001/share/download?channel=chunlei&clienttype=0&web=1&uk=42&shareid=7&timestamp=1500"
    "&sign=s%2Bg%3D&bdstoken=null";
const std::string kFileList = "fid_list=%5B%22900%22%5D";

// A share page as the service writes it (UTF-8: u8 literals, where plain ones are GBK), with
// every marker the resolver cuts.
std::string sharePage(const std::string& fileNameUtf8 = u8"皮肤包.zip") {
  // The name and size label are u8 literals, so the page is UTF-8. The resolver converts it to GBK
  // before cutting, which is why kFileName, a plain literal, compares equal.
  return u8"<title>x</title>文件名:" + fileNameUtf8 +
         u8" 文件大小:1M\n<link href=\"/s/viewshare_all.css?t=v9\">\n"
         "ViewShareUtils.file_md5=\"md5abc\";FileUtils.share_sign=\"s+g=\";FileUtils.share_id=\"7\";"
         "ViewShareUtils.sysUK=\"42\";FileUtils.share_timestamp=\"1500\";ViewShareUtils.fsId=\"900\";";
}

// Holds channel, clienttype and web, with web= ending at the closing quote as the resolver's cut
// expects.
const std::string kScript = "var u=\"x?channel=chunlei&clienttype=0&web=1\";";
// The captcha id in the image URL holds a "+" and an escaped "/", so the tests see it decoded to
// c0de+1/ and then encoded again.
const std::string kCaptchaAnswer =
    R"({"errno":-19,"img":"http:\/\/127.0.0.1:7003\/genimage?c0de+1%2F","vcode":"x"})";
// The URL has sign=AB%2Fc, already percent-encoded, and sharesign=ss\/1, JSON-escaped, to show
// each kind of escape undone once.
const std::string kLinkAnswer =
    R"({"errno":0,"list":[{"dlink":"http:\/\/127.0.0.1:7002\/file\/md5abc?fid=900&time=11&sign=AB%2Fc&)"
    R"(expires=8h&r=55&sharesign=ss\/1"}]})";

// The share service as a table of replies: the page, the script, a queue of download-interface
// answers, and the file request's header block. Every request is recorded.
struct FakeService {
  std::string page = sharePage();
  std::string script = kScript;
  // Answers are consumed front first, one per download POST; once they run out, a POST gets an
  // empty body.
  std::vector<std::string> answers{kLinkAnswer};
  std::string fileHeaders =
      "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:7002/direct/pkg.zip\r\nx-bs-client-ip: "
      "127.0.0.1\r\n\r\n";
  std::vector<ShareRequest> requests;
  std::vector<CaptchaDemand> demands;
  // One typed answer per prompt, consumed front first; nullopt stands for a give-up, and an empty
  // queue also gives nullopt.
  std::vector<std::optional<std::string>> typed{std::string("ab12")};
  bool reachable = true;  // false: no request gets any reply

  // The lambdas capture this, so the service must outlive the resolve call that uses them.
  ShareFetch fetch() {
    return [this](const ShareRequest& r) {
      requests.push_back(r);
      ShareReply reply;
      // When unreachable, every request gets answered false, not just the page, so the request
      // count also shows that nothing past the page was asked.
      if (!reachable) {
        reply.answered = false;
      } else if (r.url == kLink) {
        reply.body = page;
      } else if (r.url.find("/ppres/static/thirdparty/header/module_header.js?t=") != std::string::npos) {
        reply.body = script;
      } else if (r.url.find("/share/download?") != std::string::npos) {
        reply.body = answers.empty() ? "" : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
      } else if (r.url.find("/file/") != std::string::npos) {
        reply.rawHeaders = fileHeaders;
      }
      return reply;
    };
  }
  CaptchaPrompt prompt() {
    return [this](const CaptchaDemand& d) {
      demands.push_back(d);
      std::optional<std::string> answer = typed.empty() ? std::nullopt : typed.front();
      if (!typed.empty()) typed.erase(typed.begin());
      return answer;
    };
  }
  ShareLinkResult resolve() { return resolveShareLinkWith(kLink, kHosts, fetch(), prompt()); }
  std::string resolveText() { return resolveShareLinkTextWith(kLink, kHosts, fetch(), prompt()); }
};

const std::string kFileName = "皮肤包.zip";

TEST(ResolveShareLink, FollowsThePageScriptAndDownloadInterface) {
  FakeService service;
  ShareLinkResult result = service.resolve();
  EXPECT_EQ(result.fileName, kFileName);
  EXPECT_EQ(result.directLink,
            "http://127.0.0.1:7002/file/md5abc?fid=900&time=11&sign=AB%2Fc&expires=8h&r=55&sharesign=ss/1");
  EXPECT_EQ(result.status, "");
  EXPECT_EQ(result.outcome, ShareLinkOutcome::Resolved);
  // Page, script and one download POST; with no captcha there is no fourth request.
  ASSERT_EQ(service.requests.size(), 3u);
  EXPECT_EQ(service.requests[0].url, kLink);
  EXPECT_FALSE(service.requests[0].post);
  EXPECT_EQ(service.requests[1].url,
            "http://127.0.0.1:7001/ppres/static/thirdparty/header/module_header.js?t=v9");
  // The page's share sign "s+g=" is encoded, so its "+" and "=" stay part of the value.
  EXPECT_EQ(service.requests[2].url, kDownloadUrl);
  EXPECT_TRUE(service.requests[2].post);
  EXPECT_EQ(service.requests[2].body, kFileList);
  EXPECT_TRUE(service.demands.empty());
}

TEST(ResolveShareLink, AnsweredCaptchaPostsAgainWithTheCode) {
  FakeService service;
  service.answers = {kCaptchaAnswer, kLinkAnswer};
  ShareLinkResult result = service.resolve();
  EXPECT_EQ(result.fileName, kFileName);
  EXPECT_NE(result.directLink, "");
  // The prompt is shown once and the download is posted twice, the second time with input and
  // vcode appended to the same file list.
  ASSERT_EQ(service.demands.size(), 1u);
  // The id is cut from the image URL and means "c0de+1/"; it is encoded where it is put back.
  EXPECT_EQ(service.demands[0].vcode, "c0de+1/");
  EXPECT_EQ(service.demands[0].imageUrl, "http://127.0.0.1:7003/genimage?c0de%2B1%2F");
  ASSERT_EQ(service.requests.size(), 4u);
  EXPECT_EQ(service.requests[3].url, kDownloadUrl);
  EXPECT_EQ(service.requests[3].body, kFileList + "&input=ab12&vcode=c0de%2B1%2F");
}

TEST(ResolveShareLink, TypedCodeIsEncodedInTheBody) {
  FakeService service;
  service.answers = {kCaptchaAnswer, kLinkAnswer};
  // A code holding & and = must not split the form body, so it goes out as a%26b%3D.
  service.typed = {std::string("a&b=")};
  service.resolve();
  ASSERT_EQ(service.requests.size(), 4u);
  EXPECT_EQ(service.requests[3].body, kFileList + "&input=a%26b%3D&vcode=c0de%2B1%2F");
}

TEST(ResolveShareLink, GiveUpEndsAtOnceWithTheStatus) {
  FakeService service;
  service.answers = {kCaptchaAnswer, kLinkAnswer};
  service.typed = {std::nullopt};
  ShareLinkResult result = service.resolve();
  EXPECT_EQ(result.fileName, "");
  EXPECT_EQ(result.directLink, "");
  EXPECT_EQ(result.status, kShareLinkGivenUpStatus);
  EXPECT_EQ(result.outcome, ShareLinkOutcome::GivenUp);
  // The give-up ends before a second POST, so only the page, the script and the first POST were
  // sent.
  EXPECT_EQ(service.requests.size(), 3u);
}

TEST(ResolveShareLink, SecondCaptchaDemandIsNotPromptedAgain) {
  FakeService service;
  service.answers = {kCaptchaAnswer, kCaptchaAnswer, kLinkAnswer};
  ShareLinkResult result = service.resolve();
  // One demand and four requests: the link answer is never fetched, so directLink stays empty
  // while the outcome is still Resolved.
  EXPECT_EQ(service.demands.size(), 1u);
  EXPECT_EQ(service.requests.size(), 4u);
  EXPECT_EQ(result.fileName, kFileName);
  EXPECT_EQ(result.directLink, "");
  EXPECT_EQ(result.outcome, ShareLinkOutcome::Resolved);
}

struct AnswerCase {
  const char* name;
  std::string answer;
  ShareLinkOutcome outcome;
  bool prompted;
  std::string link;
};

TEST(ResolveShareLink, MarkersCountOnlyAsWholeCodes) {
  const AnswerCase cases[] = {
      {"dead link", R"({"errno":112,"list":[]})", ShareLinkOutcome::DeadLink, false, ""},
      {"another code after 112", R"({"errno":1120,"dlink":"http://a.test/x"})", ShareLinkOutcome::Resolved,
       false, "http://a.test/x"},
      {"another code after -19", R"({"errno":-190,"dlink":"http://a.test/y"})", ShareLinkOutcome::Resolved,
       false, "http://a.test/y"},
      {"no link in the answer", R"({"errno":0})", ShareLinkOutcome::Resolved, false, ""},
      {"link that is no web link", R"({"errno":0,"dlink":"file:\/\/\/c:\/x"})", ShareLinkOutcome::Resolved,
       false, ""},
      {"link with a line break", R"({"errno":0,"dlink":"http://a.test/\r\nx"})", ShareLinkOutcome::Resolved,
       false, ""},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeService service;
    service.answers = {c.answer};
    ShareLinkResult result = service.resolve();
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(service.demands.empty(), !c.prompted);
    EXPECT_EQ(result.directLink, c.link);
    // Only a dead share drops the file name; every other case here keeps it.
    EXPECT_EQ(result.fileName, c.outcome == ShareLinkOutcome::DeadLink ? "" : kFileName);
    EXPECT_EQ(result.status, "");
  }
}

TEST(ResolveShareLink, MissingMarkersGiveEmptyValues) {
  FakeService service;
  // With every marker missing all cut values are empty, yet the requests still go out with empty
  // parameters, as the URLs below show.
  service.page = "<html>nothing here</html>";
  service.script = "";
  ShareLinkResult result = service.resolve();
  // No file-name marker: the name is empty even though a link is found.
  EXPECT_EQ(result.fileName, "");
  // The link still comes from the default kLinkAnswer.
  EXPECT_NE(result.directLink, "");
  ASSERT_EQ(service.requests.size(), 3u);
  EXPECT_EQ(service.requests[1].url,
            "http://127.0.0.1:7001/ppres/static/thirdparty/header/module_header.js?t=");
  EXPECT_EQ(service.requests[2].url,
            "http://127.0.0.1:7001/share/download?channel=&clienttype=&web=&uk=&shareid=&timestamp=&sign="
            "&bdstoken=null");
  EXPECT_EQ(service.requests[2].body, "fid_list=%5B%22%22%5D");
}

TEST(ResolveShareLink, NameWithoutEndMarkerIsEmptyNotTheRestOfThePage) {
  FakeService service;
  // The end marker " 文件大小" is absent, so the name is empty rather than everything after 文件名:.
  service.page = u8"文件名:abc.zip and no size";
  EXPECT_EQ(service.resolve().fileName, "");
}

TEST(ResolveShareLinkText, JoinsNameAndRedirectTarget) {
  FakeService service;
  std::string text = service.resolveText();
  // The text form's link is the redirect's Location, not the dlink.
  EXPECT_EQ(text, kFileName + "|http://127.0.0.1:7002/direct/pkg.zip");
  EXPECT_EQ(shareLinkTextOutcome(text), ShareLinkOutcome::Resolved);
  ASSERT_EQ(service.requests.size(), 4u);
  const ShareRequest& file = service.requests[3];
  // Values from the answer's URL keep their meaning: "AB%2Fc" is sent as it was, "ss\/1" unescaped.
  EXPECT_EQ(file.url,
            "http://127.0.0.1:7002/file/md5abc?fid=900&time=11&sign=AB%2Fc&rt=sh&expires=8h&r=55&sh=1"
            "&sharesign=ss%2F1&response-cache-control=private&cflg=127");
  // noRedirect is set so the redirect's own headers come back to be read.
  EXPECT_TRUE(file.noRedirect);
  EXPECT_FALSE(file.post);
}

struct HeaderBlockCase {
  const char* name;
  std::string headers;
  std::string link;
};

TEST(ResolveShareLinkText, TakesTheLocationOnlyFromTheDownloadServer) {
  // A Location counts only when an x-bs-client-ip line, in any letter case, comes anywhere after
  // it, and Content-Location never counts. An empty block gives an empty link, but the name is
  // still joined.
  const HeaderBlockCase cases[] = {
      {"client-ip follows", "HTTP/1.1 302 F\r\nLocation: http://x.test/a\r\nx-bs-client-ip: 1\r\n\r\n",
       "http://x.test/a"},
      {"client-ip further down",
       "HTTP/1.1 302 F\r\nLocation: http://x.test/b\r\nServer: s\r\nX-BS-Client-IP: 1\r\n",
       "http://x.test/b"},
      {"no client-ip", "HTTP/1.1 302 F\r\nLocation: http://x.test/c\r\n\r\n", ""},
      {"client-ip before the location",
       "HTTP/1.1 302 F\r\nx-bs-client-ip: 1\r\nLocation: http://x.test/d\r\n", ""},
      {"content-location is no redirect",
       "HTTP/1.1 200 OK\r\nContent-Location: http://x.test/e\r\nx-bs-client-ip: 1\r\n", ""},
      {"no reply", "", ""},
  };
  for (const HeaderBlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeService service;
    service.fileHeaders = c.headers;
    EXPECT_EQ(service.resolveText(), kFileName + "|" + c.link);
  }
}

TEST(ResolveShareLinkText, GiveUpAndDeadLinkHaveTheirOwnTexts) {
  FakeService givenUp;
  givenUp.answers = {kCaptchaAnswer};
  givenUp.typed = {std::nullopt};
  std::string text = givenUp.resolveText();
  EXPECT_EQ(text, kShareLinkGivenUpText);
  // The give-up text holds no "|", which sets it apart from a name-and-link result.
  EXPECT_EQ(text.find('|'), std::string::npos);
  EXPECT_EQ(shareLinkTextOutcome(text), ShareLinkOutcome::GivenUp);

  FakeService dead;
  dead.answers = {R"({"errno":112})"};
  text = dead.resolveText();
  EXPECT_EQ(text, kShareLinkDeadText);
  EXPECT_EQ(shareLinkTextOutcome(text), ShareLinkOutcome::DeadLink);
  EXPECT_EQ(dead.requests.size(), 3u);  // no file request for a dead share
}

// No reply to the share page: the service is out of reach, and nothing further is asked of it.
TEST(ResolveShareLink, UnreachableServiceStopsAfterThePage) {
  FakeService service;
  service.reachable = false;
  ShareLinkResult result = service.resolve();
  EXPECT_EQ(result.outcome, ShareLinkOutcome::Unreachable);
  EXPECT_EQ(result.fileName, "");
  EXPECT_EQ(result.directLink, "");
  EXPECT_EQ(result.status, "");
  // Only the page request was made: the script, download and file requests are never sent.
  EXPECT_EQ(service.requests.size(), 1u);

  FakeService text;
  text.reachable = false;
  const std::string unreachable = text.resolveText();
  // The text form gives just "|": no name and no link.
  EXPECT_EQ(unreachable, "|");
  EXPECT_EQ(shareLinkTextOutcome(unreachable), ShareLinkOutcome::Unreachable);
  EXPECT_EQ(text.requests.size(), 1u);
  EXPECT_TRUE(text.demands.empty());
}

TEST(ResolveShareLinkText, TextsAreTheSystemsOwnGbkBytes) {
  // The texts are compared as raw GBK bytes, so the check fails if the source is read in another
  // charset.
  EXPECT_EQ(kShareLinkGivenUpText, "\xD3\xC3\xBB\xA7\xD2\xD1\xB7\xC5\xC6\xFA\xB2\xD9\xD7\xF7");
  EXPECT_EQ(kShareLinkDeadText, "|\xC1\xAC\xBD\xD3\xB2\xBB\xB4\xE6\xD4\xDA");
  EXPECT_EQ(kShareLinkGivenUpStatus, "\xD2\xD1\xB7\xC5\xC6\xFA");
}

TEST(ResolveShareLinkText, NameHoldingABarStillEndsWithTheLink) {
  FakeService service;
  // The name holds a plain "|" that is not escaped, and the link is still the last field.
  service.page = sharePage("a|b.zip");
  std::string text = service.resolveText();
  EXPECT_EQ(text, "a|b.zip|http://127.0.0.1:7002/direct/pkg.zip");
}

}  // namespace
}  // namespace melvisk
