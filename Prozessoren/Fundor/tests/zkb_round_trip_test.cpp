// The matrix file (.zkb) written by the file output and read by the file input: object names and
// values come back as they were, or the write is refused naming the name and the old file stays
// byte for byte.
#include <rapidcheck/gtest.h>

#include "fundor_testing.h"
#include "norvalis/testing/user_values.h"

namespace fundor::testing {
namespace {

using norvalis::testing::genExtremeDouble;
using norvalis::testing::genUserText;
using norvalis::testing::sameDouble;

// Whether the file holds a name: the code page holds it, and no blank stands at an end (the
// reader trims them). The kernel keeps a name without NUL.
bool zkbKeeps(const std::string& name) {
  return plat::holdsInCp1252(name) && (name.empty() || (name.front() != ' ' && name.back() != ' '));
}

RC_GTEST_PROP(ZkbFileRoundTrip, NamesAndValuesComeBackOrTheWriteIsRefusedAndTheOldFileStays, ()) {
  ScratchFolder root;
  const std::string file = root / "tabelle.zkb";
  const std::vector<unsigned char> old = {'a', 'l', 't', 0, 0xFF};
  writeBytes(file, old);
  const auto count = *rc::gen::inRange(1, 4);
  const auto length = *rc::gen::inRange(1, 5);
  std::vector<Matrix> matrices;
  bool held = true;
  for (int i = 0; i < count; ++i) {
    Matrix m = matrix(zkDOUBLE, length, 1,
                      *rc::gen::container<std::vector<double>>(static_cast<size_t>(length), genExtremeDouble()));
    std::string name = *genUserText();
    std::erase(name, '\0');
    m.name = name.substr(0, 200);  // a cut inside a character leaves a byte that is no UTF-8: refused too
    held = held && zkbKeeps(m.name);
    matrices.push_back(std::move(m));
  }
  const Result w = fundor().call("FileOutput", {in(zkDOUBLE, matrices)}, {}, {par(("wfile://" + file).c_str())});
  if (!held) {
    RC_ASSERT(w.error.find("kann in") != std::string::npos);
    RC_ASSERT(readBytes(file) == old);
    return;
  }
  RC_ASSERT(w.error == "");
  const Result r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(("rfile://" + file).c_str())});
  RC_ASSERT(r.error == "");
  RC_ASSERT(r.outputs[0].size() == matrices.size());
  for (size_t i = 0; i < matrices.size(); ++i) {
    RC_ASSERT(r.outputs[0][i].name == matrices[i].name);
    RC_ASSERT(r.outputs[0][i].values.size() == matrices[i].values.size());
    for (size_t k = 0; k < matrices[i].values.size(); ++k)
      RC_ASSERT(sameDouble(r.outputs[0][i].values[k], matrices[i].values[k]));
  }
}

}  // namespace
}  // namespace fundor::testing
