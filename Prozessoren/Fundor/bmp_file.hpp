#pragma once
// Bitmap pictures (BMP, dib.hpp) in data streams. Reading makes one matrix of the file: x the
// width, y the height, the top row first, the values of the colour table for 8-bit pictures:
// 1 plane for grey pictures (8 bits with a grey table of 256 entries) and 3 planes red, green,
// blue for colour ones (8 bits with another table, 24 bits). Only uncompressed pictures of 8 or
// 24 bits stored bottom-up are read, with an info header of 40 bytes or one of the longer ones
// that begin with the same fields. Writing makes one 8-bit grey or 24-bit colour file per matrix
// of one or three planes. The sample-set input cuts regions out of pictures through LoadDib,
// GetPlanes and CopyRegion with its own region.
#include "dib.hpp"
#include "zkInterface.h"
#include "zkPinDispatch.h"
#include "zkString.h"
#include "zkd_file.hpp"

namespace fundor {

class zkIObmp : public zkIOFile {
 public:
  using LoadPins = zk::Pins<zk::Out<0, zk::NoShort>>;
  using SavePins = zk::Pins<zk::In<0, zk::NoShort>>;

  ~zkIObmp() override = default;

  // The file into matrix 0 of output pin 0 (BYTE, LONG, float, double), named by the path; the
  // stream's own name and user data stay. Returns 1. Throws zkProcEx with the texts below and
  // the kernel's for a width or height below 1.
  int Load(zkString& path);
  // Every matrix of input pin 0 (BYTE, LONG, float, double) into its own file, named by
  // numberedFileName from the path without its ".bmp". Returns 1. Throws zkProcEx:
  //   "Wählen Sie bitte im Konfigurationsfenster eine Datei aus."   no ".bmp" in the path
  //   "Es können nur Grauwert- oder RGB-Bilder gespeichert werden."  a matrix of planes other
  //       than 1 or 3 (checked for matrix 0 before anything is written; files written for
  //       earlier matrices stay)
  //   "Die Datei "<file>" kann nicht erzeugt werden."
  //   "Die Datei "<file>" konnte nicht ordnungsgemäß geschrieben werden."
  int Save(zkString& path);

  // Reads FilePath into Dib: its headers, CheckFormat, then its bits. Throws "Die Datei "<path>"
  // konnte nicht geöffnet werden.", the texts of CheckFormat and "Das Format des Bildes
  // "<path>"  wird nicht unterstützt." for a header form CDib does not read (the OS/2 header),
  // and, after the box "Lesefehler" of CDib, "Die Datei "<path>" konnte nicht gelesen werden."
  // for a damaged file.
  void LoadDib();
  // The forms this reader refuses, from the headers alone: the texts of CheckCompression and
  // GetPlanes, and "Das Format des Bildes "<path>"  wird nicht unterstützt." for a picture
  // stored top-down (a negative height).
  void CheckFormat() const;
  // Refuses a run-length coded 8-bit picture with "Das Format des Bildes "<path>"  wird noch
  // nicht unterstützt." and any other compression with "Das Format des Bildes "<path>"  wird
  // nicht unterstützt." (those do not fit the bits of their pictures).
  void CheckCompression() const;
  // 1 or 3 (see above); other bit counts throw "Das Format des Bildes "<path>"  wird nicht
  // unterstützt.".
  int GetPlanes() const;
  // Copies the region (RoiX, RoiY, RoiDX, RoiDY) into dst, which holds RoiDX x RoiDY x
  // GetPlanes() elements. Throws "Die Datei "<path>" konnte nicht gelesen werden." for a region
  // outside the picture, bits shorter than their rows, or a stored index beyond the colour table,
  // and "Das Format der Datei "<path>"  wird nicht unterstützt." for a bit count other than 8 or
  // 24. Instances for BYTE, LONG, float and double.
  template <class T>
  void CopyRegion(T* dst) const;

  zkString FilePath;
  CDib Dib;
  LONG RoiX = 0;
  LONG RoiDX = 0;
  LONG RoiY = 0;
  LONG RoiDY = 0;

 private:
  template <class T>
  void Load();
  template <class T>
  void Save(const std::string& base);
};

}  // namespace fundor
