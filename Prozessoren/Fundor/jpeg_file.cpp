#include "jpeg_file.hpp"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>

#include <jpeglib.h>
// After jpeglib.h, which it builds on.
#include <jerror.h>

#include "file_paths.hpp"
#include "platform/file_size.h"
#include "platform/messagebox.h"

namespace fundor {

namespace {

// The codec's standard error manager with the fatal-error routine replaced by a jump back to the
// operation's recovery point. Only plain data lives in the frames a jump leaves.
struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf recovery;
  void (*standardEmit)(j_common_ptr, int);
  bool endedEarly;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  // The formatted message is not shown: the caller reports the failure in its own words.
  longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->recovery, 1);
}

void OutputMessage(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  plat::messageBox(text, "JPEG Error");
}

void EmitMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0 && err->pub.msg_code == JWRN_JPEG_EOF) err->endedEarly = true;
  err->standardEmit(cinfo, level);
}

jpeg_error_mgr* setUp(ErrorManager* err) {
  jpeg_std_error(&err->pub);
  err->pub.error_exit = ErrorExit;
  err->pub.output_message = OutputMessage;
  err->standardEmit = err->pub.emit_message;
  err->pub.emit_message = EmitMessage;
  err->endedEarly = false;
  return &err->pub;
}

void cannotOpen(const char* layer, const std::string& path) {
  plat::messageBox(std::string(layer) + " :\nCan't open " + path + "\n");
}

// The bodies run between a recovery point and the codec: nothing in them needs a destructor.
int readDimensions(FILE* file, LONG* width, LONG* height) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  cinfo.err = setUp(&err);
  if (setjmp(err.recovery)) {
    jpeg_destroy_decompress(&cinfo);
    return 0;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  *width = static_cast<LONG>(cinfo.image_width);
  *height = static_cast<LONG>(cinfo.image_height);
  jpeg_destroy_decompress(&cinfo);
  return 1;
}

// Whether a file of fileBytes bytes can hold the picture its header announces. A Huffman-coded
// picture spends at least one bit on each block of its first scan, and that scan has at least one
// block per MCU (the largest sampling factors make an MCU of up to 32 x 32 pixels), so a header
// that claims more MCUs than the file has bits claims a picture that is not there. The same bound
// holds arithmetic-coded pictures, which could in principle go below it. Checked before any
// buffer is made for the picture.
bool holdsPicture(const jpeg_decompress_struct& cinfo, int64_t fileBytes) {
  const int64_t mcuWidth = int64_t{8} * std::max(cinfo.max_h_samp_factor, 1);
  const int64_t mcuHeight = int64_t{8} * std::max(cinfo.max_v_samp_factor, 1);
  const plat::FileSize mcus = plat::FileSize((int64_t{cinfo.image_width} + mcuWidth - 1) / mcuWidth)
                                  .times((int64_t{cinfo.image_height} + mcuHeight - 1) / mcuHeight);
  return mcus.fitsIn(plat::FileSize(fileBytes).times(8).value());
}

BYTE* readPixels(FILE* file, int64_t fileBytes, LONG* width, LONG* height, BYTE* given,
                 JpegFile::Failure* why) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  BYTE* volatile owned = nullptr;
  cinfo.err = setUp(&err);
  if (setjmp(err.recovery)) {
    jpeg_destroy_decompress(&cinfo);
    delete[] owned;
    *why = JpegFile::Failure::Decode;
    return nullptr;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  if (!holdsPicture(cinfo, fileBytes)) {
    jpeg_destroy_decompress(&cinfo);
    *why = JpegFile::Failure::Decode;
    return nullptr;
  }
  jpeg_start_decompress(&cinfo);
  const int components = cinfo.output_components;
  if (components != 1 && components != 3) {
    jpeg_destroy_decompress(&cinfo);
    *why = JpegFile::Failure::Components;
    return nullptr;
  }
  const size_t rowBytes = size_t{cinfo.output_width} * 3;
  if (given == nullptr) {
    owned = new (std::nothrow) BYTE[rowBytes * cinfo.output_height];
    if (owned == nullptr) {
      plat::messageBox("JpegFile :\nOut of memory", "Norvalis", plat::MB_OK | plat::MB_ICONERROR);
      jpeg_destroy_decompress(&cinfo);
      *why = JpegFile::Failure::Memory;
      return nullptr;
    }
  }
  BYTE* const out = given != nullptr ? given : owned;
  *width = static_cast<LONG>(cinfo.output_width);
  *height = static_cast<LONG>(cinfo.output_height);
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              cinfo.output_width * static_cast<JDIMENSION>(components), 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    jpeg_read_scanlines(&cinfo, row, 1);
    const LONG at = static_cast<LONG>(cinfo.output_scanline) - 1;
    if (components == 3)
      JpegFile::StoreRGBRow(row[0], *width, out, at);
    else
      JpegFile::StoreGreyRow(row[0], *width, out, at);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  if (err.endedEarly) {  // the last rows hold filler, not the file's picture
    delete[] owned;
    *why = JpegFile::Failure::Decode;
    return nullptr;
  }
  return out;
}

int writePixels(const char* name, const BYTE* data, LONG width, LONG height, bool colour, int quality) {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  FILE* volatile file = nullptr;
  cinfo.err = setUp(&err);
  if (setjmp(err.recovery)) {
    jpeg_destroy_compress(&cinfo);
    if (file != nullptr) std::fclose(file);
    return 0;
  }
  jpeg_create_compress(&cinfo);
  file = std::fopen(name, "wb");
  if (file == nullptr) {
    jpeg_destroy_compress(&cinfo);
    return -1;
  }
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = colour ? 3 : 1;
  cinfo.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(colour ? 3 : 1);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<BYTE*>(data) + cinfo.next_scanline * rowBytes;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  const bool closed = std::fclose(file) == 0;
  file = nullptr;
  jpeg_destroy_compress(&cinfo);
  return closed ? 1 : 0;
}

}  // namespace

int JpegFile::ReadDimensions(const char* path, LONG* width, LONG* height) {
  FILE* file = std::fopen(fileSystemName(path).c_str(), "rb");
  if (file == nullptr) {
    cannotOpen("JPEG", path);
    return 0;
  }
  LONG w = 0, h = 0;
  const int ok = readDimensions(file, &w, &h);
  std::fclose(file);
  if (ok == 1) {
    *width = w;
    *height = h;
  }
  return ok;
}

BYTE* JpegFile::ReadPixels(const char* path, LONG* width, LONG* height, BYTE* buffer, Failure* why) {
  Failure ignored = Failure::None;
  if (why == nullptr) why = &ignored;
  *why = Failure::None;
  *width = *height = 0;
  FILE* file = std::fopen(fileSystemName(path).c_str(), "rb");
  if (file == nullptr) {
    cannotOpen("JPEG", path);
    *why = Failure::Open;
    return nullptr;
  }
  int64_t fileBytes = 0;
  if (std::fseek(file, 0, SEEK_END) == 0) fileBytes = std::ftell(file);
  std::rewind(file);
  BYTE* pixels = readPixels(file, fileBytes, width, height, buffer, why);
  std::fclose(file);
  return pixels;
}

int JpegFile::WritePixels(const char* path, const BYTE* data, LONG width, LONG height, int planes, bool colour,
                          int quality) {
  if (data == nullptr || width <= 0 || height <= 0) return 0;
  // Grey data comes with one plane, colour data with three; the flag decides the encoding.
  (void)planes;
  const int written = writePixels(fileSystemName(path).c_str(), data, width, height, colour, quality);
  if (written >= 0) return written;
  cannotOpen("JpegFile", path);
  return 0;
}

void JpegFile::StoreRGBRow(const BYTE* decoded, LONG width, BYTE* buffer, LONG row) {
  const size_t n = static_cast<size_t>(width) * 3;
  std::copy(decoded, decoded + n, buffer + static_cast<size_t>(row) * n);
}

void JpegFile::StoreGreyRow(const BYTE* decoded, LONG width, BYTE* buffer, LONG row) {
  BYTE* d = buffer + static_cast<size_t>(row) * static_cast<size_t>(width) * 3;
  for (LONG c = 0; c < width; ++c, d += 3) d[0] = d[1] = d[2] = decoded[c];
}

}  // namespace fundor
