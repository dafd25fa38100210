#pragma once
// zkBinFile: one file opened for typed binary reading and writing at a 1-based position.
//
// Encodings (little-endian, IEEE floating values, texts Windows-1252 on disk, UTF-8 in memory):
//   Byte 1 byte; Int 2; Bool 2 (the 16-bit value as held: true is -1, FF FF); Lng 4; Sng 4;
//   Dbl 8.
//   Str       32-bit character count n, then n bytes, no terminator.
//   Var       16-bit variant type code, then the value: I2 2 bytes, I4 4, R4 4, R8 8, CY 8
//             (amount x 10,000), DATE 8 (a double), BSTR 16-bit count and the bytes, ERROR 4,
//             BOOL 2, UI1 1; EMPTY and NULL nothing.
//   VarField  32-bit upper bound u, then per element 0..u a 32-bit type code and for I2, I4, R4,
//             R8, BSTR (as Str) and UI1 the value; every other element is the code alone and
//             reads back empty.
//   Data      the bare value of the variant's present type (I2, I4, R4, R8, BSTR as Str, UI1);
//             other types move nothing.
// Each Put has exactly one matching Get; a reader calls the Gets in the order of the Puts.
//
// Every count and length read is checked against the bytes left in the file before anything is
// allocated or read, so a damaged file gives an error (number 62 or 5), never a huge
// allocation or a value made of bytes beyond the end. Failures of the file layer raise
// plat::AutomationError to the caller (see procdb/errors.h).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "procdb/variant.h"

namespace procdb {

class zkBinFile {
 public:
  zkBinFile() = default;
  ~zkBinFile();  // closes the file, ignoring errors
  zkBinFile(const zkBinFile&) = delete;
  zkBinFile& operator=(const zkBinFile&) = delete;

  // Closes the open file. An empty name only closes and keeps the stored name; any other name
  // opens that file for reading and writing, creating it when missing and keeping its present
  // bytes (opening never truncates). A file that allows reading only is opened for reading.
  // Never reports an error: a file that could not be opened shows itself at the first Put or Get.
  void SetFileName(const std::string& path);
  const std::string& FileName() const { return name_; }
  bool IsOpen() const { return file_ != nullptr; }
  void CloseFile();
  // Writes what is buffered through to the disk and closes the file; false when that failed
  // (WriteError says why).
  bool Commit();
  // The system's error number (errno) of the last write that failed (a Put, or Commit); 0 while
  // none did.
  int WriteError() const { return writeError_; }

  // 1-based position of the next byte to be read or written.
  int32_t Position() const;
  void SetPosition(int32_t position);  // at least 1
  // Length of the open file in bytes.
  int64_t Length() const { return length_; }

  void PutByte(uint8_t v);
  uint8_t GetByte();
  void PutInt(int16_t v);
  int16_t GetInt();
  void PutBool(bool v) { PutInt(v ? int16_t{-1} : int16_t{0}); }
  void PutBool(int16_t raw) { PutInt(raw); }
  int16_t GetBool() { return GetInt(); }
  void PutLng(int32_t v);
  int32_t GetLng();
  void PutSng(float v);
  float GetSng();
  void PutDbl(double v);
  double GetDbl();
  // Texts are written in Windows-1252: one that the code page cannot hold raises ValueNotKept
  // (procdb/errors.h) naming the text and its first such character, before any of it is written.
  void PutStr(std::string_view text);
  std::string GetStr();
  void PutVar(const Variant& v);
  Variant GetVar();
  void PutVarField(const VariantArray& field);  // an empty array is written with bound -1
  VariantArray GetVarField();
  void PutData(const Variant& v);
  void GetData(Variant& v);  // reads a value of v's present type into v

  // A fixed-layout record moved in one piece at the file pointer.
  void PutBytes(const void* data, size_t size);
  void GetBytes(void* data, size_t size);

 private:
  enum class LastOp { None, Read, Write };
  void need(int64_t bytes);  // raises when fewer bytes are left
  void prepare(LastOp op);
  [[noreturn]] void pastEnd() const;
  template <class T> void putLE(T v);
  template <class T> T getLE();

  std::FILE* file_ = nullptr;
  std::string name_;
  int64_t pos_ = 0;     // 0-based
  int64_t length_ = 0;
  LastOp last_ = LastOp::None;
  int writeError_ = 0;
};

// The 48-byte header record that begins the binary database and the binary workspace file:
// a 16-byte tag and an 8-byte file type (ANSI, blank-padded), then six signed 32-bit words.
struct zkFileHeader {
  std::string Tag;
  std::string FileType;
  int32_t Format = 0;
  int32_t Length = 0;  // total file length in bytes
  int32_t Major = 0;
  int32_t Minor = 0;
  int32_t Reserved1 = 0;
  int32_t Reserved2 = 0;

  static constexpr int32_t kSize = 48;
  void Write(zkBinFile& f) const;
  static zkFileHeader Read(zkBinFile& f);
  // Tag and type compared trimmed and without regard to case, and the format number.
  bool Matches(std::string_view tag, std::string_view fileType, int32_t format) const;
};

}  // namespace procdb
