/*
 * Hosts the system web browser control inside a parent window using raw COM: Site is the container
 * object the control talks to, and WebBrowserHost holds one reference each to the site, the
 * control's IOleObject and its IWebBrowser2. create must run first; it attaches the site,
 * activates the control in place over the parent's client area and only then fetches IWebBrowser2,
 * undoing everything if any step fails. navigate does nothing until create has succeeded, and the
 * destructor releases the browser, closes the object and detaches the site before dropping it.
 */
#include "hub/web_browser_host_win.h"

#include <exdisp.h>
#include <ole2.h>

#include "shared/text/win_text.h"

namespace melvisk::hub {

// The container's side of in-place activation: one object that is the client site, the
// in-place site and the frame. Nothing of the frame (menus, borders, status text) is offered.
class WebBrowserHost::Site final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  explicit Site(HWND parent) : parent_(parent) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    // This one object serves every interface; IUnknown is always answered through the
    // IOleClientSite base, so each query for it yields the same pointer, and each success adds a
    // reference for the caller.
    if (!out) return E_POINTER;
    *out = nullptr;
    if (id == IID_IUnknown || id == IID_IOleClientSite) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (id == IID_IOleWindow || id == IID_IOleInPlaceSite) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else if (id == IID_IOleInPlaceUIWindow || id == IID_IOleInPlaceFrame) {
      *out = static_cast<IOleInPlaceFrame*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  // The count starts at 1 for the reference held in WebBrowserHost::site_; the object deletes
  // itself when the last reference is released.
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  // No container is offered, and the out pointer is cleared before failing.
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
    *container = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (for the in-place site and the frame alike)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    *window = parent_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  // The frame returned is this same object, so it gets a reference for the caller; there is no
  // separate document window, and both the position and the clip rectangle are the parent's whole
  // client area.
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                             RECT* clip, OLEINPLACEFRAMEINFO* info) override {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    *document = nullptr;
    GetClientRect(parent_, position);
    *clip = *position;
    info->fMDIApp = FALSE;
    info->hwndFrame = parent_;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }

  // IOleInPlaceFrame
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE reports the keystroke as not handled, leaving it to the normal message processing.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  HWND parent_;
  ULONG references_ = 1;
};

bool WebBrowserHost::create(HWND parent) {
  // Once a browser exists, repeat calls return true without doing anything; a null parent returns
  // false.
  if (browser_ || !parent) return browser_ != nullptr;
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              reinterpret_cast<void**>(&object_)))) {
    object_ = nullptr;
    return false;
  }
  site_ = new Site(parent);
  RECT area{};
  GetClientRect(parent, &area);
  IOleClientSite* clientSite = static_cast<IOleClientSite*>(site_);
  // The site must be attached before DoVerb activates the control inside parent over area; a
  // failure at any of the three steps leads to the cleanup below.
  if (FAILED(object_->SetClientSite(clientSite)) ||
      FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, clientSite, 0, parent, &area)) ||
      FAILED(object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_)))) {
    browser_ = nullptr;
    // The site is detached before the object is released so the control drops its references to
    // it; the final Release on site_ then gives up the host's own reference.
    object_->SetClientSite(nullptr);
    object_->Release();
    object_ = nullptr;
    site_->Release();
    site_ = nullptr;
    return false;
  }
  // A page's script errors must never turn into message boxes.
  browser_->put_Silent(VARIANT_TRUE);
  browser_->put_Left(0);
  browser_->put_Top(0);
  browser_->put_Width(area.right - area.left);
  browser_->put_Height(area.bottom - area.top);
  return true;
}

void WebBrowserHost::navigate(const std::string& address) {
  if (!browser_) return;
  BSTR url = SysAllocString(widen(address).c_str());
  // VariantInit leaves the VARIANT empty, and the same empty value is passed for all four optional
  // arguments.
  VARIANT none;
  VariantInit(&none);
  browser_->Navigate(url, &none, &none, &none, &none);
  SysFreeString(url);
}

WebBrowserHost::~WebBrowserHost() {
  if (browser_) browser_->Release();
  if (object_) {
    object_->Close(OLECLOSE_NOSAVE);
    object_->SetClientSite(nullptr);
    object_->Release();
  }
  if (site_) site_->Release();
}

}  // namespace melvisk::hub
