/*
 * Tests the URL parts and the header and cookie lookups on one fixed reply. It also tests the
 * progress monitor's report sequence for a completed transfer and for a failed one.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "skins/http_progress.h"
#include "skins/http_reply.h"

namespace melvisk::skins {
namespace {

TEST(HttpUrl, HostPortAndPath) {
  EXPECT_EQ(hostOf("HTTPS://Host:8443/a/b?c=d", false), "host");
  EXPECT_EQ(hostOf("HTTPS://Host:8443/a/b?c=d", true), "host:8443");
  EXPECT_EQ(portOf("HTTPS://Host:8443/a/b?c=d"), 8443);
  EXPECT_EQ(pathOf("HTTPS://Host:8443/a/B?c=D"), "/a/B?c=D");
  EXPECT_EQ(portOf("https://host/x"), 443);
  EXPECT_EQ(portOf("http://host/x"), 80);
  EXPECT_EQ(pathOf("http://host"), "/");
  EXPECT_EQ(hostOf("host.example/x", false), "host.example");
}

// Header names come in mixed case. X-Content-Type holds Content-Type only inside a longer name, so
// looking up content-type finds nothing.
const char* const kReply =
    "HTTP/1.1 200 OK\r\ncontent-length: 12000\r\nX-Content-Type: nope\r\nSet-Cookie: A=1; Path=/\r\n"
    "set-cookie: B=two; HttpOnly\r\nLocation: http://h/next\r\n\r\n";

TEST(HttpHeaders, FoundByNameAtTheStartOfALineInAnyCase) {
  EXPECT_EQ(headerField(kReply, "Content-Length"), "12000");
  EXPECT_EQ(headerField(kReply, "content-type"), std::nullopt);
  EXPECT_EQ(headerField(kReply, "LOCATION"), "http://h/next");
  EXPECT_EQ(contentLength(kReply), 12000);
  EXPECT_EQ(contentLength("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n"), std::nullopt);
  EXPECT_EQ(contentLength("HTTP/1.1 200 OK\r\nContent-Length: 12a\r\n"), std::nullopt);
}

TEST(HttpHeaders, Cookies) {
  EXPECT_EQ(cookieOf(kReply, "B", true, 0), "two");
  EXPECT_EQ(cookieOf(kReply, "A", false, 0), "A=1");
  EXPECT_EQ(cookieOf(kReply, "C", false, 0), "A=1; B=two");
  // With no cookie named C, the joined pairs "A=1; B=two" (ten characters) lose their last five.
  EXPECT_EQ(cookieOf(kReply, "C", false, 5), "A=1; ");
  EXPECT_EQ(cookieOf(kReply, "A", true, 9), "");
}

struct Report {
  int32_t id;
  int64_t total, done, elapsed;
};

// The final report is one of its own, 50 ms after the last regular report, even when that one
// already carried the whole size.
TEST(ProgressMonitor, ACompletedTransferEndsWithAFullReport) {
  std::mutex lock;
  std::vector<Report> reports;
  {
    // The callback runs on the monitor thread while this thread keeps updating, hence the lock.
    ProgressMonitor monitor([&](int32_t id, int64_t t, int64_t d, int64_t e) {
      std::lock_guard<std::mutex> guard(lock);
      reports.push_back({id, t, d, e});
    }, 123, 12000);
    monitor.update(5120, 10);
    monitor.update(10240, 20);
    monitor.update(12000, 30);
    // Updates can fall between polls, so not each of them need be reported. The checks rest only
    // on the last regular report and the closing one.
    monitor.finish(true);
  }
  ASSERT_GE(reports.size(), 2u);
  const Report& last = reports.back();
  const Report& before = reports[reports.size() - 2];
  EXPECT_EQ(last.id, 123);
  EXPECT_EQ(last.total, 12000);
  EXPECT_EQ(last.done, 12000);
  EXPECT_EQ(before.done, 12000);
  EXPECT_EQ(before.elapsed, 30);
  EXPECT_EQ(last.elapsed, 80);
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].done, reports[i - 1].done);
}

TEST(ProgressMonitor, AFailedTransferEndsWithoutAFullReport) {
  std::vector<Report> reports;
  {
    ProgressMonitor monitor([&](int32_t id, int64_t t, int64_t d, int64_t e) { reports.push_back({id, t, d, e}); },
                            123, 12000);
    monitor.update(5120, 10);
  }  // ended without finish: a failure
  // The destructor marked the transfer failed and joined the thread, so every report is in the
  // vector by now.
  for (const Report& r : reports) EXPECT_LT(r.done, 12000);
}

}  // namespace
}  // namespace melvisk::skins
