// The native build has no cipher: the unit tests there use plain (password-less) stores, and a
// password is reported as unsupported by every primitive failing.
#include "shared/store/store_crypto.h"

namespace melvisk::store_crypto {

std::optional<std::string> randomBytes(size_t) { return std::nullopt; }

std::optional<std::string> deriveKey(std::string_view, std::string_view, unsigned long) {
  return std::nullopt;
}

std::optional<Sealed> seal(std::string_view, std::string_view, std::string_view, std::string_view) {
  return std::nullopt;
}

std::optional<std::string> open(std::string_view, std::string_view, std::string_view, std::string_view,
                                std::string_view) {
  return std::nullopt;
}

}  // namespace melvisk::store_crypto
