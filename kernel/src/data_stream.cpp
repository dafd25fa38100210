#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "owned_list.h"
#include "text_format.h"
#include "zkDataStream.h"
#include "zkEx.h"

namespace {

// Calls f with a null pointer of the element type of code 0 to 4; false for any other code.
template <class F>
bool withElementType(zkDataTypes type, F&& f) {
  switch (type) {
    case zkBYTE: f(static_cast<BYTE*>(nullptr)); return true;
    case zkSHORT: f(static_cast<SHORT*>(nullptr)); return true;
    case zkLONG: f(static_cast<LONG*>(nullptr)); return true;
    case zkFLOAT: f(static_cast<float*>(nullptr)); return true;
    case zkDOUBLE: f(static_cast<double*>(nullptr)); return true;
    default: return false;
  }
}

// Magnitude in a type that holds it exactly (the magnitude of the least LONG included).
template <class T>
auto magnitude(T v) {
  if constexpr (std::is_unsigned_v<T>)
    return v;
  else if constexpr (std::is_integral_v<T>)
    return v < 0 ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  else
    return std::fabs(v);
}

template <class T, class Better>
T* pickByMagnitude(T* first, T* last, Better better) {
  if (first == nullptr || last < first) return first;
  T* picked = first;
  auto best = magnitude(*first);
  for (T* p = first + 1; p <= last; ++p) {
    auto m = magnitude(*p);
    if (better(m, best)) {
      best = m;
      picked = p;
    }
  }
  return picked;
}

struct Less {
  template <class M>
  bool operator()(M a, M b) const { return a < b; }
};
struct Greater {
  template <class M>
  bool operator()(M a, M b) const { return a > b; }
};

enum class Extremes { found, noElements, unsupportedType };

// The two extreme elements of a matrix, by value or by magnitude.
Extremes extremes(const zkDataObject& m, bool magnitudes, double& min, double& max) {
  const UINT n = m.Count();
  void* raw = m.GetRawPointer();
  Extremes result = Extremes::noElements;
  bool typed = withElementType(m.GetDataType(), [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    if (n == 0 || raw == nullptr) return;
    T* first = static_cast<T*>(raw);
    T* last = first + (n - 1);
    if (magnitudes) {
      min = static_cast<double>(*zkDataObject::MinAbs(first, last));
      max = static_cast<double>(*zkDataObject::MaxAbs(first, last));
    } else {
      T lo = *first, hi = *first;
      for (T* p = first + 1; p <= last; ++p) {
        if (*p < lo) lo = *p;
        if (*p > hi) hi = *p;
      }
      min = static_cast<double>(lo);
      max = static_cast<double>(hi);
    }
    result = Extremes::found;
  });
  return typed ? result : Extremes::unsupportedType;
}

[[noreturn]] void allocationFailed() { throw new zkKnlEx("Allokation fehlgeschlagen!"); }

// The int arguments up to the closing -1.
std::vector<int32_t> readDimensions(va_list dims) {
  std::vector<int32_t> list;
  for (int d = va_arg(dims, int); d != -1; d = va_arg(dims, int)) list.push_back(d);
  return list;
}

}  // namespace

// --- zkNamedData -------------------------------------------------------------------------

void zkNamedData::SetName(const zkString& name) { name_ = name; }

void zkNamedData::SetName(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = korvund::formatBounded(format, args);
  va_end(args);
  name_ = text.c_str();
}

void zkNamedData::SetName(SAFEARRAY* text) { name_ = text; }

const zkString& zkNamedData::GetName() const { return name_; }

bool zkNamedData::GetName(SAFEARRAY** text) const { return zkString::CharToSa(name_, text, 0) != 0; }

zkUserDatas& zkNamedData::GetUserData() { return userData_; }
const zkUserDatas& zkNamedData::GetUserData() const { return userData_; }
void zkNamedData::SetUserData(const zkUserDatas& userData) { userData_ = userData; }

// --- zkDataObject ------------------------------------------------------------------------

constexpr std::align_val_t kBufferAlignment{64};

void zkDataObject::AlignedDelete::operator()(std::byte* p) const { ::operator delete[](p, kBufferAlignment); }

zkDataObject::Buffer zkDataObject::NewBuffer(size_t bytes) {
  return Buffer(static_cast<std::byte*>(::operator new[](bytes, kBufferAlignment, std::nothrow)));
}

zkDataObject::zkDataObject(zkDataTypes type) { SetDataType(type); }

zkDataObject::zkDataObject(const zkDataObject& other) : zkNamedData(), type_(other.type_) { *this = other; }

zkDataObject& zkDataObject::operator=(const zkDataObject& other) {
  if (this == &other) return *this;
  Buffer copy;
  if (other.byteSize_ > 0) {
    copy = NewBuffer(static_cast<size_t>(other.byteSize_));
    if (!copy) allocationFailed();
    std::memcpy(copy.get(), other.buffer_.get(), static_cast<size_t>(other.byteSize_));
  }
  DropRowTable();
  buffer_ = std::move(copy);
  capacity_ = static_cast<size_t>(other.byteSize_);
  zkNamedData::operator=(other);
  type_ = other.type_;
  dims_ = other.dims_;
  count_ = other.count_;
  byteSize_ = other.byteSize_;
  elementSize_ = other.elementSize_;
  return *this;
}

zkDataObject::~zkDataObject() = default;

void zkDataObject::Resize(const char* name, ...) {
  va_list dims;
  va_start(dims, name);
  const std::vector<int32_t> list = readDimensions(dims);
  va_end(dims);
  Resize(name, list);
}

void zkDataObject::Resize(const char* name, va_list dims) { Resize(name, readDimensions(dims)); }

void zkDataObject::Resize(const char* name, const std::vector<int32_t>& dims) {
  if (name != nullptr) name_ = name;
  dims_ = dims;
  Resize();
}

void zkDataObject::Resize() {
  DropRowTable();
  count_ = 0;
  byteSize_ = 0;
  uint64_t count = dims_.empty() ? 0 : 1;
  bool fits = true;
  for (int32_t d : dims_) {
    if (d >= 0) count *= static_cast<uint64_t>(d);
    if (d < 0 || count > UINT32_MAX) {
      fits = false;
      break;
    }
  }
  const uint64_t bytes = count * static_cast<uint64_t>(elementSize_);
  if (!fits || bytes != capacity_) {
    buffer_.reset();
    capacity_ = 0;
  }
  if (fits && bytes > 0 && bytes <= INT32_MAX && !buffer_) {
    // Left uninitialised on purpose: producers fill every element after sizing.
    buffer_ = NewBuffer(bytes);
    if (buffer_) capacity_ = bytes;
  }
  if (!fits || bytes > INT32_MAX || (bytes > 0 && !buffer_)) {
    // A failed sizing leaves a matrix without dimensions rather than one that disagrees with
    // its buffer.
    dims_.clear();
    allocationFailed();
  }
  count_ = static_cast<UINT>(count);
  byteSize_ = static_cast<int32_t>(bytes);
}

void zkDataObject::Empty() {
  DropRowTable();
  dims_.clear();
  count_ = 0;
  byteSize_ = 0;
  name_.Empty();
  userData_.free();
}

void zkDataObject::SetDataType(zkDataTypes type) {
  type_ = type;
  elementSize_ = zkDataTypeSize(type);
}

zkDataTypes zkDataObject::GetDataType() const { return type_; }

void* zkDataObject::GetRawPointer() const { return byteSize_ > 0 ? buffer_.get() : nullptr; }

void** zkDataObject::GetXYPointer() {
  if (byteSize_ == 0) return nullptr;
  if (!rows_) {
    const size_t rows = dims_.size() > 1 ? static_cast<size_t>(dims_[1]) : 1;
    const size_t rowBytes = static_cast<size_t>(GetDimSize(0)) *
                            (dims_.size() > 2 ? static_cast<size_t>(dims_[2]) : 1) *
                            static_cast<size_t>(elementSize_);
    rows_.reset(new void*[rows]);
    for (size_t r = 0; r < rows; ++r) rows_[r] = buffer_.get() + r * rowBytes;
  }
  return rows_.get();
}

UINT zkDataObject::Count() const { return count_; }

void* zkDataObject::operator[](UINT n) const {
  return buffer_.get() + static_cast<size_t>(n) * static_cast<size_t>(elementSize_);
}

int32_t zkDataObject::GetDimSize(UINT d) const { return d < dims_.size() ? dims_[d] : 0; }

UINT zkDataObject::GetDimCount() const { return static_cast<UINT>(dims_.size()); }

bool zkDataObject::CompareSize(const zkDataObject& other) const { return dims_ == other.dims_; }

bool zkDataObject::GetMinMax(double& min, double& max) const {
  return extremes(*this, false, min, max) == Extremes::found;
}

bool zkDataObject::GetMinMaxAbs(double& min, double& max) const {
  return extremes(*this, true, min, max) == Extremes::found;
}

BYTE* zkDataObject::MinAbs(BYTE* first, BYTE* last) { return pickByMagnitude(first, last, Less{}); }
SHORT* zkDataObject::MinAbs(SHORT* first, SHORT* last) { return pickByMagnitude(first, last, Less{}); }
LONG* zkDataObject::MinAbs(LONG* first, LONG* last) { return pickByMagnitude(first, last, Less{}); }
float* zkDataObject::MinAbs(float* first, float* last) { return pickByMagnitude(first, last, Less{}); }
double* zkDataObject::MinAbs(double* first, double* last) { return pickByMagnitude(first, last, Less{}); }
BYTE* zkDataObject::MaxAbs(BYTE* first, BYTE* last) { return pickByMagnitude(first, last, Greater{}); }
SHORT* zkDataObject::MaxAbs(SHORT* first, SHORT* last) { return pickByMagnitude(first, last, Greater{}); }
LONG* zkDataObject::MaxAbs(LONG* first, LONG* last) { return pickByMagnitude(first, last, Greater{}); }
float* zkDataObject::MaxAbs(float* first, float* last) { return pickByMagnitude(first, last, Greater{}); }
double* zkDataObject::MaxAbs(double* first, double* last) { return pickByMagnitude(first, last, Greater{}); }

int32_t zkDataObject::GetByteSize() const { return byteSize_; }

void zkDataObject::DropRowTable() { rows_.reset(); }

// --- zkDataStream ------------------------------------------------------------------------

zkDataStream::zkDataStream(zkDataTypes type) : type_(type) {}

zkDataStream::zkDataStream(const zkDataStream& other) : zkNamedData(), type_(other.type_) { *this = other; }

zkDataStream& zkDataStream::operator=(const zkDataStream& other) {
  if (this == &other) return *this;
  auto copies = korvund::deepCopy(other.matrices_);
  Clear();
  matrices_ = std::move(copies);
  type_ = other.type_;
  zkNamedData::operator=(other);
  return *this;
}

zkDataStream::~zkDataStream() { Clear(); }

UINT zkDataStream::Count() const { return static_cast<UINT>(matrices_.size()); }

void zkDataStream::Resize(UINT n, ...) {
  va_list dims;
  va_start(dims, n);
  const std::vector<int32_t> list = readDimensions(dims);
  va_end(dims);
  Resize(n, list);
}

void zkDataStream::Resize(UINT n, va_list dims) { Resize(n, readDimensions(dims)); }

void zkDataStream::Resize(UINT n, const std::vector<int32_t>& dims) {
  buffers_.clear();
  const size_t oldCount = matrices_.size();
  if (n <= oldCount) {
    matrices_.resize(n);
    return;
  }
  // A failed sizing takes the new matrices away again, so that the stream stays as it was rather
  // than with matrices that hold nothing valid.
  try {
    // At least doubled: producers add their matrices one at a time, and an exact reservation
    // would move the whole table for every one of them.
    if (n > matrices_.capacity()) matrices_.reserve(std::max<size_t>(n, 2 * matrices_.capacity()));
    for (size_t i = oldCount; i < n; ++i) {
      auto m = NewMatrix(i);
      if (!dims.empty() && dims[0] != 0) m->Resize(nullptr, dims);
      matrices_.push_back(std::move(m));
    }
  } catch (const std::bad_alloc&) {
    matrices_.resize(oldCount);
    allocationFailed();
  } catch (...) {
    matrices_.resize(oldCount);
    throw;
  }
}

void zkDataStream::Clear() {
  buffers_.clear();
  matrices_.clear();
  spares_.clear();
}

void zkDataStream::Empty() {
  buffers_.clear();
  if (spares_.size() < matrices_.size()) spares_.resize(matrices_.size());
  for (size_t m = 0; m < matrices_.size(); ++m)
    if (matrices_[m]) {
      matrices_[m]->Empty();
      spares_[m] = std::move(matrices_[m]);
    }
  matrices_.clear();
  name_.Empty();
  userData_.free();
}

std::unique_ptr<zkDataObject> zkDataStream::NewMatrix(size_t m) {
  if (m < spares_.size() && spares_[m]) {
    std::unique_ptr<zkDataObject> kept = std::move(spares_[m]);
    kept->SetDataType(type_);
    return kept;
  }
  return std::make_unique<zkDataObject>(type_);
}

zkDataObject& zkDataStream::operator[](UINT m) {
  if (matrices_.size() <= m) Resize(m + 1, std::vector<int32_t>{});
  if (!matrices_[m]) matrices_[m] = NewMatrix(m);
  return *matrices_[m];
}

void** zkDataStream::GetRawPointer() {
  buffers_.resize(matrices_.size());
  for (size_t i = 0; i < matrices_.size(); ++i)
    buffers_[i] = matrices_[i] ? matrices_[i]->GetRawPointer() : nullptr;
  return buffers_.data();
}

bool zkDataStream::Combine(double& min, double& max, bool magnitudes) const {
  bool any = false;
  for (const auto& m : matrices_) {
    if (!m) continue;
    double lo = 0, hi = 0;
    switch (extremes(*m, magnitudes, lo, hi)) {
      case Extremes::unsupportedType: return false;
      case Extremes::noElements: continue;
      case Extremes::found: break;
    }
    // The elements MinAbs and MaxAbs pick are compared by magnitude here too, so that the
    // stream's pick is the one of least (greatest) magnitude over all its matrices.
    const auto key = [magnitudes](double v) { return magnitudes ? std::fabs(v) : v; };
    if (!any || key(lo) < key(min)) min = lo;
    if (!any || key(hi) > key(max)) max = hi;
    any = true;
  }
  return true;
}

bool zkDataStream::GetMinMax(double& min, double& max) const { return Combine(min, max, false); }
bool zkDataStream::GetMinMaxAbs(double& min, double& max) const { return Combine(min, max, true); }

zkDataTypes zkDataStream::GetDataType() const { return type_; }

void zkDataStream::SetDataType(zkDataTypes type) { type_ = type; }

// --- zkDataStreams -----------------------------------------------------------------------

zkDataStreams::zkDataStreams() = default;

zkDataStreams::zkDataStreams(const zkDataStreams& other) { *this = other; }

zkDataStreams& zkDataStreams::operator=(const zkDataStreams& other) {
  if (this == &other) return *this;
  streams_ = korvund::deepCopy(other.streams_);
  spares_.clear();
  return *this;
}

zkDataStreams::~zkDataStreams() { Clear(); }

UINT zkDataStreams::Count() const { return static_cast<UINT>(streams_.size()); }

void zkDataStreams::Resize(UINT n) {
  const size_t oldCount = streams_.size();
  streams_.resize(n);
  if (spares_.size() > n) spares_.resize(n);
  for (UINT i = static_cast<UINT>(oldCount); i < n; ++i) streams_[i] = NewStream(i, zkNoDataType);
}

void zkDataStreams::Clear() {
  streams_.clear();
  spares_.clear();
}

void zkDataStreams::Delete(UINT n) {
  if (n < streams_.size()) streams_[n].reset();
  if (n < spares_.size()) spares_[n].reset();
}

void zkDataStreams::Empty(UINT n) {
  if (n >= streams_.size() || !streams_[n]) return;
  if (spares_.size() <= n) spares_.resize(n + 1);
  streams_[n]->Empty();
  spares_[n] = std::move(streams_[n]);
}

void zkDataStreams::Delete() { Clear(); }

std::unique_ptr<zkDataStream> zkDataStreams::NewStream(UINT n, zkDataTypes t) {
  if (n < spares_.size() && spares_[n]) {
    std::unique_ptr<zkDataStream> kept = std::move(spares_[n]);
    kept->SetDataType(t);
    return kept;
  }
  return std::make_unique<zkDataStream>(t);
}

zkDataStream& zkDataStreams::operator[](UINT n) {
  if (streams_.size() <= n) Resize(n + 1);
  if (!streams_[n]) streams_[n] = NewStream(n, zkNoDataType);
  return *streams_[n];
}

zkDataStream& zkDataStreams::GetDS(UINT n, zkDataTypes t) {
  while (streams_.size() <= n) streams_.push_back(NewStream(static_cast<UINT>(streams_.size()), t));
  if (!streams_[n]) streams_[n] = NewStream(n, t);
  return *streams_[n];
}

bool zkDataStreams::Exists(UINT n) const { return n < streams_.size() && streams_[n] != nullptr; }
