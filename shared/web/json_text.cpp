#include "shared/web/json_text.h"

#include "shared/text/gbk_text.h"
#include "shared/text/text_convert.h"

namespace melvisk {
namespace {

int hexValue(std::string_view digits) {
  if (digits.size() != 4) return -1;
  int value = 0;
  for (char c : digits) {
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : -1;
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  return value;
}

}  // namespace

std::string unescapeJsonString(std::string_view body, bool* ok) {
  std::string out;
  std::u16string pendingUnits;  // consecutive \u escapes, converted together so pairs stay whole
  auto flushUnits = [&] {
    if (!pendingUnits.empty()) out += utf16ToGbk(pendingUnits);
    pendingUnits.clear();
  };
  if (ok) *ok = true;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\') {
      flushUnits();
      out += body[i];
      continue;
    }
    if (i + 1 >= body.size()) {
      if (ok) *ok = false;
      return {};
    }
    char escape = body[++i];
    if (escape == 'u') {
      int unit = hexValue(body.substr(i + 1, 4));
      if (unit < 0) {
        if (ok) *ok = false;
        return {};
      }
      i += 4;
      // A lone surrogate has no character: the conversion makes it the replacement character.
      pendingUnits += static_cast<char16_t>(unit);
      continue;
    }
    flushUnits();
    switch (escape) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      default:
        if (ok) *ok = false;
        return {};
    }
  }
  flushUnits();
  return out;
}

std::string jsonStringAfter(std::string_view text, std::string_view startMarker) {
  size_t start = gbkFind(text, startMarker);
  if (start == kNotFound) return {};
  size_t begin = start + startMarker.size();
  // The closing quote is the first one not escaped. JSON is UTF-8, where no byte of a
  // multibyte character is a quote or a backslash, so a byte-wise scan is exact.
  for (size_t i = begin; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      bool ok = false;
      std::string value = unescapeJsonString(text.substr(begin, i - begin), &ok);
      return ok ? value : std::string();
    }
  }
  return {};
}

}  // namespace melvisk
