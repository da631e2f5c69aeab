// Tests against the stand-in server: its address from the environment that
// with-standin-server sets, and deployment settings pointing the share service at it.
#pragma once

#include <string>

namespace melvisk::testing {

// "http://127.0.0.1:<port>" ("https://" in the server's TLS mode), or empty when the test was
// started without the server.
std::string standinUrl();
// "127.0.0.1:<port>".
std::string standinHost();
// The folder the server serves (beside the test program), ending with "\".
std::string standinRoot();

// Writes a Deployment.ini in a fresh temporary folder that sends the share service, its
// download servers and the captcha images to the stand-in with its scheme, and points the
// settings lookup at it.
void useStandinDeploymentSettings();

// The requests the share service saw, one JSON object a line.
std::string shareServiceLog();

}  // namespace melvisk::testing
