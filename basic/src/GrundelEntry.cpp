#include "GrundelEntry.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "SafeArray.h"
#include "TextArray.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "zkCheck.h"
#include "zkString.h"

namespace {

bool lastElementIsNul(SAFEARRAY* sa, const BYTE* data, uint32_t count) {
  if (data == nullptr || count == 0) return false;
  const uint32_t size = SafeArrayGetElemsize(sa);
  const BYTE* last = data + static_cast<size_t>(count - 1) * size;
  for (uint32_t i = 0; i < size; ++i)
    if (last[i] != 0) return false;
  return true;
}

// True when the file is a bitmap whose file header, information block and colour table (the
// bytes up to the pixel-data offset) can be read.
bool readableBitmap(const char* path) {
  if (path == nullptr) return false;
  std::string name = plat::nativePath(path);
  std::string found = plat::findPathNoCase(name);
  if (!found.empty()) name = found;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return false;
  bool ok = false;
  BYTE header[14];
  if (std::fread(header, 1, sizeof header, file) == sizeof header && header[0] == 'B' &&
      header[1] == 'M' && std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    const uint32_t offset = header[10] | header[11] << 8 | header[12] << 16 |
                            static_cast<uint32_t>(header[13]) << 24;
    // An offset inside the header, or beyond the end of the file, is refused before anything is
    // allocated from it.
    if (offset >= sizeof header && size >= 0 && offset <= static_cast<unsigned long>(size) &&
        std::fseek(file, sizeof header, SEEK_SET) == 0) {
      std::vector<BYTE> info(offset - sizeof header);
      ok = std::fread(info.data(), 1, info.size(), file) == info.size();
    }
  }
  std::fclose(file);
  return ok;
}

}  // namespace

int CBstrToByte(SAFEARRAY** a, BSTR* b) {
  const BSTR text = b != nullptr ? *b : nullptr;
  const size_t n = text != nullptr ? strnlen(text, SysStringByteLen(text)) : 0;
  return grundel::writeTextArray(a, text, n, false, false);
}

int CByteToBstr(SAFEARRAY** a, BSTR* b) {
  if (a == nullptr || *a == nullptr) return -1;
  if (b == nullptr) return 0;
  try {
    BYTE* data = nullptr;
    SafeArray::Access(a, &data);
    const uint32_t count = SafeArrayElementCount(*a);
    const bool nulAtEnd = lastElementIsNul(*a, data, count);
    SafeArray::UnAccess(*a);
    zkString::SaToBstr(b, a);
    return static_cast<int>(nulAtEnd ? count - 1 : count);
  } catch (zkKnlEx* e) {
    delete e;
    return 0;
  }
}

int vbIsSaArray(SAFEARRAY** a) { return zkCheck::IsArray(a) ? 1 : 0; }

int vbIsNumeric(const char** t) { return zkCheck::IsNumeric(t != nullptr ? *t : nullptr) ? 1 : 0; }

int CheckImage(const char* path) {
  bool ok = false;
  try {
    ok = readableBitmap(path);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) plat::messageBox("Lesefehler");
  return ok ? 1 : 0;
}

int Test() { return 0; }
