#include "hub/hub_services_win.h"

#include <shellapi.h>
#include <shlobj.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "hub/launch_settings.h"
#include "hub/startup_checks.h"
#include "shared/settings/deployment_settings.h"
#include "shared/system/win_handle.h"
#include "shared/text/win_text.h"
#include "shared/web/web_request.h"

namespace melvisk::hub {

std::optional<std::string> readGameClientRegistryValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tencent\\LOL", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD type = 0;
  DWORD bytes = 0;
  std::optional<std::string> result;
  if (RegQueryValueExW(key, L"QQlogin", nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, L"QQlogin", nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) ==
        ERROR_SUCCESS) {
      value.resize(size / sizeof(wchar_t));
      while (!value.empty() && value.back() == L'\0') value.pop_back();
      // A folder GBK can't say is no game folder, rather than another folder.
      result = narrowExactly(value);
    }
  }
  RegCloseKey(key);
  return result;
}

void openInBrowser(const std::string& address) {
  ShellExecuteW(nullptr, L"open", widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::string fetchText(const std::string& address, int timeoutMs) {
  // The request runs on a thread of its own, so a publisher that accepts the connection and then
  // stays silent cannot hold the hub: after the time-out the thread is left to finish alone.
  auto reply = std::make_shared<std::promise<std::string>>();
  std::future<std::string> answer = reply->get_future();
  std::thread([reply, address] {
    WebRequest request;
    request.url = address;
    std::string body = webAccess(request);
    // Only a 200 answer is the publisher's: an error page may read like anything.
    reply->set_value(request.statusCode == 200 ? std::move(body) : std::string());
  }).detach();
  if (answer.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready) return {};
  return answer.get();
}

std::string publisherPage(const std::string& path) {
  return settings::value(settings::kPublisherScheme) + settings::value(settings::kPublisherHost) + path;
}

namespace {

// The dialog opens at the field's current path, so OK without a new choice keeps it.
int CALLBACK onBrowseEvent(HWND dialog, UINT message, LPARAM, LPARAM startAt) {
  if (message != BFFM_INITIALIZED || !startAt) return 0;
  // Selected by its item list: Wine does not parse a path given as text here.
  if (PIDLIST_ABSOLUTE item = ILCreateFromPathW(reinterpret_cast<const wchar_t*>(startAt))) {
    SendMessageW(dialog, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(item));
    ILFree(item);
  }
  return 0;
}

}  // namespace

std::optional<std::string> browseForFolder(HWND owner, const std::string& title, bool withFiles,
                                           const std::string& startAt) {
  const std::wstring wideTitle = widen(title);
  const std::wstring wideStart = widen(startAt);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = wideTitle.c_str();
  info.lpfn = onBrowseEvent;
  info.lParam = wideStart.empty() ? 0 : reinterpret_cast<LPARAM>(wideStart.c_str());
  info.ulFlags = BIF_EDITBOX | BIF_NEWDIALOGSTYLE | (withFiles ? BIF_BROWSEINCLUDEFILES : BIF_RETURNONLYFSDIRS);
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (!chosen) return std::nullopt;
  wchar_t path[MAX_PATH] = {};
  bool ok = SHGetPathFromIDListW(chosen, path) != FALSE;
  CoTaskMemFree(chosen);
  if (!ok) return std::nullopt;
  std::optional<std::string> exact = narrowExactly(path);
  if (!exact) {
    MessageBoxW(owner, widen("所选路径中有无法识别的字符，请选择其他位置。").c_str(), widen("信息：").c_str(),
                MB_OK | MB_TASKMODAL);
  }
  return exact;
}

void trimWorkingSet() {
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

LocalTime currentLocalTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace melvisk::hub
