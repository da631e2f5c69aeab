#include "shared/ui/picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

namespace melvisk::ui {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return: jump back out.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void onJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->jump, 1);
}

void onJpegMessage(j_common_ptr) {}  // warnings stay silent; corrupt data still decodes

uint32_t fromRgb(unsigned r, unsigned g, unsigned b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

uint32_t readLe32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t readLe16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Runs the decompression; kept apart from decodeJpeg so no object with a destructor lives in
// the frame that setjmp returns into.
bool decompress(jpeg_decompress_struct& info, Pixels& out) {
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || info.output_width == 0 || info.output_height == 0 ||
      info.output_width > 16384 || info.output_height > 16384) {
    return false;
  }
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.argb.assign(static_cast<size_t>(out.width) * out.height, 0);
  // The row buffer comes from libjpeg's own pool: an error jump must not skip a destructor.
  JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              info.output_width * 3, 1);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rows[0];
    size_t y = info.output_scanline;
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
    for (int x = 0; x < out.width; ++x) {
      out.argb[y * out.width + x] = fromRgb(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

std::optional<Pixels> decodeJpeg(std::string_view bytes) {
  if (bytes.size() < 4) return std::nullopt;
  Pixels out;
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = onJpegError;
  error.manager.output_message = onJpegMessage;
  jpeg_create_decompress(&info);
  volatile bool ok = false;  // read after a jump back
  if (setjmp(error.jump) == 0) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    ok = decompress(info, out);
  }
  jpeg_destroy_decompress(&info);
  if (!ok) return std::nullopt;
  return out;
}

std::optional<Pixels> decodeBmp(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 54 || p[0] != 'B' || p[1] != 'M') return std::nullopt;
  uint32_t dataOffset = readLe32(p + 10);
  uint32_t headerSize = readLe32(p + 14);
  if (headerSize < 40) return std::nullopt;
  int32_t width = static_cast<int32_t>(readLe32(p + 18));
  int32_t height = static_cast<int32_t>(readLe32(p + 22));
  uint16_t bits = readLe16(p + 28);
  uint32_t compression = readLe32(p + 30);
  // Uncompressed 24-bit, and 32-bit plain or with the standard BGRA bit fields.
  if ((bits != 24 && bits != 32) || (compression != 0 && !(compression == 3 && bits == 32))) return std::nullopt;
  bool bottomUp = height > 0;
  if (!bottomUp) height = -height;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return std::nullopt;
  size_t stride = (static_cast<size_t>(width) * bits / 8 + 3) & ~size_t{3};
  if (dataOffset > bytes.size() || bytes.size() - dataOffset < stride * static_cast<size_t>(height)) {
    return std::nullopt;
  }
  Pixels out;
  out.width = width;
  out.height = height;
  out.argb.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = p + dataOffset + stride * static_cast<size_t>(bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const unsigned char* px = row + static_cast<size_t>(x) * (bits / 8);
      out.argb[static_cast<size_t>(y) * width + x] = fromRgb(px[2], px[1], px[0]);
    }
  }
  return out;
}

std::optional<Pixels> decodePicture(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return decodeBmp(bytes);
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8) {
    return decodeJpeg(bytes);
  }
  return std::nullopt;
}

}  // namespace melvisk::ui
