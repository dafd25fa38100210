#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zkEx.h"
#include "zkUserData.h"

namespace {

TEST(UserData, ReadingAPositionCreatesEmptyEntries) {
  zkUserData group;
  zkUserDataItem& last = group[3];
  EXPECT_EQ(group.Count(), 4u);
  EXPECT_EQ(&last, &group[3]);
  for (UINT i = 0; i < 4; ++i) {
    EXPECT_EQ(group[i].type, zkNoDataType);
    EXPECT_EQ(group[i].count, 0u);
    EXPECT_EQ(group[i].GetSize(), 0u);
    EXPECT_EQ(group[i].data, nullptr);
  }
  zkUserDatas list;
  list[0];
  EXPECT_EQ(list.Count(), 1u);

  const zkUserDatas& view = list;
  EXPECT_EQ(view[5].Count(), 0u);
  EXPECT_EQ(list.Count(), 1u) << "a read-only look creates nothing";
}

TEST(UserData, NegativeGroupPositionIsRefused) {
  zkUserDatas list;
  try {
    list[-1];
    FAIL() << "no exception";
  } catch (zkEx* e) {
    EXPECT_STREQ(e->GetInfoTxt(), "Prozessor-Fehler: Bitte überprüfen Sie Ihre Daten!");
    delete e;
  }
  EXPECT_EQ(list.Count(), 0u);
}

TEST(UserData, ItemsHoldPrivateCopies) {
  const char path[] = "C:\\a\\b.c";  // eight characters and the NUL
  zkUserDataItem text("Path", zkTextDataType, path, sizeof path);
  EXPECT_EQ(text.GetSize(), 9u);
  EXPECT_NE(text.data, static_cast<const void*>(path));
  EXPECT_STREQ(static_cast<const char*>(text.data), path);

  zkUserDataItem none;
  none.SetData(nullptr, zkDOUBLE, path, 0);
  EXPECT_EQ(none.type, zkDOUBLE);
  EXPECT_EQ(none.GetSize(), 0u);
  EXPECT_EQ(none.data, nullptr);
  EXPECT_STREQ(none.name, "");

  const LONG values[] = {1, 2, 3};
  zkUserDataItem longs("L", zkLONG, values, 3);
  EXPECT_EQ(longs.GetSize(), 12u);
  longs.SetData("L", zkLONG, static_cast<LONG*>(longs.data) + 1, 2);
  EXPECT_EQ(static_cast<LONG*>(longs.data)[0], 2) << "an item can be set from its own block";
  EXPECT_EQ(static_cast<LONG*>(longs.data)[1], 3);
}

TEST(UserData, ListAssignmentIsDeep) {
  zkUserDatas source;
  const LONG v = 7;
  source[0].AddItem("a", zkLONG, &v, 1);
  source[2].AddItem(nullptr, zkTextDataType, "xy", 3);

  zkUserDatas target;
  target[5];
  target = source;
  ASSERT_EQ(target.Count(), 3u);
  const LONG w = 9;
  target[0][0].SetData("b", zkLONG, &w, 1);
  EXPECT_EQ(*static_cast<LONG*>(source[0][0].data), 7);
  EXPECT_STREQ(source[0][0].name, "a");

  source.free();
  EXPECT_STREQ(static_cast<const char*>(target[2][0].data), "xy");
  EXPECT_EQ(target[1].Count(), 0u);

  zkUserDatas copy(target);
  copy = copy;
  EXPECT_EQ(copy.Count(), 3u) << "assigning a list to itself keeps it";
  target[2] = target[2];
  EXPECT_EQ(target[2].Count(), 1u) << "assigning a group to itself keeps it";
  target[2][0] = target[2][0];
  EXPECT_STREQ(static_cast<const char*>(target[2][0].data), "xy");
}

TEST(UserData, GroupAssignmentKeepsItsOwnName) {
  zkUserData a, b;
  a.name = "A";
  b.name = "B";
  b.AddItem("x", zkBYTE, "\x05", 1);
  a = b;
  EXPECT_STREQ(a.name, "A");
  EXPECT_EQ(a.Count(), 1u);
  zkUserData c(b);
  EXPECT_STREQ(c.name, "B") << "copy construction carries the name";
}

}  // namespace
