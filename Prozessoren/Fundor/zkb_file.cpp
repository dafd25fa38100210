#include "zkb_file.hpp"

#include <algorithm>
#include <climits>
#include <fstream>
#include <new>
#include <vector>

#include "file_paths.hpp"
#include "platform/automation_error.h"
#include "platform/file_size.h"
#include "zkb_format.hpp"
#include "zkd_format.hpp"

namespace fundor {

namespace {

// Values moved through one buffer at a time between the file's table and the matrices.
constexpr size_t kBlockValues = size_t{1} << 16;

[[noreturn]] void fail(const char* format, const zkString& path) {
  throw new zkProcEx(format, static_cast<const char*>(path));
}

constexpr const char* kReadFailed = "Die Datei \"%s\" konnte nicht ordnungsgemäß gelesen werden.";
constexpr const char* kWriteFailed = "Die Datei \"%s\" konnte nicht ordnungsgemäß geschrieben werden.";

}  // namespace

int zkIOzkb::Save(zkString& path) {
  SavePins::dispatch([&](auto in) { Save<zk::TypeOf<decltype(in)>>(path); });
  return 1;
}

template <class T>
void zkIOzkb::Save(const zkString& path) {
  zkSetPin(0);
  zkSetMatrix(0);
  // Counted before matrix 0 is looked at: reading a missing matrix makes an empty one.
  const LONG count = zkGetMCount();
  if (count < 1) fail("Der Datenstrom enthält keine Matrizen; die Datei \"%s\" wurde nicht geschrieben.", path);
  zkMInfo info;
  zkGetMInfo(&info);
  const LONG n = zkGetVecLength();
  zkCompareMLength(0, -1);
  zkSetPin(0);
  if (n != info.size || int64_t{n} != int64_t{info.x} * info.y * info.planes)
    throw new zkProcEx(
        "Die Größenangabe im InfoStruct ist nicht identisch mit der tatsächlichen Größe.\r\n"
        "Hinweis: Size = x * y * Planes, Size = Länge der Matrix");
  if (n < 1)
    fail("Die 1. Matrix des Datenstroms enthält keine Elemente; die Datei \"%s\" wurde nicht geschrieben.", path);

  // Every matrix must hold matrix 0's number of elements, or the table would read beyond one.
  // The file holds one x, y and Planes, matrix 0's: a matrix of other dimensions reads back in
  // those, which is said once, naming the first such matrix.
  CFile_sNames names;
  LONG reshaped = -1;
  LONG otherX = 0, otherY = 0, otherPlanes = 0;
  for (LONG m = 0; m < count; ++m) {
    zkSetMatrix(m);
    if (zkGetVecLength() != n)
      fail("Die Matrizen des Datenstroms sind nicht gleich groß; die Datei \"%s\" wurde nicht geschrieben.", path);
    zkMInfo record;
    zkGetMInfo(&record);
    if (reshaped < 0 && (record.x != info.x || record.y != info.y || record.planes != info.planes)) {
      reshaped = m;
      otherX = record.x;
      otherY = record.y;
      otherPlanes = record.planes;
    }
    names.Names.emplace_back(static_cast<const char*>(record.name));
  }
  zkb::zkbInfoHeader infoHeader;
  infoHeader.Version = 1;
  infoHeader.FileType = zkb::zkbInfoHeader::ID_ZKB;
  infoHeader.Pairs = zkb::infoPairs();
  zkb::zkbMatrixHeader header;
  header.MCount = count;
  header.x = info.x;
  header.y = info.y;
  header.Planes = info.planes;
  header.DataType = zkTypeOf<T>;
  header.Transpose = false;
  header.ObjNames = true;
  std::string head;
  std::string tail;
  try {
    infoHeader.Save(head);
    header.Save(head);
    names.Save(tail);
  } catch (const plat::AutomationError& e) {
    // A name the file cannot hold (a character outside Windows-1252, a blank at an end that the
    // reader trims), refused naming it before the file is touched.
    throw new zkProcEx("%s", e.description().c_str());
  }

  OutputFile file(static_cast<const char*>(path));
  if (!file.isOpen()) fail("Die Datei \"%s\" kann nicht erzeugt werden.", path);
  std::ofstream& out = file.stream();
  out.exceptions(std::ios::failbit | std::ios::badbit);
  try {
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    zkSetMatrix(0);
    const T* const* matrices = reinterpret_cast<const T* const*>(zkGetIDS());
    const size_t positions = static_cast<size_t>(n);
    const size_t step = std::max<size_t>(1, kBlockValues / static_cast<size_t>(count));
    std::vector<T> table(step * static_cast<size_t>(count));
    for (size_t p = 0; p < positions; p += step) {
      const size_t np = std::min(step, positions - p);
      zkb::interleave(matrices, static_cast<size_t>(count), p, np, table.data());
      out.write(reinterpret_cast<const char*>(table.data()),
                static_cast<std::streamsize>(np * static_cast<size_t>(count) * sizeof(T)));
    }
    out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (!file.commit()) fail(kWriteFailed, path);
  } catch (const std::ios_base::failure&) {
    fail(kWriteFailed, path);
  } catch (const std::bad_alloc&) {
    fail(kWriteFailed, path);
  }
  if (reshaped >= 0)
    zkSetWarning(
        "Die %d. Matrix (x = %d, y = %d, Planes = %d) hat andere Abmessungen als die 1. (x = %d, y = %d, Planes = %d); "
        "in der Datei \"%s\" erhalten alle Matrizen die Abmessungen der 1.",
        static_cast<int>(reshaped + 1), static_cast<int>(otherX), static_cast<int>(otherY),
        static_cast<int>(otherPlanes), static_cast<int>(info.x), static_cast<int>(info.y),
        static_cast<int>(info.planes), static_cast<const char*>(path));
}

int zkIOzkb::Load(zkString& path) {
  LoadPins::dispatch([&](auto out) { Load<zk::TypeOf<decltype(out)>>(path); });
  return 1;
}

template <class T>
void zkIOzkb::Load(const zkString& path) {
  zkSetPin(0);
  std::ifstream in(fileSystemName(static_cast<const char*>(path)), std::ios::binary);
  if (!in.is_open()) fail("Die Datei \"%s\" kann nicht geöffnet werden.", path);
  LONG whole = 0;  // matrices read completely
  try {
    zkb::zkbInfoHeader infoHeader;
    zkb::zkbMatrixHeader header;
    const std::streamoff start = zkb::readHeaders(in, infoHeader, header);
    const int32_t stored = header.DataType;
    if (infoHeader.FileType.size() > zkb::kMaxFileTypeLength || !zk::AllNumeric::contains(stored) ||
        header.MCount < 0)
      fail(kReadFailed, path);
    // Matrices of no elements are left to the kernel's sizing check, which refuses them.
    const bool sized = header.x > 0 && header.y > 0 && header.Planes > 0;
    const plat::FileSize elements = sized ? plat::FileSize(header.x).times(header.y).times(header.Planes) : 0;
    if (!elements.atMost(INT32_MAX)) fail(kReadFailed, path);
    const int64_t size = elements.value();
    // The data block and the name list must both be in the file before a matrix is made.
    const plat::FileSize data = elements.times(header.MCount).times(zkd::GetTypeSize(stored));
    in.seekg(0, std::ios::end);
    if (!data.plus(start).fitsIn(in.tellg())) fail(kReadFailed, path);
    const int64_t dataBytes = data.value();
    std::vector<std::string> names;
    if (header.ObjNames) {
      in.seekg(start + dataBytes);
      names = zkb::readNames(in);
      if (names.size() < static_cast<size_t>(header.MCount)) fail(kReadFailed, path);
    }
    in.clear();
    in.seekg(start);
    in.exceptions(std::ios::failbit | std::ios::badbit);

    if (const char* warning = zkd::conversionWarning(stored, zkTypeOf<T>)) {
      const char* name = zkd::GetTypeName(stored);
      zkSetWarning(warning, name, static_cast<const char*>(path), name);
    }
    const size_t count = static_cast<size_t>(header.MCount);
    zkMInfo info;
    info.x = header.x;
    info.y = header.y;
    info.planes = header.Planes;
    zk::withType<zk::AllNumeric>(stored, [&](auto storedTag) {
      using S = zk::TypeOf<decltype(storedTag)>;
      if (header.Transpose) {
        std::vector<S> block;
        for (size_t m = 0; m < count; ++m) {
          zkSetMatrix(static_cast<LONG>(m));
          info.zkSetName("%s", names.empty() ? "" : names[m].c_str());
          const auto out = zkGetOView<T>(&info);
          block.resize(out.size());
          in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size() * sizeof(S)));
          zk::convertRow(block.data(), out.data, block.size());
          whole = static_cast<LONG>(m + 1);
        }
        return;
      }
      zkSetMatrix(0);
      T* const* matrices = reinterpret_cast<T* const*>(zkGetODS(&info, header.MCount));
      const size_t positions = sized ? static_cast<size_t>(size) : 0;
      const size_t step = std::max<size_t>(1, kBlockValues / std::max<size_t>(count, 1));
      std::vector<S> table(count == 0 ? 0 : step * count);
      for (size_t p = 0; p < positions && count > 0; p += step) {
        const size_t np = std::min(step, positions - p);
        in.read(reinterpret_cast<char*>(table.data()), static_cast<std::streamsize>(np * count * sizeof(S)));
        zkb::deinterleave(table.data(), count, p, np, matrices);
      }
      whole = header.MCount;
      for (size_t m = 0; m < names.size() && m < count; ++m) {
        zkSetMatrix(static_cast<LONG>(m));
        zkMInfo named;
        named.zkSetName("%s", names[m].c_str());
        zkSetMInfo(&named);
      }
    });
  } catch (const std::ios_base::failure&) {
    keepWholeMatrices(whole);
    fail(kReadFailed, path);
  } catch (const std::bad_alloc&) {
    keepWholeMatrices(whole);
    fail(kReadFailed, path);
  } catch (const plat::AutomationError&) {
    keepWholeMatrices(whole);
    fail(kReadFailed, path);
  }
}

}  // namespace fundor
