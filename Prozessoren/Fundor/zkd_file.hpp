#pragma once
// Reading and writing data-stream files (.zkd, layout in zkd_format.hpp) from and into the
// streams of the running processor. Made on the stack for one call of the file processors.
#include "zkInterface.h"
#include "zkPinDispatch.h"
#include "zkString.h"

namespace fundor {

// Common base of the file-kind classes.
class zkIOFile : public zkInterface {
 public:
  ~zkIOFile() override = default;

 protected:
  // After a failed read: output pin 0's stream keeps its first `whole` matrices and loses those
  // after them, which the read made but could not fill.
  static void keepWholeMatrices(LONG whole);
};

class zkIOzkd : public zkIOFile {
 public:
  // Output pin 0 BYTE, LONG, float or double; a stored type other than the pin's is converted.
  using LoadPins = zk::Pins<zk::Out<0, zk::NoShort>>;

  ~zkIOzkd() override = default;

  // Writes the stream on input pin 0 (any numeric type, stored unchanged) as a file at path: the
  // folder is created, an existing file replaced. Returns 1. Throws zkProcEx:
  //   "Die <i>. Matrix des Datenstroms enthält keine Elemente; die Datei "<path>" wurde nicht
  //   geschrieben."  a matrix without elements (checked before the file is touched)
  //   "Die Datei "<path>" kann nicht geöffnet werden."
  //   "Die Datei "<path>" konnte nicht ordnungsgemäß geschrieben werden."  any later failure;
  //                                                                        the part written stays
  // and the kernel's unsupported-type text for an input pin whose type is not numeric.
  int Save(zkString& path);

  // Reads the file at path into output pin 0: the stream's name and user data, then every
  // matrix. Where the stored element type differs from the pin's, every element is converted
  // (zkConvert.h) and, where the conversion can lose information, one warning names the file and
  // both types before the first matrix. Returns 1. Throws zkProcEx:
  //   the kernel's unsupported-type text for a SHORT or non-numeric output pin (file untouched)
  //   "Die Datei "<path>" kann nicht geöffnet werden."
  //   "Fehler beim Lesen der Datei "<path>""   any later failure (the file ending early, a record
  //                                            without elements, a stored type that is not
  //                                            numeric); the matrices read before stay
  int Load(zkString& path);

  template <class T>
  void Load(zkString& path);
};

}  // namespace fundor
