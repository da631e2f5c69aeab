#include "shared/store/store_envelope.h"

#include <gtest/gtest.h>

#include "shared/store/store_cipher.h"

namespace melvisk {
namespace {

const std::string kSalt(kEnvelopeSaltSize, 's');
const std::string kNonce(kEnvelopeNonceSize, 'n');
const std::string kTag(kEnvelopeTagSize, 't');

TEST(StoreEnvelope, PartsComeBackFromTheirPlaces) {
  std::string header = envelopeHeader(kSalt, kNonce);
  ASSERT_EQ(header.size(), kEnvelopeHeaderSize);
  std::string bytes = buildEnvelope(header, "cipher", kTag);
  auto parts = parseEnvelope(bytes);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->header, header);
  EXPECT_EQ(parts->salt, kSalt);
  EXPECT_EQ(parts->nonce, kNonce);
  EXPECT_EQ(parts->ciphertext, "cipher");
  EXPECT_EQ(parts->tag, kTag);
  // An empty text enciphers to an empty ciphertext: header and tag alone are a whole envelope.
  auto empty = parseEnvelope(buildEnvelope(header, "", kTag));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->ciphertext, "");
}

TEST(StoreEnvelope, RefusesWhatIsNotOne) {
  std::string header = envelopeHeader(kSalt, kNonce);
  std::string good = buildEnvelope(header, "x", kTag);
  std::string otherVersion = good;
  otherVersion[kEnvelopeMagic.size()] = 2;
  std::string otherMagic = good;
  otherMagic[0] = 'm';
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"plain ini text", "[Game]\r\nPath=D:\\game\r\n"},
      {"one byte short of header and tag", good.substr(0, kEnvelopeHeaderSize + kEnvelopeTagSize - 1)},
      {"another version", otherVersion},
      {"another magic", otherMagic},
  };
  for (const auto& c : cases) EXPECT_FALSE(parseEnvelope(c.bytes)) << c.name;
  EXPECT_EQ(envelopeHeader("short", kNonce), "");
  EXPECT_EQ(envelopeHeader(kSalt, "short"), "");
}

TEST(StoreCipher, EmptyPasswordKeepsPlainTextAndRefusesEnvelopes) {
  EXPECT_EQ(encipherStoreText("[A]\r\nk=v\r\n", ""), "[A]\r\nk=v\r\n");
  EXPECT_EQ(decipherStoreBytes("[A]\r\nk=v\r\n", ""), "[A]\r\nk=v\r\n");
  // Editing cipher bytes as text would ruin them.
  EXPECT_FALSE(decipherStoreBytes(buildEnvelope(envelopeHeader(kSalt, kNonce), "x", kTag), ""));
  // A file that exists but is empty holds no entries under any password.
  EXPECT_EQ(decipherStoreBytes("", "pw"), "");
  // Plain text read with a password is not an envelope, hence damaged.
  EXPECT_FALSE(decipherStoreBytes("[A]\r\nk=v\r\n", "pw"));
}

}  // namespace
}  // namespace melvisk
