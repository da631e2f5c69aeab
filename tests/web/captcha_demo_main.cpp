// Opens the captcha window of the stand-in share service's captcha share and prints what the
// resolver returned: for screenshots and trying the window by hand (with-standin-server).
#include <cstdio>

#include "shared/web/share_link_web.h"
#include "tests/web/standin_fixture.h"

int main() {
  std::string base = melvisk::testing::standinUrl();
  if (base.empty()) {
    std::puts("run through with-standin-server");
    return 2;
  }
  melvisk::testing::useStandinDeploymentSettings();
  std::string text = melvisk::resolveShareLinkText(base + "/s/1captcha");
  std::printf("%s\n", text.c_str());
  return 0;
}
