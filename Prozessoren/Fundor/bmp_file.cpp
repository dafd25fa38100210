#include "bmp_file.hpp"

#include <fstream>
#include <vector>

#include "bmp_pixels.hpp"
#include "file_paths.hpp"
#include "platform/bitmap_form.h"
#include "platform/file_size.h"

namespace fundor {

namespace {

[[noreturn]] void fail(const char* format, const zkString& path) {
  throw new zkProcEx(format, static_cast<const char*>(path));
}

constexpr const char* kReadFailed = "Die Datei \"%s\" konnte nicht gelesen werden.";
constexpr const char* kNotSupported = "Das Format des Bildes \"%s\"  wird nicht unterstützt.";
constexpr const char* kOnlyGreyOrRgb = "Es können nur Grauwert- oder RGB-Bilder gespeichert werden.";

// The checks of CopyRegion, made before anything is read or sized: the bit count, the region
// inside the picture, bits for every row, and stored indices inside the colour table.
void checkRegion(const CDib& dib, const bmp::Region& r, const zkString& path) {
  const BITMAPINFOHEADER& h = dib.Header();
  if (h.bitCount != 8 && h.bitCount != 24) fail("Das Format der Datei \"%s\"  wird nicht unterstützt.", path);
  const int64_t rowBytes = CDib::RowBytes(h.width, h.bitCount);
  const bool inside = r.x >= 0 && r.y >= 0 && r.dx >= 0 && r.dy >= 0 && int64_t{r.x} + r.dx <= h.width &&
                      int64_t{r.y} + r.dy <= h.height;
  if (!inside || !plat::FileSize(rowBytes).times(h.height).atMost(static_cast<int64_t>(dib.Bits().size())))
    fail(kReadFailed, path);
  if (h.bitCount == 8 &&
      bmp::greatestIndex(dib.Bits().data(), static_cast<size_t>(rowBytes), h.height, r) >= dib.ColorTable().size())
    fail(kReadFailed, path);
}

}  // namespace

void zkIObmp::LoadDib() {
  std::ifstream file(fileSystemName(static_cast<const char*>(FilePath)), std::ios::binary);
  if (!file.is_open()) fail("Die Datei \"%s\" konnte nicht geöffnet werden.", FilePath);
  const auto refused = [&] { fail(Dib.Refusal() == DibRefusal::Unsupported ? kNotSupported : kReadFailed, FilePath); };
  if (!Dib.ReadHeader(file)) refused();
  // A form this reader refuses is named as such before its bits are looked at: they need not fit
  // the rows of a picture it could read.
  CheckFormat();
  if (!Dib.ReadBits(file)) refused();
}

void zkIObmp::CheckFormat() const {
  CheckCompression();
  GetPlanes();
  const BITMAPINFOHEADER& h = Dib.Header();
  if (h.height < 0) fail(kNotSupported, FilePath);
  // A header that holds no picture (no width or no height) is damaged, as the picture views find
  // it.
  if (!plat::bitmapHoldsAPicture(h.width, h.height)) fail(kReadFailed, FilePath);
}

void zkIObmp::CheckCompression() const {
  const BITMAPINFOHEADER& h = Dib.Header();
  if (h.compression == 1 && h.bitCount == 8)
    fail("Das Format des Bildes \"%s\"  wird noch nicht unterstützt.", FilePath);
  if (h.compression != 0) fail(kNotSupported, FilePath);
}

int zkIObmp::GetPlanes() const {
  const BITMAPINFOHEADER& h = Dib.Header();
  if (h.bitCount == 8) return Dib.IsGreyPalette() ? 1 : 3;
  if (h.bitCount == 24) return 3;
  fail(kNotSupported, FilePath);
}

template <class T>
void zkIObmp::CopyRegion(T* dst) const {
  const BITMAPINFOHEADER& h = Dib.Header();
  const bmp::Region r{RoiX, RoiY, RoiDX, RoiDY};
  checkRegion(Dib, r, FilePath);
  const int64_t rowBytes = CDib::RowBytes(h.width, h.bitCount);
  const BYTE* bits = Dib.Bits().data();
  const RgbQuad* table = Dib.ColorTable().data();
  auto copy = [&](auto format) { bmp::copyRegion(bits, static_cast<size_t>(rowBytes), h.height, r, format, dst); };
  if (h.bitCount == 24) return copy(bmp::CopyRgb24{});
  if (Dib.IsGreyPalette()) return copy(bmp::CopyGrey8{table});
  copy(bmp::CopyColor8{table});
}

template void zkIObmp::CopyRegion<BYTE>(BYTE*) const;
template void zkIObmp::CopyRegion<LONG>(LONG*) const;
template void zkIObmp::CopyRegion<float>(float*) const;
template void zkIObmp::CopyRegion<double>(double*) const;

int zkIObmp::Load(zkString& path) {
  FilePath = path;
  LoadPins::dispatch([&](auto out) { Load<zk::TypeOf<decltype(out)>>(); });
  return 1;
}

template <class T>
void zkIObmp::Load() {
  zkSetPin(0);
  LoadDib();
  const BITMAPINFOHEADER& h = Dib.Header();
  RoiX = RoiY = 0;
  RoiDX = h.width;
  RoiDY = h.height;
  zkMInfo info;
  info.x = h.width;
  info.y = h.height;
  info.planes = GetPlanes();
  info.zkSetName("%s", static_cast<const char*>(FilePath));
  // The bits must hold the picture before a matrix is made for it.
  checkRegion(Dib, {RoiX, RoiY, RoiDX, RoiDY}, FilePath);
  zkSetMatrix(0);
  CopyRegion(zkGetOView<T>(&info).data);
}

int zkIObmp::Save(zkString& path) {
  std::string base;
  // The pin's type is checked first, as every compute function does.
  SavePins::dispatch([&](auto in) {
    if (!removeExtension(static_cast<const char*>(path), ".bmp", &base))
      throw new zkProcEx("Wählen Sie bitte im Konfigurationsfenster eine Datei aus.");
    Save<zk::TypeOf<decltype(in)>>(base);
  });
  return 1;
}

template <class T>
void zkIObmp::Save(const std::string& base) {
  zkSetPin(0);
  zkSetMatrix(0);
  const LONG n = zkGetMCount();
  zkMInfo info;
  zkGetMInfo(&info);
  if (info.planes != 1 && info.planes != 3) throw new zkProcEx(kOnlyGreyOrRgb);
  for (LONG m = 0; m < n; ++m) {
    zkSetMatrix(m);
    zkGetMInfo(&info);
    if (info.planes != 1 && info.planes != 3) throw new zkProcEx(kOnlyGreyOrRgb);
    const auto in = zkGetIView<T>();
    CDib dib = CDib::Picture(in.width, in.height, in.planes == 3);
    const size_t rowBytes = static_cast<size_t>(CDib::RowBytes(in.width, dib.Header().bitCount));
    if (!in.empty()) bmp::matrixToBits(in.data, in.stride, in.width, in.height, in.planes, dib.Bits().data(), rowBytes);

    const zkString file(numberedFileName(base, m, n, ".bmp").c_str());
    OutputFile out(static_cast<const char*>(file));
    if (!out.isOpen()) fail("Die Datei \"%s\" kann nicht erzeugt werden.", file);
    if (!dib.WriteFile(out.stream()) || !out.commit())
      fail("Die Datei \"%s\" konnte nicht ordnungsgemäß geschrieben werden.", file);
  }
}

}  // namespace fundor
