/*
 * Lays out and splits the enciphered file: the header is magic, a version byte, salt and nonce;
 * the ciphertext and tag follow it. Every part that parseEnvelope returns is a view into the
 * caller's bytes, so those bytes must outlive the parts.
 */
#include "shared/store/store_envelope.h"

namespace melvisk {

std::string envelopeHeader(std::string_view salt, std::string_view nonce) {
  // The empty result lets callers detect wrong sizes; a valid header is always 4 + 1 + 16 + 12 =
  // 33 bytes long.
  if (salt.size() != kEnvelopeSaltSize || nonce.size() != kEnvelopeNonceSize) return {};
  std::string header(kEnvelopeMagic);
  header += static_cast<char>(kEnvelopeVersion);
  header.append(salt).append(nonce);
  return header;
}

std::string buildEnvelope(std::string_view header, std::string_view ciphertext, std::string_view tag) {
  std::string bytes;
  bytes.reserve(header.size() + ciphertext.size() + tag.size());
  return bytes.append(header).append(ciphertext).append(tag);
}

std::optional<EnvelopeParts> parseEnvelope(std::string_view bytes) {
  if (bytes.size() < kEnvelopeHeaderSize + kEnvelopeTagSize || !startsLikeEnvelope(bytes))
    return std::nullopt;
  // The version byte sits right after the four magic bytes.
  if (static_cast<unsigned char>(bytes[kEnvelopeMagic.size()]) != kEnvelopeVersion) return std::nullopt;
  EnvelopeParts parts;
  parts.header = bytes.substr(0, kEnvelopeHeaderSize);
  parts.salt = bytes.substr(kEnvelopeMagic.size() + 1, kEnvelopeSaltSize);
  parts.nonce = bytes.substr(kEnvelopeMagic.size() + 1 + kEnvelopeSaltSize, kEnvelopeNonceSize);
  // The ciphertext is whatever lies between the header and the tag: a 52-byte file gives 52 - 33 -
  // 16 = 3 bytes of ciphertext.
  parts.ciphertext = bytes.substr(kEnvelopeHeaderSize, bytes.size() - kEnvelopeHeaderSize - kEnvelopeTagSize);
  parts.tag = bytes.substr(bytes.size() - kEnvelopeTagSize);
  return parts;
}

bool startsLikeEnvelope(std::string_view bytes) {
  // The bytes must be longer than the magic, so a file holding exactly the four magic bytes is not
  // taken for an envelope.
  return bytes.size() > kEnvelopeMagic.size() && bytes.substr(0, kEnvelopeMagic.size()) == kEnvelopeMagic;
}

}  // namespace melvisk
