/*
 * Decodes a chunked HTTP body with a state machine whose state and partial chunk size live in the
 * decoder, so a body split at any byte decodes the same across calls. Framing bytes are consumed
 * one at a time while payload is copied in blocks toward the front of the same buffer; out never
 * passes at, and memmove handles the overlap. Once Done or Error is reached, later calls take
 * nothing and return 0.
 */
#include "platform/xldownload/chunked_body.h"

#include <cstring>

namespace melvisk::xl {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Sizes beyond this many hex digits would overflow; no package is that large.
constexpr int kMaxSizeDigits = 15;

}  // namespace

std::size_t ChunkedDecoder::decode(char* data, std::size_t size) {
  std::size_t out = 0;
  std::size_t at = 0;
  while (at < size && state_ != State::Done && state_ != State::Error) {
    char c = data[at];
    switch (state_) {
      case State::Size:
        // Fifteen hex digits are 60 bits, inside uint64_t; a sixteenth digit fails this test and
        // falls through to Error, as with "1000000000000000".
        if (int digit = hexValue(c); digit >= 0 && sizeDigits_ < kMaxSizeDigits) {
          remaining_ = remaining_ * 16 + uint64_t(digit);
          ++sizeDigits_;
        } else if (sizeDigits_ > 0 && (c == ';' || c == ' ' || c == '\t')) {
          state_ = State::Extension;
        } else if (sizeDigits_ > 0 && c == '\r') {
          state_ = State::SizeLf;
        } else {
          state_ = State::Error;
        }
        ++at;
        break;
      case State::Extension:
        if (c == '\r') state_ = State::SizeLf;
        ++at;
        break;
      case State::SizeLf:
        if (c != '\n') {
          state_ = State::Error;
        } else if (remaining_ == 0) {
          state_ = State::Trailer;
          trailerLineEmpty_ = true;
        } else {
          state_ = State::Data;
        }
        ++at;
        break;
      case State::Data: {
        // Takes whatever of the current chunk is in this buffer: with 5 bytes left and "hel"
        // available, 3 are moved and 2 stay in remaining_ for the next call.
        std::size_t take = size - at;
        if (uint64_t(take) > remaining_) take = std::size_t(remaining_);
        std::memmove(data + out, data + at, take);
        out += take;
        at += take;
        remaining_ -= take;
        if (remaining_ == 0) state_ = State::DataCr;
        break;
      }
      case State::DataCr:
        state_ = c == '\r' ? State::DataLf : State::Error;
        ++at;
        break;
      case State::DataLf:
        state_ = c == '\n' ? State::Size : State::Error;
        // remaining_ is already 0 here, so clearing the digit count lets the next size line start
        // fresh.
        sizeDigits_ = 0;
        ++at;
        break;
      case State::Trailer:
      case State::TrailerLine:
        if (c == '\r') {
          state_ = State::TrailerLf;
        } else {
          state_ = State::TrailerLine;
          trailerLineEmpty_ = false;
        }
        ++at;
        break;
      case State::TrailerLf:
        if (c != '\n') {
          state_ = State::Error;
        } else if (trailerLineEmpty_) {
          state_ = State::Done;
        } else {
          state_ = State::Trailer;
          trailerLineEmpty_ = true;
        }
        ++at;
        break;
      case State::Done:
      case State::Error:
        break;
    }
  }
  return out;
}

}  // namespace melvisk::xl
