#include <windows.h>

#include <cstdlib>

#include "shared/settings/deployment_settings.h"
#include "shared/settings/program_folder.h"
#include "shared/system/file_io.h"
#include "shared/text/win_text.h"
#include "shared/web/web_request.h"
#include "tests/web/standin_fixture.h"

namespace melvisk::testing {

std::string standinUrl() {
  const char* url = std::getenv("STANDIN_URL");  // http:// or, in the server's TLS mode, https://
  return url && *url ? std::string(url) : std::string();
}

std::string standinHost() {
  const char* port = std::getenv("STANDIN_PORT");
  return port && *port ? std::string("127.0.0.1:") + port : std::string();
}

std::string standinRoot() { return settings::programFolder() + "standin_root\\"; }

void useStandinDeploymentSettings() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  std::string folder = narrow(temp) + "melvisk-web-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryW(widen(folder).c_str(), nullptr);
  std::string ini = folder + "\\Deployment.ini";
  std::string host = standinHost();
  const std::string url = standinUrl();
  const std::string scheme = url.substr(0, url.find("://") + 3);
  writeFileAtomically(ini, "[Deployment]\r\nShareScheme=" + scheme + "\r\nShareHost=" + host +
                               "\r\nShareFileHost=" + host + "\r\nCaptchaHost=" + host + "\r\n");
  settings::useOverrideFileForTesting(ini);
}

std::string shareServiceLog() {
  WebRequest request;
  request.url = standinUrl() + "/standin/share/log";
  return webAccess(request);
}

}  // namespace melvisk::testing
