#pragma once
// Data objects and data streams: all data that flows between processors lives here.
//
//   zkDataObject   one matrix: a contiguous element buffer of one zkDataTypes type, a list of
//                  dimensions (by convention x, y, planes), a name and user data
//   zkDataStream   the ordered matrices of one board connection, with a name and user data
//   zkDataStreams  a table of streams indexed by stream number; the kernel keeps one per process
//
// Element layout: the planes of a pixel lie next to each other, a row holds x * planes
// elements, and y rows follow one another. The row table of a matrix and the buffer table of a
// stream are built on first request and kept until the next sizing, because processors ask for
// them in inner loops.
//
// Indexing never fails: operator[] and GetDS grow their list with new entries instead. A stream
// owns its matrices and the table owns its streams; copies are deep (buffers, matrices and streams
// duplicated, cached tables rebuilt on demand). Sizing may replace the buffer, so pointers taken
// before (GetRawPointer, GetXYPointer, operator[]) are no longer valid afterwards.
//
// A dimension list given as int arguments ends with -1. Sizing throws zkKnlEx
// "Allokation fehlgeschlagen!" when the element count or byte size does not fit 32 bits or a
// dimension is negative.
//
// Buffers are kept where a matrix of the same byte size follows: a sizing to the byte size the
// matrix already has keeps its buffer (contents undefined, as after any sizing), and a stream
// position emptied with zkDataStreams::Empty hands its matrices' buffers to the matrices written
// there next. A workspace run in continuous mode so writes every pass into the buffers of the
// pass before, without allocating (and, for large buffers, without the page faults of fresh
// memory).
#include <cstdarg>
#include <memory>
#include <vector>

#include "Korvund.h"
#include "zkString.h"
#include "zkUserData.h"

// The name and user data that matrices and streams both carry.
class KORVUND_API zkNamedData {
 public:
  void SetName(const zkString& name);
  // printf-style; the result is cut to at most 1023 bytes.
  void SetName(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // From a text array (byte SAFEARRAY holding NUL-terminated text); null gives the empty name.
  void SetName(SAFEARRAY* text);
  const zkString& GetName() const;
  // Writes the name into the text array *text (created when null, extended otherwise) without
  // separator; true on success.
  bool GetName(SAFEARRAY** text) const;

  zkUserDatas& GetUserData();
  const zkUserDatas& GetUserData() const;
  // Deep assignment.
  void SetUserData(const zkUserDatas& userData);

 protected:
  zkNamedData() = default;
  ~zkNamedData() = default;
  zkNamedData(const zkNamedData&) = default;
  zkNamedData& operator=(const zkNamedData&) = default;

  zkString name_;
  zkUserDatas userData_;
};

class KORVUND_API zkDataObject : public zkNamedData {
 public:
  // Empty matrix of that type: no dimensions, count 0, no buffer.
  explicit zkDataObject(zkDataTypes type = zkNoDataType);
  zkDataObject(const zkDataObject& other);
  zkDataObject& operator=(const zkDataObject& other);
  ~zkDataObject();

  // Sets the name when it is not null and replaces the dimensions by the int arguments up to
  // the closing -1, then sizes the matrix as Resize() does.
  void Resize(const char* name, ...);
  void Resize(const char* name, va_list dims);
  // The same with the dimensions as a list.
  void Resize(const char* name, const std::vector<int32_t>& dims);
  // Sizing: count = product of the dimensions (0 for none), an uninitialised buffer of count x
  // element size bytes; the contents are not kept. The buffer the matrix holds serves when it has
  // exactly that byte size, a new one replaces it otherwise.
  void Resize();
  // No dimensions, name or user data any more (count 0, no element pointer), but the buffer is
  // kept for the next sizing to its byte size.
  void Empty();

  // Stores the type; the buffer follows at the next sizing.
  void SetDataType(zkDataTypes type);
  zkDataTypes GetDataType() const;

  // The element buffer; null before the first sizing and for a matrix without elements.
  void* GetRawPointer() const;
  // Row table: one pointer per row (dimension 1, or 1 row when there is none), row r at element
  // r x (dimension 0 x dimension 2) with a missing dimension 2 counting as 1. Built on the first
  // call after a sizing. Null for a matrix without elements.
  void** GetXYPointer();
  UINT Count() const;
  // Address of element n (buffer + n x element size); no bound check.
  void* operator[](UINT n) const;
  // Value of dimension d; 0 when the list is shorter.
  int32_t GetDimSize(UINT d) const;
  UINT GetDimCount() const;
  // True when both dimension lists are equal; element types are not compared.
  bool CompareSize(const zkDataObject& other) const;

  // Least and greatest element converted to double. False, outputs untouched, for a type other
  // than 0 to 4 and for a matrix without elements.
  bool GetMinMax(double& min, double& max) const;
  // The elements MinAbs and MaxAbs pick over the whole matrix, with their sign; false as above.
  bool GetMinMaxAbs(double& min, double& max) const;

  // Over the range first..last (both included): the element of least (MinAbs) or greatest
  // (MaxAbs) magnitude; the first such element when several tie. Bytes compare by value.
  static BYTE* MinAbs(BYTE* first, BYTE* last);
  static SHORT* MinAbs(SHORT* first, SHORT* last);
  static LONG* MinAbs(LONG* first, LONG* last);
  static float* MinAbs(float* first, float* last);
  static double* MinAbs(double* first, double* last);
  static BYTE* MaxAbs(BYTE* first, BYTE* last);
  static SHORT* MaxAbs(SHORT* first, SHORT* last);
  static LONG* MaxAbs(LONG* first, LONG* last);
  static float* MaxAbs(float* first, float* last);
  static double* MaxAbs(double* first, double* last);

  // Byte size of the buffer: Count() x element size.
  int32_t GetByteSize() const;

 private:
  void DropRowTable();

  // Element buffers start on a cache line (64 bytes), so that vector loops over them never split
  // a load or store across two lines.
  struct AlignedDelete {
    void operator()(std::byte* p) const;
  };
  using Buffer = std::unique_ptr<std::byte[], AlignedDelete>;
  static Buffer NewBuffer(size_t bytes);

  Buffer buffer_;  // capacity_ bytes; the elements while byteSize_ > 0
  size_t capacity_ = 0;
  std::unique_ptr<void*[]> rows_;
  zkDataTypes type_;
  std::vector<int32_t> dims_;
  UINT count_ = 0;
  int32_t byteSize_ = 0;
  int32_t elementSize_ = 0;
};

class KORVUND_API zkDataStream : public zkNamedData {
 public:
  // Empty stream; every matrix it creates gets this type (-1: none).
  explicit zkDataStream(zkDataTypes type = zkNoDataType);
  zkDataStream(const zkDataStream& other);
  zkDataStream& operator=(const zkDataStream& other);
  ~zkDataStream();

  // Number of matrix positions.
  UINT Count() const;
  // Keeps matrices 0..n-1 as they are, deletes the ones at n and above; each new position gets
  // a matrix of the stream's type, sized with the dimensions up to the closing -1 unless the
  // first dimension is 0 (then left without dimensions). Drops the buffer table. A sizing that
  // fails ("Allokation fehlgeschlagen!") adds no matrix: the stream keeps the matrices it had.
  void Resize(UINT n, ...);
  void Resize(UINT n, va_list dims);
  // The same with the dimensions as a list; an empty list sizes new matrices without dimensions.
  void Resize(UINT n, const std::vector<int32_t>& dims);
  // Drops the buffer table and deletes every matrix.
  void Clear();
  // Deletes the matrices, the name and the user data, but keeps the matrices' buffers: a matrix
  // created later at position m takes the buffer of the matrix that stood there, and its first
  // sizing keeps it when the byte size is the same. Clear and the destructor free them.
  void Empty();
  // Matrix m; the list grows to m + 1 first, and an empty position gets a new matrix of the
  // stream's type without dimensions.
  zkDataObject& operator[](UINT m);
  // Buffer table: pointer i is the buffer of matrix i (null for an empty position). The table
  // is refreshed on every call, so it is right even after a matrix was re-sized on its own; it
  // stays at the same address while the number of matrices does not change.
  void** GetRawPointer();

  // Over every matrix: the least first value and the greatest second value (for GetMinMaxAbs the
  // picked elements of least and greatest magnitude, with their sign). True with the outputs
  // untouched when no matrix has elements; false at once for a type other than 0 to 4.
  bool GetMinMax(double& min, double& max) const;
  bool GetMinMaxAbs(double& min, double& max) const;

  zkDataTypes GetDataType() const;
  // The type matrices created from now on get; existing matrices keep theirs.
  void SetDataType(zkDataTypes type);

 private:
  bool Combine(double& min, double& max, bool magnitudes) const;

  // A new matrix for position m: the one kept there by Empty when there is one.
  std::unique_ptr<zkDataObject> NewMatrix(size_t m);

  std::vector<std::unique_ptr<zkDataObject>> matrices_;
  std::vector<std::unique_ptr<zkDataObject>> spares_;  // kept by Empty, by position
  std::vector<void*> buffers_;
  zkDataTypes type_;
};

class KORVUND_API zkDataStreams {
 public:
  zkDataStreams();
  zkDataStreams(const zkDataStreams& other);
  zkDataStreams& operator=(const zkDataStreams& other);
  virtual ~zkDataStreams();

  // Number of positions.
  UINT Count() const;
  // Deletes the streams at n and above; new positions get streams without type.
  void Resize(UINT n);
  // Deletes every stream and empties the table.
  void Clear();
  // Deletes stream n and leaves its position empty; nothing when n is not below Count().
  void Delete(UINT n);
  // Deletes stream n as Delete does, but keeps its matrices' buffers for the stream written next
  // at position n (see zkDataStream::Empty); Delete, Resize below n + 1 and Clear free them.
  void Empty(UINT n);
  void Delete();
  // Stream n; the table grows to n + 1 first, and an empty position gets a stream without type.
  zkDataStream& operator[](UINT n);
  // Stream n for writing: new positions and an empty position n get streams of type t; an
  // existing stream keeps its own type.
  zkDataStream& GetDS(UINT n, zkDataTypes t);
  // True when position n holds a stream (it may have no matrices).
  bool Exists(UINT n) const;

 private:
  // A new stream of type t for position n: the one emptied there when there is one.
  std::unique_ptr<zkDataStream> NewStream(UINT n, zkDataTypes t);

  std::vector<std::unique_ptr<zkDataStream>> streams_;
  std::vector<std::unique_ptr<zkDataStream>> spares_;  // kept by Empty, by position
};
