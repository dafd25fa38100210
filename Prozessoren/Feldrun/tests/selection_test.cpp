// Selection lists: the grammar, the check against the number of elements, and the indices they
// select, on the class the compute exports and the dialogs share.
#include <optional>

#include "feldrun_testing.h"
#include "selection.hpp"
#include "zkEx.h"

namespace feldrun::testing {
namespace {

std::vector<LONG> entries(const SafeLongArray& a) { return std::vector<LONG>(a.data, a.data + a.count); }

TEST(SelectionTest, TheGrammarAsATable) {
  struct Case {
    const char* text;
    int32_t parsed;
    std::vector<LONG> from, to;  // 0-based, as the parse leaves them
  } cases[] = {
      {"1;3;6-9", 1, {0, 2, 5}, {0, 2, 8}},
      {"1,3,6-9", 1, {0, 2, 5}, {0, 2, 8}},
      {"1;3;6-9;", 1, {0, 2, 5}, {0, 2, 8}},
      {"1,3,6-9,", 1, {0, 2, 5}, {0, 2, 8}},
      {"9-6", 1, {8}, {5}},
      {"1-3-5", 1, {2}, {4}},
      {" 2 ; 4 ", 1, {1, 3}, {1, 3}},
      {"\r7\r", 1, {6}, {6}},
      {"0", 1, {-1}, {-1}},
      {"2;2", 1, {1, 1}, {1, 1}},
      {"", 0, {}, {}},
      {"1;;3", 0, {0}, {0}},
      {"1;3;;", 0, {0, 2}, {0, 2}},
      {";1", 0, {}, {}},
      {"1-;3", 0, {0}, {}},
      {"1 2", 0, {}, {}},
      {"1.5", 0, {}, {}},
      {"x", 0, {}, {}},
      {"3-", 0, {}, {}},
      {"3-x", 0, {2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    DExtractSelect s;
    s.m_strSelect = c.text;
    EXPECT_EQ(s.ParseSelection(), c.parsed);
    EXPECT_EQ(entries(s.m_RangeFrom), c.from);
    EXPECT_EQ(entries(s.m_RangeTo), c.to);
  }
}

TEST(SelectionTest, TheListsLiveInLockedLongArrays) {
  DExtractSelect s;
  s.m_strSelect = "1;3;6-9;12";
  ASSERT_EQ(s.ParseSelection(), 1);
  ASSERT_NE(s.m_RangeFrom.array, nullptr);
  EXPECT_EQ(s.m_RangeFrom.array->cLocks, 1u);
  EXPECT_EQ(SafeArrayElementCount(s.m_RangeFrom.array), 4u);
  EXPECT_EQ(s.m_RangeFrom.data, static_cast<LONG*>(s.m_RangeFrom.array->pvData));
}

// The check fits the ranges to the data; what they then select is read as the compute exports
// read it.
TEST(SelectionTest, TheCheckClipsDropsAndWarnsOnce) {
  struct Case {
    const char* text;
    LONG count;
    int32_t result;  // 1 without warning
    std::vector<LONG> selected;
  } cases[] = {
      {"1;3;6-9", 10, 1, {0, 2, 5, 6, 7, 8}},
      {"9-6", 10, 1, {8, 7, 6, 5}},
      {"2;2", 10, 1, {1, 1}},
      {"10", 10, 1, {9}},
      {"", 4, 1, {0, 1, 2, 3}},
      {"0", 4, 0, {0, 1, 2, 3}},
      {"11", 4, 0, {0, 1, 2, 3}},
      {"0-3", 10, 0, {0, 1, 2}},
      {"8-12", 10, 0, {7, 8, 9}},
      {"12-8", 10, 0, {9, 8, 7}},
      {"1", 0, 0, {}},
      {"", 0, 1, {}},
      {"0-3", 0, 0, {}},
      // A dropped range in a longer list selects nothing; the others keep their own ranges.
      {"1;20", 10, 0, {0}},
      {"20;1", 10, 0, {0}},
      {"3;20;5-6", 10, 0, {2, 4, 5}},
      // A list wholly outside the data selects everything, as one such range does.
      {"11;12", 10, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"12-15;0", 4, 0, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" on " + std::to_string(c.count));
    resetKernel();
    DExtractSelect s;
    s.m_strSelect = c.text;
    SafeLongArray directions;
    EXPECT_EQ(s.CheckSelection(c.count, directions, s.ParseSelection()), c.result);
    EXPECT_EQ(selectedIndices(s, directions), c.selected);
    EXPECT_EQ(vbGetWarningCount(), c.result == 1 ? 0 : 1);
    EXPECT_EQ(takeText(vbGetWarning),
              c.result == 1 ? "" : "Wertebereichsüberschreitung der Parameter; Standardinitialisierungen  wurden gesetzt.");
  }
}

TEST(SelectionTest, DirectionsFollowTheRangesAndDroppedOnesSelectNothing) {
  resetKernel();
  DExtractSelect s;
  s.m_strSelect = "9-6;4;30-40;2-3";
  SafeLongArray directions;
  s.CheckSelection(10, directions, s.ParseSelection());
  EXPECT_EQ(entries(directions), (std::vector<LONG>{-1, 1, 1, 1}));
  EXPECT_EQ(entries(s.m_RangeFrom), (std::vector<LONG>{8, 3, -1, 1}));
  EXPECT_EQ(entries(s.m_RangeTo), (std::vector<LONG>{5, 3, -2, 2}));
  resetKernel();
}

// A text that does not parse, with lists of equal length, selects every element as the empty
// text does, and says so; one whose start list came out one longer (it failed after a dash)
// cannot be checked.
TEST(SelectionTest, TextThatDoesNotParseSelectsEverythingOrCannotBeChecked) {
  for (const char* text : {"1;x", "1.5", "3 4", "1;;3", "1;3;;", ";1", "3-x", "1-;3"}) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    resetKernel();
    DExtractSelect s;
    s.m_strSelect = text;
    const int32_t parsed = s.ParseSelection();
    EXPECT_EQ(parsed, 0);
    SafeLongArray directions;
    std::string thrown;
    int32_t clean = -1;
    try {
      clean = s.CheckSelection(10, directions, parsed);
    } catch (zkEx* e) {
      thrown = e->GetInfoTxt();
      delete e;
    }
    if (s.m_RangeFrom.count != s.m_RangeTo.count) {
      EXPECT_EQ(thrown, "Prozessor-Fehler: Die Parameter konnten nicht ordnungsgemäß gelesen werden.");
      continue;
    }
    EXPECT_EQ(thrown, "");
    EXPECT_EQ(clean, 1);
    EXPECT_EQ(entries(s.m_RangeFrom), (std::vector<LONG>{0}));
    EXPECT_EQ(entries(s.m_RangeTo), (std::vector<LONG>{9}));
    EXPECT_EQ(vbGetWarningCount(), 1);
    EXPECT_EQ(takeText(vbGetWarning), std::string("Die Auswahl \"") + text + "\" kann nicht gelesen werden und wählt alles aus.");
  }
  resetKernel();
}

TEST(SelectionTest, InversionKeepsTheUnnamedInAscendingOrderOrEverything) {
  struct Case {
    const char* text;
    LONG count;
    std::vector<LONG> kept;
    bool all;
  } cases[] = {
      {"1;3;6-9", 10, {1, 3, 4, 9}, false},
      {"9-6", 10, {0, 1, 2, 3, 4, 9}, false},
      {"2;2", 4, {0, 2, 3}, false},
      {"1-4", 4, {0, 1, 2, 3}, true},
      {"", 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    resetKernel();
    DExtractSelect s;
    s.m_strSelect = c.text;
    SafeLongArray directions;
    s.CheckSelection(c.count, directions, s.ParseSelection());
    bool all = false;
    EXPECT_EQ(keptIndices(s, c.count, &all), c.kept);
    EXPECT_EQ(all, c.all);
  }
  resetKernel();
}

}  // namespace
}  // namespace feldrun::testing
