#pragma once
// Sizes computed from numbers that a file claims about itself (counts, dimensions, lengths).
// A reader must never allocate, size a stream or loop on such a number before it knows the file
// can hold what the number announces:
//
//   const plat::FileSize bytes = plat::FileSize(x).times(y).times(planes).times(elementSize);
//   if (!bytes.fitsIn(plat::bytesLeft(in))) fail(...);   // before anything is made
//   std::vector<char> block(static_cast<size_t>(bytes.value()));
//
// Every step is checked: a negative factor or term, or a result beyond 64 bits, makes the size
// invalid, and an invalid size stays invalid through the following steps, so a whole chain of
// header fields is tested once at its end. An invalid size fits nowhere.
#include <sys/sysinfo.h>

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace plat {

// The text of a file that claims more than it holds, for readers that have no error text of
// their own.
inline constexpr const char* kLengthBeyondEnd =
    "Die Datei ist fehlerhaft: Eine Längenangabe reicht über das Dateiende hinaus.";

class FileSize {
 public:
  // A size of v; invalid when v is negative.
  constexpr FileSize(int64_t v = 0) : value_(v), valid_(v >= 0) {}

  // This size times f, or invalid.
  constexpr FileSize times(int64_t f) const {
    int64_t r = 0;
    if (!valid_ || f < 0 || __builtin_mul_overflow(value_, f, &r)) return invalid();
    return FileSize(r);
  }
  constexpr FileSize times(FileSize f) const { return f.valid_ ? times(f.value_) : invalid(); }
  // This size plus t, or invalid.
  constexpr FileSize plus(int64_t t) const {
    int64_t r = 0;
    if (!valid_ || t < 0 || __builtin_add_overflow(value_, t, &r)) return invalid();
    return FileSize(r);
  }
  constexpr FileSize plus(FileSize t) const { return t.valid_ ? plus(t.value_) : invalid(); }

  constexpr bool valid() const { return valid_; }
  // The size; 0 when invalid (callers test valid(), fitsIn or atMost first).
  constexpr int64_t value() const { return valid_ ? value_ : 0; }
  // Valid and no larger than limit: what a reader asks before it makes anything of this size.
  constexpr bool atMost(int64_t limit) const { return valid_ && value_ <= limit; }
  // Valid and no larger than the bytes left in the file (a negative count of bytes left, from a
  // stream that cannot tell, holds nothing).
  constexpr bool fitsIn(int64_t bytesLeft) const { return atMost(bytesLeft); }

 private:
  static constexpr FileSize invalid() {
    FileSize s;
    s.valid_ = false;
    return s;
  }

  int64_t value_ = 0;
  bool valid_ = true;
};

// The bytes between the stream's read position and its end; -1 when the stream cannot tell
// (it does not seek, or it has failed). The position and the stream's state stay as they were.
inline int64_t bytesLeft(std::istream& in) {
  std::streambuf* sb = in.rdbuf();
  if (sb == nullptr || !in) return -1;
  const std::streampos here = sb->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  if (here == std::streampos(-1)) return -1;
  const std::streampos end = sb->pubseekoff(0, std::ios_base::end, std::ios_base::in);
  sb->pubseekpos(here, std::ios_base::in);
  if (end == std::streampos(-1) || end < here) return -1;
  return static_cast<int64_t>(end - here);
}

// Whether a file of that many bytes can be held in memory at all: no larger than the machine's
// memory and swap together. A reader that holds a whole file refuses a larger one before it reads
// it, with fileTooLarge(path), as it does when memory runs out while it reads.
inline bool canHold(int64_t bytes) {
  struct sysinfo info {};
  if (::sysinfo(&info) != 0) return true;
  const FileSize memory = FileSize(static_cast<int64_t>(info.totalram) + static_cast<int64_t>(info.totalswap))
                              .times(static_cast<int64_t>(info.mem_unit));
  return !memory.valid() || bytes <= memory.value();
}

// The refusal of a file that cannot be held in memory.
inline std::string fileTooLarge(std::string_view path) {
  return "Die Datei \"" + std::string(path) + "\" ist zu groß.";
}

}  // namespace plat
