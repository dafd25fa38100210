// Data-stream, matrix and NIF files the file processors of the build before the present writers
// wrote read as that build read them, and the stream read, saved again, reads back equal.
#include <map>

#include "dib.hpp"
#include "fundor_testing.h"
#include "norvalis/testing/old_files.h"

namespace fundor::testing {
namespace {

using norvalis::testing::oldFilesFolder;

std::map<std::string, std::string> streamValues(const Result& r) {
  std::map<std::string, std::string> v{{"Stream", static_cast<const char*>(r.streams[0].name)}};
  for (size_t i = 0; i < r.outputs[0].size(); ++i) {
    v["Name" + std::to_string(i + 1)] = r.outputs[0][i].name;
    v["Path" + std::to_string(i + 1)] = r.outputs[0][i].path;
  }
  return v;
}

TEST(OldStreamFiles, ReadAsTheBuildBeforeReadThemAndWhatWasReadIsWrittenBackEqual) {
  const auto table = norvalis::testing::oldFileValues("streams");
  ASSERT_EQ(table.size(), 3u);
  ScratchFolder dir;
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    const std::string path = oldFilesFolder("streams") + "/" + file;
    const Result read = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(("rfile://" + path).c_str())});
    ASSERT_EQ(read.error, "");
    const auto values = streamValues(read);
    norvalis::testing::expectOldValues(file, rows, values);

    InputPin stream = in(zkDOUBLE, read.outputs[0]);
    stream.streamName = static_cast<const char*>(read.streams[0].name);
    const std::string again = dir / file;
    ASSERT_EQ(fundor().call("FileOutput", {stream}, {}, {par(("wfile://" + again).c_str())}).error, "");
    const Result back = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(("rfile://" + again).c_str())});
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(streamValues(back), values);
    for (size_t i = 0; i < back.outputs[0].size() && i < read.outputs[0].size(); ++i)
      EXPECT_EQ(back.outputs[0][i].values, read.outputs[0][i].values) << i;
  }
}

// The sets the sample-set editor and the model of the build before wrote, read by "Stichprobe
// (Input)" over region 1 as that build read them: the picture's name with the region's, the
// class's name, or the failure (the model's sets name a picture that is not there).
TEST(OldSetFiles, ReadByTheSampleSetInputAsTheBuildBeforeReadThem) {
  const auto table = norvalis::testing::oldFileValues("sets", "stichprobe.tsv");
  ASSERT_FALSE(table.empty());
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    ScratchFolder dir;
    Folders folders(dir.path(), dir.path());
    std::filesystem::create_directories(dir / "Picture");
    std::ofstream picture(dir / "Picture/a.bmp", std::ios::binary);
    ASSERT_TRUE(CDib::Picture(2, 1, true).WriteFile(picture));
    picture.close();
    std::filesystem::create_directories(dir / "TestSets");
    std::filesystem::copy_file(oldFilesFolder("sets") + "/" + file, dir / ("TestSets/" + file));
    const Result r = fundor().call("_InStichProbe", {}, {out(zkDOUBLE), out(zkLONG), out(zkFLOAT)},
                                   {par(("rfile://\\TestSets\\" + file).c_str()), par(LONG{1}), par(LONG{-1})});
    std::map<std::string, std::string> read{{"Error", r.error}};
    for (size_t k = 0; r.error.empty() && k < r.outputs[0].size(); ++k)
      read["Picture" + std::to_string(k + 1)] = r.outputs[0][k].name;
    for (size_t k = 0; r.error.empty() && k < r.outputs[1].size(); ++k)
      read["Class" + std::to_string(k + 1)] = r.outputs[1][k].name;
    norvalis::testing::expectOldValues(file, rows, read);
  }
}

}  // namespace
}  // namespace fundor::testing
