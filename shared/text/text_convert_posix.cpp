/*
 * Implements the conversions with iconv: one helper converts in 4 KB chunks and writes a
 * replacement for each input unit it can't convert. UTF-16 travels as little-endian bytes that are
 * packed into or unpacked from char16_t by hand. fileSystemNameKey upper-cases the UTF-16 form
 * with a C.UTF-8 locale that is created once and reused.
 */
#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <cerrno>

#include "shared/text/text_convert.h"

namespace melvisk {
namespace {

// Converts with iconv; an unconvertible or malformed input unit becomes the replacement
// in the target encoding and the conversion goes on after it.
std::string convert(const char* to, const char* from, std::string_view input, std::string_view replacement,
                    size_t inputUnit) {
  iconv_t cd = iconv_open(to, from);
  // When iconv can't open the conversion, the result is the empty text rather than a partial one.
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out;
  char buffer[4096];
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr - buffer);
    // E2BIG only means the chunk buffer filled; the loop appends it and goes on. Any other failure
    // writes the replacement and skips one unit: 1 byte for GBK or UTF-8, 2 for UTF-16LE.
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      out.append(replacement);
      size_t skip = inLeft < inputUnit ? inLeft : inputUnit;
      in += skip;
      inLeft -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::u16string gbkToUtf16(std::string_view gbk) {
  // The replacement is "?" already encoded as UTF-16LE, two bytes, so the output keeps an even
  // length.
  std::string bytes = convert("UTF-16LE", "CP936", gbk, std::string("?\0", 2), 1);
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return out;
}

std::string utf16ToGbk(std::u16string_view utf16) {
  std::string bytes;
  for (char16_t c : utf16) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return convert("CP936", "UTF-16LE", bytes, "?", 2);
}

std::string utf8ToGbk(std::string_view utf8) { return convert("CP936", "UTF-8", utf8, "?", 1); }

std::string gbkToUtf8(std::string_view gbk) { return convert("UTF-8", "CP936", gbk, "?", 1); }

std::u16string fileSystemNameKey(std::string_view gbk) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  std::u16string key = gbkToUtf16(gbk);
  for (char16_t& c : key) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // GBK has nothing beyond the first plane
    // When C.UTF-8 can't be created, the process locale's towupper is used instead.
    wint_t upper = utf8 ? towupper_l(c, utf8) : towupper(c);
    // An upper case outside the first plane would not fit in one char16_t, so that character keeps
    // its own value.
    if (upper <= 0xFFFF) c = static_cast<char16_t>(upper);
  }
  return key;
}

}  // namespace melvisk
