// Splitting request URLs into what WinINet wants (host, port, path) and encoding values that
// go into a URL or a form body.
#pragma once

#include <string>
#include <string_view>

namespace melvisk {

// The host of a URL, lower-cased; "http://" is assumed when the URL names no scheme.
std::string urlHost(std::string_view url, bool keepPort = false);
// The explicit port, else 443 for https and 80 otherwise.
int urlPort(std::string_view url);
// Everything from the first "/" after the host, query included; "/" when there is none.
std::string urlPath(std::string_view url);

// Every byte except the unreserved ASCII characters (letters, digits, "-", ".", "_", "~")
// becomes %XX, so a value can never end a parameter or start a new one.
std::string percentEncode(std::string_view value);
// %XX sequences back to bytes; a "%" that starts no valid sequence stays as it is.
std::string percentDecode(std::string_view value);

}  // namespace melvisk
