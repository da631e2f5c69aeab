/*
 * Checks ChunkedDecoder against whole, cut and malformed chunked bodies, each fed in pieces of 1,
 * 3 and 1000 bytes, so every case runs as byte-by-byte arrival, with splits inside the framing,
 * and as a single call.
 */
#include "platform/xldownload/chunked_body.h"

#include <gtest/gtest.h>

#include <string>

namespace melvisk::xl {
namespace {

struct Decoded {
  std::string payload;
  bool complete = false;
  bool failed = false;
};

// Feeds the body in pieces of `step` bytes, as reads from a socket would bring it.
Decoded decodeInSteps(const std::string& body, std::size_t step) {
  ChunkedDecoder decoder;
  Decoded result;
  for (std::size_t at = 0; at < body.size(); at += step) {
    std::string piece = body.substr(at, step);
    std::size_t got = decoder.decode(piece.data(), piece.size());
    // Only the first got bytes of the piece are payload once decode has compacted it in place.
    result.payload.append(piece.data(), got);
  }
  result.complete = decoder.complete();
  result.failed = decoder.failed();
  return result;
}

TEST(ChunkedDecoder, CompleteOnlyWithTheLastChunkWhateverThePieces) {
  const std::string whole = "5\r\nhello\r\n7;name=value\r\n, world\r\n0\r\n\r\n";
  // In the failing cases, payload decoded before the error still counts: for "2\r\nabc" the bytes
  // "ab" are delivered, and then "c" where a CR belongs sets the error.
  const struct {
    const char* what;
    std::string body;
    std::string payload;
    bool complete;
    bool failed;
  } cases[] = {
      {"whole body", whole, "hello, world", true, false},
      {"with a trailer", "3\r\nabc\r\n0\r\nX-Check: 1\r\n\r\n", "abc", true, false},
      {"upper-case hex size", "A\r\n0123456789\r\n0\r\n\r\n", "0123456789", true, false},
      {"cut inside a chunk", whole.substr(0, 6), "hel", false, false},
      {"cut after a chunk", whole.substr(0, 10), "hello", false, false},
      {"cut before the last chunk's blank line", whole.substr(0, whole.size() - 2), "hello, world", false, false},
      {"nothing at all", "", "", false, false},
      {"size that is no number", "zz\r\nabc\r\n0\r\n\r\n", "", false, true},
      {"chunk longer than its size", "2\r\nabc\r\n0\r\n\r\n", "ab", false, true},
      {"size too large to hold", "1000000000000000\r\n", "", false, true},
  };
  for (const auto& c : cases) {
    for (std::size_t step : {std::size_t(1), std::size_t(3), std::size_t(1000)}) {
      // SCOPED_TRACE labels any failure with the case and the piece size.
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(step));
      Decoded d = decodeInSteps(c.body, step);
      EXPECT_EQ(d.payload, c.payload);
      EXPECT_EQ(d.complete, c.complete);
      EXPECT_EQ(d.failed, c.failed);
    }
  }
}

}  // namespace
}  // namespace melvisk::xl
