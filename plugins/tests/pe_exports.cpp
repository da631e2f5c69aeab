/*
 * Reads a PE file's export names straight from its bytes. The DOS header leads to the PE header,
 * and the optional header's magic picks the PE32 or PE32+ offset of the data directories. Each
 * relative address is then mapped to a file offset through the section table. Every read goes
 * through a bounds-checked Reader, whose failure flag is checked after groups of reads.
 */
#include "plugins/tests/pe_exports.h"

#include <cstdint>

namespace melvisk::plugins {
namespace {

// Out-of-range reads return zero or empty and clear ok for good, so one check after many reads
// catches any of them.
struct Reader {
  std::string_view bytes;
  bool ok = true;
  uint32_t u32(size_t at) {
    if (at + 4 > bytes.size()) return ok = false, 0;
    // Little-endian: the bytes 78 56 34 12 give 0x12345678. The top byte is widened to 32 bits
    // first, so a value above 0x7F does not shift into an int's sign bit.
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
  }
  uint16_t u16(size_t at) {
    if (at + 2 > bytes.size()) return ok = false, 0;
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  }
  std::string text(size_t at) {
    if (at >= bytes.size()) return ok = false, std::string();
    const size_t end = bytes.find('\0', at);
    // A name with no terminating NUL before the end of the file counts as a failure.
    if (end == std::string_view::npos) return ok = false, std::string();
    return std::string(bytes.substr(at, end - at));
  }
};

}  // namespace

std::optional<PeExports> readPeExports(std::string_view file) {
  Reader r{file};
  if (file.size() < 0x40 || file.substr(0, 2) != "MZ") return std::nullopt;
  const size_t pe = r.u32(0x3C);
  if (!r.ok || file.substr(pe, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
  const size_t fileHeader = pe + 4;
  PeExports result;
  result.machine = r.u16(fileHeader);
  const unsigned sections = r.u16(fileHeader + 2);
  const unsigned optionalSize = r.u16(fileHeader + 16);
  const size_t optional = fileHeader + 20;
  const unsigned magic = r.u16(optional);
  size_t directories = 0;
  if (magic == 0x10B) {
    directories = optional + 96;
  } else if (magic == 0x20B) {
    directories = optional + 112;
  } else {
    return std::nullopt;
  }
  const uint32_t exportRva = r.u32(directories);
  if (!r.ok || exportRva == 0) return std::nullopt;
  const size_t sectionTable = optional + optionalSize;
  auto toOffset = [&](uint32_t rva) -> std::optional<size_t> {
    for (unsigned i = 0; i < sections; ++i) {
      const size_t s = sectionTable + 40 * i;
      const uint32_t va = r.u32(s + 12), rawSize = r.u32(s + 16), raw = r.u32(s + 20);
      const uint32_t virtualSize = r.u32(s + 8);
      // Uses the larger of the two sizes, so an address within either extent maps. For example, a
      // section at va 0x1000 with raw 0x400 maps rva 0x1234 to 0x634.
      const uint32_t span = virtualSize > rawSize ? virtualSize : rawSize;
      if (rva >= va && rva < va + span) return raw + (rva - va);
    }
    return std::nullopt;
  };
  const auto directory = toOffset(exportRva);
  if (!directory) return std::nullopt;
  const auto libraryName = toOffset(r.u32(*directory + 12));
  if (libraryName) result.libraryName = r.text(*libraryName);
  const uint32_t nameCount = r.u32(*directory + 24);
  const auto nameTable = toOffset(r.u32(*directory + 32));
  // With zero names the name table is never read, and the result has an empty list.
  if (!r.ok || (nameCount > 0 && !nameTable) || nameCount > 10000) return std::nullopt;
  for (uint32_t i = 0; i < nameCount; ++i) {
    const auto name = toOffset(r.u32(*nameTable + 4 * i));
    if (!name) return std::nullopt;
    result.names.push_back(r.text(*name));
  }
  // Catches a failed read of the library name or of any export name.
  if (!r.ok) return std::nullopt;
  return result;
}

}  // namespace melvisk::plugins
