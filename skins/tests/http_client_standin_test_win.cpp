// The skin changer's HTTP client under Wine against the stand-in server's core routes: whole,
// short, dropped and chunked answers, status codes, header lookup and progress reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "shared/system/file_io.h"
#include "shared/text/win_text.h"
#include "skins/http_client.h"

namespace melvisk::skins {
namespace {

const std::string kFolder = "C:\\velquin-http";

std::string base() {
  const char* port = std::getenv("STANDIN_PORT");
  return std::string("http://127.0.0.1:") + (port ? port : "9");
}

// The served file: 12000 bytes of a pattern (made by the build).
std::string servedBody() {
  std::string body;
  for (int i = 0; body.size() < 12000; ++i) body += static_cast<char>('a' + i % 26);
  return body;
}

struct Received {
  bool ok = false;
  int status = 0;
  std::string file;
  std::string folder;
};

Received receive(const std::string& path, ProgressCallback callback = {}) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(widen(kFolder)), error);
  deleteFileAt(kFolder + "\\out.bin");
  HttpClient client;
  Received r;
  if (!client.open("get", base() + path) || !client.send()) return r;
  r.status = client.statusCode();
  r.folder = kFolder;
  r.ok = client.receiveToFile(r.folder, "out.bin", std::move(callback), 123);
  r.file = readWholeFile(kFolder + "\\out.bin").value_or("<no file>");
  return r;
}

TEST(HttpClientStandin, WholeShortDroppedAndChunkedAnswers) {
  struct Case {
    const char* path;
    bool ok;
    int status;
    bool wholeFile;
  };
  const Case cases[] = {
      {"/files/body.bin", true, 200, true},
      {"/chunked/body.bin", true, 200, true},  // no Content-Length: read to the end
      {"/short/body.bin", false, 200, true},   // announced 1000 bytes more than came
      {"/drop/3000/body.bin", false, 200, false},
      {"/status/404/body.bin", true, 404, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Received r = receive(c.path);
    if (std::string(c.path).rfind("/drop/", 0) == 0 && r.status == 0) continue;  // reset before the answer
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.folder, kFolder + "\\");
    if (c.wholeFile) {
      EXPECT_EQ(r.file, servedBody());
    }
  }
}

TEST(HttpClientStandin, NoConnectionIsNoAnswer) {
  HttpClient client;
  ASSERT_TRUE(client.open("GET", "http://127.0.0.1:9/files/body.bin"));
  EXPECT_FALSE(client.send());
  EXPECT_EQ(client.statusCode(), 0);
  std::string folder = kFolder;
  EXPECT_FALSE(client.receiveToFile(folder, "never.bin"));
}

// The transfer ends with a report of its own: the whole size, 50 ms after the last regular report
// (which carried the whole size too).
TEST(HttpClientStandin, ProgressEndsWithTheWholeSize) {
  std::mutex lock;
  struct Report {
    int64_t total, done, elapsed;
  };
  std::vector<Report> reports;
  Received r = receive("/files/body.bin", [&](int32_t id, int64_t t, int64_t d, int64_t e) {
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(id, 123);
    reports.push_back({t, d, e});
  });
  ASSERT_TRUE(r.ok);
  ASSERT_GE(reports.size(), 2u);
  const Report& last = reports.back();
  const Report& before = reports[reports.size() - 2];
  EXPECT_EQ(last.total, 12000);
  EXPECT_EQ(last.done, 12000);
  EXPECT_EQ(before.done, 12000);
  EXPECT_EQ(last.elapsed, before.elapsed + 50);
}

// An empty value takes the header out of the request: the service sees no Cookie header.
TEST(HttpClientStandin, AnEmptyCookieValueSendsNoCookieHeader) {
  HttpClient client;
  ASSERT_TRUE(client.open("GET", base() + "/s/empty-cookie-check"));
  ASSERT_TRUE(client.addHeader("Cookie", "A=1"));
  ASSERT_TRUE(client.addHeader("Cookie", ""));
  ASSERT_TRUE(client.send());
  HttpClient log;
  ASSERT_TRUE(log.open("GET", base() + "/standin/share/log"));
  ASSERT_TRUE(log.send());
  std::string entries = log.body();
  size_t at = entries.find("\"path\": \"/s/empty-cookie-check\"");
  ASSERT_NE(at, std::string::npos) << entries.substr(0, 300);
  std::string entry = entries.substr(at, entries.find('\n', at) - at);
  EXPECT_NE(entry.find("\"cookie\": \"\""), std::string::npos) << entry;
  EXPECT_EQ(entry.find("\"Cookie\":"), std::string::npos) << entry;
}

TEST(HttpClientStandin, HeadersInAnyCaseAndTheBodyInMemory) {
  HttpClient client;
  ASSERT_TRUE(client.open("GET", base() + "/files/body.bin"));
  ASSERT_TRUE(client.addHeader("Cookie", ""));
  ASSERT_TRUE(client.send());
  EXPECT_EQ(client.header("content-length"), "12000");
  EXPECT_EQ(client.header("CONTENT-TYPE"), "application/octet-stream");
  std::string raw = client.header("X-Not-There");
  EXPECT_EQ(raw.rfind("HTTP/1.", 0), 0u) << "a missing header gives the whole block";
  EXPECT_EQ(client.body(), servedBody());
  EXPECT_EQ(client.body(), servedBody()) << "kept after the first read";
  // Certificate checks can't be switched off.
  EXPECT_FALSE(client.setOption(31 /* WINHTTP_OPTION_SECURITY_FLAGS */, 0x3300));
}

TEST(HttpClientStandin, ABodyGoesOutWholeInPiecesWithProgress) {
  // 5000 bytes: 904 with the request, then two pieces; 2048: one piece; none: the request alone.
  for (size_t length : {size_t{5000}, size_t{2048}, size_t{0}}) {
    SCOPED_TRACE(length);
    std::string body;
    for (size_t i = 0; i < length; ++i) body += static_cast<char>('0' + i % 10);
    std::mutex lock;
    int64_t lastDone = -1;
    HttpClient client;
    ASSERT_TRUE(client.open("POST", base() + "/share/download?length=" + std::to_string(length)));
    ASSERT_TRUE(client.send(body, [&](int32_t, int64_t total, int64_t done, int64_t) {
      std::lock_guard<std::mutex> guard(lock);
      EXPECT_EQ(total, static_cast<int64_t>(length));
      lastDone = done;
    }, 7));
    EXPECT_EQ(client.statusCode(), 200);
    HttpClient log;
    ASSERT_TRUE(log.open("GET", base() + "/standin/share/log"));
    ASSERT_TRUE(log.send());
    std::string entries = log.body();
    std::string needle = "\"query\": \"length=" + std::to_string(length) + "\", \"cookie\": \"\", \"body\": \"" + body + "\"";
    EXPECT_NE(entries.find(needle), std::string::npos) << entries.substr(0, 300);
    if (length > 0) {
      std::lock_guard<std::mutex> guard(lock);
      EXPECT_EQ(lastDone, static_cast<int64_t>(length));
    }
  }
}

}  // namespace
}  // namespace melvisk::skins
