// The text output window filled by a Text Out call: the table and one-value-per-line views,
// limits, fallbacks, failures, stop requests and the output buffer.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <cmath>
#include <limits>

#include "docs/text_output.h"
#include "docs/text_window.h"
#include "norvalis/testing/memory.h"
#include "test_support.h"

namespace docs::test {
namespace {

using korvund::testing::takeText;
using korvund::testing::unconnectedIn;
using norvalis::testing::resetPeakMemory;
using norvalis::testing::statusKb;

// Two objects of three doubles: "A" and an unnamed one.
InputPin twoObjects() {
  Matrix a = matrix(zkDOUBLE, 3, 1, {1.5, 2.25, 9});
  a.name = "A";
  return in(zkDOUBLE, {a, matrix(zkDOUBLE, 3, 1, {0.5, -1, 4})});
}

class TextOutput : public ::testing::Test {
 protected:
  TextOutput() {
    area.resize(640, 360);
    area.show();
    window = new frmDocTxtOut(host);
    sub = area.addSubWindow(window);
    window->setWindowTitle("Text Out,1");
  }

  // Runs the Text Out call and Start; the window's text with plain line ends.
  std::string run(const InputPin& data, const std::vector<Param>& params) {
    TextOutCall call(data, params);
    EXPECT_EQ(call.returned, 1);
    result = window->Start();
    sub->show();
    QApplication::processEvents();
    warning = takeText(vbGetWarning);
    error = takeText(vbGetError);
    return window->txtOut()->toPlainText().toStdString();
  }

  QApplication& app = application();  // before any widget
  RecordingHost host;
  QMdiArea area;
  frmDocTxtOut* window;
  QMdiSubWindow* sub;
  std::string result, warning, error;
};

// A piece longer than the window's buffer reaches the text whole, before and after the pieces
// around it.
TEST_F(TextOutput, APieceLongerThanTheBufferIsShownWhole) {
  const std::string longPiece(70000, 'x');
  window->AddText("vorher ", false);
  window->AddText(longPiece, false);
  window->AddText(" nachher", false);
  window->AddText("", true);
  EXPECT_EQ(window->txtOut()->toPlainText().toStdString(), "vorher " + longPiece + " nachher");
}

TEST_F(TextOutput, TableViewWritesTheScaledValuesWithLabelsAndIndex) {
  const std::string text = run(twoObjects(), textOutParams(-1, -1, 0, 1, 3, 1, 0));
  EXPECT_EQ(result, "");
  EXPECT_EQ(text,
            "Objekte: 2, Elemente pro Objekt: 3\n"
            "\n"
            "x * 1.0E+000\n"
            "\n"
            "1\tA       \t 1,50\t 2,25\t 9,00\n"
            "2\tObjekt 2\t 0,50\t-1,00\t 4,00");
  EXPECT_EQ(window->txtOut()->textCursor().position(), 0);
  EXPECT_EQ(host.pointer, 0);
  screenshot(area, "text_table");
}

TEST_F(TextOutput, ScaleAndPatternFollowTheLargestValueAndDigits) {
  struct Case {
    double largest;
    int32_t digits;
    int32_t exponent;
    const char* pattern;
    const char* note;
  };
  const Case cases[] = {
      {999, 3, 2, "0", "x * 1.0E+000"},      {1000, 3, 3, "0.00", "x * 1.0E+003"},
      {0.05, 3, -2, "0.00", "x * 1.0E-002"}, {0, 3, 0, "0.00", "x * 1.0E+000"},
      {9, 3, 0, "0.00", "x * 1.0E+000"},     {50, 3, 1, "0.0", "x * 1.0E+000"},
      {20, 1, 1, "0.", "x * 1.0E+001"},      {1e12, 5, 12, "0.0000", "x * 1.0E+012"},
  };
  for (const Case& c : cases) {
    const TableScale s = ChooseScale(c.largest, c.digits);
    EXPECT_EQ(s.exponent, c.exponent) << c.largest << " " << c.digits;
    EXPECT_EQ(s.pattern, c.pattern) << c.largest << " " << c.digits;
    EXPECT_EQ(s.note, c.note) << c.largest << " " << c.digits;
  }
  EXPECT_EQ(FormatElement(1000, ChooseScale(1000, 3), 5, ','), " 1,00");
  EXPECT_EQ(FormatElement(0.0123, ChooseScale(0.05, 3), 5, ','), " 1,23");
  EXPECT_EQ(FormatElement(998.7, ChooseScale(999, 3), 5, ','), "  999");
  EXPECT_EQ(FormatElement(20, ChooseScale(20, 1), 3, ','), " 2,");
  EXPECT_EQ(FormatElement(-0.001, ChooseScale(9, 3), 5, ','), " 0,00");
  EXPECT_EQ(FormatElement(-123456, ChooseScale(9, 3), 5, '.'), "-123456.00");
}

// The scale follows the largest magnitude, whatever its sign: a stream whose largest magnitude
// was a negative value failed ("Ausgabe gescheitert!") when it came first, and was scaled by a
// smaller positive value when it came later.
TEST_F(TextOutput, TheScaleFollowsTheLargestMagnitudeWhateverItsSign) {
  const std::string head = "Objekte: 1, Elemente pro Objekt: 3\n\nx * 1.0E+000\n\n";
  EXPECT_EQ(run(in(matrix(zkDOUBLE, 3, 1, {-100, 5, 2})), textOutParams(-1, -1, 0, 0, 3, 0, 0)),
            head + " -100\t    5\t    2");
  EXPECT_EQ(result, "");
  EXPECT_EQ(run(in(matrix(zkLONG, 3, 1, {3, -100, 2})), textOutParams(-1, -1, 0, 0, 3, 0, 0)),
            head + "    3\t -100\t    2");
  EXPECT_EQ(run(in(zkDOUBLE, {matrix(zkDOUBLE, 2, 1, {0.5, 1}), matrix(zkDOUBLE, 2, 1, {-2500, 7})}),
                textOutParams(-1, -1, 0, 0, 3, 0, 0)),
            "Objekte: 2, Elemente pro Objekt: 2\n\nx * 1.0E+003\n\n 0,00\t 0,00\n-2,50\t 0,01");
}

// Values at the ends of a double and a Digits beyond any pattern: a value that is no finite
// number is written as its text and the others are scaled by the finite ones (an infinity, or a
// NaN first, failed the whole output); a largest value below the normal doubles is scaled by its
// own power of ten (10^-324 as a double is 0, which wrote "inf" and "-nan"); 500 digits are
// written (they gave "#"), and more than a double's exact form holds fail as 0 digits do.
TEST_F(TextOutput, ValuesAtTheEndsOfADoubleAreWrittenAndDigitsBeyondAnyPatternFail) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::string head = "Objekte: 1, Elemente pro Objekt: 3\n\n";
  struct Case {
    std::vector<double> values;
    LONG digits;
    std::string text;
  };
  const Case cases[] = {
      {{1, inf, -3}, 3, head + "x * 1.0E+000\n\n 1,00\t  inf\t-3,00"},
      {{std::nan(""), 2, 3}, 3, head + "x * 1.0E+000\n\n  nan\t 2,00\t 3,00"},
      {{-inf, 1e300, 0}, 3, head + "x * 1.0E+300\n\n -inf\t 1,00\t 0,00"},
      {{5e-324, 0, 1e-323}, 3, head + "x * 1.0E-324\n\n 4,94\t 0,00\t 9,88"},
      {{1.7e308, -1.7e308, 1}, 3, head + "x * 1.0E+308\n\n 1,70\t-1,70\t 0,00"},
      {{1, 2, 3}, 500,
       head + "x * 1.0E+000\n\n 1," + std::string(499, '0') + "\t 2," + std::string(499, '0') + "\t 3," +
           std::string(499, '0')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(in(matrix(zkDOUBLE, 3, 1, c.values)), textOutParams(-1, -1, 0, 0, c.digits, 0, 0)), c.text)
        << c.values[0] << " " << c.digits;
    EXPECT_EQ(result, "") << c.values[0];
  }
  for (const LONG digits : {kMostDigits + 1, LONG{2147483647}}) {
    run(in(matrix(zkDOUBLE, 3, 1, {1, 2, 3})), textOutParams(-1, -1, 0, 0, digits, 0, 0));
    EXPECT_EQ(result, "Ausgabe gescheitert!") << digits;
  }
  EXPECT_EQ(run(in(matrix(zkDOUBLE, 1, 1, {1})), textOutParams(-1, -1, 0, 0, kMostDigits, 0, 0)),
            "Objekte: 1, Elemente pro Objekt: 1\n\nx * 1.0E+000\n\n 1," + std::string(kMostDigits - 1, '0'));
}

TEST_F(TextOutput, DataVectorViewWritesEveryValueInItsGeneralForm) {
  const std::string text = run(twoObjects(), textOutParams(-1, -1, 0, 0, 3, 0, 1));
  EXPECT_EQ(text,
            "Objekte: 2, Elemente pro Objekt: 3\n\n"
            "1: A {x=3, y=1, p=1}\n1,5\n2,25\n9\n"
            "2. Objekt {x=3, y=1, p=1}\n0,5\n-1\n4\n");
  screenshot(area, "text_vectors");

  struct Case {
    zkType type;
    double value;
    const char* text;
  };
  for (const Case c : {Case{zkBYTE, 200, "200"}, Case{zkSHORT, -3, "-3"}, Case{zkLONG, 70000, "70000"},
                       Case{zkFLOAT, 0.1, "0,1"}, Case{zkDOUBLE, 1.0 / 3, "0,333333333333333"}}) {
    EXPECT_EQ(run(in(matrix(c.type, 1, 1, {c.value})), textOutParams(-1, -1, 0, 0, 3, 0, 1)),
              std::string("Objekte: 1, Elemente pro Objekt: 1\n\n1. Objekt {x=1, y=1, p=1}\n") + c.text + "\n")
        << c.type;
  }
}

TEST_F(TextOutput, LimitsWriteTheirNotesOnlyWhenTheyCut) {
  EXPECT_EQ(run(twoObjects(), textOutParams(1, 2, 0, 1, 3, 1, 0)),
            "Objekte: 2, Elemente pro Objekt: 3\n\n"
            "Die Ausgabe der Objekte ist auf 1 beschränkt.\n"
            "Die Ausgabe der Elemente pro Objekt ist auf 2 beschränkt.\n\n"
            "x * 1.0E+000\n\n"
            "1\tA\t 1,50\t 2,25");
  EXPECT_EQ(run(twoObjects(), textOutParams(2, 3, 0, 0, 3, 0, 0)),
            "Objekte: 2, Elemente pro Objekt: 3\n\nx * 1.0E+000\n\n"
            " 1,50\t 2,25\t 9,00\n 0,50\t-1,00\t 4,00");
  // ElemCount 0: the table still writes each row's first element, the vectors none.
  EXPECT_EQ(run(twoObjects(), textOutParams(-1, 0, 0, 0, 3, 0, 0)),
            "Objekte: 2, Elemente pro Objekt: 3\n\n"
            "Die Ausgabe der Elemente pro Objekt ist auf 0 beschränkt.\n\n"
            "x * 1.0E+000\n\n 1,50\n 0,50");
  EXPECT_EQ(run(twoObjects(), textOutParams(-1, 0, 0, 0, 3, 0, 1)),
            "Objekte: 2, Elemente pro Objekt: 3\n\n"
            "Die Ausgabe der Elemente pro Objekt ist auf 0 beschränkt.\n\n"
            "1: A {x=3, y=1, p=1}\n2. Objekt {x=3, y=1, p=1}\n");
}

TEST_F(TextOutput, AParameterThatCannotBeReadTakesItsFallback) {
  // Only ObjCount and ElemCount: ObjInfos, ObjNames and Index fall back to true, Digits to 3.
  const std::string text = run(twoObjects(), {par(LONG{-1}), par(LONG{-1})});
  EXPECT_EQ(result, "");
  EXPECT_EQ(text,
            "Objekte: 2, Elemente pro Objekt: 3\n\nx * 1.0E+000\n\n"
            "1\tA{x=3, y=1, p=1}:       \t 1,50\t 2,25\t 9,00\n"
            "2\tObjekt 2{x=3, y=1, p=1}:\t 0,50\t-1,00\t 4,00");
  EXPECT_EQ(error, "");  // the failed queries' text is cleared
}

TEST_F(TextOutput, NoObjectsIsOneLineAndAFailureIsTheErrorText) {
  EXPECT_EQ(run(unconnectedIn(zkDOUBLE), textOutParams(-1, -1, 0, 1, 3, 1, 0)),
            "Es sind keine Datenobjekte vorhanden.");
  EXPECT_EQ(result, "");

  host.pointer = 11;
  run(twoObjects(), textOutParams(-1, -1, 0, 1, 0, 1, 0));  // no pattern for 0 digits
  EXPECT_EQ(result, "Ausgabe gescheitert!");
  EXPECT_EQ(host.pointer, 0);
  // A later Start writes only its own output.
  EXPECT_EQ(run(twoObjects(), textOutParams(-1, -1, 0, 0, 3, 0, 0)),
            "Objekte: 2, Elemente pro Objekt: 3\n\nx * 1.0E+000\n\n"
            " 1,50\t 2,25\t 9,00\n 0,50\t-1,00\t 4,00");
}

TEST_F(TextOutput, AStopRequestEndsTheOutputWithAWarningAndKeepsWhatWasWritten) {
  host.stopRun = true;
  EXPECT_EQ(run(twoObjects(), textOutParams(-1, -1, 0, 1, 3, 1, 0)),
            "Objekte: 2, Elemente pro Objekt: 3\n\nx * 1.0E+000\n\n1\tA       \t 1,50\t 2,25");
  EXPECT_EQ(result, "");
  EXPECT_EQ(warning, "Abbruch durch Nutzer bei Objekt 1, Merkmal 1\r\n");

  host.stopRun = false;
  host.stopProc = true;
  EXPECT_EQ(run(twoObjects(), textOutParams(-1, -1, 0, 1, 3, 1, 1)),
            "Objekte: 2, Elemente pro Objekt: 3\n\n1: A {x=3, y=1, p=1}\n1,5\n");
  EXPECT_EQ(warning, "Abbruch durch Nutzer bei Objekt 1, Merkmal 0\r\n");
  EXPECT_TRUE(host.stopProc);
  EXPECT_EQ(host.outputsStopped, 2) << "the host heard of each stop";

  // In a continuous run the warning names the pass, whose output alone was cut short.
  host.loopPass = 7;
  run(twoObjects(), textOutParams(-1, -1, 0, 1, 3, 1, 0));
  EXPECT_EQ(warning, "Abbruch durch Nutzer bei Objekt 1, Merkmal 1 im 7. Durchlauf\r\n");
  host.stopProc = false;
  run(twoObjects(), textOutParams(-1, -1, 0, 1, 3, 1, 0));
  EXPECT_EQ(warning, "");
  EXPECT_EQ(host.outputsStopped, 3);
}

TEST_F(TextOutput, OutputLongerThanTheBufferArrivesWhole) {
  const int n = 20000;  // about 120,000 characters: several blocks
  const std::string text = run(in(matrix(zkDOUBLE, n, 1, std::vector<double>(n, 1.0))),
                               textOutParams(-1, -1, 0, 0, 3, 0, 0));
  std::string row = " 1,00";
  for (int k = 1; k < n; ++k) row += "\t 1,00";
  EXPECT_EQ(text, "Objekte: 1, Elemente pro Objekt: 20000\n\nx * 1.0E+000\n\n" + row);
}

// A picture of 2 million byte elements shown with 12 values per object, as the example workspace
// does: the output reads those values, not the whole picture (16 bytes an element as variants,
// 32 MB here).
TEST_F(TextOutput, ALargePictureCostsLittleMemoryBeyondTheValuesWritten) {
  const int32_t x = 1024, y = 512, planes = 4;
  std::vector<double> values(static_cast<size_t>(x) * y * planes);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>((i * 7) % 256);
  const InputPin picture = in(matrix(zkBYTE, x, y, std::move(values), planes));
  const struct {
    SHORT view;
    const char* firstRow;
  } cases[] = {
      {0, "\n1\tObjekt 1\t    0\t    7\t   14\t   21\t   28\t   35\t   42\t   49\t   56\t   63\t   70\t   77"},
      {1, "1. Objekt {x=1024, y=512, p=4}\n0\n7\n14\n21\n28\n35\n42\n49\n56\n63\n70\n77\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    TextOutCall call(picture, textOutParams(-1, 12, 0, 1, 3, 1, c.view));
    ASSERT_EQ(call.returned, 1);
    if (!resetPeakMemory()) GTEST_SKIP() << "the system does not let the peak of the resident memory start again";
    const long before = statusKb("VmRSS");
    result = window->Start();
    const long grown = statusKb("VmHWM") - before;
    EXPECT_EQ(result, "");
    EXPECT_LT(grown, 8 * 1024) << "kB more resident memory while the text was written";
    const std::string text = window->txtOut()->toPlainText().toStdString();
    EXPECT_TRUE(text.starts_with("Objekte: 1, Elemente pro Objekt: 2097152\n\n"
                                 "Die Ausgabe der Elemente pro Objekt ist auf 12 beschränkt.\n"))
        << text;
    EXPECT_NE(text.find(c.firstRow), std::string::npos) << text;
  }
}

// A long element of -1 is a value, also when failed parameter queries left the kernel's error
// text behind.
TEST_F(TextOutput, ALongMinusOneIsWrittenAsItsValue) {
  EXPECT_EQ(run(in(matrix(zkLONG, 3, 1, {-1, 5, -1})), {par(LONG{-1}), par(LONG{-1})}),
            "Objekte: 1, Elemente pro Objekt: 3\n\nx * 1.0E+000\n\n"
            "1\tObjekt 1{x=3, y=1, p=1}:\t-1,00\t 5,00\t-1,00");
  EXPECT_EQ(result, "");
  EXPECT_EQ(run(in(matrix(zkLONG, 2, 1, {-1, 3})), textOutParams(-1, -1, 0, 0, 3, 0, 1)),
            "Objekte: 1, Elemente pro Objekt: 2\n\n1. Objekt {x=2, y=1, p=1}\n-1\n3\n");
}

}  // namespace
}  // namespace docs::test
