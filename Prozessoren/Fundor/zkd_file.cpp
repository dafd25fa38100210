#include "zkd_file.hpp"

#include <fstream>
#include <new>
#include <sstream>
#include <vector>

#include "file_paths.hpp"
#include "platform/file_size.h"
#include "zkd_format.hpp"

namespace fundor {

namespace {

[[noreturn]] void writeFailed(const zkString& path) {
  throw new zkProcEx("Die Datei \"%s\" konnte nicht ordnungsgemäß geschrieben werden.",
                     static_cast<const char*>(path));
}

[[noreturn]] void readFailed(const zkString& path) {
  throw new zkProcEx("Fehler beim Lesen der Datei \"%s\"", static_cast<const char*>(path));
}

}  // namespace

void zkIOFile::keepWholeMatrices(LONG whole) {
  try {
    zkSetPin(0);
    zkMInfo one;
    one.x = one.y = one.planes = 1;
    zkGetODS(&one, whole);
  } catch (zkEx* e) {
    // The read's own failure is the one to report.
    delete e;
  }
}

int zkIOzkd::Save(zkString& path) {
  zkSetPin(0);
  const LONG type = zkGetIPinType();
  if (!zk::AllNumeric::contains(type)) zkThrowUnsupported(zkPinSide::Input, 0);
  zkSetMatrix(0);
  const LONG count = zkGetMCount();
  // The reader refuses matrices without elements, so such a stream is never written; nor one
  // with a name or text that Windows-1252 cannot hold (it would read back as another): the
  // record's refusal names it before the file is touched.
  {
    zkMInfo info;
    std::ostringstream scratch;
    zkGetMetaInfo(&info);
    info.Save(scratch);
    for (LONG m = 0; m < count; ++m) {
      zkSetMatrix(m);
      if (zkGetVecLength() < 1)
        throw new zkProcEx(
            "Die %d. Matrix des Datenstroms enthält keine Elemente; die Datei \"%s\" wurde nicht "
            "geschrieben.",
            m + 1, static_cast<const char*>(path));
      zkGetMInfo(&info);
      info.Save(scratch);
    }
  }

  OutputFile file(static_cast<const char*>(path));
  if (!file.isOpen())
    throw new zkProcEx("Die Datei \"%s\" kann nicht geöffnet werden.", static_cast<const char*>(path));
  std::ofstream& out = file.stream();
  out.exceptions(std::ios::failbit | std::ios::badbit);
  const int32_t elementSize = zkd::GetTypeSize(type);
  try {
    zkdHeader::forWriting(count, type).Save(out);
    zkMInfo info;
    zkGetMetaInfo(&info);
    info.Save(out);
    for (LONG m = 0; m < count; ++m) {
      zkSetMatrix(m);
      zkGetMInfo(&info);
      info.Save(out);
      const LONG n = zkGetVecLength();
      if (n != info.size || int64_t{n} != int64_t{info.x} * info.y * info.planes) writeFailed(path);
      out.write(static_cast<const char*>(zkGetIVector()), std::streamsize{n} * elementSize);
    }
    if (!file.commit()) writeFailed(path);
  } catch (const std::ios_base::failure&) {
    writeFailed(path);
  } catch (zkEx* e) {
    delete e;
    writeFailed(path);
  }
  return 1;
}

int zkIOzkd::Load(zkString& path) {
  LoadPins::dispatch([&](auto out) { Load<zk::TypeOf<decltype(out)>>(path); });
  return 1;
}

template <class T>
void zkIOzkd::Load(zkString& path) {
  zkSetPin(0);
  std::ifstream in(fileSystemName(static_cast<const char*>(path)), std::ios::binary);
  if (!in.is_open())
    throw new zkProcEx("Die Datei \"%s\" kann nicht geöffnet werden.", static_cast<const char*>(path));
  in.exceptions(std::ios::failbit | std::ios::badbit);
  LONG whole = 0;  // matrices read completely
  try {
    zkdHeader header;
    header.Load(in);
    const int32_t stored = header.ElementType;
    if (!zk::AllNumeric::contains(stored) || header.MatrixCount < 0) readFailed(path);
    if (const char* warning = zkd::conversionWarning(stored, zkTypeOf<T>)) {
      const char* name = zkd::GetTypeName(stored);
      zkSetWarning(warning, name, static_cast<const char*>(path), name);
    }
    zkMInfo info;
    info.Load(in);
    zkSetMetaInfo(&info);

    const int32_t storedSize = zkd::GetTypeSize(stored);
    std::vector<char> converted;
    for (LONG m = 0; m < header.MatrixCount; ++m) {
      zkSetMatrix(m);
      info.Load(in);
      // Checked before the kernel allocates the matrix: a damaged record cannot ask for more
      // memory than the file holds.
      const plat::FileSize elements = plat::FileSize(info.x).times(info.y).times(info.planes);
      if (info.x < 1 || info.y < 1 || info.planes < 1 || !elements.times(storedSize).fitsIn(zkd::bytesLeft(in)))
        readFailed(path);
      const int64_t size = elements.value();
      if (stored == zkTypeOf<T>) {
        const auto out = zkGetOView<T>(&info);
        in.read(reinterpret_cast<char*>(out.data), static_cast<std::streamsize>(size * storedSize));
      } else {
        converted.resize(static_cast<size_t>(size * storedSize));
        in.read(converted.data(), static_cast<std::streamsize>(converted.size()));
        zkd::convertStored(stored, converted.data(), zkGetOView<T>(&info).data, static_cast<size_t>(size));
      }
      whole = m + 1;
    }
  } catch (const std::ios_base::failure&) {
    keepWholeMatrices(whole);
    readFailed(path);
  } catch (const std::bad_alloc&) {
    keepWholeMatrices(whole);
    readFailed(path);
  } catch (zkEx* e) {
    delete e;
    keepWholeMatrices(whole);
    readFailed(path);
  }
}

}  // namespace fundor
