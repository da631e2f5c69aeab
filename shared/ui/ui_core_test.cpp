/*
 * Tests the pieces under the window runtime: template validation and builders, the one-row runs
 * that cut a window's shape from a colour-keyed picture, and decoding of JPEG and BMP bytes into
 * ARGB pixels. Template cases each spoil one row of a single sound table. Pictures are drawn from
 * text rows or encoded on the fly, so no files are read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "shared/ui/color_key_region.h"
#include "shared/ui/picture.h"
#include "shared/ui/window_template.h"

namespace melvisk::ui {
namespace {

// --- Template checks.

WindowTemplate soundTemplate() {
  // Covers each parent relation the validator knows: a frame on page 1 of a two-page tab control,
  // a label in that frame, and a top-level button, status bar and timer at rows 3 to 5. The
  // label's x of -2 passes, since only negative sizes are faults. The window keeps the template's
  // default size.
  WindowTemplate t;
  t.controls = {tabControl("tabs", {0, 0, 200, 100}, {"公告", "反馈"}),
                groupFrame("frame", {8, 4, 150, 80}, "记录").inside("tabs", 1),
                label("log", {-2, 0, 150, 80}, "").inside("frame"),
                button("go", {0, 110, 88, 32}, "开始下载"),
                statusBar("status"),
                timer("poll")};
  return t;
}

TEST(WindowTemplate, SoundTemplateHasNoFaults) { EXPECT_TRUE(validateTemplate(soundTemplate()).empty()); }

TEST(WindowTemplate, EachFaultIsReported) {
  struct Case {
    const char* what;
    void (*spoil)(WindowTemplate&);
    const char* expected;
  };
  // Each spoil must trip exactly one check. Setting row 1's parent to 'go' (row 3) fails the
  // earlier-control test, and the validator then skips the parent checks that would add 'cannot
  // hold controls'. 'parent holds nothing' fails the same way, because 'status' comes after row 3.
  const Case cases[] = {
      {"duplicate name", [](WindowTemplate& t) { t.controls[3].name = "log"; }, "name used twice"},
      {"empty name", [](WindowTemplate& t) { t.controls[3].name.clear(); }, "has no name"},
      {"parent after child", [](WindowTemplate& t) { t.controls[1].parent = "go"; }, "not an earlier control"},
      {"unknown parent", [](WindowTemplate& t) { t.controls[2].parent = "nowhere"; }, "not an earlier control"},
      {"parent holds nothing", [](WindowTemplate& t) { t.controls[3].inside("status"); }, "not an earlier control"},
      {"label as parent", [](WindowTemplate& t) { t.controls.push_back(label("x", {}, "").inside("log")); },
       "cannot hold controls"},
      {"page beyond the tabs", [](WindowTemplate& t) { t.controls[1].page = 2; }, "is not a page"},
      {"tab without page", [](WindowTemplate& t) { t.controls[1].page = -1; }, "is not a page"},
      {"page in a frame", [](WindowTemplate& t) { t.controls[2].page = 0; }, "has no pages"},
      {"page without parent", [](WindowTemplate& t) { t.controls[3].page = 0; }, "page without a parent"},
      {"negative size", [](WindowTemplate& t) { t.controls[3].rect.width = -1; }, "negative size"},
      {"status bar inside", [](WindowTemplate& t) { t.controls.push_back(statusBar("s2").inside("frame")); },
       "belong to the window itself"},
      {"window size", [](WindowTemplate& t) { t.height = 0; }, "window size"},
      {"toggle push button", [](WindowTemplate& t) { t.controls[3].asToggle(); }, "only picture buttons toggle"},
  };
  for (const Case& c : cases) {
    WindowTemplate t = soundTemplate();
    c.spoil(t);
    std::vector<std::string> faults = validateTemplate(t);
    // ASSERT_EQ leaves the test on a miscount, so faults[0] is only read when exactly one fault
    // came back.
    ASSERT_EQ(faults.size(), 1u) << c.what;
    EXPECT_NE(faults[0].find(c.expected), std::string::npos) << c.what << ": " << faults[0];
  }
}

TEST(WindowTemplate, BuildersKeepTheTableValues) {
  ControlDefinition field = textField("name", {56, 40, 312, 24}, "*").hidden().withFont("浪漫雅圆", 9);
  EXPECT_EQ(field.kind, ControlKind::TextField);
  EXPECT_EQ(field.rect.x, 56);
  EXPECT_EQ(field.rect.height, 24);
  EXPECT_FALSE(field.visible);
  ASSERT_TRUE(field.font);
  EXPECT_EQ(field.font->face, "浪漫雅圆");
  EXPECT_EQ(findControl(soundTemplate(), "go"), 3);
  EXPECT_EQ(findControl(soundTemplate(), "missing"), -1);
}

// --- Shapes from a colour key.

Pixels picture(const std::vector<std::string>& rows) {  // '#' opaque grey, '.' magenta
  // Width comes from the first row, so all rows must be that long; pixels go in top row first.
  Pixels p;
  p.height = static_cast<int>(rows.size());
  p.width = static_cast<int>(rows[0].size());
  for (const std::string& row : rows) {
    for (char c : row) p.argb.push_back(c == '#' ? 0xFF808080u : 0xFFFF00FFu);
  }
  return p;
}

// Writes each run as 'y:x+width ' with a trailing space; for example, two pixels from x 1 on row 1
// give '1:1+2 '. Every run must be one row high.
std::string runsText(const std::vector<Rect>& runs) {
  std::string s;
  for (const Rect& r : runs) {
    s += std::to_string(r.y) + ":" + std::to_string(r.x) + "+" + std::to_string(r.width) + " ";
    EXPECT_EQ(r.height, 1);
  }
  return s;
}

TEST(ColorKeyRegion, RunsCoverExactlyTheOpaquePixels) {
  const Color magenta{255, 0, 255};
  struct Case {
    std::vector<std::string> rows;
    const char* runs;
  };
  // Runs come row by row, left to right, and rows are never merged: in the last case row 2 gives
  // one run 2:0+3, though row 1's pixel lies above its first pixel.
  const Case cases[] = {
      {{"...."}, ""},
      {{"####"}, "0:0+4 "},
      {{"#..#", ".##."}, "0:0+1 0:3+1 1:1+2 "},
      {{"..#", "#..", "###"}, "0:2+1 1:0+1 2:0+3 "},
  };
  for (const Case& c : cases) EXPECT_EQ(runsText(opaqueRuns(picture(c.rows), magenta)), c.runs);
}

TEST(ColorKeyRegion, OnlyTheExactColourIsCutAndAlphaIsIgnored) {
  Pixels p = picture({"..."});
  p.argb[1] = 0xFFFE00FFu;  // one step off the key stays
  p.argb[2] = 0x00FF00FFu;  // the key with another alpha is still the key
  EXPECT_EQ(runsText(opaqueRuns(p, Color{255, 0, 255})), "0:1+1 ");
}

TEST(ColorKeyRegion, ShortPixelBufferGivesNoRuns) {
  Pixels p = picture({"##", "##"});
  // Three pixels for a 2 x 2 picture: the result must be no runs at all.
  p.argb.pop_back();
  EXPECT_TRUE(opaqueRuns(p, Color{255, 0, 255}).empty());
}

// --- Picture decoding.

std::string encodeJpeg(int width, int height, const std::vector<unsigned char>& rgb) {
  // Compresses top-first RGB bytes, three per pixel, into an in-memory JPEG at quality 95, which
  // keeps colours within expectNear's tolerance.
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(&rgb[info.next_scanline * static_cast<size_t>(width) * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer from jpeg_mem_dest is copied out before it is freed; size was set when compression
  // finished.
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

// JPEG is lossy, so each channel may be off by up to 8.
void expectNear(Color actual, Color expected, const char* where) {
  EXPECT_NEAR(actual.red, expected.red, 8) << where;
  EXPECT_NEAR(actual.green, expected.green, 8) << where;
  EXPECT_NEAR(actual.blue, expected.blue, 8) << where;
}

TEST(PictureDecoding, JpegKeepsColoursAndOrientation) {
  // Top half red, bottom half blue, 32 x 32.
  std::vector<unsigned char> rgb;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      rgb.insert(rgb.end(), {static_cast<unsigned char>(y < 16 ? 220 : 20), 20,
                             static_cast<unsigned char>(y < 16 ? 20 : 220)});
    }
  }
  std::optional<Pixels> p = decodePicture(encodeJpeg(32, 32, rgb));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 32);
  EXPECT_EQ(p->height, 32);
  // Rows 4 and 28 lie well inside each half, so the colours prove the rows come out top first
  // rather than flipped.
  expectNear(p->colorAt(8, 4), Color{220, 20, 20}, "top");
  expectNear(p->colorAt(8, 28), Color{20, 20, 220}, "bottom");
  EXPECT_EQ(p->at(0, 0) >> 24, 0xFFu);
}

TEST(PictureDecoding, BrokenBytesGiveNothing) {
  std::string jpeg = encodeJpeg(8, 8, std::vector<unsigned char>(8 * 8 * 3, 128));
  // Each input is empty, cut or foreign: a start marker alone, a marker followed by text, a GIF
  // signature, the first 20 bytes of a real JPEG, and a BMP signature followed by zeros.
  const std::string cases[] = {"", "\xFF\xD8", "\xFF\xD8\xFF\xE0 not a jpeg at all", "GIF89a",
                               jpeg.substr(0, 20), "BM" + std::string(60, '\0')};
  for (const std::string& bytes : cases) EXPECT_FALSE(decodePicture(bytes)) << bytes.size() << " bytes";
}

// Builds an uncompressed 24-bit BMP: 54 header bytes, then rows padded to 4 bytes, stored bottom
// row first unless topDown, which writes a negative height. Pixels come as 0xRRGGBB, top row
// first.
std::string bmp24(int width, int height, bool topDown, const std::vector<uint32_t>& rgbTopFirst) {
  // Width 3 needs 9 bytes per row, so each row takes 12, with 3 bytes of padding.
  size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::string b(54 + stride * height, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(topDown ? -height : height));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < height; ++y) {
    size_t row = 54 + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t v = rgbTopFirst[static_cast<size_t>(y) * width + x];
      // Each pixel is stored blue, green, red, low byte first.
      b[row + x * 3] = static_cast<char>(v);
      b[row + x * 3 + 1] = static_cast<char>(v >> 8);
      b[row + x * 3 + 2] = static_cast<char>(v >> 16);
    }
  }
  return b;
}

TEST(PictureDecoding, BmpRowsPaddingAndOrientation) {
  // 3 pixels wide: every row carries padding, which must not shift the next row.
  const std::vector<uint32_t> rgb = {0xFF00FF, 0x102030, 0xFF00FF, 0x000001, 0xABCDEF, 0x7F7F7F};
  for (bool topDown : {false, true}) {
    std::optional<Pixels> p = decodePicture(bmp24(3, 2, topDown, rgb));
    ASSERT_TRUE(p) << topDown;
    // Whatever the file's row order, pixels come out top row first and opaque.
    for (size_t i = 0; i < rgb.size(); ++i) EXPECT_EQ(p->argb[i], 0xFF000000u | rgb[i]) << topDown << " " << i;
  }
  // Dropping the last byte removes only padding of the row stored last; the decoder must still
  // refuse the file.
  std::string cut = bmp24(3, 2, false, rgb);
  cut.resize(cut.size() - 1);
  EXPECT_FALSE(decodePicture(cut));
}

}  // namespace
}  // namespace melvisk::ui
