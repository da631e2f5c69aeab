// Reading one string value out of a JSON answer without a JSON parser: the answers of the share
// service are cut by markers, but a string's escapes must be undone to get its real value.
#pragma once

#include <string>
#include <string_view>

namespace melvisk {

// The JSON string that starts right after the first `startMarker` (which ends with the opening
// double quote), its escapes undone: \/ \\ \" \b \f \n \r \t, and \uXXXX (surrogate pairs
// joined) as GBK. Empty when the marker or the closing quote is missing, or an escape is broken.
std::string jsonStringAfter(std::string_view text, std::string_view startMarker);

// The escapes of a JSON string body (the text between its quotes) undone; `ok` tells whether
// every escape was well formed (the result is empty when one is not).
std::string unescapeJsonString(std::string_view body, bool* ok = nullptr);

}  // namespace melvisk
