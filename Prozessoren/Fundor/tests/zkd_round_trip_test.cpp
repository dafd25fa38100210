// The data-stream file written and read back: stream and matrix names, the "Path" text and the
// values come back as they were, or the write is refused naming the text and the old file stays
// byte for byte.
#include <rapidcheck/gtest.h>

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

// Writes the stream of double matrices through FileOutput over an existing file, then reads it
// back as doubles.
Written writeAndRead(const std::string& file, const InputPin& stream) {
  writeBytes(file, kOldFile);
  Written w;
  w.write = fundor().call("FileOutput", {stream}, {}, {par(("wfile://" + file).c_str())});
  if (w.write.error.empty()) w.read = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(("rfile://" + file).c_str())});
  return w;
}

// A text the kernel keeps as a name: no NUL, at most 1000 bytes, cut at a character.
std::string asName(std::string text) {
  std::erase(text, '\0');
  if (text.size() > 1000) {
    size_t cut = 1000;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return text;
}

TEST(ZkdRoundTrip, TextsTheCodePageCannotHoldAreRefusedNamingThemAndTheOldFileStays) {
  ScratchFolder root;
  const std::string file = root / "alt.zkd";
  std::string longPath = "漢";
  for (int i = 0; i < 400; ++i) longPath += "€";
  const std::string longPathNamed = "Das Zeichen \"漢\" in \"漢" + longPath.substr(3, 57) + "…\" kann in Windows-1252 nicht geschrieben werden.";
  const struct {
    const char* stream;
    const char* name;
    const char* path;
    const char* refused;  // the refusal after "Prozessor-Fehler: "; "" for a written file
  } cases[] = {
      // A long text was named whole, and the message buffer cut off the refusal's end.
      {"", "m", longPath.c_str(), longPathNamed.c_str()},
      // A picture read from ".../Łódź.bmp" came back named "?ódź.bmp", a path that does not exist.
      {"", "Łódź.bmp", "C:/Bilder/Łódź.bmp",
       "Das Zeichen \"Ł\" in \"Łódź.bmp\" kann in Windows-1252 nicht geschrieben werden."},
      {"", "m", "C:/Bilder/Łódź.bmp",
       "Das Zeichen \"Ł\" in \"C:/Bilder/Łódź.bmp\" kann in Windows-1252 nicht geschrieben werden."},
      {"Strom 😀", "m", "", "Das Zeichen \"😀\" in \"Strom 😀\" kann in Windows-1252 nicht geschrieben werden."},
      {"Größe €", " Maß\t", "\\\\server\\\"x\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix m = matrix(zkDOUBLE, 2, 1, {1.5, -2});
    m.name = c.name;
    m.path = c.path;
    InputPin stream = in(zkDOUBLE, {m});
    stream.streamName = c.stream;
    const Written w = writeAndRead(file, stream);
    if (*c.refused != '\0') {
      EXPECT_EQ(w.write.error, std::string("Prozessor-Fehler: ") + c.refused);
      EXPECT_EQ(readBytes(file), kOldFile);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}), 1) << "nothing left beside it";
      continue;
    }
    ASSERT_EQ(w.write.error, "");
    ASSERT_EQ(w.read.error, "");
    ASSERT_EQ(w.read.outputs[0].size(), 1u);
    EXPECT_EQ(w.read.outputs[0][0].name, c.name);
    EXPECT_EQ(w.read.outputs[0][0].path, c.path);
    EXPECT_STREQ(w.read.streams[0].name, c.stream);
  }
}

RC_GTEST_PROP(ZkdRoundTrip, NamesPathsAndValuesComeBackOrTheWriteIsRefusedAndTheOldFileStays, ()) {
  ScratchFolder root;
  const std::string file = root / "strom.zkd";
  const std::string streamName = asName(*genUserText());
  const auto count = *rc::gen::inRange(1, 4);
  std::vector<Matrix> matrices;
  bool held = plat::holdsInCp1252(streamName);
  for (int i = 0; i < count; ++i) {
    const auto values = *rc::gen::container<std::vector<double>>(*rc::gen::inRange(1, 6), genExtremeDouble());
    Matrix m = matrix(zkDOUBLE, static_cast<int32_t>(values.size()), 1, values);
    m.name = asName(*genUserText());
    m.path = asName(*genUserText());
    held = held && plat::holdsInCp1252(m.name) && plat::holdsInCp1252(m.path);
    matrices.push_back(std::move(m));
  }
  InputPin stream = in(zkDOUBLE, matrices);
  stream.streamName = streamName;
  const Written w = writeAndRead(file, stream);
  RC_LOG() << "write: " << w.write.error << "\nread: " << w.read.error << "\n";
  if (!held) {
    RC_ASSERT(w.write.error.find("kann in Windows-1252 nicht geschrieben werden.") != std::string::npos);
    RC_ASSERT(readBytes(file) == kOldFile);
    return;
  }
  RC_ASSERT(w.write.error == "");
  RC_ASSERT(w.read.error == "");
  RC_ASSERT(w.read.outputs[0].size() == matrices.size());
  RC_ASSERT(std::string(w.read.streams[0].name) == streamName);
  for (size_t i = 0; i < matrices.size(); ++i) {
    const Matrix& back = w.read.outputs[0][i];
    RC_ASSERT(back.name == matrices[i].name);
    RC_ASSERT(back.path == matrices[i].path);
    RC_ASSERT(back.values.size() == matrices[i].values.size());
    for (size_t k = 0; k < back.values.size(); ++k) RC_ASSERT(sameDouble(back.values[k], matrices[i].values[k]));
  }
}

}  // namespace
}  // namespace fundor::testing
