// The NIF text file written by "Speichern (Datei)" and read back: by "Input (Datei)" and by the
// object library's NIF reader, names and values as they were, or the write refused and the old
// file kept byte for byte.
#include <rapidcheck/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "Ostrakit/zkFile_Nif.h"
#include "fundor_testing.h"
#include "norvalis/testing/user_values.h"

namespace fundor::testing {
namespace {

using norvalis::testing::genExtremeDouble;
using norvalis::testing::genUserText;
using norvalis::testing::sameDouble;

const std::vector<unsigned char> kOldFile = {'a', 'l', 't', 0, 0xFF};

struct Written {
  Result write;
  Result read;  // empty when the write was refused
};

// Writes the matrices through FileOutput over an existing file, then reads them back as doubles.
Written writeAndRead(const std::string& file, zkType type, const std::vector<Matrix>& matrices) {
  writeBytes(file, kOldFile);
  Written w;
  w.write = fundor().call("FileOutput", {in(type, matrices)}, {}, {par(("wfile://" + file).c_str())});
  if (w.write.error.empty()) w.read = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(("rfile://" + file).c_str())});
  return w;
}

// Values six fixed decimals lost (1e-7 was written as 0.000000, 1/3 as 0.333333) and the ends of
// the range, whose exponent has three digits: each comes back as the same double through both
// readers, a float stream's value as the float's own double.
TEST(NifRoundTrip, ValuesComeBackAsTheSameNumberThroughBothReaders) {
  ScratchFolder root;
  const std::string file = root / "werte.nif";
  const struct {
    zkType type;
    std::vector<double> values;
  } cases[] = {
      {zkDOUBLE, {1e-7, 1.0 / 3, -2.0 / 3, 0.1, 123456789.125}},
      {zkDOUBLE, {DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN}},
      {zkDOUBLE, {1e21, 1e-300, -0.0, 0, 1e16 + 2}},
      {zkFLOAT, {static_cast<double>(0.1f), static_cast<double>(FLT_MAX), static_cast<double>(FLT_TRUE_MIN),
                 static_cast<double>(1.0f / 3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    const Written w = writeAndRead(file, c.type, {matrix(c.type, static_cast<int32_t>(c.values.size()), 1, c.values)});
    ASSERT_EQ(w.write.error, "");
    ASSERT_EQ(w.read.error, "");
    ASSERT_EQ(w.read.outputs[0].size(), 1u);
    const std::vector<double>& back = w.read.outputs[0][0].values;
    ASSERT_EQ(back.size(), c.values.size());
    for (size_t k = 0; k < back.size(); ++k) EXPECT_TRUE(sameDouble(back[k], c.values[k])) << k << ": " << back[k];

    zkFile_Nif objects;
    std::string name = file;
    ASSERT_TRUE(objects.Load(name));
    ASSERT_EQ(objects.n(), static_cast<int32_t>(c.values.size()));
    for (size_t k = 0; k < c.values.size(); ++k)
      EXPECT_TRUE(sameDouble(objects.Value(1, static_cast<int32_t>(k + 1)), c.values[k])) << k;
  }
}

// A name: no NUL (the kernel ends it there) and at most 200 bytes, cut at a character.
std::string asName(std::string text) {
  std::erase(text, '\0');
  if (text.size() > 200) {
    size_t cut = 200;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return text;
}

RC_GTEST_PROP(NifRoundTrip, NamesAndValuesComeBackOrTheWriteIsRefusedAndTheOldFileStays, ()) {
  ScratchFolder root;
  const std::string file = root / "daten.nif";
  const auto length = *rc::gen::inRange(1, 6);
  const auto count = *rc::gen::inRange(1, 4);
  std::vector<Matrix> matrices;
  bool held = true;
  for (int i = 0; i < count; ++i) {
    const auto values = *rc::gen::container<std::vector<double>>(static_cast<size_t>(length), genExtremeDouble());
    Matrix m = matrix(zkDOUBLE, length, 1, values);
    m.name = asName(*genUserText());
    held = held && plat::holdsInCp1252(m.name) && m.name.find_first_of("\r\n") == std::string::npos;
    for (double v : values) held = held && std::isfinite(v);
    matrices.push_back(std::move(m));
  }
  const Written w = writeAndRead(file, zkDOUBLE, matrices);
  RC_LOG() << "write: " << w.write.error << "\nread: " << w.read.error << "\n";
  if (!held) {
    RC_ASSERT(w.write.error != "");
    RC_ASSERT(readBytes(file) == kOldFile);
    return;
  }
  RC_ASSERT(w.write.error == "");
  RC_ASSERT(w.read.error == "");
  RC_ASSERT(w.read.outputs[0].size() == matrices.size());
  for (size_t i = 0; i < matrices.size(); ++i) {
    const Matrix& back = w.read.outputs[0][i];
    RC_ASSERT(back.name == matrices[i].name);
    RC_ASSERT(back.values.size() == matrices[i].values.size());
    for (size_t k = 0; k < back.values.size(); ++k) RC_ASSERT(sameDouble(back.values[k], matrices[i].values[k]));
  }
}

}  // namespace
}  // namespace fundor::testing
