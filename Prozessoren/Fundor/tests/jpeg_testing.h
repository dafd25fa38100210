#pragma once
// JPEG fixtures made in the tests straight through the codec library.
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace fundor::testing {

// Writes width x height pixels of `components` bytes each (1 grey, 3 RGB, 4 CMYK), top row first.
inline void writeJpeg(const std::string& path, int width, int height, int components, const std::vector<unsigned char>& pixels,
                      int quality = 95) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  FILE* file = std::fopen(path.c_str(), "wb");
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(pixels.data()) + cinfo.next_scanline * static_cast<size_t>(width * components);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::fclose(file);
  jpeg_destroy_compress(&cinfo);
}

// A smooth picture (so that lossy coding keeps the values within a few steps): component k of
// pixel (x, y) holds (30 + 3x + 2y + 50k) mod 256.
inline std::vector<unsigned char> smoothPicture(int width, int height, int components) {
  std::vector<unsigned char> p(static_cast<size_t>(width * height * components));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < components; ++k)
        p[static_cast<size_t>((y * width + x) * components + k)] = static_cast<unsigned char>((30 + 3 * x + 2 * y + 50 * k) % 256);
  return p;
}

}  // namespace fundor::testing
