// JPEG pictures in data streams (zkIOjpg) and the picture-size entry point of the library.
#include "jpg_file.hpp"

#include <fstream>

#include "file_paths.hpp"
#include "jpeg_file.hpp"
#include "platform/codepage.h"
#include "zkConvert.h"
#include "zkProcExports.h"

namespace fundor {

namespace {

[[noreturn]] void fail(const char* format, const zkString& path) {
  throw new zkProcEx(format, static_cast<const char*>(path));
}

constexpr const char* kOnlyGreyOrRgb = "Es können nur Grauwert- oder RGB-Bilder gespeichert werden.";

}  // namespace

void zkIOjpg::LoadPicture() {
  // Tested here so that a missing file ends the run with its text rather than a box.
  if (!std::ifstream(fileSystemName(static_cast<const char*>(FilePath)), std::ios::binary).is_open())
    fail("Die Datei \"%s\" konnte nicht geöffnet werden.", FilePath);
  JpegFile::Failure why = JpegFile::Failure::None;
  Pixels.reset(JpegFile::ReadPixels(static_cast<const char*>(FilePath), &Width, &Height, nullptr, &why));
  Planes = Pixels ? 3 : 0;
  switch (why) {
    case JpegFile::Failure::None: return;
    case JpegFile::Failure::Open: fail("Die Datei \"%s\" konnte nicht geöffnet werden.", FilePath);
    case JpegFile::Failure::Memory: fail("Für das Bild \"%s\" ist nicht genügend Speicher vorhanden.", FilePath);
    case JpegFile::Failure::Components:
      fail("Das JPEG-Bild \"%s\" wird nicht unterstützt: Es können nur Grauwert- oder RGB-Bilder gelesen werden.",
           FilePath);
    case JpegFile::Failure::Decode: break;
  }
  fail("Die Datei \"%s\" konnte nicht als JPEG-Bild gelesen werden.", FilePath);
}

int zkIOjpg::LoadSize() {
  const int read = JpegFile::ReadDimensions(static_cast<const char*>(FilePath), &Width, &Height);
  Planes = 3;
  return read;
}

void zkIOjpg::FillInfo(zkMInfo* info, const zkString& path) const {
  info->x = Width;
  info->y = Height;
  info->planes = Planes;
  info->zkSetName("%s", static_cast<const char*>(path));
}

template <class T>
void zkIOjpg::CopyROI(T* dst, LONG x, LONG dx, LONG y, LONG dy) const {
  const size_t rowBytes = static_cast<size_t>(Width) * 3;
  const size_t n = static_cast<size_t>(dx) * 3;
  for (LONG row = 0; row < dy; ++row)
    zk::convertRow(Pixels.get() + static_cast<size_t>(y + row) * rowBytes + static_cast<size_t>(x) * 3,
                   dst + static_cast<size_t>(row) * n, n);
}

template void zkIOjpg::CopyROI<BYTE>(BYTE*, LONG, LONG, LONG, LONG) const;
template void zkIOjpg::CopyROI<LONG>(LONG*, LONG, LONG, LONG, LONG) const;
template void zkIOjpg::CopyROI<float>(float*, LONG, LONG, LONG, LONG) const;
template void zkIOjpg::CopyROI<double>(double*, LONG, LONG, LONG, LONG) const;

int zkIOjpg::Read(zkString& path) {
  FilePath = path;
  LoadPins::dispatch([&](auto out) { ReadAs<zk::TypeOf<decltype(out)>>(); });
  return 1;
}

// Every type decodes the whole picture before its matrix is made, so that a header announcing
// more than the file holds is refused before anything is allocated for it.
template <class T>
void zkIOjpg::ReadAs() {
  LoadPicture();
  zkSetPin(0);
  zkSetMatrix(0);
  zkMInfo info;
  FillInfo(&info, FilePath);
  CopyROI(zkGetOView<T>(&info).data, 0, Width, 0, Height);
}

int zkIOjpg::Write(zkString& path) {
  std::string base;
  SavePins::dispatch([&](auto in) {
    zkSetPin(0);
    zkSetMatrix(0);
    zkMInfo info;
    zkGetMInfo(&info);
    if (info.planes != 1 && info.planes != 3) throw new zkProcEx(kOnlyGreyOrRgb);
    if (!removeExtension(static_cast<const char*>(path), ".jpg", &base, Occurrence::First))
      throw new zkProcEx("Wählen Sie bitte im Konfigurationsfenster eine Datei aus.");
    WriteFrom<zk::TypeOf<decltype(in)>>(base);
  });
  return 1;
}

template <class T>
void zkIOjpg::WriteFrom(const std::string& base) {
  const LONG n = zkGetMCount();
  for (LONG m = 0; m < n; ++m) {
    zkSetMatrix(m);
    const auto in = zkGetIView<T>();
    const std::string file = numberedFileName(base, m, n, ".jpg");
    // A later matrix that is no grey or colour picture is one picture not written: it is named
    // and passed over, as one that cannot be written is.
    if (in.planes != 1 && in.planes != 3) {
      zkSetWarning("Das Bild \"%s\" konnte nicht gespeichert werden. %s", file.c_str(), kOnlyGreyOrRgb);
      continue;
    }
    // Each matrix is written with its own size.
    const zkTmpBuffer bytes(in.size());
    zk::convertRow(in.data, bytes.get(), in.size());  // kernel matrices are continuous
    OutputFile out(file);
    if (!out.isOpen() ||
        JpegFile::WritePixels(out.temporaryPath().c_str(), bytes.get(), in.width, in.height, in.planes, in.planes == 3,
                              kQuality) != 1 ||
        !out.commit())
      zkSetWarning("Das Bild \"%s\" konnte nicht gespeichert werden.", file.c_str());
  }
}

}  // namespace fundor

// For the sample-set editor: the width and height of a JPEG file (path in the Windows-1252
// code page). -1 with both set, or 0 with both untouched.
ZK_PLUGIN_EXPORT LONG vbGetJPGDimensions(const char* path, LONG* width, LONG* height) {
  if (path == nullptr || width == nullptr || height == nullptr) return 0;
  return fundor::JpegFile::ReadDimensions(plat::cp1252ToUtf8(path).c_str(), width, height) == 1 ? -1 : 0;
}
