// Writing a whole block to an open file handle.
#pragma once

#include <windows.h>

#include <cstddef>

namespace melvisk {

// Writes all size bytes, in as many WriteFile calls as it takes (each at most 1 GiB); false when
// a call fails or writes nothing.
bool writeAll(HANDLE file, const char* data, size_t size);

}  // namespace melvisk
