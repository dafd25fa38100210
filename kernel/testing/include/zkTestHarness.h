#pragma once
// Runs a processor library's exports in a test the way the workbench runs them: the library is
// loaded by path and every call goes through the kernel's host entry points.
//
//   korvund::testing::Harness lib(PIXMORA_LIBRARY);
//   auto r = lib.call("_BinImage", {in(matrix(zkBYTE, 2, 1, {7, 200}))}, {out(zkBYTE)},
//                     {par(255.0), par(0.0), par(128.0)});
//   EXPECT_EQ(r.error, "");
//   EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 255}));
//
// A call starts from an empty stream table and empty texts, writes each connected input pin's
// matrices into a stream of its own, hands the pin table and the parameter arrays over (vbPutData)
// and calls the export (vbGetFnPtr, vbCallFnPtr). The result holds the export's result, the error,
// warning and protocol texts, the warning count, every output stream read back as a viewer reads
// it (vbGetMCount, vbGetMInfo, vbGetIVector_d) and the parameters as the export left them. A
// dialog call hands the parameters over with vbPutPar, calls vbCallFn and takes them back with
// vbGetPar.
//
// The harness resets the kernel state when it is made (vbFree, vbVarNull: input checks on) and
// keeps the library loaded while it lives. Misuse of the harness itself (values that do not fit
// the sizes, a kernel failure while preparing) throws std::runtime_error.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KorvundEntry.h"
#include "zkMInfo.h"
#include "zkParameter.h"

namespace korvund::testing {

// One matrix of a stream. Values run along x, then y, with the planes of a pixel next to each
// other, and are converted into (or read from) the element type as the kernel stores numbers.
struct Matrix {
  zkType type = zkBYTE;
  int32_t x = 0;
  int32_t y = 0;
  int32_t planes = 0;
  std::vector<double> values;
  std::string name;
  std::string path;  // the user-data item "Path"; empty for none
  // Further user data: written before the path (which then takes group 0, item 0) and read back
  // whole, the path item included.
  zkUserDatas userdef;
};

// A matrix of x by y pixels with `planes` elements each.
Matrix matrix(zkType type, int32_t x, int32_t y, std::vector<double> values, int32_t planes = 1);

struct InputPin {
  zkType type = zkBYTE;
  bool connected = true;
  std::vector<Matrix> matrices;
  // The name and user data of the stream as a whole.
  std::string streamName;
  zkUserDatas streamUserdef;
};
// A stream of one matrix, typed by it; a stream of several; a pin without connection.
InputPin in(const Matrix& m);
InputPin in(zkType type, std::vector<Matrix> matrices);
InputPin unconnectedIn(zkType type);

struct OutputPin {
  zkType type = zkBYTE;
  bool connected = true;
};
OutputPin out(zkType type);
OutputPin unconnectedOut(zkType type);

// One parameter: a number of type 0 to 4 or a text (type 5).
struct Param {
  zkType type = zkDOUBLE;
  double value = 0;
  std::string text;
  bool operator==(const Param&) const = default;
};
Param par(double value);
Param par(float value);
Param par(LONG value);
Param par(SHORT value);
Param par(BYTE value);
Param par(const char* text);
Param par(zkType type, double value);

// A pin table owned by the test: pair 0 holds the pin counts, then one (stream, type) pair per
// input pin and per output pin.
class PinTable {
 public:
  PinTable(const std::vector<std::pair<int32_t, int32_t>>& inputs,
           const std::vector<std::pair<int32_t, int32_t>>& outputs);
  PinTable(const PinTable&) = delete;
  PinTable& operator=(const PinTable&) = delete;
  ~PinTable();
  SAFEARRAY* const* get() const { return &table_; }

 private:
  SAFEARRAY* table_ = nullptr;
};

// Parameter arrays owned by the test, with the text arrays of the text parameters. An empty list
// hands over no arrays.
class ParameterSet {
 public:
  explicit ParameterSet(const std::vector<Param>& params);
  ParameterSet(const ParameterSet&) = delete;
  ParameterSet& operator=(const ParameterSet&) = delete;
  ~ParameterSet();
  ParameterArrays* arrays() { return &arrays_; }
  // The parameters as the arrays hold them now.
  std::vector<Param> read() const;

 private:
  ParameterArrays arrays_{};
};

struct Result {
  int32_t returned = 0;  // 1 success, 0 failure (vbCallFnPtr, vbCallFn)
  std::string error;
  std::string warning;
  std::string protocol;
  int32_t warningCount = 0;
  std::vector<std::vector<Matrix>> outputs;  // per output pin, its stream's matrices
  // Per output pin, its stream's name and user data (sizes 0); empty for an unconnected pin.
  std::vector<zkMInfo> streams;
  std::vector<Param> params;
};

class Harness {
 public:
  explicit Harness(std::string libraryPath);
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;
  ~Harness();

  Result call(const std::string& exportName, const std::vector<InputPin>& inputs,
              const std::vector<OutputPin>& outputs, const std::vector<Param>& params = {});
  Result dialog(const std::string& exportName, const std::vector<Param>& params);

 private:
  std::string path_;
  plat::HMODULE module_ = nullptr;
};

// The byte fresh heap memory is filled with during every Harness::call (freed memory gets its
// complement), 0xa5 until set; 0 leaves the heap unfilled. A process started with MALLOC_PERTURB_
// keeps the pattern it gave.
void setFreshMemoryFill(int fill);

// Writes the matrices of each connected input pin into a stream of its own, numbered from
// firstStream on in pin order, and returns the stream number of every pin (-1 when unconnected).
// Leaves no pin table handed over, and the current pin and matrix at 0.
std::vector<int32_t> writeStreams(const std::vector<InputPin>& inputs, int32_t firstStream = 0);
// Empties the error, warning and protocol texts and the warning count, and deletes every stream.
void resetKernel();
// Takes the text out of a vbGet entry (vbGetError, vbGetWarning, vbGetProtocol).
std::string takeText(int32_t (*entry)(BSTR*));

// The bytes of a host BSTR ("" for null).
std::string bstrText(BSTR b);
// A processor's error text as the kernel reports it: "Prozessor-Fehler: " and the text.
std::string procError(const std::string& text);
// The type dispatch's refusal text for pin `pin` (from 1) of side "Input" or "Output".
std::string refusal(const char* side, int pin);

// The host copies of a library's description records, read through vbGetInfos_Dll and
// vbGetInfos_Procs (each must answer -1, else std::runtime_error) and released with the object. Processors are indexed from 0 here (the host
// array's element 0 stays empty); so are the entries of their parameter and pin lists.
class HostRecords {
 public:
  explicit HostRecords(const std::string& libraryPath);
  ~HostRecords();
  HostRecords(const HostRecords&) = delete;
  HostRecords& operator=(const HostRecords&) = delete;

  const LibraryRecordHost& library() const { return library_; }
  size_t size() const;
  const ProcessorRecordHost& operator[](size_t i) const;

  // Entry i (from 0) of a record list of the host copies.
  template <class Host>
  static const Host& entry(SAFEARRAY* list, size_t i) {
    return static_cast<const Host*>(list->pvData)[i + 1];
  }
  // The number of entries of a record list (0 for none).
  static size_t count(SAFEARRAY* list);

 private:
  LibraryRecordHost library_{};
  SAFEARRAY* processors_ = nullptr;
};

}  // namespace korvund::testing
