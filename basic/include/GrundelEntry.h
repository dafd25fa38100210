#pragma once
// The plain entry points of the basic library for the programs, exported with C linkage under
// these names. Arrays are passed as a pointer to the program's array variable (its SAFEARRAY
// pointer is null while the array is not allocated), strings as a pointer to a byte BSTR.
// Truth is 1 or 0.
#include "Grundel.h"

// Writes the bytes of *b up to its first NUL, and a NUL, into *a as a text array: created when *a
// is null, else resized (lower bound 0) to the text length + 1; a null string is the empty text.
// Returns 1, or 0 when the array cannot be created or resized (also when *a is not a
// one-dimensional byte array).
GRUNDEL_C int CBstrToByte(SAFEARRAY** a, BSTR* b);
// -1 when *a is null. Otherwise frees *b and makes it a byte BSTR of the array's bytes up to the
// first NUL (all of them when there is none) and returns the element count, less one when the
// last element is NUL: a text array gives its text length, an array without NUL its element
// count, an array without elements 0 (and the empty text).
GRUNDEL_C int CByteToBstr(SAFEARRAY** a, BSTR* b);
// 1 when *a is not null (the program's array is allocated), else 0.
GRUNDEL_C int vbIsSaArray(SAFEARRAY** a);
// 1 when *t is a number by zkCheck::IsNumeric, else 0.
GRUNDEL_C int vbIsNumeric(const char** t);
// 1 when path names a readable bitmap file: a 14-byte file header beginning with "BM" whose
// pixel-data offset lies between 14 and the file size, and the bytes up to that offset. Anything
// else shows the message box "Lesefehler" and gives 0.
GRUNDEL_C int CheckImage(const char* path);
// Always 0.
GRUNDEL_C int Test();
