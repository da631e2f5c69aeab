// Linked into the test programs that may run against the stand-in's TLS mode: the authority of
// the run is trusted in the prefix for the whole program and taken out at its end.
#include <gtest/gtest.h>

#include <memory>

#include "tests/web/test_authority_win.h"

namespace melvisk::testing {
namespace {

class TrustEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    authority_ = std::make_unique<TrustedTestAuthority>();
    ASSERT_TRUE(authority_->problem().empty()) << authority_->problem();
  }
  void TearDown() override { authority_.reset(); }

 private:
  std::unique_ptr<TrustedTestAuthority> authority_;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new TrustEnvironment);

}  // namespace
}  // namespace melvisk::testing
