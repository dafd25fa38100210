#pragma once
// JPEG pictures (jpeg_file.hpp) in data streams. Reading makes one matrix of the file: x the
// width, y the height, the top row first, always 3 planes red, green, blue (a grey picture gives
// three equal planes), samples 0 to 255 in the pin's element type. Writing makes one grey (1
// plane) or colour (3 planes) file of quality 90 per matrix, each with its own size; elements
// become bytes by truncation keeping the low eight bits (256 gives 0, -1 gives 255, 255.9 gives
// 255). The sample-set input loads pictures through LoadPicture and cuts regions with CopyROI.
#include <cstddef>
#include <memory>

#include "zkPinDispatch.h"
#include "zkString.h"
#include "zkd_file.hpp"

namespace fundor {

// A byte buffer of a size fixed when made, freed when it goes out of scope; the writer converts
// elements into it.
class zkTmpBuffer {
 public:
  explicit zkTmpBuffer(size_t size) : bytes_(std::make_unique_for_overwrite<BYTE[]>(size)) {}
  BYTE* get() const { return bytes_.get(); }

 private:
  std::unique_ptr<BYTE[]> bytes_;
};

class zkIOjpg : public zkIOFile {
 public:
  using LoadPins = zk::Pins<zk::Out<0, zk::NoShort>>;
  using SavePins = zk::Pins<zk::In<0, zk::NoShort>>;
  static constexpr int kQuality = 90;

  ~zkIOjpg() override = default;

  // The file into matrix 0 of output pin 0 (BYTE, LONG, float, double), named by the path.
  // Returns 1. Throws zkProcEx, before any matrix is made:
  //   "Die Datei "<path>" konnte nicht geöffnet werden."
  //   "Die Datei "<path>" konnte nicht als JPEG-Bild gelesen werden."   not a JPEG, broken or cut
  //                                                                      short
  //   "Das JPEG-Bild "<path>" wird nicht unterstützt: Es können nur Grauwert- oder RGB-Bilder
  //    gelesen werden."   other than 1 or 3 components
  //   "Für das Bild "<path>" ist nicht genügend Speicher vorhanden."
  int Read(zkString& path);

  // Every matrix of input pin 0 (BYTE, LONG, float, double) into its own file, named by
  // numberedFileName from the path without its ".jpg" (found without regard to case), each with
  // its own size. Returns 1, also when some pictures could not be written: each of those gives
  // the warning "Das Bild "<file>" konnte nicht gespeichert werden.", followed by " Es können nur
  // Grauwert- oder RGB-Bilder gespeichert werden." for a later matrix of planes other than 1 or
  // 3. Throws zkProcEx:
  //   "Wählen Sie bitte im Konfigurationsfenster eine Datei aus."   no ".jpg" in the path
  //   "Es können nur Grauwert- oder RGB-Bilder gespeichert werden."  matrix 0 of planes other
  //       than 1 or 3, or an empty stream (checked before anything is written)
  int Write(zkString& path);

  // Reads only the width and height of FilePath into Width and Height and sets Planes to 3;
  // nothing is decoded. Returns JpegFile::ReadDimensions' result (1 when read); on a failure the
  // file layer has shown its box and Width and Height stay as they were.
  int LoadSize();

  // Decodes FilePath into Pixels, Width, Height and Planes (3); failures as Read's.
  void LoadPicture();

  // The matrix information of the picture: x = Width, y = Height, planes = Planes, named by path.
  void FillInfo(zkMInfo* info, const zkString& path) const;

  // Copies rows y .. y + dy - 1, in each the pixels x .. x + dx - 1 with their three planes, of
  // the picture loaded into dst, which holds dx x dy x 3 elements. The region must lie inside
  // the picture. Instances for BYTE, LONG, float and double.
  template <class T>
  void CopyROI(T* dst, LONG x, LONG dx, LONG y, LONG dy) const;

  zkString FilePath;
  std::unique_ptr<BYTE[]> Pixels;
  LONG Width = 0;
  LONG Height = 0;
  LONG Planes = 0;

 private:
  template <class T>
  void ReadAs();
  template <class T>
  void WriteFrom(const std::string& base);
};

}  // namespace fundor
