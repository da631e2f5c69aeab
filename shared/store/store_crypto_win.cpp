// The store cipher's primitives over CNG: AES-256-GCM, PBKDF2 with HMAC-SHA256, the system RNG.
#include <windows.h>

#include <bcrypt.h>

#include "shared/store/store_crypto.h"
#include "shared/system/win_handle.h"

namespace melvisk::store_crypto {
namespace {

// AES-256 key length; deriveKey produces exactly this many bytes, and makeGcmKey refuses any other
// size.
constexpr size_t kKeySize = 32;
// seal always produces a tag of this length, and open refuses any other tag length before touching
// CNG.
constexpr size_t kTagSize = 16;

inline void closeAlgorithm(BCRYPT_ALG_HANDLE handle) { BCryptCloseAlgorithmProvider(handle, 0); }
inline void destroyKey(BCRYPT_KEY_HANDLE handle) { BCryptDestroyKey(handle); }
using UniqueAlgorithm = UniqueAny<BCRYPT_ALG_HANDLE, closeAlgorithm, nullHandle<BCRYPT_ALG_HANDLE>>;
using UniqueKey = UniqueAny<BCRYPT_KEY_HANDLE, destroyKey, nullHandle<BCRYPT_KEY_HANDLE>>;

// NTSTATUS values of zero or above are success or informational codes; negative values are errors.
bool succeeded(NTSTATUS status) { return status >= 0; }

// CNG takes non-const byte pointers even for its input buffers, so this const_cast is used only
// for buffers the calls read.
PUCHAR bytesOf(std::string_view text) { return reinterpret_cast<PUCHAR>(const_cast<char*>(text.data())); }
PUCHAR bytesOf(std::string& text) { return reinterpret_cast<PUCHAR>(text.data()); }

// Returns an empty wrapper on failure, which callers test as false.
UniqueAlgorithm openAlgorithm(const wchar_t* name, ULONG flags) {
  BCRYPT_ALG_HANDLE handle = nullptr;
  if (!succeeded(BCryptOpenAlgorithmProvider(&handle, name, nullptr, flags))) return UniqueAlgorithm();
  return UniqueAlgorithm(handle);
}

// An AES-GCM provider and the key object made from the raw key bytes.
struct GcmKey {
  // Members are destroyed in reverse order, so the key object is destroyed before the provider it
  // was made from.
  UniqueAlgorithm algorithm;
  UniqueKey key;
};

// GCM must be set as the provider's chaining mode before the key is generated, so that the key
// object encrypts in GCM.
std::optional<GcmKey> makeGcmKey(std::string_view keyBytes) {
  if (keyBytes.size() != kKeySize) return std::nullopt;
  GcmKey result{openAlgorithm(BCRYPT_AES_ALGORITHM, 0), UniqueKey()};
  if (!result.algorithm) return std::nullopt;
  std::wstring mode = BCRYPT_CHAIN_MODE_GCM;
  if (!succeeded(BCryptSetProperty(result.algorithm.get(), BCRYPT_CHAINING_MODE,
                                   reinterpret_cast<PUCHAR>(mode.data()),
                                   static_cast<ULONG>((mode.size() + 1) * sizeof(wchar_t)), 0))) {
    return std::nullopt;
  }
  BCRYPT_KEY_HANDLE key = nullptr;
  if (!succeeded(BCryptGenerateSymmetricKey(result.algorithm.get(), &key, nullptr, 0, bytesOf(keyBytes),
                                            static_cast<ULONG>(keyBytes.size()), 0))) {
    return std::nullopt;
  }
  result.key.reset(key);
  return result;
}

// The returned struct holds pointers into nonce, authenticated and tag, so all three must outlive
// the encrypt or decrypt call that uses it.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO gcmInfo(std::string_view nonce, std::string_view authenticated,
                                              std::string& tag) {
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  // The macro zeroes the struct and fills in its size and version fields.
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  info.pbNonce = bytesOf(nonce);
  info.cbNonce = static_cast<ULONG>(nonce.size());
  info.pbAuthData = bytesOf(authenticated);
  info.cbAuthData = static_cast<ULONG>(authenticated.size());
  info.pbTag = bytesOf(tag);
  info.cbTag = static_cast<ULONG>(tag.size());
  return info;
}

}  // namespace

std::optional<std::string> randomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (!succeeded(BCryptGenRandom(nullptr, bytesOf(bytes), static_cast<ULONG>(count),
                                 BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> deriveKey(std::string_view password, std::string_view salt,
                                     unsigned long iterations) {
  // BCryptDeriveKeyPBKDF2 needs a SHA-256 provider opened in HMAC mode.
  UniqueAlgorithm hmac = openAlgorithm(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  if (!hmac) return std::nullopt;
  std::string key(kKeySize, '\0');
  if (!succeeded(BCryptDeriveKeyPBKDF2(hmac.get(), bytesOf(password), static_cast<ULONG>(password.size()),
                                       bytesOf(salt), static_cast<ULONG>(salt.size()), iterations,
                                       bytesOf(key), static_cast<ULONG>(key.size()), 0))) {
    return std::nullopt;
  }
  return key;
}

std::optional<Sealed> seal(std::string_view key, std::string_view nonce, std::string_view authenticated,
                           std::string_view plaintext) {
  auto gcm = makeGcmKey(key);
  if (!gcm) return std::nullopt;
  // GCM ciphertext is as long as the plaintext. The tag buffer is sized up front, and
  // BCryptEncrypt writes the tag into it through info.pbTag.
  Sealed sealed{std::string(plaintext.size(), '\0'), std::string(kTagSize, '\0')};
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = gcmInfo(nonce, authenticated, sealed.tag);
  ULONG written = 0;
  // An empty plaintext gives an empty ciphertext and still a full tag, which is the
  // header-and-tag-only envelope that the tests expect.
  if (!succeeded(BCryptEncrypt(gcm->key.get(), bytesOf(plaintext), static_cast<ULONG>(plaintext.size()),
                               &info, nullptr, 0, bytesOf(sealed.ciphertext),
                               static_cast<ULONG>(sealed.ciphertext.size()), &written, 0)) ||
      written != plaintext.size()) {
    return std::nullopt;
  }
  return sealed;
}

std::optional<std::string> open(std::string_view key, std::string_view nonce, std::string_view authenticated,
                                std::string_view ciphertext, std::string_view tag) {
  if (tag.size() != kTagSize) return std::nullopt;
  auto gcm = makeGcmKey(key);
  if (!gcm) return std::nullopt;
  // gcmInfo takes a writable string for the tag, so the incoming view is copied into one.
  std::string tagCopy(tag);
  std::string plaintext(ciphertext.size(), '\0');
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = gcmInfo(nonce, authenticated, tagCopy);
  ULONG written = 0;
  // A tag that does not match fails the call (STATUS_AUTH_TAG_MISMATCH).
  if (!succeeded(BCryptDecrypt(gcm->key.get(), bytesOf(ciphertext), static_cast<ULONG>(ciphertext.size()),
                               &info, nullptr, 0, bytesOf(plaintext), static_cast<ULONG>(plaintext.size()),
                               &written, 0)) ||
      written != ciphertext.size()) {
    return std::nullopt;
  }
  return plaintext;
}

}  // namespace melvisk::store_crypto
