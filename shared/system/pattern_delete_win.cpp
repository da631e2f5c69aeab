// Deleting files by wildcard. The scripting file-system object does it where it exists (Wine's
// does it too, wildcards and read-only files included); the file API does the same where the
// object cannot be created, as on systems where it was unregistered.
#include <windows.h>
#include <oleauto.h>

#include "shared/system/file_helpers.h"
#include "shared/system/win_handle.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk {
namespace {

// COM for the calling thread, undone only if this call started it.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

template <typename T>
struct ComReleaser {
  static void release(T* object) { object->Release(); }
};
using UniqueDispatch = UniqueAny<IDispatch*, ComReleaser<IDispatch>::release, nullHandle<IDispatch*>>;

// DeleteFile(path, force = true) of "Scripting.FileSystemObject". False when the object or its
// method is not there; true when the call was made, whatever it found to delete.
bool deleteThroughScriptingObject(const std::wstring& wildcardPath) {
  ComApartment apartment;
  CLSID classId{};
  if (FAILED(CLSIDFromProgID(L"Scripting.FileSystemObject", &classId))) return false;
  IDispatch* created = nullptr;
  if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&created)))) {
    return false;
  }
  UniqueDispatch fileSystem(created);
  wchar_t methodName[] = L"DeleteFile";
  LPOLESTR names[] = {methodName};
  DISPID method = 0;
  if (FAILED(fileSystem.get()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &method))) return false;

  VARIANTARG arguments[2];  // in reverse order: force, then the wildcard path
  VariantInit(&arguments[0]);
  VariantInit(&arguments[1]);
  arguments[0].vt = VT_BOOL;
  arguments[0].boolVal = VARIANT_TRUE;
  arguments[1].vt = VT_BSTR;
  arguments[1].bstrVal = SysAllocStringLen(wildcardPath.data(), static_cast<UINT>(wildcardPath.size()));
  if (!arguments[1].bstrVal) return false;
  DISPPARAMS parameters{arguments, nullptr, 2, 0};
  EXCEPINFO exception{};
  // "File not found" when nothing matches is no error here.
  fileSystem.get()->Invoke(method, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                           &exception, nullptr);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  VariantClear(&arguments[1]);
  return true;
}

// A "\" that is the second byte of a double-byte character does not count.
bool endsWithBackslash(std::string_view text) {
  bool last = false;
  for (size_t at = 0; at < text.size(); ++at) {
    last = text[at] == '\\';
    if (isGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()) ++at;
  }
  return last;
}

std::wstring wildcardPathOf(const std::string& folder, const std::string& pattern) {
  std::string wildcardPath = folder;
  if (!endsWithBackslash(wildcardPath)) wildcardPath += '\\';
  wildcardPath += pattern.empty() ? std::string("*.*") : pattern;
  return widen(wildcardPath);
}

}  // namespace

void deleteFilesByPatternThroughFileApi(const std::string& folder, const std::string& pattern) {
  if (folder.empty()) return;
  std::wstring wildcardPath = wildcardPathOf(folder, pattern);
  std::wstring base = wildcardPath.substr(0, wildcardPath.find_last_of(L'\\') + 1);
  WIN32_FIND_DATAW found{};
  UniqueFind search(FindFirstFileW(wildcardPath.c_str(), &found));
  if (!search) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::wstring path = base + found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
      SetFileAttributesW(path.c_str(), found.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
    }
    DeleteFileW(path.c_str());
  } while (FindNextFileW(search.get(), &found));
}

void deleteFilesByPattern(const std::string& folder, const std::string& pattern) {
  // An empty folder would make the pattern address the root of the current drive.
  if (folder.empty()) return;
  if (!deleteThroughScriptingObject(wildcardPathOf(folder, pattern))) deleteFilesByPatternThroughFileApi(folder, pattern);
}

}  // namespace melvisk
