#pragma once
// The one dispatcher of Kantrel's seven filters, which every compute export calls with its own
// name, and the element types it serves.
#include <cstdint>

#include "zkPinDispatch.h"

namespace kantrel {

// Input and output BYTE, LONG, float or double; SHORT is refused on both, although the records
// admit it. The input is read first.
using FilterPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// Runs the filter of that processor name ("Sobel", "Laplace", "Roberts", "Median", "Minimum",
// "Maximum" or "Histo_Ausgleich", compared exactly) on every matrix of input pin 0 into one
// matrix each of output pin 0:
//   1. the output stream takes the input stream's name and user data;
//   2. input matrix 0 must be a grey image (planes 1, x and y at least 1), else new zkProcEx
//      "Es werden Grauwertbilder erwartet (x>0, y>0, Planes=1)."; a stream without matrices fails
//      here too;
//   3. "Laplace" reads its threshold (laplace_params.hpp), creating the parameter when missing,
//      and refuses a NaN threshold ("Der Parameter "threshold" muss eine Zahl sein (angegeben:
//      nan).", zkFiniteCheck.h) before any output matrix is made;
//   4. per matrix: a matrix that is no grey image fails with the text of step 2 before its output
//      matrix is made (the outputs of the matrices before it stay); the output matrix takes the
//      input matrix's sizes, name and user data and is cleared to 0; then the pin types are
//      checked (the unsupported-type text of the refused pin, zkPinDispatch.h) and the filter runs
//      on the matrix as an x by y image. Before the first matrix of "Histo_Ausgleich" with input
//      other than BYTE the whole stream's range is checked once, with the truncated greatest and
//      least values the kernel gives: above 255 or below 0 throws new zkProcEx "Der Wertebereich
//      des Input-Datenstroms muß [0, 255] sein.".
// An unknown name leaves every output matrix at 0. Returns 1; kernel failures pass unchanged, and
// what was written before a failure stays.
int FilterFkt(const char* name);

}  // namespace kantrel
