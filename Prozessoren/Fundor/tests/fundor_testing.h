#pragma once
// What Fundor's tests share: the library under test run through the kernel's harness, element
// types by code, and scratch folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "norvalis/testing/files.h"
#include "zkTestHarness.h"

namespace fundor::testing {

using namespace korvund::testing;

inline Harness& fundor() {
  static Harness harness(FUNDOR_LIBRARY);
  return harness;
}

// A fresh folder of its own below the system's temporary folder, removed with the object. Its
// name is unique: tests of one name in two suites, or the same test in two build trees, run at
// once under ctest -j.
using ScratchFolder = norvalis::testing::TempDir;

// Runs one export on the streams the kernel holds, without clearing them first, as the run engine
// calls the boxes of a workspace one after the other. Pins are (stream, element type) pairs.
inline Result run(const char* name, const std::vector<std::pair<int32_t, int32_t>>& inputs,
                  const std::vector<std::pair<int32_t, int32_t>>& outputs, const std::vector<Param>& params) {
  PinTable table(inputs, outputs);
  ParameterSet set(params);
  plat::HMODULE module = nullptr;
  const zkProcFn fn = vbGetFnPtr(FUNDOR_LIBRARY, name, &module);
  vbPutData(nullptr, set.arrays(), table.get());
  Result r;
  r.returned = vbCallFnPtr(&fn, FUNDOR_LIBRARY, name);
  vbPutData(nullptr, nullptr, nullptr);
  vbFreeLib(&module);
  r.error = takeText(vbGetError);
  r.warning = takeText(vbGetWarning);
  return r;
}

// The program's folders for the calls of one test; forgotten again at its end.
class Folders {
 public:
  Folders(const std::string& project, const std::string& app) {
    fundor();  // the harness resets the kernel when it is made
    reset();
    using Entry = int32_t (*)(BSTR*);
    for (auto [entry, text] : {std::pair<Entry, std::string>{vbSetProjectPath, project}, {vbSetAppPath, app}}) {
      BSTR b = SysAllocString(text.c_str());
      entry(&b);
      SysFreeString(b);
    }
  }
  ~Folders() { reset(); }

 private:
  static void reset() {
    vbFree();
    vbVarNull();
  }
};

inline std::vector<unsigned char> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian file bytes, written out field by field.
struct Bytes {
  std::vector<unsigned char> b;
  Bytes& i32(int32_t v) { return raw(&v, 4); }
  Bytes& i16(int16_t v) { return raw(&v, 2); }
  Bytes& raw(const void* p, size_t n) {
    b.insert(b.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
    return *this;
  }
  // Length + 1, the bytes and a NUL.
  Bytes& text(const std::string& s) { return i32(static_cast<int32_t>(s.size() + 1)).raw(s.c_str(), s.size() + 1); }
  template <class T>
  Bytes& values(std::initializer_list<T> v) {
    for (T x : v) raw(&x, sizeof x);
    return *this;
  }
  Bytes& operator+=(const Bytes& o) {
    b.insert(b.end(), o.b.begin(), o.b.end());
    return *this;
  }
};

}  // namespace fundor::testing
