// "Post Classifier": the votes of the tiles of each picture under every rule, the tile grid
// from the stream's user data and its warning when missing, the class stream's labels, and what
// it refuses rather than count or divide wrongly.
#include <cmath>
#include <tuple>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

std::vector<Param> postParams(LONG all = 1, LONG classA = 0, LONG diff = 1, LONG classD = 0) {
  return {par(all), par(classA), par(diff), par(classD)};
}

// The stream information "Extrakt Mult" leaves: its name and the eight items of its grid.
zkMInfo grid(LONG xCount, LONG yCount) {
  zkMInfo meta;
  meta.zkSetName("Kacheln");
  const LONG items[8] = {0, 16, xCount, 16, 0, 16, yCount, 16};
  for (LONG i = 0; i < 8; ++i) meta.zkSetUserDef(0, i, items[i]);
  return meta;
}

Result vote(const std::vector<double>& tiles, const std::vector<Param>& params, const std::vector<zkMInfo>& meta,
            zkType in = zkLONG, zkType out = zkLONG) {
  return classifierLib().call("_PostClass", withStreamMeta({labels(in, tiles)}, meta), {classifier::testing::out(out)}, params);
}

// A label that names no 32-bit class (beyond the LONG range, an infinity, NaN) votes as a
// rejected tile: 4294967297 voted for class 1, 6e9 for class 1705032704.
TEST(PostClassTest, ALabelBeyondTheLongRangeVotesAsARejectedTile) {
  struct Case {
    std::vector<double> tiles;
    LONG diff;
    double picture;
  } cases[] = {
      {{4294967297.0, 4294967297.0, 2, 2}, 0, 0},
      {{6e9, 2, 2, 2}, 1, 2},
      {{HUGE_VAL, std::nan(""), 3, 3}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tiles[0]);
    const auto r = vote(c.tiles, postParams(1, 0, c.diff), {grid(2, 2)}, zkDOUBLE);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), std::vector<double>{c.picture});
  }
}

TEST(PostClassTest, EveryRuleVotesThePicturesTiles) {
  struct Case {
    const char* what;
    std::vector<double> tiles;
    std::vector<Param> params;
    double picture;
  } cases[] = {
      {"agreeing tiles keep their class", {3, 3, 3, 3}, postParams(1), 3},
      {"agreeing tiles get ClassA", {3, 3, 3, 3}, postParams(0, 7), 7},
      {"All 2 is not 1", {3, 3, 3, 3}, postParams(2, 7), 7},
      {"rejected tiles agree as well", {0, 0, 0, 0}, postParams(1), 0},
      {"the most frequent", {2, 2, 3, 0}, postParams(1, 0, 0), 2},
      {"the least frequent", {2, 2, 3, 0}, postParams(1, 0, 1), 3},
      {"ClassD", {2, 2, 3, 0}, postParams(1, 0, 2, 9), 9},
      {"a tie to the lower class, most", {1, 1, 2, 2}, postParams(1, 0, 0), 1},
      {"a tie to the lower class, least", {2, 2, 1, 1}, postParams(1, 0, 1), 1},
      {"rejected tiles count in the majority", {0, 0, 0, 1}, postParams(1, 0, 0), 0},
      {"and never are the least frequent", {0, 0, 0, 1}, postParams(1, 0, 1), 1},
      {"class 0 with a single tile", {4, 2, 2, 0}, postParams(1, 0, 1), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = vote(c.tiles, c.params, {grid(2, 2)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, "");
    EXPECT_EQ(firstElements(r.outputs[0]), std::vector<double>{c.picture});
  }
}

// T = XCount x YCount consecutive tiles make a picture; the class stream carries the tile
// stream's name and user data, the grid included, and one element per picture.
TEST(PostClassTest, TheGridOfTheStreamGroupsTheTiles) {
  auto r = vote({1, 1, 2, 1, 0, 3, 3, 3, 5, 5, 5, 5}, postParams(1, 0, 0), {grid(2, 2)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{1, 3, 5}));
  EXPECT_EQ(std::tie(r.outputs[0][0].x, r.outputs[0][0].y, r.outputs[0][0].planes), std::make_tuple(1, 1, 1));
  EXPECT_STREQ(r.streams[0].name, "Kacheln");
  ASSERT_EQ(r.streams[0].userdef[0].Count(), 8u);
  EXPECT_EQ(*static_cast<const LONG*>(r.streams[0].userdef[0][6].data), 2);

  r = vote({1, 2, 2, 7, 7, 7}, postParams(1, 0, 1), {grid(3, 1)});
  EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{1, 7}));
}

// Without a grid every object is a picture of its own, after one warning; so with a group 0 that
// holds no whole numbers at items 2 and 6.
TEST(PostClassTest, WithoutAGridEveryObjectIsAPicture) {
  const std::string warning =
      "Konfiguration des Extract Mult nicht im Datenstrom gefunden. Ausgabe möglicherweise fehlerhaft!";
  zkMInfo textOnly;
  textOnly.zkSetsPath("/kacheln");
  struct Case {
    const char* what;
    std::vector<zkMInfo> meta;
    zkType in, out;
    std::vector<Param> params;
    std::vector<double> pictures;
  } cases[] = {
      {"labels as whole numbers", {}, zkDOUBLE, zkDOUBLE, postParams(1), {2, 7, 0}},
      {"ClassA for every picture", {}, zkFLOAT, zkLONG, postParams(0, 12), {12, 12, 12}},
      {"into BYTEs", {textOnly}, zkDOUBLE, zkBYTE, postParams(0, 255), {255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = vote({2.9, 7, 0}, c.params, c.meta, c.in, c.out);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, warning);
    EXPECT_EQ(r.warningCount, 1);
    EXPECT_EQ(firstElements(r.outputs[0]), c.pictures);
  }
}

// What the tiles cannot be counted by is refused before anything is written: a Diff without a
// rule, a grid of no tile, objects that are no whole number of pictures; and a negative label
// never counts, wherever it stands.
TEST(PostClassTest, WhatCannotBeVotedIsRefused) {
  struct Case {
    const char* what;
    std::vector<double> tiles;
    std::vector<Param> params;
    zkMInfo meta;
    std::string error;
  } cases[] = {
      {"Diff 3", {1, 2, 1, 1}, postParams(1, 0, 3), grid(2, 2),
       "Der Parameter \"Diff\" muss 0, 1 oder 2 sein (ist 3)."},
      {"Diff -1", {1, 1, 1, 1}, postParams(1, 0, -1), grid(2, 2),
       "Der Parameter \"Diff\" muss 0, 1 oder 2 sein (ist -1)."},
      {"no tile per row", {1, 1}, postParams(), grid(0, 2),
       "Die Kachelung des Extract Mult im Datenstrom ist ungültig (0 x 2 Kacheln)."},
      {"negative rows", {1, 1}, postParams(), grid(2, -1),
       "Die Kachelung des Extract Mult im Datenstrom ist ungültig (2 x -1 Kacheln)."},
      {"six tiles of four", {1, 1, 1, 1, 2, 2}, postParams(), grid(2, 2),
       "Die Anzahl der Objekte (6) ist kein Vielfaches der Kachelanzahl des Extract Mult (4)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = vote(c.tiles, c.params, {c.meta});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, error(c.error));
    EXPECT_TRUE(r.outputs[0].empty());
  }

  // The kernel's class check sees only the first object, and only while the checks are on.
  const std::string negative = error("Das Klassenminimum am 1. Input-Pin ist außerhalb des gültigen Bereichs.");
  auto r = vote({-1, 1, 1, 1}, postParams(), {grid(2, 2)});
  EXPECT_EQ(r.error, negative);
  // A negative label in a later picture: nothing is written, the stream's name neither.
  r = vote({1, 1, 1, 1, 2, -3, 2, 2}, postParams(), {grid(2, 2)});
  EXPECT_EQ(r.error, negative);
  // However far below 0: -3e9 kept the low 32 bits of a positive class.
  r = vote({1, 1, 1, 1, 2, -3e9, 2, 2}, postParams(), {grid(2, 2)}, zkDOUBLE);
  EXPECT_EQ(r.error, negative);
  EXPECT_TRUE(r.outputs[0].empty());
  EXPECT_STREQ(r.streams[0].name, "");
  ChecksOff off;
  r = vote({-1, 1, 1, 1}, postParams(), {grid(2, 2)});
  EXPECT_EQ(r.error, negative);
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(PostClassTest, InputAndOutputTypesAreCheckedInOrder) {
  auto r = vote({1}, postParams(), {}, zkSHORT, zkSHORT);
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = vote({1}, postParams(), {}, zkLONG, zkSHORT);
  EXPECT_EQ(r.error, refusal("Output", 1));
  EXPECT_EQ(r.warning, "");
}

}  // namespace
}  // namespace classifier::testing
