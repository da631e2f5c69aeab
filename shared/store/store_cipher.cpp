/*
 * Turns store text into envelope bytes and back again. On a write, a fresh salt and nonce are
 * drawn, a key is derived from the password and salt, and the header is built before sealing
 * because the header is the sealed text's authenticated data. On a read, the envelope is split and
 * the key is derived again from the stored salt. Any failing step gives nothing.
 */
#include "shared/store/store_cipher.h"

#include "shared/store/store_crypto.h"
#include "shared/store/store_envelope.h"

namespace melvisk {

std::optional<std::string> encipherStoreText(std::string_view text, std::string_view password) {
  // With an empty password the file is the text itself, unchanged.
  if (password.empty()) return std::string(text);
  auto salt = store_crypto::randomBytes(kEnvelopeSaltSize);
  auto nonce = store_crypto::randomBytes(kEnvelopeNonceSize);
  if (!salt || !nonce) return std::nullopt;
  auto key = store_crypto::deriveKey(password, *salt, kStoreKeyIterations);
  if (!key) return std::nullopt;
  std::string header = envelopeHeader(*salt, *nonce);
  auto sealed = store_crypto::seal(*key, *nonce, header, text);
  if (!sealed) return std::nullopt;
  return buildEnvelope(header, sealed->ciphertext, sealed->tag);
}

std::optional<std::string> decipherStoreBytes(std::string_view bytes, std::string_view password) {
  // This is checked before the password, so a file that exists but is empty reads as empty text
  // even when it has a password.
  if (bytes.empty()) return std::string();
  // An enciphered file read without a password is refused rather than edited as text, which
  // would append plain lines to the cipher bytes.
  if (password.empty()) return startsLikeEnvelope(bytes) ? std::nullopt : std::optional<std::string>(bytes);
  auto parts = parseEnvelope(bytes);
  if (!parts) return std::nullopt;
  auto key = store_crypto::deriveKey(password, parts->salt, kStoreKeyIterations);
  if (!key) return std::nullopt;
  return store_crypto::open(*key, parts->nonce, parts->header, parts->ciphertext, parts->tag);
}

}  // namespace melvisk
