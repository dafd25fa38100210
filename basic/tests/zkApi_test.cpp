#include "zkApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "grundel_testing.h"

namespace fs = std::filesystem;

namespace {

class zkApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(path_) << "[Common]\r\nName=Proben\r\nZahl=  -12abc\r\n3=drei\r\n"
                            "Lang=" << std::string(300, 'w') << "\r\n";
  }
  grundel_testing::TempFolder folder_{"grundel_api"};
  const fs::path path_ = folder_.path() / "proben.ini";
};

TEST_F(zkApiTest, MemberReadsShareOneBufferCutTo254Characters) {
  zkApi api(path_.c_str());
  const char* first = api.GetPPs("common", "NAME");
  EXPECT_STREQ(first, "Proben");
  const char* second = api.GetPPs("Common", "Lang");
  EXPECT_EQ(first, second);  // the second read overwrote the first one's text
  EXPECT_EQ(std::string(second), std::string(254, 'w'));
  EXPECT_STREQ(api.GetPPs("Common", 3), "drei");
  EXPECT_STREQ(api.GetPPs("Common", "fehlt"), "");
  EXPECT_STREQ(api.GetPPs2("Common", "fehlt", "Vorgabe"), "Vorgabe");
  EXPECT_STREQ(api.GetPPs2("Common", 4, "vier"), "vier");
  EXPECT_STREQ(api.GetPPs2("Common", 4, -5), "-5");
}

TEST_F(zkApiTest, IntegerReads) {
  zkApi api;
  api.Init(path_.c_str());
  EXPECT_EQ(api.GetPPl2("Common", "Items", "0"), 0);
  EXPECT_EQ(api.GetPPl2("Common", "Items", "17"), 17);
  EXPECT_EQ(api.GetPPl("Common", "Zahl"), -12);
  EXPECT_EQ(api.GetPPl("Common", "Name"), 0);
  EXPECT_EQ(api.GetPPl("Common", 3), 0);
  EXPECT_EQ(api.GetPPl2("Common", 9, "8"), 8);
}

TEST_F(zkApiTest, ReadsBeforeAFileIsSetGiveNothing) {
  zkApi api;
  EXPECT_STREQ(api.GetPPs("Common", "Name"), "");
  EXPECT_STREQ(api.GetPPs2("Common", "Name", "x"), "");
  EXPECT_EQ(api.GetPPl2("Common", "Items", "5"), 0);
}

TEST_F(zkApiTest, StaticReadsIntoTheCallersBuffer) {
  char buffer[zkApi::kBufferSize];
  EXPECT_EQ(zkApi::GetPPs("Common", "Name", buffer, path_.c_str()), 6);
  EXPECT_STREQ(buffer, "Proben");
  EXPECT_EQ(zkApi::GetPPs2("Common", "fehlt", "abc", buffer, path_.c_str()), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(zkApi::GetPPs("Common", "Lang", buffer, path_.c_str()), 254);
  EXPECT_EQ(std::strlen(buffer), 254u);
  EXPECT_EQ(zkApi::GetPPs("Common", "Name", nullptr, path_.c_str()), 0);
}

}  // namespace
