#pragma once
// zkMath: numeric helpers on matrices held in zkValue (two-dimensional arrays, the first index
// the row). Elements are read as numbers (converted to double where arithmetic needs it);
// results are new double arrays unless a member says otherwise; inputs stay unchanged.
#include <cstdint>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkValue.h"

class OSTRAKIT_API zkMath : public zkObject {
 public:
  // Centred moving average down each column of r, positions 1 to N (N the upper row bound; row
  // 1 must exist), mirrored at the first and last sample. The half-width u(i) at position i:
  //   AVG 1 (logarithmic) nearest(x * ln(i) / ln(20)), every column;
  //   AVG 2 (constant)    x, columns from 1;
  //   AVG 3 (linear)      nearest(i / x), columns from 1; position 1 keeps its sample.
  // "nearest" rounds halves to even. Each value follows from the one before with at most three
  // samples, so a column costs O(N). The result has the rows 1 to N and the columns of r.
  // x 0 or AVG 0 return r itself; AVG above 3 an all-zero matrix.
  // Errors: a half-width that grows by more than one from one position to the next raises error
  // 5 "funAvgDyn: Error1" ("funAvgDyn: Error2" in the end run); a half-width of N or more error 9;
  // a negative x error 5.
  zkValue AvgDyn(const zkValue& r, uint8_t AVG, int16_t x) const;
  // Product: matrix times matrix (inner sizes must agree, else error vbObjectError + 102
  // "Fehler zkO102. Bitte informieren Sie den Hersteller!"), a single value times a matrix (in
  // either order, every element), or two single values. Element (i, j) sums M1(i, b) * M2(b', j)
  // over the columns b of M1 in order; the result has the rows of M1 and the columns of M2.
  zkValue MMult(const zkValue& M1, const zkValue& M2) const;
  // Keeps the rows of vSub (and of vObj, when given) in which no cell is empty (the empty value
  // or the empty text) in either matrix. vSub becomes a text matrix (0 To k - 1, 0 To c - 1),
  // vObj a matrix of values with its own columns. Returns k.
  int32_t CheckData(zkValue& vSub, zkValue* vObj = nullptr) const;
  // The transposed matrix with the element type of x. A value that is no array raises error 105
  // with text 10004; an array of other than two dimensions error 9.
  zkValue Transpose(const zkValue& x) const;
  // Appends the columns of Vektor (or the one column of a one-dimensional Vektor) to the
  // two-dimensional Matrix, row r of Matrix taking row r - (first row of Matrix - first row of
  // Vektor) of Vektor. Cells that cannot be filled stay empty; nothing is raised.
  void AddVektor(zkValue& Matrix, const zkValue& Vektor) const;
  // x cut (towards zero) to k decimals. k below 0 raises error 5.
  double RoundDown(double x, int32_t k) const;
  // All lDigits-digit numbers in base lBasis, one per row (0 To count), most significant digit
  // first: a (0 To count, 0 To lDigits - 1) table, or without fDigitArray a (0 To count, 1 To 1)
  // table of the digits read as decimal text (one character per digit). count = lBasis^lDigits
  // - 1. lBasis or lDigits below 1 raise error 5, and so does a base above 10 for the text form
  // (its digits have no one character); a table that does not fit error 6.
  zkValue NumbersToBase(int32_t lBasis, int32_t lDigits, bool fDigitArray = true) const;
};
