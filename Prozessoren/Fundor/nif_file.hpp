#pragma once
// NIF text files of named vectors from and into the streams of the running processor.
//
//   line 1   n, m           element count per object, object count ("%d, %d")
//   line 2   max, min       the stream's largest and smallest element ("%f, %f"; not read)
//   line 3   description    written empty
//   line 4   "ASCII"
//   line 5   empty
//   line 6   "0"
//   then per object: its name line (empty for none), then n value lines ("%f" for float and
//   double streams, "%d" for BYTE and long streams)
//
// Lines are written with CR LF (Windows-1252 names). The reader takes the raw bytes: a line ends
// at a line feed, a carriage return before it is not part of the line, and every line, the last
// value line included, must end with a line feed. Numbers must pass zkCheck::IsNumeric; header
// numbers are read as whole numbers, values as floating numbers after a decimal comma became a
// point, then converted to the pin's element type (zkConvert.h).
#include "zkPinDispatch.h"
#include "zkString.h"
#include "zkd_file.hpp"

namespace fundor {

class zkIOnif : public zkIOFile {
 public:
  using LoadPins = zk::Pins<zk::Out<0, zk::NoShort>>;
  using SavePins = zk::Pins<zk::In<0, zk::NoShort>>;

  ~zkIOnif() override = default;

  // One vector (x = n, y = planes = 1) per object into output pin 0 (BYTE, LONG, float, double);
  // an empty name line keeps the previous object's name. Returns 1. Throws zkProcEx:
  //   "Die Datei "<path>" konnte nicht geöffnet werden."
  //   "Die Datei "<path>" ist leer."
  //   "Die Datei "<path>" liegt nicht im Nif-Format vor."   any break of the layout, a count
  //       below 1, a value line that is no number (an empty or blank one included); vectors made
  //       before stay
  int Read(zkString& path);

  // Every matrix of input pin 0 (BYTE, LONG, float, double) as one object. Returns 1. Throws
  // zkProcEx, before the file is touched:
  //   "Der Datenstrom enthält keine Matrizen; die Datei "<path>" wurde nicht geschrieben."
  //   "Die 1. Matrix des Datenstroms enthält keine Elemente; die Datei "<path>" wurde nicht
  //    geschrieben."
  //   "Die Matrizen des Datenstroms sind nicht gleich groß; die Datei "<path>" wurde nicht
  //    geschrieben."   (one element count serves every object of the file)
  // and afterwards "Die Datei "<path>" kann nicht geschrieben werden (Das Verzeichnis existiert
  // eventuell nicht.)." or "Die Datei "<path>" konnte nicht ordnungsgemäß geschrieben werden.".
  int Write(zkString& path);

 private:
  template <class T>
  void ReadAs(const zkString& path);
  template <class T>
  void WriteFrom(const zkString& path);
};

}  // namespace fundor
