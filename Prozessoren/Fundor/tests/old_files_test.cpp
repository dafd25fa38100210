// Data-stream, matrix and NIF files the file processors of the build before the present writers
// wrote read as that build read them, and the stream read, saved again, reads back equal.
#include <map>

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

}  // namespace
}  // namespace fundor::testing
