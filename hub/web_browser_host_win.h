// The system's web browser control, hosted in place inside a window of ours (no ATL). Where the
// control cannot be created the host stays empty and every call does nothing.
#pragma once

#include <windows.h>

#include <string>

struct IOleObject;
struct IWebBrowser2;

namespace melvisk::hub {

class WebBrowserHost {
 public:
  WebBrowserHost() = default;
  ~WebBrowserHost();
  WebBrowserHost(const WebBrowserHost&) = delete;
  WebBrowserHost& operator=(const WebBrowserHost&) = delete;

  // Puts the control into `parent`, filling its client area; false when it cannot be created.
  bool create(HWND parent);
  bool created() const { return browser_ != nullptr; }
  void navigate(const std::string& address);

 private:
  class Site;
  Site* site_ = nullptr;
  IOleObject* object_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
};

}  // namespace melvisk::hub
