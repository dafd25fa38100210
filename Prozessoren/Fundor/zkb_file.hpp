#pragma once
// Matrix files (.zkb, layout in zkb_format.hpp) from and into the streams of the running
// processor. Made on the stack for one call of the file processors.
#include "zkPinDispatch.h"
#include "zkString.h"
#include "zkd_file.hpp"

namespace fundor {

class zkIOzkb : public zkIOFile {
 public:
  using LoadPins = zk::Pins<zk::Out<0, zk::NoShort>>;
  using SavePins = zk::Pins<zk::In<0, zk::NoShort>>;

  ~zkIOzkb() override = default;

  // Writes the matrices of input pin 0 (BYTE, LONG, float or double) element-major with their
  // names and the dimensions of matrix 0. Returns 1. Throws zkProcEx, before the file is touched:
  //   "Die Größenangabe im InfoStruct ist nicht identisch mit der tatsächlichen Größe.\r\n
  //    Hinweis: Size = x * y * Planes, Size = Länge der Matrix"   matrix 0's record and length
  //   "Der Datenstrom enthält keine Matrizen; die Datei "<path>" wurde nicht geschrieben."
  //   "Die 1. Matrix des Datenstroms enthält keine Elemente; die Datei "<path>" wurde nicht
  //    geschrieben."
  //   "Die Matrizen des Datenstroms sind nicht gleich groß; die Datei "<path>" wurde nicht
  //    geschrieben."   (with the input checks off; with them on the kernel's check refuses)
  // and afterwards "Die Datei "<path>" kann nicht erzeugt werden." or "Die Datei "<path>"
  // konnte nicht ordnungsgemäß geschrieben werden." (the part written stays).
  int Save(zkString& path);

  // Reads the file into output pin 0 (BYTE, LONG, float or double): MCount matrices of the
  // header's dimensions, named from the name list when there is one; the stored element type is
  // converted with the data-stream file's warnings. Returns 1. Throws zkProcEx "Die Datei
  // "<path>" kann nicht geöffnet werden." and "Die Datei "<path>" konnte nicht ordnungsgemäß
  // gelesen werden." for a file shorter than its headers, data or names announce, a file-type id
  // over 36 characters, a name list shorter than MCount, a DataType outside 0 to 4; the kernel's
  // texts (a size below 1) pass unchanged.
  int Load(zkString& path);

 private:
  template <class T>
  void Save(const zkString& path);
  template <class T>
  void Load(const zkString& path);
};

}  // namespace fundor
