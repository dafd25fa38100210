// Single parameters at the ends of a single's range through both workspace forms: every single
// reads back as it was written, and a value that rounds to no finite single is reported.
#include <cmath>
#include <limits>

#include "board/zkp_file.h"
#include "test_support.h"

namespace board::test {
namespace {

using namespace brdSave;
using procdb::Variant;
using SigmaFindings = std::vector<std::pair<int32_t, std::string>>;

constexpr const char* kSigmaId = "22222222-0000-0000-0000-000000000010";

class SingleParameter : public BoardTest {
 protected:
  SingleParameter() { addProcessor(*catalogue, kSigmaId, "Sigma", {}, {}, {int16_t{0}, 0.1F}); }

  // Saves a Sigma box holding the value in the form, loads the file into a fresh board and
  // returns the value read.
  Variant roundTrip(int32_t version, const Variant& value) {
    board.Boxes.clear();
    board.box(place(kSigmaId, 30, 30)).Param[1] = value;
    board.FileVersion = version;
    EXPECT_TRUE(SaveWorkspace(board, path));
    return load();
  }

  Variant load() {
    events.errors.clear();
    Board loaded = freshBoard();
    EXPECT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
    return loaded.BoxCount() == 1 && loaded.box(1).Param.size() == 2 ? loaded.box(1).Param[1] : Variant();
  }

  TempDir dir;
  const std::string path = dir.file("sigma.zkp");
};

const struct {
  int32_t version;
  const char* name;
} kSingleForms[] = {{ZKP_BIN_20, "binary 2.0"}, {ZKP_ASCII_10, "text 1.0"}};

TEST_F(SingleParameter, ASingleAtTheEndsOfItsRangeSurvivesASaveAndReloadInBothForms) {
  using limits = std::numeric_limits<float>;
  const float values[] = {limits::max(),        -limits::max(),        limits::min(), -limits::min(),
                          limits::denorm_min(), -limits::denorm_min(), 0x1.8p-140F,   0.1F};
  for (const auto& form : kSingleForms)
    for (const float v : values) {
      SCOPED_TRACE(std::string(form.name) + ", " + std::to_string(v));
      const Variant read = roundTrip(form.version, Variant(v));
      EXPECT_EQ(read.vt(), VT_R4);
      EXPECT_EQ(read.floatVal(), v);
      EXPECT_EQ(events.errors, SigmaFindings{});
    }
}

// A text is in range when it rounds to a finite single: up to half a step beyond the largest
// single. A double stored in a binary workspace for the single is converted by the same rule.
TEST_F(SingleParameter, AValueThatRoundsToNoFiniteSingleIsStillReported) {
  const float max = std::numeric_limits<float>::max();
  const std::string item = "Sigma, 1 -> Parameter 1:";
  const SigmaFindings defaultUsed{{LE_WARNING, item}, {LE_PARAM_DEFAULT_USED, item}};
  roundTrip(ZKP_ASCII_10, Variant(0.5F));
  const std::string saved = readFile(path);
  const std::string written = "\r\n1=0.5\r\n";
  const size_t at = saved.find(written, saved.find("[Parameter1]\r\n"));
  ASSERT_NE(at, std::string::npos);
  const struct {
    const char* text;
    float read;
    const SigmaFindings& findings;
  } texts[] = {
      {"3.40282356e38", max, {}},           {"-3,40282356e+38", -max, {}},
      {"3.4028236e+38", 0.1F, defaultUsed}, {"-3.40282357e38", 0.1F, defaultUsed},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.text);
    writeFile(path, saved.substr(0, at) + "\r\n1=" + c.text + "\r\n" + saved.substr(at + written.size()));
    EXPECT_EQ(load().floatVal(), c.read);
    EXPECT_EQ(events.errors, c.findings);
  }

  const SigmaFindings converted{{LE_WARNING, item}, {LE_PARAM_TYPE_DIFFRENT, item}, {LE_PARAM_TYPE_CONVERTED, item}};
  const SigmaFindings refused{{LE_WARNING, item}, {LE_PARAM_TYPE_DIFFRENT, "Sigma, 1 ->"}, {LE_PARAM_DEFAULT_USED, "Sigma, 1 ->"}};
  const struct {
    double stored;
    float read;
    const SigmaFindings& findings;
  } doubles[] = {{3.4028235e38, max, converted}, {-3.4028235e38, -max, converted}, {3.4028236e38, 0.1F, refused}};
  for (const auto& c : doubles) {
    SCOPED_TRACE(c.stored);
    const Variant read = roundTrip(ZKP_BIN_20, Variant(c.stored));
    EXPECT_EQ(read.vt(), VT_R4);
    EXPECT_EQ(read.floatVal(), c.read);
    EXPECT_EQ(events.errors, c.findings);
  }
}

}  // namespace
}  // namespace board::test
