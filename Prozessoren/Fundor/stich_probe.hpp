#pragma once
// "Stichprobe (Input)": a sample set (.zks, an ini-like file of pictures, regions of interest and
// the class of every picture under every region) into up to three streams: the pictures cut to
// one region (pin 0), the class number of each picture (pin 1) and the region's coordinates
// (pin 2). Only the keys it needs are read:
//
//   [Common]     Items, ROIs
//   [Items]      1 .. Items: the picture files (relative to the data folders, or absolute)
//   [ItemDescr]  1 .. Items: descriptions
//   [ROI<r>]     Name, X, Y, dX, dY, Z (planes, -1 for the picture's own) and 1 .. Items: the
//                class of each picture under region r; region 0 is the whole picture
//   [Class<c>]   Name
//
// Names and descriptions (the Name keys and [ItemDescr]) are free text, read back as the editor
// stored them (ostrakit::DecodeLineBreaks): "|n" a line break, "||" a "|".
#include <string>

#include "bmp_file.hpp"
#include "jpg_file.hpp"
#include "zkApi.h"
#include "zkInterface.h"
#include "zkPinDispatch.h"
#include "zkString.h"

namespace fundor {

// Pin 0 BYTE, LONG, float or double (the record admits short; the processor refuses it); pins 1
// and 2 take every numeric type.
using StichProbePins = zk::Pins<zk::Out<0, zk::NoShort>>;

// Keeps the first `keep` of `planes` values of each of n pixels, in place.
template <class T>
void keepPlanes(T* data, size_t n, int32_t planes, int32_t keep) {
  for (size_t p = 0; p < n; ++p)
    for (int32_t k = 0; k < keep; ++k) data[p * static_cast<size_t>(keep) + static_cast<size_t>(k)] = data[p * static_cast<size_t>(planes) + static_cast<size_t>(k)];
}

class zkInStichProbe : public zkInterface {
 public:
  ~zkInStichProbe() override = default;

  // Writes the connected outputs for the items of the range (all, or Single).
  template <class T>
  void InStichProbe();

  // Region 0 becomes the whole picture. Another region that does not fit the picture (or whose
  // plane count Z is neither -1 nor 1 to planes) is replaced by the whole picture with Z -1; the
  // replacement stays for the pictures that follow (`followed`: there are such in the range), so
  // that the stream's matrices keep one size where they can. The warning "Der ROI kann nicht auf
  // das Bild "<picture>" angewendet werden.\r\nDas gesamte Bild wird als ROI angenommen." says so
  // then with "\r\nDer ROI (x, y, dx, dy) = (0, 0, <dx>, <dy>) gilt auch für die folgenden
  // Bilder.".
  void FitROI(LONG width, LONG height, LONG planes, const char* picture, bool followed);
  // x = dx, y = dy, planes = Z or the picture's; named "<description>, <region name>" or, for a
  // region without name, by the picture's path.
  void SetImageInfo(zkMInfo* info, LONG pictureplanes, const char* picture, const std::string& section, LONG item);
  // zkProcEx / warning "<text>\r\nHinweis: Möglicherweise ist die Datei "<set>" beschädigt.
  // Erstellen Sie die Stichprobe erneut."
  [[noreturn]] void Fail(const char* text) const;
  void Warn(const char* text) const;

  zkString SetPath;
  zkString AppPath;
  zkString ProjectPath;
  LONG ItemCount = 0;
  LONG Roi = 0;
  LONG Single = -1;
  LONG X = 0, DX = 0, Y = 0, DY = 0, Z = -1;
  zkApi Ini;
  zkIOjpg Jpg;
  zkIObmp Bmp;

 private:
  // The value of a key that must be there and not be empty.
  std::string Require(const std::string& section, const char* key);
  std::string Require(const std::string& section, LONG key);
  // The same read as a number as the ini reader reads one (zkApi::GetPPl): a number beyond the
  // 32-bit range saturates, it never wraps into a small one.
  LONG RequireLong(const std::string& section, const char* key);
  // The picture file of item i (from 0), looked for in the project and program folders.
  std::string Picture(LONG item);
  // Loads the picture of the path by its kind; its width, height and planes.
  void LoadPicture(const std::string& picture, LONG item, LONG* width, LONG* height, LONG* planes);
  template <class T>
  void ImagePass();
  void ClassPass();
  void RegionPass();
  LONG First() const { return Single == -1 ? 0 : Single; }
  LONG End() const { return Single == -1 ? ItemCount : Single + 1; }
  std::string RoiSection() const { return "ROI" + std::to_string(Roi); }
};

}  // namespace fundor
