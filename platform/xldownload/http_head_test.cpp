/*
 * Fixes http_head's behaviour: how addresses are split or refused, the exact request text, head
 * parsing with repeated and conflicting headers and chunked framing, and how Location values
 * resolve. Each test feeds literal inputs and compares field by field.
 */
#include "platform/xldownload/http_head.h"

#include <gtest/gtest.h>

namespace melvisk::xl {
namespace {

TEST(HttpHead, SplitsAddresses) {
  struct Case {
    const wchar_t* url;
    bool https;
    const char* host;
    uint16_t port;
    const char* target;
  };
  // The scheme's case is ignored while the host's case is kept. Default ports apply, the fragment
  // is dropped, a query-only target gains "/", IPv6 brackets are stripped, and a non-ASCII path
  // becomes UTF-8 %-escapes.
  const Case cases[] = {
      {L"http://127.0.0.1:8080/files/a.zip", false, "127.0.0.1", 8080, "/files/a.zip"},
      {L"HTTP://Example.test", false, "Example.test", 80, "/"},
      {L"https://host.test/a?b=1#frag", true, "host.test", 443, "/a?b=1"},
      {L"http://host.test?x=1", false, "host.test", 80, "/?x=1"},
      {L"http://[::1]:81/x", false, "::1", 81, "/x"},
      {L"http://h/皮肤包.zip", false, "h", 80, "/%E7%9A%AE%E8%82%A4%E5%8C%85.zip"},
  };
  for (const Case& c : cases) {
    std::optional<HttpUrl> url = parseHttpUrl(c.url);
    ASSERT_TRUE(url) << "case " << (&c - cases);
    EXPECT_EQ(url->https, c.https);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target, c.target);
  }
  // Refused: a non-http scheme, port 0, a port above 65535, a non-digit port, user info and an
  // unclosed bracket.
  for (const wchar_t* bad : {L"ftp://h/x", L"http://h:0/x", L"http://h:70000/x", L"http://h:8a/x",
                             L"http://user@h/x", L"http://[::1/x"}) {
    EXPECT_FALSE(parseHttpUrl(bad)) << std::wstring(bad).size();
  }
}

TEST(HttpHead, BuildsTheRequest) {
  HttpUrl url = *parseHttpUrl(L"http://127.0.0.1:8080/files/a.zip?k=v");
  // "*" sends no Referer, and the non-default port stays in Host.
  EXPECT_EQ(buildGetRequest(url, L"*", "UA"),
            "GET /files/a.zip?k=v HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nUser-Agent: UA\r\n"
            "Accept: */*\r\nConnection: close\r\n\r\n");
  url = *parseHttpUrl(L"http://h.test/a");
  // Port 80 is left out of Host.
  EXPECT_EQ(buildGetRequest(url, L"http://h.test/s/1", "UA"),
            "GET /a HTTP/1.1\r\nHost: h.test\r\nUser-Agent: UA\r\nAccept: */*\r\n"
            "Referer: http://h.test/s/1\r\nConnection: close\r\n\r\n");
}

TEST(HttpHead, ReadsTheResponseHead) {
  const std::string head =
      "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
      "content-length:  5000000000 \r\nX-Other: 1\r\n\r\n";
  // Bytes after the blank line are not counted, and a head without one gives 0.
  EXPECT_EQ(responseHeadLength(head + "body"), head.size());
  EXPECT_EQ(responseHeadLength("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n"), 0u);
  std::optional<ResponseHead> parsed = parseResponseHead(head);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->status, 200);
  // A lower-case name and a value padded with spaces still parse, and the length exceeds 32 bits.
  EXPECT_EQ(parsed->contentLength, 5000000000LL);
  EXPECT_FALSE(parsed->chunked);
  EXPECT_EQ(parsed->contentType, "application/octet-stream");
  EXPECT_EQ(parsed->contentEncoding, "");

  parsed = parseResponseHead(
      "HTTP/1.1 200 OK\r\nContent-Encoding: identity\r\nContent-Length: 3\r\ncontent-encoding:  gzip \r\n\r\n");
  ASSERT_TRUE(parsed);
  // Two Content-Encoding headers are joined in order, trimmed.
  EXPECT_EQ(parsed->contentEncoding, "identity, gzip");

  parsed = parseResponseHead("HTTP/1.0 302 Found\r\nLocation: /files/a\r\n\r\n");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->status, 302);
  EXPECT_EQ(parsed->location, "/files/a");
  // A missing Content-Length stays unset rather than 0.
  EXPECT_FALSE(parsed->contentLength);

  parsed = parseResponseHead(
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 10\r\n\r\n");
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->chunked);
  // Chunked framing discards the announced length.
  EXPECT_FALSE(parsed->contentLength);

  // Rejected: a non-digit status, a non-HTTP status line, a line without a colon, two different
  // lengths and a negative length.
  for (const char* bad : {"HTTP/1.1 2x0 OK\r\n\r\n", "ICY 200 OK\r\n\r\n",
                          "HTTP/1.1 200 OK\r\nno colon\r\n\r\n",
                          "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n",
                          "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n"}) {
    EXPECT_FALSE(parseResponseHead(bad)) << bad;
  }
}

TEST(HttpHead, ResolvesRedirects) {
  const wchar_t* from = L"http://127.0.0.1:81/share/download?id=1";
  EXPECT_EQ(resolveLocation(from, "https://cdn.test/f.zip"), L"https://cdn.test/f.zip");
  // A protocol-relative Location takes the scheme of the address it answered.
  EXPECT_EQ(resolveLocation(from, "//cdn.test/f.zip"), L"http://cdn.test/f.zip");
  EXPECT_EQ(resolveLocation(from, "/files/f.zip"), L"http://127.0.0.1:81/files/f.zip");
  EXPECT_EQ(resolveLocation(from, "f.zip?x=2"), L"http://127.0.0.1:81/share/f.zip?x=2");
  EXPECT_EQ(resolveLocation(from, "?id=2"), L"http://127.0.0.1:81/share/download?id=2");
  EXPECT_EQ(resolveLocation(L"http://h", "f.zip"), L"http://h/f.zip");
}

}  // namespace
}  // namespace melvisk::xl
