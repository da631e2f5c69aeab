/*
 * Windows build of the conversions: every path runs through MultiByteToWideChar and
 * WideCharToMultiByte, with GBK as code page 936 and UTF-8 as CP_UTF8. UTF-8 to GBK and back pass
 * through UTF-16. wchar_t is 16 bits on Windows, so the u16string forms copy wide strings unit for
 * unit. fileSystemNameKey upper-cases the wide form with the invariant locale.
 */
#include <windows.h>

#include "shared/text/text_convert.h"
#include "shared/text/win_text.h"

namespace melvisk {
namespace {

constexpr UINT kGbkCodePage = 936;

std::wstring toWide(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  // Ask for the needed length first: malformed input must not overrun a guessed buffer.
  int needed = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  // These calls report failure with a size of zero, which yields the empty text here.
  if (needed <= 0) return {};
  std::wstring out(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), needed);
  return out;
}

std::string toNarrow(std::wstring_view text, UINT codePage) {
  if (text.empty()) return {};
  // The null default-character arguments leave characters that code page 936 lacks to the code
  // page's default character.
  int needed = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                   nullptr);
  if (needed <= 0) return {};
  std::string out(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), needed, nullptr,
                      nullptr);
  return out;
}

}  // namespace

std::wstring widen(std::string_view gbk) { return toWide(gbk, kGbkCodePage); }

std::string narrow(std::wstring_view utf16) { return toNarrow(utf16, kGbkCodePage); }

std::optional<std::string> narrowExactly(std::wstring_view utf16) {
  std::string gbk = narrow(utf16);
  // Round-trip check: any character that narrow() had to substitute widens to something else, so
  // the text is refused. Example: a character outside GBK narrows to "?", which widens to "?" and
  // differs from the input.
  if (widen(gbk) != utf16) return std::nullopt;
  return gbk;
}

std::u16string gbkToUtf16(std::string_view gbk) {
  std::wstring wide = widen(gbk);
  return std::u16string(wide.begin(), wide.end());
}

std::string utf16ToGbk(std::u16string_view utf16) {
  return narrow(std::wstring(utf16.begin(), utf16.end()));
}

std::string utf8ToGbk(std::string_view utf8) { return toNarrow(toWide(utf8, CP_UTF8), kGbkCodePage); }

std::string gbkToUtf8(std::string_view gbk) { return toNarrow(widen(gbk), CP_UTF8); }

std::u16string fileSystemNameKey(std::string_view gbk) {
  std::wstring wide = widen(gbk);
  if (wide.empty()) return {};
  // The invariant upper case is the ordinal one the file system compares names by: one character
  // for one, whatever the user's language.
  std::wstring upper(wide.size(), L'\0');
  int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), static_cast<int>(wide.size()),
                             upper.data(), static_cast<int>(upper.size()), nullptr, nullptr, 0);
  // When LCMapStringEx fails or returns another length, the key is the name as it is, not
  // upper-cased.
  if (length == static_cast<int>(wide.size())) wide = std::move(upper);
  return std::u16string(wide.begin(), wide.end());
}

}  // namespace melvisk
