// The whole-file cipher of the store files: AES-256-GCM with a key derived from the text
// password (PBKDF2-SHA256, a fresh random salt and nonce on every write). An empty password
// means the file is plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melvisk {

// PBKDF2 rounds: enough to slow guessing, few enough that a store read stays quick.
inline constexpr unsigned long kStoreKeyIterations = 10000;

// The file bytes for the text; nothing when the cipher is not available or fails.
std::optional<std::string> encipherStoreText(std::string_view text, std::string_view password);
// The text in the file bytes; nothing for a wrong password or damaged bytes. An empty file is an
// empty text under any password.
std::optional<std::string> decipherStoreBytes(std::string_view bytes, std::string_view password);

}  // namespace melvisk
