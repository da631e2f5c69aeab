/*
 * Checks the URL helpers against a table of URLs, each row giving the expected host with and
 * without its port, the port and the path. It also checks that percent-encoding escapes every
 * reserved byte, and that decoding undoes encoding while leaving broken escapes as they are.
 */
#include "shared/web/url_parts.h"

#include <gtest/gtest.h>

namespace melvisk {
namespace {

// One row per URL: hostWithPort is what urlHost returns with keepPort set, and port is what
// urlPort returns.
struct UrlCase {
  const char* url;
  const char* host;
  const char* hostWithPort;
  int port;
  const char* path;
};

TEST(UrlParts, SplitsHostPortAndPath) {
  // Rows cover scheme case, a missing scheme (http assumed, so port 80), no path ("/"), explicit
  // ports, and a port above 65535, for which urlPort gives 0 while the host with port still keeps
  // the digits.
  const UrlCase cases[] = {
      {"http://Example.COM/A/b?x=Y", "example.com", "example.com", 80, "/A/b?x=Y"},
      {"https://secure.test/file", "secure.test", "secure.test", 443, "/file"},
      {"HTTPS://secure.test", "secure.test", "secure.test", 443, "/"},
      {"http://127.0.0.1:8123/s/abc", "127.0.0.1", "127.0.0.1:8123", 8123, "/s/abc"},
      {"https://127.0.0.1:8443/", "127.0.0.1", "127.0.0.1:8443", 8443, "/"},
      {"http://host.test", "host.test", "host.test", 80, "/"},
      {"host.test/page", "host.test", "host.test", 80, "/page"},
      // The path's own "/" is found after the host, not the scheme's.
      {"http://a.test/http://b.test/x", "a.test", "a.test", 80, "/http://b.test/x"},
      {"http://h.test:99999/", "h.test", "h.test:99999", 0, "/"},
  };
  for (const UrlCase& c : cases) {
    // SCOPED_TRACE names the failing URL, since a single test walks every row.
    SCOPED_TRACE(c.url);
    EXPECT_EQ(urlHost(c.url), c.host);
    EXPECT_EQ(urlHost(c.url, true), c.hostWithPort);
    EXPECT_EQ(urlPort(c.url), c.port);
    EXPECT_EQ(urlPath(c.url), c.path);
  }
}

TEST(PercentEncoding, EncodesEverythingThatCouldEndOrStartAParameter) {
  EXPECT_EQ(percentEncode("aZ09-._~"), "aZ09-._~");
  EXPECT_EQ(percentEncode("a&b=c d+e/f?g#h%"), "a%26b%3Dc%20d%2Be%2Ff%3Fg%23h%25");
  EXPECT_EQ(percentEncode("\r\n"), "%0D%0A");
  EXPECT_EQ(percentEncode("\xD6\xD0"), "%D6%D0");  // GBK bytes as they are
  EXPECT_EQ(percentEncode(""), "");
}

TEST(PercentEncoding, DecodingUndoesEncodingAndLeavesBrokenEscapes) {
  const std::string samples[] = {"a&b=c d", "\xD6\xD0/\\", "100%", ""};
  // Each sample, including a literal "%" and raw high bytes, must come back unchanged after
  // encoding then decoding.
  for (const std::string& s : samples) EXPECT_EQ(percentDecode(percentEncode(s)), s);
  EXPECT_EQ(percentDecode("%2f%2F"), "//");
  EXPECT_EQ(percentDecode("50%"), "50%");
  // "%zz" has no hex digits and "%4" is cut short, so both stay literally; the next line shows "+"
  // is not read as a space.
  EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
  EXPECT_EQ(percentDecode("+"), "+");
}

}  // namespace
}  // namespace melvisk
