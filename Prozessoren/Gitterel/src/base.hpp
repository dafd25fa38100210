#pragma once
// Small services of the geometry library: progress lines and messages with a verbose switch,
// warnings and errors, allocators that end the process when memory runs out, path helpers, a
// file access test, a binary search, two XOR helpers, a clock-seeded random number and the
// axis-parallel rectangle.
//
// The verbose switch is one per process (off at start); set it before a computation, not while
// one runs.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace gitterel {

// --- messages ---------------------------------------------------------------------------------
// Sets the verbose switch and returns the flag; the switch.
bool set_verbose(bool flag);
bool get_verbose();

// Writes one printf-style line (numbers in the C form) and a line break to `out`, then flushes
// it. A null stream writes nothing (benchmarks and embedding programs may silence the library
// this way).
void message(std::FILE* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same, only while the verbose switch is on.
void verbose_message(std::FILE* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// "Warning: " and the line on standard error, flushed; the second only while the switch is on.
void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void verbose_warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "Error: " and the line on standard error, flushed.
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "Fatal error: " and the line on standard error; then the process ends with exit code 1.
[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// --- allocators -------------------------------------------------------------------------------
// The C library's allocation; when it gives nothing for a non-zero request, fatal_error with
// "Not enough memory". mem_calloc zero-fills count x size bytes (a product that overflows is such
// a request). Blocks are freed with mem_free, which ignores null.
void* mem_alloc(size_t size);
void* mem_calloc(size_t count, size_t size);
void* mem_realloc(void* block, size_t size);
void mem_free(void* block);

// --- paths (both "\" and "/" separate) --------------------------------------------------------
// The path up to and including its last separator; a leading drive ("C:") stays. The drive alone
// when the path has a drive and no separator; empty when it has neither.
std::string dir_part(std::string_view path);
// The part after the last separator (after a leading drive when there is none), as a view into
// `path`; file_part_dup copies it.
std::string_view file_part(std::string_view path);
std::string file_part_dup(std::string_view path);
// Whether the file may be read (for_write false) or written, as an errno-style code: 0 allowed.
// Reading: the access test's error number (2 when there is no such file, also for a path that
// runs through a file); `exists` is false only for 2. Writing an existing file: 0, or 13 when not allowed; `exists` true. Writing a file that
// does not exist (`exists` false): its folder (dir_part without its final separator, "." for a
// bare name) must be a folder in which files can be made: 0, else 13; 2 when the folder does not
// exist or is no folder.
int check_access(const std::string& path, bool for_write, bool& exists);

// --- search -----------------------------------------------------------------------------------
// In the sorted array of `count` elements of `width` bytes: the first position whose element is
// not below `key` under compare (negative, 0 or positive as key is below, equal to or above the
// element), or count when there is none; `found` tells whether the element there equals key. An
// empty array gives 0, not found.
int bin_search(const void* key, const void* array, int count, size_t width,
               int (*compare)(const void* key, const void* element), bool& found);
// The same over positions: compare(pos) compares the key with the element at pos.
template <class Compare>
int bin_search(int count, const Compare& compare, bool& found) {
  found = false;
  if (count <= 0) return 0;
  int lo = 0, hi = count - 1;
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    if (compare(mid) <= 0)
      hi = mid;
    else
      lo = mid;
  }
  for (int pos : {lo, hi}) {
    const int c = compare(pos);
    if (c <= 0) {
      found = c == 0;
      return pos;
    }
  }
  return count;
}

// --- XOR helpers and random numbers -----------------------------------------------------------
// For each byte of `text` (none for null): a key byte from random_below(256) (its low eight bits)
// into key, the text byte XOR the key byte into out. out and key must hold strlen(text) bytes;
// neither is terminated. *length and the result are the text's length.
int xor_encode(unsigned char* out, unsigned char* key, int* length, const char* text);
// out[i] = a[i] XOR b[i] for i below n, then out[n] = 0 (out holds n + 1 bytes); returns out.
unsigned char* xor_buffers(unsigned char* out, const unsigned char* a, const unsigned char* b, int n);
// Seeds the C run time's generator with the clock's whole seconds and returns r x n / 32767 for
// its next value r: 0 to n, the same value for calls within one second.
int random_below(int n);

// --- rectangle --------------------------------------------------------------------------------
// Axis-parallel rectangle: origin (x, y) and a non-negative size once it is set.
struct Rect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  bool is_set = false;

  // Orders the two x and the two y, then keeps the smaller ones as origin and the differences
  // as size.
  void set_rect(double x0, double y0, double x1, double y1);
  // Grows to the smallest rectangle covering this one and `other`; a rectangle not yet set
  // becomes a copy of `other`. An `other` that is not set changes nothing.
  void unite(const Rect& other);
  // "{x:<x>, y:<y>, width:<width>, height:<height>}" (numbers in their shortest exact form), or
  // "{not set}".
  std::string text() const;
};

// A number in its shortest exact form ("2.5", "-3", "1e+20"), whatever the locale.
std::string number_text(double v);
std::string number_text(float v);

}  // namespace gitterel
