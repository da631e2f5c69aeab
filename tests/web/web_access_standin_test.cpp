// webAccess against the stand-in server: the request it sends and what it makes of replies.
#include <gtest/gtest.h>

#include <cstdlib>

#include "shared/web/http_headers.h"
#include "shared/web/url_parts.h"
#include "shared/web/web_request.h"
#include "tests/web/standin_fixture.h"

namespace melvisk {
namespace {

class WebAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = melvisk::testing::standinUrl();
    if (base_.empty()) GTEST_SKIP() << "run through with-standin-server";
  }
  std::string base_;
};

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(WebAccess, PlainGetCarriesTheDefaultHeaderLines) {
  WebRequest request;
  request.url = base_ + "/web/echo?x=1";
  std::string body = webAccess(request);
  EXPECT_EQ(request.statusCode, 200);
  EXPECT_EQ(request.error, "");
  EXPECT_TRUE(contains(body, "GET /web/echo?x=1 HTTP/1.1\r\n")) << body;
  const std::string lines[] = {"Referer: " + request.url + "\r\n", "Accept: */*\r\n",
                               "Accept-Language: zh-cn\r\n",
                               "Content-Type: application/x-www-form-urlencoded\r\n",
                               "User-Agent: " + std::string(kDefaultUserAgent) + "\r\n"};
  for (const std::string& line : lines) EXPECT_TRUE(contains(body, line)) << line << "\n" << body;
  // Without a Location header the whole header block stands in for it.
  EXPECT_EQ(request.locationOrHeaders, request.rawHeaders);
  EXPECT_TRUE(contains(request.rawHeaders, "HTTP/1.1 200")) << request.rawHeaders;
}

TEST_F(WebAccess, ExtraHeadersReplaceDefaultLinesOfTheSameName) {
  WebRequest request;
  request.url = base_ + "/web/echo";
  request.extraHeaders = "Referer: http://127.0.0.1/own\r\nUser-Agent: Probe/1\r\n";
  std::string body = webAccess(request);
  EXPECT_TRUE(contains(body, "Referer: http://127.0.0.1/own\r\n")) << body;
  EXPECT_FALSE(contains(body, "Referer: " + request.url)) << body;
  EXPECT_TRUE(contains(body, "User-Agent: Probe/1\r\n")) << body;
  EXPECT_FALSE(contains(body, "MSIE 9.0")) << body;
}

TEST_F(WebAccess, PostSendsTheBytesElseTheText) {
  WebRequest text;
  text.url = base_ + "/web/echo";
  text.method = 1;
  text.bodyText = "fid_list=%5B%221%22%5D";
  std::string body = webAccess(text);
  EXPECT_TRUE(contains(body, "POST /web/echo HTTP/1.1")) << body;
  EXPECT_EQ(body.substr(body.size() - text.bodyText.size()), text.bodyText);

  WebRequest bytes;
  bytes.url = base_ + "/web/echo";
  bytes.method = 1;
  bytes.bodyText = "ignored";
  bytes.bodyBytes = std::string("bin\0\xFF", 5);
  body = webAccess(bytes);
  EXPECT_EQ(body.substr(body.size() - 5), bytes.bodyBytes);
  EXPECT_FALSE(contains(body, "ignored"));
}

TEST_F(WebAccess, NoRedirectReturnsTheRedirectAndItsTarget) {
  WebRequest held;
  held.url = base_ + "/web/redirect?to=%2Fweb%2Fecho%3Fhop%3D1";
  held.noRedirect = true;
  EXPECT_EQ(webAccess(held), "moved");
  EXPECT_EQ(held.statusCode, 302);
  EXPECT_EQ(held.locationOrHeaders, "/web/echo?hop=1");

  WebRequest followed;
  followed.url = held.url;
  std::string body = webAccess(followed);
  EXPECT_EQ(followed.statusCode, 200);
  EXPECT_TRUE(contains(body, "GET /web/echo?hop=1 ")) << body;
}

TEST_F(WebAccess, ARedirectFromHttpsDownToPlainHttpIsNoAnswer) {
  if (base_.rfind("https://", 0) != 0) GTEST_SKIP() << "over https only";
  const char* plain = std::getenv("STANDIN_PLAIN_URL");
  ASSERT_NE(plain, nullptr) << "run through with-standin-server --tls 127.0.0.1 --plain-too";
  // The plain server would answer 200 with a body; none of it may come back.
  WebRequest down;
  down.url = base_ + "/web/redirect?to=" + percentEncode(std::string(plain) + "/web/echo?forged=1");
  down.cookies = std::string("a=1");
  EXPECT_EQ(webAccess(down), "");
  EXPECT_EQ(down.statusCode, 0);
  EXPECT_NE(down.error, "");
  EXPECT_EQ(down.rawHeaders, "");
  EXPECT_EQ(down.locationOrHeaders, "");

  // An https target is followed.
  WebRequest kept;
  kept.url = base_ + "/web/redirect?to=" + percentEncode(base_ + "/web/echo?hop=2");
  EXPECT_TRUE(contains(webAccess(kept), "GET /web/echo?hop=2 ")) << kept.error;
  EXPECT_EQ(kept.statusCode, 200);
}

TEST_F(WebAccess, ARedirectedPostAsksWithGetAndTheGivenCookiesTakeEachHopsCookies) {
  WebRequest request;
  request.url = base_ + "/web/redirect?to=%2Fweb%2Fecho&set=hop%3D1";
  request.method = 1;
  request.bodyText = "x=1";
  request.cookies = std::string("a=1");
  const std::string body = webAccess(request);
  EXPECT_EQ(request.statusCode, 200);
  EXPECT_TRUE(contains(body, "GET /web/echo HTTP/1.1\r\n")) << body;
  EXPECT_TRUE(contains(body, "Cookie: hop=1; a=1\r\n")) << body;
  EXPECT_EQ(request.cookies.value_or("?"), "hop=1; a=1");
}

TEST_F(WebAccess, ContentLocationIsNoRedirectTarget) {
  WebRequest request;
  request.url = base_ + "/web/redirect?content_location=1&to=http%3A%2F%2F127.0.0.1%2Fother";
  request.noRedirect = true;
  webAccess(request);
  EXPECT_TRUE(contains(request.rawHeaders, "Content-Location: http://127.0.0.1/other")) << request.rawHeaders;
  EXPECT_EQ(request.locationOrHeaders, request.rawHeaders);
}

TEST_F(WebAccess, LongHeaderBlockIsReadWhole) {
  WebRequest request;
  request.url = base_ + "/web/bigheaders?count=80&to=%2Fafter-the-fillers";
  request.noRedirect = true;
  request.cookies = std::string();
  EXPECT_EQ(webAccess(request), "big");
  EXPECT_GT(request.rawHeaders.size(), 8000u);
  EXPECT_TRUE(contains(request.rawHeaders, "X-Filler-079: ")) << request.rawHeaders.substr(0, 200);
  EXPECT_EQ(request.locationOrHeaders, "/after-the-fillers");
  EXPECT_EQ(request.replyCookies, "late=1");
}

TEST_F(WebAccess, StatusCodeTellsAnErrorPageFromAResult) {
  WebRequest request;
  request.url = base_ + "/web/echo?status=404";
  std::string body = webAccess(request);
  EXPECT_EQ(request.statusCode, 404);
  EXPECT_TRUE(contains(body, "GET /web/echo?status=404")) << body;
}

TEST_F(WebAccess, GivenCookiesGoOutAndTakeInTheReplysCookies) {
  WebRequest request;
  request.url = base_ + "/web/cookies?b=2&c=deleted&given=1";
  request.cookies = std::string("a=1; b=1; c=3");
  EXPECT_EQ(webAccess(request), "a=1; b=1; c=3");
  EXPECT_EQ(request.replyCookies, "b=2;c=deleted;given=1");
  EXPECT_EQ(request.cookies.value_or("?"), "b=2; given=1; a=1");

  // With cookies given, WinINet's store neither sends nor keeps any.
  WebRequest plain;
  plain.url = base_ + "/web/cookies";
  EXPECT_FALSE(contains(webAccess(plain), "given=1"));
}

TEST_F(WebAccess, WithoutGivenCookiesTheStoreCarriesThem) {
  WebRequest first;
  first.url = base_ + "/web/cookies?kept=7";
  webAccess(first);
  EXPECT_EQ(first.replyCookies, "kept=7");
  WebRequest second;
  second.url = base_ + "/web/cookies";
  EXPECT_TRUE(contains(webAccess(second), "kept=7"));
}

TEST_F(WebAccess, LineBreaksInCallerTextsAreRefusedAndNothingIsSent) {
  WebRequest cookies;
  cookies.url = base_ + "/web/echo?injected=cookie";
  cookies.cookies = std::string("a=1\r\nX-Evil: 1");
  WebRequest headers;
  headers.url = base_ + "/web/echo?injected=header";
  headers.extraHeaders = "X-A: 1\nX-Evil: 1";
  for (WebRequest* request : {&cookies, &headers}) {
    request->locationOrHeaders = "untouched";
    EXPECT_EQ(webAccess(*request), "");
    EXPECT_NE(request->error, "");
    EXPECT_EQ(request->statusCode, 0);
    EXPECT_EQ(request->locationOrHeaders, "untouched");
  }
  WebRequest log;
  log.url = base_ + "/web/echo";
  EXPECT_FALSE(contains(webAccess(log), "injected"));
}

TEST_F(WebAccess, UnreachableHostGivesTheEmptyBody) {
  WebRequest request;
  request.url = "http://127.0.0.1:1/nothing";
  EXPECT_EQ(webAccess(request), "");
  EXPECT_EQ(request.statusCode, 0);
}

}  // namespace
}  // namespace melvisk
