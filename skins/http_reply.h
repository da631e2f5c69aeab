// The portable side of the skin changer's HTTP client: URL parts for the connection and what
// a reply's raw header block says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace melvisk::skins {

// The host of the URL, lower-cased, without its port unless keepPort.
std::string hostOf(std::string_view url, bool keepPort);
// The explicit port, else 443 for https and 80 otherwise.
int portOf(std::string_view url);
// From the first "/" after the host to the end, query included and case kept; "/" without one.
std::string pathOf(std::string_view url);

// The value of the first header line whose name (at the start of a line, in any case) is name,
// trimmed; nothing when there is no such line.
std::optional<std::string> headerField(std::string_view rawHeaders, std::string_view name);
// The Content-Length, or nothing when it is missing or not a number.
std::optional<int64_t> contentLength(std::string_view rawHeaders);

// A cookie of the Set-Cookie headers: "name=value" (or only the value) of the first with that
// name; without one, all cookies "name=value" joined by "; ". cut characters go off the end.
std::string cookieOf(std::string_view rawHeaders, std::string_view name, bool valueOnly, size_t cut);

}  // namespace melvisk::skins
