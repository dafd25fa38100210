#pragma once
// The .zkb matrix file: MCount equally sized numeric objects of one element type, with an
// optional list of object names.
//
// Layout (little-endian; a text is an Int32 byte count and that many Windows-1252 bytes):
//   info header    Int32 Version, text FileType, Int32 pair count k, k pairs of texts (name, value)
//   matrix header  30 bytes: Int32 MCount, x, y, Planes, DataType; Int16 Transpose, ObjNames,
//                  FeatNames; Int32 ExtHeader
//   data block     MCount * x * y * Planes elements of DataType (0 byte, 1 Int16, 2 Int32,
//                  3 single, 4 double): element-major when Transpose is 0 (element 0 of every
//                  object, then element 1, ...), object-major otherwise
//   name block     only when ObjNames is non-zero: Int32 count, then that many texts
//
// In memory a file is a two-dimensional zkArray: dimension 1 the objects, dimension 2 the
// elements, so that an element-major block is the array's storage in order. The writer always
// writes element-major.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkValue.h"

// The bytes of a file being read, with a read position. Reading past the end raises error 62.
class OSTRAKIT_API zkByteReader {
 public:
  explicit zkByteReader(std::string bytes) : bytes_(std::move(bytes)) {}
  int16_t readInt16();
  int32_t readInt32();
  // A text: Int32 byte count, then that many Windows-1252 bytes (returned as UTF-8). A negative
  // count raises error 5.
  std::string readText();
  // The next `size` bytes.
  const char* take(size_t size);
  size_t remaining() const { return bytes_.size() - pos_; }

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

// Little-endian writers of the file parts; a text as Int32 byte count and Windows-1252 bytes.
namespace ostrakit {
OSTRAKIT_API void appendInt16(std::string& out, int16_t v);
OSTRAKIT_API void appendInt32(std::string& out, int32_t v);
OSTRAKIT_API void appendText(std::string& out, const std::string& text);
}  // namespace ostrakit

// Element type codes of the matrix header.
enum zkDataType : int32_t { zkByte = 0, zkInt = 1, zkLng = 2, zkSng = 3, zkDbl = 4 };

// The info header that opens the binary data files.
class OSTRAKIT_API CFileInfoHeader : public zkObject {
 public:
  // Stamps the "Created" pair with the current date and time.
  CFileInfoHeader();

  int32_t Version = 0;
  std::string FileType;
  // The (name, value) pairs: "Authors", "Copyright" and "Created" when made.
  std::vector<std::pair<std::string, std::string>> Pairs;

  static constexpr const char* ID_ZKB = "6CDF9090-DB73-11d2-9970-E08431000000";
  static constexpr const char* ID_ZKD = "893E82C0-DB73-11d2-9970-E08431000000";
  static constexpr const char* ID_NIF = "9582B510-DB73-11d2-9970-E08431000000";

  // Reads the header at the reader's position (texts trimmed of blanks; the pairs are replaced)
  // or appends it to the bytes of a file being written, so the parts chain in layout order.
  void Load(zkByteReader& lFile);
  void Save(std::string& lFile) const;
};

// The matrix header.
class OSTRAKIT_API CFileZKBHeader : public zkObject {
 public:
  int32_t MCount = 0;
  int32_t x = 0;
  int32_t y = 1;
  int32_t Planes = 1;
  int32_t DataType = zkDbl;
  bool Transpose = false;
  bool ObjNames = false;
  bool FeatNames() const { return featNames_; }
  int32_t ExtHeader() const { return extHeader_; }

  void Load(zkByteReader& lFile);
  void Save(std::string& lFile) const;

 private:
  bool featNames_ = false;
  int32_t extHeader_ = 0;
};

// The object names at the end of the file.
class OSTRAKIT_API CFile_sNames : public zkObject {
 public:
  std::vector<std::string> Names;
  // Names are trimmed of blanks on reading.
  void Load(zkByteReader& lFile);
  void Save(std::string& lFile) const;
};

class OSTRAKIT_API zkFile_zkb : public zkObject {
 public:
  zkFile_zkb();
  ~zkFile_zkb() override;

  std::string File;
  // Lower bounds of dimension 1 and 2 of the arrays the readers build (both 0 when made).
  int32_t LBound1 = 0;
  int32_t LBound2 = 0;
  void LBoundAll(int32_t lBound) { LBound1 = LBound2 = lBound; }

  CFileInfoHeader& FileInfoHeader();
  CFileZKBHeader& FileZKBHeader();
  void FileInfoHeader(std::unique_ptr<CFileInfoHeader> header) { info_ = std::move(header); }
  void FileZKBHeader(std::unique_ptr<CFileZKBHeader> header) { matrix_ = std::move(header); }

  // The object names; setting them also sets the header's ObjNames.
  const std::vector<std::string>& ObjNames();
  void ObjNames(std::vector<std::string> names);

  // Reads the info header and the matrix header into the owned headers.
  void ReadHeader();
  // Reads the whole file into V: a (LBound1 To LBound1 + MCount - 1, LBound2 To LBound2 + n - 1)
  // array of the header's element type, n = x * y * Planes. A DataType outside 0..4 leaves V
  // unchanged. A file with names replaces the name list.
  // Errors: a missing file 53; a file shorter than its headers and data promise 62; a header
  // with a negative count or size, or with no objects or no elements, 9.
  void ReadFile(zkValue& V);
  // The same into an array of the reader's own element type, whatever DataType says.
  void ReadFile_Byte(zkArray& b);
  void ReadFile_Int(zkArray& i);
  void ReadFile_Lng(zkArray& l);
  void ReadFile_Sng(zkArray& s);
  void ReadFile_Dbl(zkArray& d);

  // Writes V, a two-dimensional array of UI1, I2, I4, R4 or R8 elements, or of values converted
  // to OutputDataType (VT_UI1, VT_I2, VT_I4, VT_R4 or VT_R8; integers round halves to even). The
  // header takes MCount and n from the array; x, y and Planes set before survive when
  // x * y * Planes = n, else x = n / (y * Planes) when that divides, else x = n, y = Planes = 1.
  // Everything is checked and converted before the file is touched, and the file is replaced
  // only when written completely, so a failed write leaves the old file intact.
  // Errors (source "Ostrakit", text in the library's language):
  //   vbObjectError + 105  V holds no array (text 10014)
  //   vbObjectError + 106  an array of another element type (texts 10013 and 10015)
  //   vbObjectError + 107  a value array with another OutputDataType (text 10013)
  //   9 an array of other than two dimensions, or one without objects or elements (its file
  //     would not read), 6 a value outside the target type, 75 a file error.
  void WriteFile(const zkValue& V, VARTYPE OutputDataType = VT_R8);
  // The same for an array of the writer's element type (another type raises error 13).
  void WriteFile_Byte(const zkArray& b);
  void WriteFile_Int(const zkArray& i);
  void WriteFile_Lng(const zkArray& l);
  void WriteFile_Sng(const zkArray& s);
  void WriteFile_Dbl(const zkArray& d);

 private:
  // Reads the headers and leaves the reader at the data block.
  zkByteReader readHeaders();
  template <class T>
  void readData(zkByteReader& in, zkArray& out);
  template <class T>
  void readTyped(zkArray& out);
  void writeArray(const zkArray& a);

  std::unique_ptr<CFileInfoHeader> info_;
  std::unique_ptr<CFileZKBHeader> matrix_;
  std::unique_ptr<CFile_sNames> names_;
};
