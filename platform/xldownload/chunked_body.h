// The chunked transfer coding of an HTTP/1.1 body, decoded as it arrives. A body sent in chunks
// is complete only with its last (zero-size) chunk; a connection that ends before it is a cut
// download, however much arrived. No Win32 here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace melvisk::xl {

class ChunkedDecoder {
 public:
  // Decodes `size` received bytes in place: the payload among them is moved to the front of
  // `data` and its length returned. After an error nothing more is taken.
  std::size_t decode(char* data, std::size_t size);
  // The last chunk and the trailer's blank line have arrived.
  bool complete() const { return state_ == State::Done; }
  bool failed() const { return state_ == State::Error; }

 private:
  enum class State { Size, Extension, SizeLf, Data, DataCr, DataLf, Trailer, TrailerLine, TrailerLf, Done, Error };
  State state_ = State::Size;
  uint64_t remaining_ = 0;  // payload bytes left in the current chunk
  int sizeDigits_ = 0;
  bool trailerLineEmpty_ = true;
};

}  // namespace melvisk::xl
