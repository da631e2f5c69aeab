// The archive as minizip reads it on Windows: through the Unicode file functions, so that
// Chinese folder names reach the file system intact, and through a buffer of our own. minizip
// reads each directory record and local header a field at a time, and under Wine every read is
// a call into the system; with the buffer an entry's records cost one read instead of dozens.
#include <windows.h>

// unzip.h (through zip_output.h) first: ioapi's declarations rely on it.
#include "shared/system/zip_output.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "shared/text/win_text.h"

namespace melvisk::zip_platform {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

struct BufferedFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  uint64_t position = 0;     // where minizip reads next
  uint64_t handlePosition = 0;  // where the handle's file pointer stands
  uint64_t bufferStart = 0;  // file offset of buffer[0]
  size_t bufferFill = 0;
  bool failed = false;
  std::unique_ptr<char[]> buffer{new char[kBufferSize]};
};

// One read at an offset. The handle's file pointer moves only when the read does not continue
// the last one: under Wine a read given its offset costs far more than a plain one.
size_t readAt(BufferedFile* file, uint64_t offset, char* into, size_t size) {
  if (offset != file->handlePosition) {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file->handle, to, nullptr, FILE_BEGIN)) {
      file->failed = true;
      return 0;
    }
    file->handlePosition = offset;
  }
  DWORD got = 0;
  if (!ReadFile(file->handle, into, static_cast<DWORD>(size), &got, nullptr)) {
    file->failed = true;
    return 0;
  }
  file->handlePosition += got;
  return got;
}

voidpf ZCALLBACK openFile(voidpf, const void* name, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  HANDLE handle = CreateFileW(static_cast<const wchar_t*>(name), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  auto* file = new BufferedFile;
  file->handle = handle;
  return file;
}

uLong ZCALLBACK readFile(voidpf, voidpf stream, void* into, uLong size) {
  auto* file = static_cast<BufferedFile*>(stream);
  char* out = static_cast<char*>(into);
  size_t done = 0;
  while (done < size) {
    if (file->position >= file->bufferStart && file->position < file->bufferStart + file->bufferFill) {
      size_t offset = static_cast<size_t>(file->position - file->bufferStart);
      size_t part = std::min<size_t>(size - done, file->bufferFill - offset);
      std::memcpy(out + done, file->buffer.get() + offset, part);
      done += part;
      file->position += part;
      continue;
    }
    if (size - done >= kBufferSize) {  // a large read goes straight into the caller's memory
      size_t got = readAt(file, file->position, out + done, size - done);
      done += got;
      file->position += got;
      break;
    }
    file->bufferStart = file->position;
    file->bufferFill = readAt(file, file->position, file->buffer.get(), kBufferSize);
    if (file->bufferFill == 0) break;
  }
  return static_cast<uLong>(done);
}

uLong ZCALLBACK writeFile(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellFile(voidpf, voidpf stream) { return static_cast<BufferedFile*>(stream)->position; }

long ZCALLBACK seekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* file = static_cast<BufferedFile*>(stream);
  uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
    base = file->position;
  } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file->handle, &size)) return -1;
    base = static_cast<uint64_t>(size.QuadPart);
  } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
    return -1;
  }
  file->position = base + offset;
  return 0;
}

int ZCALLBACK closeFile(voidpf, voidpf stream) {
  auto* file = static_cast<BufferedFile*>(stream);
  int result = CloseHandle(file->handle) ? 0 : -1;
  delete file;
  return result;
}

int ZCALLBACK fileError(voidpf, voidpf stream) { return static_cast<BufferedFile*>(stream)->failed ? 1 : 0; }

}  // namespace

unzFile openArchive(const std::string& path) {
  zlib_filefunc64_def functions{openFile, readFile, writeFile, tellFile, seekFile, closeFile, fileError, nullptr};
  std::wstring wide = widen(path);
  return unzOpen2_64(wide.c_str(), &functions);
}

}  // namespace melvisk::zip_platform
