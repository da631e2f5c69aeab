/*
 * Tables pin down each header helper. They cover the default lines and their case-sensitive
 * detection, refusal of text that would start headers of its own, the user agent choice, and flag
 * sets. They also cover reply parsing by name at a line start, redirect resolution with the
 * https-to-http ban, and which statuses redirect and keep the method.
 */
#include "shared/web/http_headers.h"

#include <gtest/gtest.h>

namespace melvisk {
namespace {

// It is the default Referer expected in every case without one of its own.
const std::string kUrl = "http://127.0.0.1:8000/s/abc";
// The three defaults after Referer, in the order requestHeaderText appends them, joined by CR LF
// with none at the end.
const std::string kDefaultLines =
    "Accept: */*\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded";

struct HeaderCase {
  const char* name;
  std::string extra;
  std::string cookies;
  std::string expected;
};

TEST(RequestHeaderText, AddsTheDefaultLinesEachExtraHeaderLacks) {
  // "own referer and accept" keeps both lines and gets only Accept-Language and Content-Type; in
  // "trailing line break" the stripped "X-One: 1" is followed directly by the Referer line.
  const HeaderCase cases[] = {
      {"no extra headers", "", "", "Referer: " + kUrl + "\r\n" + kDefaultLines},
      {"own referer and accept", "Referer: x\r\nAccept: text/html", "",
       "Referer: x\r\nAccept: text/html\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded"},
      // Lower-case names do not count: the default lines are added as well.
      {"lower-case names", "referer: x\r\naccept: y", "",
       "referer: x\r\naccept: y\r\nReferer: " + kUrl + "\r\n" + kDefaultLines},
      {"cookies last", "", "a=1; b=2", "Referer: " + kUrl + "\r\n" + kDefaultLines + "\r\nCookie: a=1; b=2"},
      // A trailing line break must not leave an empty line that ends the block early.
      {"trailing line break", "X-One: 1\r\n\r\n", "",
       "X-One: 1\r\nReferer: " + kUrl + "\r\n" + kDefaultLines},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(requestHeaderText(c.extra, kUrl, c.cookies), c.expected);
  }
}

struct RefusalCase {
  const char* name;
  std::string url;
  std::string extra;
  std::string cookies;
  std::string proxy;
  bool refused;
};

TEST(RefusedRequestText, RefusesLineBreaksThatWouldInjectHeaders) {
  // Each refusal comes from a different check. The trailing CR LF of "two extra lines" is stripped
  // and passes, " folded" has no colon, and "X A" fails the name's character test. The NUL cookie
  // is built with length 3 to keep its NUL.
  const RefusalCase cases[] = {
      {"plain request", kUrl, "", "", "", false},
      {"two extra lines", kUrl, "X-A: 1\r\nX-B: 2\r\n", "a=1", "127.0.0.1:8080", false},
      {"lone LF in a line", kUrl, "X-A: 1\nHost: evil", "", "", true},
      {"lone CR in a line", kUrl, "X-A: 1\rX-B: 2", "", "", true},
      {"empty line inside", kUrl, "X-A: 1\r\n\r\nbody", "", "", true},
      {"line without a name", kUrl, "just text", "", "", true},
      {"continuation line", kUrl, "X-A: 1\r\n folded", "", "", true},
      {"blank in the name", kUrl, "X A: 1", "", "", true},
      {"cookie with CR LF", kUrl, "", "a=1\r\nX-Evil: 1", "", true},
      {"cookie with LF", kUrl, "", "a=1\nb", "", true},
      {"URL with CR LF", kUrl + "\r\nX-Evil: 1", "", "", "", true},
      {"proxy with LF", kUrl, "", "", "p\nq", true},
      {"NUL in a cookie", kUrl, "", std::string("a\0b", 3), "", true},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto why = refusedRequestText(c.url, c.extra, c.cookies, c.proxy);
    EXPECT_EQ(why.has_value(), c.refused);
    // Only that a reason is given is checked, not its wording.
    if (why) {
      EXPECT_FALSE(why->empty());
    }
  }
}

TEST(UserAgent, TakesTheUserAgentLineInAnyCaseElseTheDefault) {
  EXPECT_EQ(userAgentFor(""), kDefaultUserAgent);
  // The doubled and trailing blanks are trimmed from the value.
  EXPECT_EQ(userAgentFor("User-Agent:  Probe/1 \r\nX: y"), "Probe/1");
  // Neither the first line's value nor the whole block becomes the agent.
  EXPECT_EQ(userAgentFor("Referer: r\r\nuser-agent: Probe/2"), "Probe/2");
  // "X-User-Agent" does not match, since after its first ten bytes comes "n" rather than ":"; a
  // blank-only value on the next line also gives the default.
  EXPECT_EQ(userAgentFor("X-User-Agent: no"), kDefaultUserAgent);
  EXPECT_EQ(userAgentFor("User-Agent:   "), kDefaultUserAgent);
}

TEST(RequestFlags, FollowSchemeCookiesAndRedirectChoice) {
  using namespace request_flag;
  const uint32_t base = kReload | kNeedFile;
  EXPECT_EQ(requestFlagsFor("http://h/", false, false), base | kIgnoreRedirectToHttps);
  EXPECT_EQ(requestFlagsFor("HTTPS://h/", false, false), base | kSecure);
  EXPECT_EQ(requestFlagsFor("http://h/", true, true),
            base | kNoCookies | kNoAutoRedirect | kIgnoreRedirectToHttps);
  EXPECT_EQ(requestFlagsFor("https://h:8443/", true, false), base | kNoCookies | kSecure);
}

TEST(HeaderValue, IsTheTrimmedTextAfterTheFirstColon) {
  EXPECT_EQ(headerValue("Location:  http://x/y "), "http://x/y");
  EXPECT_EQ(headerValue("no colon"), "");
  // Only the first ":" splits, so the value keeps its own ": ".
  EXPECT_EQ(headerValue("A: b: c"), "b: c");
}

struct ReplyCase {
  const char* name;
  std::string raw;
  int status;
  std::optional<std::string> location;
  std::string cookies;
};

TEST(ReplyHeaders, RecognisesHeadersByNameAtTheStartOfALine) {
  // "Content-Location" and "X-Note: Location:" give no location because the name must open the
  // line and be followed by ":". "X-Set-Cookie" is skipped for the same reason, and cookie
  // attributes after ";" are dropped.
  const ReplyCase cases[] = {
      {"redirect", "HTTP/1.1 302 Found\r\nLocation: http://d.test/f\r\nServer: s\r\n\r\n", 302,
       "http://d.test/f", ""},
      {"content-location is no redirect", "HTTP/1.1 200 OK\r\nContent-Location: /other\r\n\r\n", 200,
       std::nullopt, ""},
      {"lower-case names", "HTTP/1.0 301 Moved\r\nlocation: /a\r\nset-cookie: A=1; path=/\r\n", 301, "/a",
       "A=1"},
      {"last location wins", "HTTP/1.1 302 F\r\nLocation: /one\r\nLocation: /two\r\n", 302, "/two", ""},
      {"cookies joined, attributes dropped",
       "HTTP/1.1 200 OK\r\nSet-Cookie: BDUSS=abc; path=/; HttpOnly\r\nSET-COOKIE: B=2\r\n"
       "X-Set-Cookie: C=3\r\n",
       200, std::nullopt, "BDUSS=abc; B=2"},
      {"a value mentioning a header", "HTTP/1.1 200 OK\r\nX-Note: Location: /no\r\n", 200, std::nullopt, ""},
      {"no status line", "Location: /x", 0, "/x", ""},
      {"empty", "", 0, std::nullopt, ""},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReplyHeaders reply = parseReplyHeaders(c.raw);
    EXPECT_EQ(reply.statusCode, c.status);
    EXPECT_EQ(reply.location, c.location);
    EXPECT_EQ(reply.cookies, c.cookies);
  }
}

struct RedirectCase {
  const char* from;
  const char* location;
  std::optional<std::string> to;
};

TEST(RedirectLeadsTo, ResolvesTheLocationAndNeverLeavesHttpsForPlainHttp) {
  const RedirectCase cases[] = {
      {"http://h:81/a/b?q=1", "http://other/x", "http://other/x"},
      {"http://h:81/a/b?q=1", "https://other/x", "https://other/x"},
      {"http://h:81/a/b?q=1", "/x?y", "http://h:81/x?y"},
      {"http://h:81/a/b?q=1", "c/d", "http://h:81/a/c/d"},
      {"http://h:81", "c", "http://h:81/c"},
      {"https://h/a", "//other:8/x", "https://other:8/x"},
      {"https://h/a", " HTTPS://Other/x ", "HTTPS://Other/x"},
      {"https://h:8443/a", "/x", "https://h:8443/x"},
      // Down from https to plain http, in every spelling: refused.
      {"https://h/a", "http://h/x", std::nullopt},
      {"HTTPS://h/a", "HTTP://h/x", std::nullopt},
      {"https://h/a", "http://127.0.0.1:80/publisher/info?status=3", std::nullopt},
      // Other schemes, no host, nothing, or a line break.
      {"http://h/a", "file:///C:/windows/win.ini", std::nullopt},
      {"http://h/a", "ftp://h/x", std::nullopt},
      {"http://h/a", "http:///x", std::nullopt},
      {"http://h/a", "", std::nullopt},
      {"http://h/a", "/x\r\nX-Evil: 1", std::nullopt},
  };
  for (const RedirectCase& c : cases) {
    // The trace shows both ends of the hop.
    SCOPED_TRACE(std::string(c.from) + " -> " + c.location);
    EXPECT_EQ(redirectLeadsTo(c.from, c.location), c.to);
  }
}

TEST(RedirectLeadsTo, OnlyRedirectStatusesAreFollowedAnd307And308KeepTheMethod) {
  for (int status : {301, 302, 303, 307, 308}) EXPECT_TRUE(isRedirectStatus(status)) << status;
  // 300, 304 and 305 are not followed, and methodAfterRedirect passes the method on only for 307
  // and 308.
  for (int status : {200, 204, 300, 304, 305, 400, 404, 500}) EXPECT_FALSE(isRedirectStatus(status)) << status;
  EXPECT_EQ(methodAfterRedirect(302, 1), 0);
  EXPECT_EQ(methodAfterRedirect(303, 1), 0);
  EXPECT_EQ(methodAfterRedirect(307, 1), 1);
  EXPECT_EQ(methodAfterRedirect(308, 1), 1);
  EXPECT_EQ(methodAfterRedirect(301, 0), 0);
}

}  // namespace
}  // namespace melvisk
