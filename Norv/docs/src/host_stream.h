#pragma once
// Reading the current processor call back through the kernel library's host entry points: its
// parameters by position and the elements of the selected matrix. Shared by the output windows
// that fill themselves from a run (text output, chart).
#include <cstdint>
#include <optional>

#include "KorvundEntry.h"

namespace docs::host {

// The number a variant stands for (a numeric text read in the user's format); none for any
// other kind or a text that is no number.
std::optional<double> NumberOf(const VARIANT& v);

// Parameter `index` of the current call as a number; none when the query fails.
std::optional<double> ParameterNumber(LONG index);

// Parameter `index` as a whole number (halves to even); the fallback when the query fails or the
// value is no whole number of 32 bits.
int32_t WholeParameter(LONG index, int32_t fallback);

// Parameter `index` as a truth value (0 false, any other number true); the fallback when the
// query fails.
bool FlagParameter(LONG index, bool fallback);

// The elements of the current matrix, each of the stream's own element type. A failed read
// raises automation error 5 ("form" names the window in the error's source); an index outside
// the elements raises error 9.
class Elements {
 public:
  explicit Elements(const char* form);
  ~Elements();
  Elements(const Elements&) = delete;
  Elements& operator=(const Elements&) = delete;

  int32_t size() const { return static_cast<int32_t>(array_->rgsabound[0].cElements); }
  const VARIANT& operator[](int32_t k) const;
  // Element k as a number; a value of another kind raises error 13.
  double Value(int32_t k) const;

 private:
  const char* form_;
  SAFEARRAY* array_ = nullptr;
};

// Raises the automation error `number` with the run time's text, naming `form` as its source.
[[noreturn]] void Fail(const char* form, int32_t number);

}  // namespace docs::host
