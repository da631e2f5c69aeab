/*
 * Adds the PEM certificate from STANDIN_AUTHORITY to the local machine's Root system store when
 * constructed and removes it when destroyed. The DER bytes kept in encoded_ tie the two together.
 * An empty encoded_ means nothing was added, so the destructor then does nothing. Failures are
 * reported as text in problem_, not thrown.
 */
#include "tests/web/test_authority_win.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstdlib>
#include <string_view>

namespace melvisk::testing {
namespace {

// The machine's root store of this prefix, in its registry.
HCERTSTORE openMachineRoot() {
  return CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
}

}  // namespace

bool standinUsesTls() {
  const char* url = std::getenv("STANDIN_URL");
  return url && std::string_view(url).rfind("https://", 0) == 0;
}

TrustedTestAuthority::TrustedTestAuthority() {
  const char* pem = std::getenv("STANDIN_AUTHORITY");
  if (!pem || !*pem) return;
  DWORD size = 0;
  // Called with a null buffer, this only measures the decoded size. A failure here means the text
  // is not base64 with a PEM header.
  if (!CryptStringToBinaryA(pem, 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) {
    problem_ = "STANDIN_AUTHORITY holds no PEM certificate";
    return;
  }
  std::string der(size, '\0');
  CryptStringToBinaryA(pem, 0, CRYPT_STRING_BASE64HEADER, reinterpret_cast<BYTE*>(der.data()), &size, nullptr,
                       nullptr);
  // Trims the buffer to the size the second call actually wrote.
  der.resize(size);
  HCERTSTORE store = openMachineRoot();
  if (!store) {
    problem_ = "cannot open the root store: " + std::to_string(GetLastError());
    return;
  }
  if (CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
                                       static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING, nullptr)) {
    encoded_ = der;
  } else {
    problem_ = "cannot add the authority: " + std::to_string(GetLastError());
  }
  CertCloseStore(store, 0);
}

TrustedTestAuthority::~TrustedTestAuthority() {
  if (encoded_.empty()) return;
  HCERTSTORE store = openMachineRoot();
  if (!store) return;
  PCCERT_CONTEXT wanted = CertCreateCertificateContext(
      X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(encoded_.data()), static_cast<DWORD>(encoded_.size()));
  if (wanted) {
    // Finds the store's own copy matching the saved bytes, since deletion needs the store's
    // context rather than the one just created.
    PCCERT_CONTEXT found = CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, wanted, nullptr);
    if (found) CertDeleteCertificateFromStore(found);  // frees found
    CertFreeCertificateContext(wanted);
  }
  CertCloseStore(store, 0);
}

}  // namespace melvisk::testing
