// Layout of an enciphered store file:
//   magic "MVKS" | version (1 byte) | salt (16) | nonce (12) | ciphertext | tag (16)
// The first 33 bytes are the header; the cipher authenticates them along with the text, so a
// changed salt, nonce or version is found like a changed ciphertext.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melvisk {

inline constexpr std::string_view kEnvelopeMagic = "MVKS";
inline constexpr unsigned char kEnvelopeVersion = 1;
inline constexpr size_t kEnvelopeSaltSize = 16;
inline constexpr size_t kEnvelopeNonceSize = 12;
inline constexpr size_t kEnvelopeTagSize = 16;
inline constexpr size_t kEnvelopeHeaderSize = 4 + 1 + kEnvelopeSaltSize + kEnvelopeNonceSize;

// Views into the bytes handed to parseEnvelope.
struct EnvelopeParts {
  std::string_view header;
  std::string_view salt;
  std::string_view nonce;
  std::string_view ciphertext;
  std::string_view tag;
};

// Empty when salt or nonce has the wrong size.
std::string envelopeHeader(std::string_view salt, std::string_view nonce);
std::string buildEnvelope(std::string_view header, std::string_view ciphertext, std::string_view tag);
// Nothing when the bytes are too short or carry another magic or version.
std::optional<EnvelopeParts> parseEnvelope(std::string_view bytes);
// Whether the bytes start like an envelope of any version (so they are not plain ini text).
bool startsLikeEnvelope(std::string_view bytes);

}  // namespace melvisk
