// The primitives under the store cipher, one implementation per platform (CNG on Windows).
// Keys are 32 bytes, nonces 12, tags 16.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melvisk::store_crypto {

struct Sealed {
  std::string ciphertext;
  std::string tag;
};

std::optional<std::string> randomBytes(size_t count);
std::optional<std::string> deriveKey(std::string_view password, std::string_view salt,
                                     unsigned long iterations);
std::optional<Sealed> seal(std::string_view key, std::string_view nonce, std::string_view authenticated,
                           std::string_view plaintext);
// Nothing when the tag does not match: a wrong key or changed bytes.
std::optional<std::string> open(std::string_view key, std::string_view nonce, std::string_view authenticated,
                                std::string_view ciphertext, std::string_view tag);

}  // namespace melvisk::store_crypto
