#pragma once
// The processor interface: how a compute or dialog function reaches its pins, input and output
// matrices, matrix information and paths. All operations are static and work on the kernel state
// of the process, above all on the current pin and the current matrix, which the processor
// selects first (zkSetPin, zkSetMatrix) and which stay as they are between calls and processors.
//
// Pin numbers count from 0 and mean an input pin for the input operations and an output pin for
// the output operations; the pin table handed over with vbPutData tells each pin's stream and
// element type. A typical compute function:
//
//   zkInterface::zkSetPin(0);
//   LONG n = zkInterface::zkGetMCount();
//   for (LONG m = 0; m < n; ++m) {
//     zkInterface::zkSetMatrix(m);
//     zkMInfo info;
//     zkInfo::zkGetMInfo(&info);
//     zkMatrixView<const BYTE> in = zkInterface::zkGetIView<BYTE>();
//     zkMatrixView<BYTE> out = zkInterface::zkGetOView<BYTE>(&info);   // on output pin 0
//     ... loop over in.row(y) / out.row(y) ...
//   }
//
// The current input matrix is matrix (current matrix) of the current pin's input stream, and the
// current output matrix the same on its output stream; both are created when missing. Output
// sizing (zkGetOMatrix, zkGetOVector, zkGetOView) computes size := planes x y x x into the record,
// gives the current output matrix the dimensions x, y, planes and the pin's element type, a new
// uninitialised buffer (the processor fills every element), and the record's name and a deep copy
// of its user data.
//
// Failures are thrown as zkKnlEx with these texts (behind "Prozessor-Fehler: "):
//   "Der Input-Pin \"<p + 1>\" exisistiert nicht!"    pin outside the input pins (every input
//                                                    operation checks first)
//   "Der Output-Pin \"<p + 1>\" exisistiert nicht!"   pin outside the output pins
//   "Der Input-Pin \"<p + 1>\" ist nicht verbunden!"  a pin without stream (-1) where a stream is
//   "Der Output-Pin \"<p + 1>\" ist nicht verbunden!" needed; ask zkGetIPinOccupied first for
//                                                    optional pins
//   "Die Matrixnummer <m> ist ungültig!"             a negative current matrix
//   "Der angegebene Datentyp ist kein Standard \"zk-Typ\"!"  pin type outside 0 to 4
//   "Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."  planes x y x x below 1, or
//                                                    any of them below 1 (a product of negative
//                                                    dimensions is no size)
//   "Allokation fehlgeschlagen!"                     planes x y x x beyond 32 bits (computed in
//                                                    64 bits), or memory refused
//   "Es sind keine Daten vorhanden!"                 a variant or P-form access to a matrix
//                                                    without buffer
//   "Die Daten am <p + 1>. Input-Pin haben nicht den Datentyp des Pins."
//                                                    an input matrix whose elements are of
//                                                    another type than the pin table says
//   "Bitte überprüfen Sie Ihre Daten!"               a pin table too short for its pin counts,
//                                                    a null record
// A typed view of another element type than the pin's throws zkProcEx "Der am <p + 1>.
// Input-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt." ("Output-Pin" for
// outputs).
//
// Pointers handed out (buffers, row tables, buffer tables, views) stay valid until the matrix is
// sized again or its stream is deleted.
#include "Korvund.h"
#include "platform/messages.h"
#include "platform/oleauto.h"
#include "zkMInfo.h"
#include "zkNMessages.h"
#include "zkParameter.h"
#include "zkSafety.h"
#include "zkString.h"
#include "zkView.h"

class zkVariant;
class zkDataObject;
struct zkMType;

class KORVUND_API zkPin {
 public:
  // The zkType of the current input / output pin.
  static LONG zkGetIPinType();
  static LONG zkGetOPinType();
  // True when the current input / output pin is connected to a stream.
  static bool zkGetIPinOccupied();
  static bool zkGetOPinOccupied();
};

class KORVUND_API zkInfo {
 public:
  // From the current input matrix: x, y, planes := dimensions 0, 1, 2 (0 for a missing one),
  // size := planes x y x x, its name and a deep copy of its user data.
  static void zkGetMInfo(zkMInfo* info);
  static zkMInfo zkGetMInfo();
  // The current output matrix gets the record's name and a deep copy of its user data; its sizes
  // and elements stay.
  static void zkSetMInfo(zkMInfo* info);
  // The record gets the name and a deep copy of the user data of the current pin's input stream;
  // its sizes stay.
  static void zkGetMetaInfo(zkMInfo* info);
  // The current pin's output stream (created with the pin's type when missing) gets the record's
  // name and a deep copy of its user data.
  static void zkSetMetaInfo(zkMInfo* info);
};

class KORVUND_API zkInterface : public Parameter,
                                public zkClasses,
                                public zkInfo,
                                public zkPin,
                                public zkNMessages,
                                public zkSafety {
 public:
  zkInterface();
  zkInterface(const zkInterface&);
  zkInterface& operator=(const zkInterface&);
  virtual ~zkInterface();

  // --- selection: stored unchecked; the operations check them ------------------------------
  static void zkSetPin(LONG pin);
  static void zkSetMatrix(LONG matrix);

  // --- inputs --------------------------------------------------------------------------------
  // Number of matrices in the current pin's input stream.
  static LONG zkGetMCount();
  static void zkGetMCount(LONG* count, int);
  // Element count of the current input matrix.
  static LONG zkGetVecLength();
  static void zkGetVecLength(LONG* length, int, int);
  // Kept for old callers: always 0.
  static LONG zkGetVecLength(zkMType*);
  // Row table of the current input matrix: one pointer per row, each row x x planes elements of
  // the pin's type. Null for a matrix without elements.
  static void** zkGetIMatrix();
  // Element buffer of the current input matrix; null for a matrix without elements.
  static void* zkGetIVector();
  // The variant's type code := the pin's type, its block := the buffer; the cursor stays.
  static void zkGetIVector(zkVariant* v);
  // One buffer pointer per matrix of the current pin's input stream.
  static void** zkGetIDS();
  // Least and greatest (by magnitude: zkGetMinMaxAbs) element of the current input matrix;
  // false, outputs untouched, for a matrix without elements or of a non-numeric type.
  static bool zkGetMinMax(double* min, double* max);
  static bool zkGetMinMaxAbs(double* min, double* max);

  // --- outputs: every form checks the current output pin first --------------------------------
  // Output sizing from the record, then its row table / buffer.
  static void** zkGetOMatrix(zkMInfo* info);
  static void* zkGetOVector(zkMInfo* info);
  static void zkGetOVector(zkVariant* v, zkMInfo* info);
  // Row table / buffer of the current output matrix as it is, without sizing it; a matrix never
  // sized throws "Es sind keine Daten vorhanden!".
  static void** zkGetOMatrixP();
  static void* zkGetOVectorP();
  static void zkGetOVectorP(zkVariant* v);
  // Stream sizing: the output stream keeps matrices 0 .. n-1 (re-typed to the pin's type where
  // they differ), deletes the others, and sizes new ones from the record (no names or user data);
  // returns one buffer pointer per matrix.
  static void** zkGetODS(zkMInfo* info, LONG n);

  // --- typed views: the pin's element type must be T -------------------------------------------
  template <class T>
  static zkMatrixView<const T> zkGetIView() {
    return zkMatrixView<const T>(zkGetIViewRaw(zkTypeOf<T>));
  }
  // Output sizing from the record, then the view.
  template <class T>
  static zkMatrixView<T> zkGetOView(zkMInfo* info) {
    return zkMatrixView<T>(zkGetOViewRaw(zkTypeOf<T>, info));
  }
  // The current output matrix as it is, without sizing.
  template <class T>
  static zkMatrixView<T> zkGetOViewP() {
    return zkMatrixView<T>(zkGetOViewRaw(zkTypeOf<T>, nullptr));
  }
  static zkRawView zkGetIViewRaw(zkType type);
  // With a null record: no sizing.
  static zkRawView zkGetOViewRaw(zkType type, zkMInfo* info);

  // --- forms kept for old callers: each does nothing ------------------------------------------
  static void zkGetIMatrix(zkVariant*& v);
  static void zkGetIDS(zkVariant*& v);
  static void zkGetOMatrix(zkVariant*& v, zkMInfo* info);
  static void zkGetOMatrixP(zkVariant*& v);
  static void zkGetODS(zkVariant*& v, zkMInfo* info, LONG n);
  static void GetDObject(zkDataObject*& object);

  // --- program settings ------------------------------------------------------------------------
  // The application / project path set by the program; the empty text when none is set.
  static zkString zkGetAppPath();
  static zkString zkGetProjectPath();
  static HWND zkGetMainhWnd();
  // Stores the current pin table through the argument.
  static void GetWork(SAFEARRAY** pinTable);

  struct zkAbout {
    const char* key;
    const char* value;
  };
  // Key and value texts describing the interface, ended by a pair of null pointers: "Help",
  // "Version" ("2.1"), "Compiled", "Author".
  static const zkAbout* About();
};
