// Builds real zip archives for the tests, including malformed ones that no archiver would make:
// any entry name, a wrong CRC, UTF-8 name flags, encryption flags, entries that share one body.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace melvisk::testing {

struct TestZipEntry {
  std::string name;
  std::string data;
  bool deflate = true;
  uint16_t flags = 0;
  uint32_t dosDateTime = (39u << 25) | (6u << 21) | (15u << 16) | (12u << 11) | (34u << 5) | 28u;  // 2019-06-15 12:34:56
  bool wrongCrc = false;
  int64_t declaredSizeSkew = 0;  // added to the uncompressed size the headers promise
  int bodyOf = -1;  // the index of an earlier entry whose local header and data this one reuses
  int64_t externalAttributes = -1;  // -1: the DOS directory attribute for a name ending in a separator
  uint16_t madeBy = 20;             // "version made by": its high byte names the system (0 DOS, 3 Unix)
};

inline void putLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string rawDeflate(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

inline std::string buildZip(const std::vector<TestZipEntry>& entries) {
  std::string body;
  std::string directory;
  std::vector<uint32_t> offsets;
  for (const TestZipEntry& entry : entries) {
    std::string packed = entry.deflate ? rawDeflate(entry.data) : entry.data;
    uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
    if (entry.wrongCrc) crc ^= 0x5A5A5A5A;
    uint16_t method = entry.deflate ? 8 : 0;
    uint32_t offset = entry.bodyOf >= 0 ? offsets[entry.bodyOf] : static_cast<uint32_t>(body.size());
    offsets.push_back(offset);
    auto common = [&](std::string& out) {
      putLe(out, 20, 2);  // version needed
      putLe(out, entry.flags, 2);
      putLe(out, method, 2);
      putLe(out, entry.dosDateTime & 0xFFFF, 2);
      putLe(out, entry.dosDateTime >> 16, 2);
      putLe(out, crc, 4);
      putLe(out, static_cast<uint32_t>(packed.size()), 4);
      putLe(out, static_cast<uint32_t>(static_cast<int64_t>(entry.data.size()) + entry.declaredSizeSkew), 4);
      putLe(out, static_cast<uint32_t>(entry.name.size()), 2);
      putLe(out, 0, 2);  // extra field length
    };
    if (entry.bodyOf < 0) {
      putLe(body, 0x04034b50, 4);
      common(body);
      body += entry.name;
      body += packed;
    }

    putLe(directory, 0x02014b50, 4);
    putLe(directory, entry.madeBy, 2);
    common(directory);
    putLe(directory, 0, 2);  // comment length
    putLe(directory, 0, 2);  // disk
    putLe(directory, 0, 2);  // internal attributes
    bool folder = !entry.name.empty() && (entry.name.back() == '/' || entry.name.back() == '\\');
    putLe(directory, entry.externalAttributes >= 0 ? static_cast<uint32_t>(entry.externalAttributes)
                                                   : (folder ? 0x10u : 0x20u), 4);
    putLe(directory, offset, 4);
    directory += entry.name;
  }
  std::string zip = body + directory;
  putLe(zip, 0x06054b50, 4);
  putLe(zip, 0, 2);
  putLe(zip, 0, 2);
  putLe(zip, static_cast<uint32_t>(entries.size()), 2);
  putLe(zip, static_cast<uint32_t>(entries.size()), 2);
  putLe(zip, static_cast<uint32_t>(directory.size()), 4);
  putLe(zip, static_cast<uint32_t>(body.size()), 4);
  putLe(zip, 0, 2);
  return zip;
}

}  // namespace melvisk::testing
