// Owners of Win32 handles: one small non-copyable template, one alias per handle kind.
#pragma once

#include <windows.h>

#include <utility>

namespace melvisk {

template <typename Handle, auto Close, auto Invalid>
class UniqueAny {
 public:
  UniqueAny() = default;
  explicit UniqueAny(Handle handle) : handle_(handle) {}
  ~UniqueAny() { reset(); }
  UniqueAny(const UniqueAny&) = delete;
  UniqueAny& operator=(const UniqueAny&) = delete;
  UniqueAny(UniqueAny&& other) noexcept : handle_(other.release()) {}
  UniqueAny& operator=(UniqueAny&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Invalid() && handle_ != Handle{}; }
  Handle release() { return std::exchange(handle_, Invalid()); }
  void reset(Handle handle = Invalid()) {
    if (*this) Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Invalid();
};

inline HANDLE invalidFileHandle() { return INVALID_HANDLE_VALUE; }
template <typename T>
constexpr T nullHandle() { return T{}; }

inline void closeKernelHandle(HANDLE h) { CloseHandle(h); }
inline void freeModule(HMODULE h) { FreeLibrary(h); }
inline void closeFind(HANDLE h) { FindClose(h); }

// File and snapshot handles (INVALID_HANDLE_VALUE on failure; null is treated as invalid too).
using UniqueHandle = UniqueAny<HANDLE, closeKernelHandle, invalidFileHandle>;
using UniqueModule = UniqueAny<HMODULE, freeModule, nullHandle<HMODULE>>;
// FindFirstFileW searches.
using UniqueFind = UniqueAny<HANDLE, closeFind, invalidFileHandle>;

}  // namespace melvisk
