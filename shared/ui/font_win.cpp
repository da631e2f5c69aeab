// Fonts by face and size. A face that is not installed (the decorative faces some windows name
// are often missing, and Wine has none of Windows' own CJK faces) falls back to a CJK face that
// is, so Chinese text never turns into boxes.
#include <map>

#include "shared/text/win_text.h"
#include "shared/ui/window_internal_win.h"

namespace melvisk::ui {
namespace {

int CALLBACK noteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool faceInstalled(const std::wstring& face) {
  static std::map<std::wstring, bool> known;
  auto it = known.find(face);
  if (it != known.end()) return it->second;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &query, noteFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  known[face] = found;
  return found;
}

}  // namespace

std::wstring resolveFontFace(const std::string& gbkFace) {
  std::wstring wanted = widen(gbkFace);
  if (!wanted.empty() && faceInstalled(wanted)) return wanted;
  // Windows' CJK faces first, then the ones a Linux desktop under Wine provides.
  static const wchar_t* const fallbacks[] = {L"SimSun", L"\u5b8b\u4f53", L"Microsoft YaHei",
                                             L"WenQuanYi Micro Hei", L"\u6587\u6cc9\u9a7f\u5fae\u7c73\u9ed1",
                                             L"WenQuanYi Zen Hei", L"Noto Sans CJK SC"};
  for (const wchar_t* face : fallbacks) {
    if (faceInstalled(face)) return face;
  }
  return L"MS Shell Dlg";
}

HFONT FontCache::get(const FontSpec& definition) {
  std::string key = definition.face + "|" + std::to_string(definition.pointSize) + (definition.bold ? "b" : "") +
                    (definition.underline ? "u" : "") + "|" + std::to_string(definition.cellHeight);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  HDC dc = GetDC(nullptr);
  // A negative height asks for the characters' size, a positive one for the whole cell's.
  int height = definition.cellHeight > 0 ? definition.cellHeight
                                         : -MulDiv(definition.pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(nullptr, dc);
  std::wstring face = resolveFontFace(definition.face);
  HFONT font = CreateFontW(height, 0, 0, 0, definition.bold ? FW_BOLD : FW_NORMAL, FALSE, definition.underline, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  return fonts_.emplace(key, UniqueFont(font)).first->second.get();
}

}  // namespace melvisk::ui
