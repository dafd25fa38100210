#include "zkCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "grundel_testing.h"
#include "platform/messages.h"

namespace fs = std::filesystem;

namespace {

TEST(zkCheck, NumberGrammar) {
  struct Case {
    const char* text;
    bool numeric;
    int floating, fix;
  } cases[] = {
      {"123", true, 0, 1},       {"-42", true, 0, 1},        {"+7", true, 0, 1},
      {"3.14", true, 1, 0},      {"3,14", true, 1, 0},       {"1.234,5", true, 1, 0},
      {"-", true, 0, 1},         {"123-45", true, 0, 1},     {"1.5e+03", true, 1, 0},
      {"2E-10", true, 0, 1},     {" \r 12 \r", true, 0, 1},  {"", true, 0, 1},
      {"  \r ", true, 0, 1},     {"1e5", false, 0, 0},       {"1 2", false, 0, 0},
      {"1.2.3", false, 0, 0},    {"\t12", false, 0, 0},      {"12\n", false, 0, 0},
      {"1-23", true, 0, 1},      {"12-", false, 0, 0},       {"abc", false, 0, 0},
      {"1,,2", false, 0, 0},     {"e123", true, 0, 1},       {"1.5e+3", false, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zkCheck::IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
    EXPECT_EQ(zkCheck::IsFloatingPoint(c.text), c.floating) << '"' << c.text << '"';
    EXPECT_EQ(zkCheck::IsFixPoint(c.text), c.fix) << '"' << c.text << '"';
  }
}

TEST(zkCheck, IsArrayAndDoEvents) {
  SAFEARRAY* none = nullptr;
  SAFEARRAY* some = SafeArrayCreateVector(VT_UI1, 0, 1);
  EXPECT_FALSE(zkCheck::IsArray(&none));
  EXPECT_TRUE(zkCheck::IsArray(&some));
  SafeArrayDestroy(some);

  int calls = 0;
  unsigned seen = 99;
  plat::PumpHook previous = plat::setPumpHook([&](unsigned option) {
    ++calls;
    seen = option;
    return true;
  });
  DoEvents(1);
  plat::setPumpHook(previous);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, 1u);
}

class MakeMultiDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "da");
    std::ofstream(root_ / "datei.txt") << "x";
  }
  grundel_testing::TempFolder folder_{"grundel_mmd"};
  const fs::path root_ = folder_.path();
};

TEST_F(MakeMultiDirectoryTest, CreatesMissingParentsAndReportsWhatExists) {
  EXPECT_EQ(MakeMultiDirectory((root_ / "da").c_str()), 1);
  EXPECT_EQ(MakeMultiDirectory((root_ / "datei.txt").c_str()), 0);
  EXPECT_EQ(MakeMultiDirectory((root_ / "a/b/c").c_str()), 1);
  EXPECT_TRUE(fs::is_directory(root_ / "a/b/c"));
  const std::string windowsStyle = root_.string() + "\\x\\y\\";
  EXPECT_EQ(MakeMultiDirectory(windowsStyle.c_str()), 1);
  EXPECT_TRUE(fs::is_directory(root_ / "x/y"));
  EXPECT_EQ(MakeMultiDirectory((root_ / "datei.txt/unter").c_str()), 0);
  EXPECT_EQ(MakeMultiDirectory(""), 0);
}

TEST_F(MakeMultiDirectoryTest, RelativePathsNeverCreateTheirFirstFolder) {
  int missingFirst = 0, existingFirst = 0;
  {
    grundel_testing::CurrentFolder inRoot(root_);
    missingFirst = MakeMultiDirectory("neu/unter");
    existingFirst = MakeMultiDirectory("da\\unter\\tief");
  }
  EXPECT_EQ(missingFirst, 0);
  EXPECT_FALSE(fs::exists(root_ / "neu"));
  EXPECT_EQ(existingFirst, 1);
  EXPECT_TRUE(fs::is_directory(root_ / "da/unter/tief"));
}

}  // namespace
