#include "zkDebugLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "grundel_testing.h"

namespace {

class zkDebugLogTest : public ::testing::Test {
 protected:
  std::string log() const {
    std::ifstream in(folder_.path() / "zkDebug.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  grundel_testing::TempFolder folder_{"grundel_log"};
  grundel_testing::CurrentFolder inFolder_{folder_.path()};
};

TEST_F(zkDebugLogTest, EntriesAreAppendedInTheLogFormat) {
  zkDebugLog(zkDbgError, "bild.cpp", 42, "Wert %d von %.2f: %s", 3, 2.5, "x");
  zkDebugLog(static_cast<zkDbgLogType>(7), nullptr, -1, nullptr);
  const std::string time = R"([A-Z][a-z]{2} [A-Z][a-z]{2} \d{2} \d{2}:\d{2}:\d{2} \d{4})";
  const std::regex expected(
      R"(\[error    \] \[occured at )" + time + R"(\]  \[file\(bild\.cpp\) row\(42\)\]\n)"
      R"(  \["Wert 3 von 2\.50: x"\]\n)"
      R"(\[unknown  \] \[occured at )" + time + R"(\]  \[file\(\) row\(-1\)\]\n)"
      R"(  \[""\]\n)");
  EXPECT_TRUE(std::regex_match(log(), expected)) << log();
}

TEST_F(zkDebugLogTest, KindWordsAndLongMessagesAreCut) {
  const std::string longText(1000, 'm');
  zkDebugLog(zkDbgInfo, "a", 1, "%s", longText.c_str());
  zkDebugLog(zkDbgException, "b", 2, "%s", "ü");
  const std::string text = log();
  EXPECT_NE(text.find("[info     ] "), std::string::npos);
  EXPECT_NE(text.find("  [\"" + std::string(799, 'm') + "\"]\n"), std::string::npos);
  EXPECT_NE(text.find("[exception] "), std::string::npos);
  EXPECT_NE(text.find("[\"\xFC\"]"), std::string::npos);  // written as Windows-1252
}

// The log was appended through a link at its name to the file it named, and a pipe there kept
// the caller waiting for a reader. Anything but a regular file at the name is left as it is.
TEST_F(zkDebugLogTest, ALinkOrAPipeAtTheLogsNameIsLeftAsItIs) {
  const std::filesystem::path letter = folder_.path() / "Brief.txt";
  std::ofstream(letter) << "Liebe Grete";
  const std::filesystem::path at = folder_.path() / "zkDebug.log";
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "link");
    std::filesystem::remove(at);
    if (pipe)
      ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
    else
      std::filesystem::create_symlink(letter, at);
    zkDebugLog(zkDbgInfo, "a", 1, "%s", "eintrag");
    std::ifstream in(letter, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Liebe Grete");
    EXPECT_TRUE(pipe ? std::filesystem::is_fifo(at) : std::filesystem::is_symlink(at));
  }
  std::filesystem::remove(at);
}

}  // namespace
