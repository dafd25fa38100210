#pragma once
// The base processor library's file readers, reached as the workbench reaches them: the input is
// written as a file of the given extension and read by the processor "Input (Datei)" (export
// FileInput) through the kernel's host entry points. Reaching them through the export keeps the
// targets independent of the readers' own classes.
#include <cstddef>
#include <cstdint>

namespace fuzz {

enum class Matrices {
  One,     // the reader makes one matrix (pictures)
  Several  // the reader makes a matrix per object of the file
};

// Reads the input as "input<extension>" into an output pin whose element type (byte, long, float
// or double) follows from the input's length, so that the fuzzer reaches every conversion. A
// failure must come as the reader's error text: the kernel's text for an unexpected exception is
// a finding. Then every matrix of the output stream must be whole (x * y * planes elements, at
// least one), and a reader of one matrix must leave none after a failure.
void readThroughFileInput(const uint8_t* data, size_t size, const char* extension, Matrices kind);

}  // namespace fuzz
