// The stand-in server's TLS mode: its authority (made for the run, handed over in
// STANDIN_AUTHORITY as PEM text) trusted in this Wine prefix's machine root store while a test
// program runs, and taken out again at its end. The prefix is the tests' throwaway one; nothing
// on the machine itself trusts the authority.
#pragma once

#include <string>

namespace melvisk::testing {

class TrustedTestAuthority {
 public:
  TrustedTestAuthority();  // does nothing when STANDIN_AUTHORITY is not set
  ~TrustedTestAuthority();
  TrustedTestAuthority(const TrustedTestAuthority&) = delete;
  TrustedTestAuthority& operator=(const TrustedTestAuthority&) = delete;
  bool trusted() const { return !encoded_.empty(); }
  const std::string& problem() const { return problem_; }

 private:
  std::string encoded_;  // the certificate's DER bytes
  std::string problem_;
};

// True when the stand-in speaks https (STANDIN_URL starts with "https://").
bool standinUsesTls();

}  // namespace melvisk::testing
