#pragma once
// Fixtures of the document-window tests: the offscreen application, a host that records what the
// windows tell the main window, screenshots in the test output folder, a Text Out call through
// the kernel library that stays current while a window reads it, and pictures written by the
// picture display processor.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvundEntry.h"
#include "Ostrakit/testing/printer.h"
#include "Ostrakit/zkScreen.h"
#include "Ostrakit/zkSave.h"
#include "docs/doc_host.h"
#include "docs/doc_window.h"
#include "platform/automation_error.h"
#include "norvalis/testing/files.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"
#include "zkTestHarness.h"

namespace docs::test {

using korvund::testing::in;
using korvund::testing::InputPin;
using korvund::testing::matrix;
using korvund::testing::Matrix;
using korvund::testing::par;
using korvund::testing::Param;
using norvalis::testing::TempDir;

inline QApplication& application() { return plat::qt::testing::application(); }

using plat::qt::testing::screenshot;

// Copies a file into the test output folder under `name`.
inline void keepOutput(const std::string& file, const std::string& name) {
  QDir().mkpath(DOCS_TEST_OUTPUT);
  const QString target = QString(DOCS_TEST_OUTPUT) + "/" + QString::fromStdString(name);
  QFile::remove(target);
  EXPECT_TRUE(QFile::copy(QString::fromStdString(file), target));
}

// A main window stand-in that records what the windows report.
struct RecordingHost : DocHost {
  std::string ProgramFolder() const override { return {}; }
  std::string RelPathBase() override { return {}; }
  bool ConnectorColorByDatatype() const override { return false; }
  bool KernelRunning() const override { return false; }
  zkSave& LayoutStore() override { return store; }
  void AppendProtocol(const std::string&) override {}
  void SetProgress(int32_t) override {}
  void WorkspaceLoaded() override {}
  void WorkspaceCompiled(bool) override {}
  void WorkspaceUnloaded(DocWindow&) override {}
  void DocWindowUnloaded(DocWindow& w) override { unloaded.push_back(&w); }
  void FileSaveAs(DocWindow&) override {}
  void SetActiveDocWindow(DocWindow* w) override { active = w; }
  void ForgetActiveDocWindow(DocWindow& w) override {
    if (active == &w) active = nullptr;
  }
  bool StopRunRequested() const override { return stopRun; }
  bool StopProcRequested() const override { return stopProc; }
  int32_t LoopPass() const override { return loopPass; }
  void OutputStopped() override { ++outputsStopped; }
  void SetRichTextKeyDown(bool down) override { keyDown = down; }
  void SetMousePointer(int32_t p) override { pointer = p; }
  void ShowZoom(int32_t percent) override { zoomShown.push_back(percent); }
  void EnableZoom(bool on) override { zoomEnabled = on; }
  void EnableZ(bool on) override { zEnabled = on; }

  DocWindow* active = nullptr;
  bool stopRun = false;
  bool stopProc = false;
  int32_t loopPass = 0;
  int outputsStopped = 0;
  bool keyDown = false;
  int32_t pointer = -1;
  std::vector<int32_t> zoomShown;
  bool zoomEnabled = false;
  bool zEnabled = true;
  std::vector<DocWindow*> unloaded;
  zkSave store;
};

// The program's printer pointed at a PDF file (or, with an empty name, at nowhere) for one test.
using PdfPrinter = ostrakit::testing::PrinterScope;

// `print` on the program's printer with nowhere to print (no printer of the system, no output
// file) fails with the printer error (482) and leaves the printer idle; the same printer set to
// the PDF file `pdf` afterwards prints it.
template <class Print>
void expectNowhereThenAPdf(Print&& print, const std::string& pdf) {
  {
    PdfPrinter nowhere("");
    ASSERT_FALSE(ostrakit::CanPrint(ostrakit::CurrentPrinter()));
    try {
      print();
      ADD_FAILURE() << "printed with nowhere to print";
    } catch (const plat::AutomationError& e) {
      EXPECT_EQ(e.number(), 482);
    }
    EXPECT_NE(ostrakit::CurrentPrinter().printerState(), QPrinter::Active) << "a page left begun";
  }
  {
    PdfPrinter printer(pdf);
    EXPECT_NO_THROW(print());
  }
  EXPECT_TRUE(norvalis::testing::readFile(pdf).starts_with("%PDF"));
}

// A Text Out call that has just run: the data stream on input pin 0, the box's parameters handed
// over and the processor "outText" (or another export of the base library, such as "outChart")
// called through the kernel library. The pin table and parameters stay the kernel's current ones
// until the object goes.
class TextOutCall {
 public:
  TextOutCall(const InputPin& data, const std::vector<Param>& params, const char* function = "outText")
      : streams_((korvund::testing::resetKernel(), korvund::testing::writeStreams({data}))),
        table_({{streams_[0], data.type}}, {}),
        set_(params) {
    vbPutData(nullptr, set_.arrays(), table_.get());
    const zkProcFn fn = vbGetFnPtr(FUNDOR_LIBRARY, function, &module_);
    returned = vbCallFnPtr(&fn, FUNDOR_LIBRARY, function);
  }
  ~TextOutCall() {
    vbPutData(nullptr, nullptr, nullptr);
    if (module_ != nullptr) vbFreeLib(&module_);
    korvund::testing::resetKernel();
  }
  TextOutCall(const TextOutCall&) = delete;
  TextOutCall& operator=(const TextOutCall&) = delete;

  int32_t returned = 0;

 private:
  std::vector<int32_t> streams_;
  korvund::testing::PinTable table_;
  korvund::testing::ParameterSet set_;
  plat::HMODULE module_ = nullptr;
};

// The seven parameters of a Text Out box.
inline std::vector<Param> textOutParams(LONG objCount, LONG elemCount, SHORT objInfos, SHORT objNames,
                                        LONG digits, SHORT index, SHORT view) {
  return {par(objCount), par(elemCount), par(objInfos), par(objNames), par(digits), par(index), par(view)};
}

// Runs the picture display processor "Anzeige (Bild)" on one matrix and returns the bitmap file
// it wrote into `dir` (plane selection off, or on with `plane`).
inline std::string displayBitmap(const TempDir& dir, const Matrix& m, LONG selPlane = 0, LONG plane = 0) {
  korvund::testing::Harness fundor(FUNDOR_LIBRARY);
  const std::string file = dir / "picture.tmp";
  const auto r = fundor.call("zkPPicShow", {in(m)}, {},
                             {par(LONG{0}), par(selPlane), par(plane), par(("wfile://" + file).c_str())});
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.returned, 1);
  return file;
}

// A colour matrix: red rises along x, green along y, blue is 200.
inline Matrix colourMatrix(int32_t x, int32_t y) {
  std::vector<double> v;
  for (int32_t r = 0; r < y; ++r)
    for (int32_t c = 0; c < x; ++c) {
      v.push_back(c * 255 / std::max(1, x - 1));
      v.push_back(r * 255 / std::max(1, y - 1));
      v.push_back(200);
    }
  return matrix(zkBYTE, x, y, v, 3);
}

using norvalis::testing::FileSizeLimit;

}  // namespace docs::test
